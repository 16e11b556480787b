// Eight bytes of text read as one 64-bit word (the first byte lowest), each
// byte classed at once: the tests behind the quick readings of stored
// numbers, the copies of printed forms and the plain runs of code-page-437 text.
#pragma once
#include <cstdint>

namespace ByteWords {
inline constexpr std::uint64_t kEachByte = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;
inline constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;

// The high bit of each byte of `word` (none of them above 127) that is `ch`.
inline std::uint64_t bytesEqual(std::uint64_t word, char ch) {
    const std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(ch));
    return ~(((x & kLowBits) + kLowBits) | x) & kHighBits;
}

// The high bit of each byte of `word` (none of them above 127) that is a digit.
inline std::uint64_t digits(std::uint64_t word) {
    return (word + kEachByte * (0x80 - '0')) & ~(word + kEachByte * (0x80 - '9' - 1)) & kHighBits;
}
}  // namespace ByteWords
