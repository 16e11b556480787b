/*
 * Turns function key numbers and script names into keys, with the special keys looked up in
 * TerminalCodes.
 */
#include "platform/keys.h"

#include "platform/terminal_codes.h"

Key Keys::function(int number) {
    // Number 3 gives F1 + 2, so the enumerators must run on from F1.
    return TerminalCodes::keyFor(static_cast<SpecialKey>(static_cast<int>(SpecialKey::F1) + number - 1));
}

std::optional<Key> Keys::named(std::string_view name) {
    if (name == "Enter") return Key{Enter};
    if (name == "Esc") return Key{Esc};
    if (name == "BS") return Key{Backspace};
    if (std::optional<SpecialKey> key = TerminalCodes::named(name)) return TerminalCodes::keyFor(*key);
    return std::nullopt;
}
