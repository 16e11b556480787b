// The one case fold of the log book's names, codes and words: ASCII letters
// only, as DOS folded file names and the log book's programs their codes.
// Bytes past 127 (code page 437 letters among them) are left as they are.
#pragma once
#include <string>
#include <string_view>

namespace Ascii {
constexpr char upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
constexpr char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
std::string uppered(std::string_view text);
std::string lowered(std::string_view text);
// The same words whatever their letters' case.
constexpr bool equalFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}
}  // namespace Ascii
