// UTF-8 read strictly, one sequence at a time: what the command line checks
// of the words it is given and of what it echoes back.
#pragma once
#include <cstddef>
#include <string_view>

namespace Utf8 {
struct Sequence {
    char32_t point = 0;
    std::size_t length = 0;  // 0: no well-formed sequence starts here
};
// The sequence that starts at `at` of `text`: its code point and its length.
// A stray or cut-short byte, an overlong form, a surrogate or a code point past
// U+10FFFF starts none.
Sequence at(std::string_view text, std::size_t at);
}  // namespace Utf8
