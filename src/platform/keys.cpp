/*
 * Builds Key values from function key numbers and from key names, with named passing F1 to F10 on
 * to function.
 */
#include "platform/keys.h"

#include <string>

// The codes run on from ';' (59): 1 gives ';' and 10 gives 'D' (68). The range is checked in
// named, not here.
Key Keys::function(int number) { return extended(static_cast<char>(';' + number - 1)); }

std::optional<Key> Keys::named(std::string_view name) {
    if (name == "Enter") return Key{Enter};
    if (name == "Esc") return Key{Esc};
    if (name == "BS") return Key{Backspace};
    if (name == "Home") return extended(ScanHome);
    if (name == "End") return extended(ScanEnd);
    if (name == "Up") return extended('H');
    if (name == "Down") return extended('P');
    if (name == "Left") return extended('K');
    if (name == "Right") return extended('M');
    if (name == "PgUp") return extended('I');
    if (name == "PgDn") return extended('Q');
    if (name == "Ins") return extended('R');
    if (name == "Del") return extended('S');
    // A lone "F" is left out by the size test; "F10" gives 10, while "F11" falls through to no
    // key.
    if (name.size() >= 2 && name[0] == 'F') {
        const int number = std::stoi(std::string(name.substr(1)));
        if (number >= 1 && number <= 10) return function(number);
    }
    return std::nullopt;
}
