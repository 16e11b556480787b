/*
 * Parses a key script into a queue of items and hands the keys out one at a time. Typed-ahead keys
 * stay with the item before them and enter the buffer only when that item is delivered, so a flush
 * after it drops them while a flush before it leaves them alone. Buffered keys go out before the
 * next item: "A[BC]D" gives A, B, C, D, or A, D when the program flushes after A.
 */
#include "support/headless_terminal.h"

#include <stdexcept>

#include "platform/failure.h"

namespace {
// A program that keeps polling after its script is spent is failed, not hung.
constexpr int kDryPollLimit = 1000;
}

HeadlessTerminal::HeadlessTerminal(std::string_view script) { type(script); }

void HeadlessTerminal::type(std::string_view script) {
    bool typedAhead = false;
    for (std::size_t i = 0; i < script.size(); ++i) {
        Key key;
        bool snap = false;
        // Inside an open group '[' is an ordinary key, and so is ']' outside one.
        if (script[i] == '[' && !typedAhead) {
            typedAhead = true;
            continue;
        }
        if (script[i] == ']' && typedAhead) {
            typedAhead = false;
            continue;
        }
        if (script[i] == '<') {
            const std::size_t close = script.find('>', i);
            if (close == std::string_view::npos) throw std::invalid_argument("unclosed <");
            const std::string_view name = script.substr(i + 1, close - i - 1);
            i = close;
            if (name == "Snap") {
                snap = true;
            } else if (std::optional<Key> named = Keys::named(name)) {
                key = *named;
            } else {
                throw std::invalid_argument("unknown key <" + std::string(name) + ">");
            }
        } else {
            key = Key{script[i]};
        }
        if (typedAhead && script_.empty()) {
            buffered_.push_back(key);  // typed before the program asked for any key
        } else if (typedAhead) {
            script_.back().typedAhead.push_back(key);
        } else {
            script_.push_back(Item{key, snap, {}});
        }
    }
}

std::optional<Key> HeadlessTerminal::nextKey() {
    // Snapshot markers at the front use up no key request, and are handled even while buffered
    // keys wait.
    while (!script_.empty() && script_.front().snap) {
        snapshots.push_back(shown);
        script_.pop_front();
    }
    if (!buffered_.empty()) {
        Key key = buffered_.front();
        buffered_.pop_front();
        return key;
    }
    if (script_.empty()) {
        // The count is never reset, so dry polls add up over the terminal's life; the 1001st
        // throws.
        if (++dryPolls_ > kDryPollLimit)
            throw HeadlessExit{"key script ran dry; screen:\n" + shown.dump()};
        return std::nullopt;
    }
    Item item = std::move(script_.front());
    script_.pop_front();
    for (Key& ahead : item.typedAhead) buffered_.push_back(std::move(ahead));
    return item.key;
}
