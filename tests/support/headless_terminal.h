// A terminal without a display for tests: keys come from a script, beeps and
// pauses are counted, nothing waits. A plain character is that key; <Enter>,
// <Esc>, <BS>, <Home>, <End>, <Up>, <Down>, <F1>..<F10> are named keys; keys
// in [...] are typed ahead with the key before them, so a keyboard flush
// discards them; <Snap> saves the screen as the program asks for the next key.
#pragma once
#include <chrono>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

class HeadlessTerminal final : public Terminal {
public:
    explicit HeadlessTerminal(std::string_view script = "");
    void present(const ScreenBuffer& screen) override { shown = screen; }
    std::optional<Key> nextKey() override;  // throws HeadlessExit once run dry
    std::optional<Key> waitKey() override { return nextKey(); }  // answers at once
    void discardTypedKeys() override { buffered_.clear(); }
    void beep() override { ++beeps; }
    void pause(std::chrono::milliseconds length) override {
        pauses.push_back(length);
        pausedScreens.push_back(shown);
    }
    // Appends more keys to the script.
    void type(std::string_view script);
    bool keysLeft() const { return !buffered_.empty() || !script_.empty(); }

    int beeps = 0;
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<ScreenBuffer> snapshots;
    std::vector<ScreenBuffer> pausedScreens;  // the screen during each pause
    ScreenBuffer shown;

private:
    struct Item {
        Key key;
        bool snap = false;
        std::vector<Key> typedAhead;
    };
    std::deque<Item> script_;
    std::deque<Key> buffered_;
    int dryPolls_ = 0;
};
