// Keys as the program reads them: one character, or NUL and a scan character
// for an extended key (F1 ";", F3 "=", F10 "D", Home "G", End "O", ...).
#pragma once
#include <optional>
#include <string>
#include <string_view>

using Key = std::string;

namespace Keys {
inline constexpr char Enter = 13;
inline constexpr char Esc = 27;
inline constexpr char Backspace = 8;
inline constexpr char ScanF1 = ';';
inline constexpr char ScanF3 = '=';
inline constexpr char ScanF10 = 'D';
inline constexpr char ScanHome = 'G';
inline constexpr char ScanEnd = 'O';
// The scan character of a special key that nothing accepts.
inline constexpr char ScanNone = '\x01';

inline Key extended(char scan) { return Key{'\0', scan}; }
inline bool isExtended(const Key& key) { return key.size() == 2 && key[0] == '\0'; }
// The key named in a script, such as "Enter", "F10", "Home" or "Down"; empty if unknown.
std::optional<Key> named(std::string_view name);
// F1..F10 as NUL and their scan characters.
Key function(int number);
}  // namespace Keys
