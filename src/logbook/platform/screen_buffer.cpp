#include "platform/screen_buffer.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/byte_words.h"

namespace {

// Code points of 0-31 (the glyphs the text console shows for them) and 127-255.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kHigh[129] = {
    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB,
    0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6,
    0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC,
    0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
    0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E,
    0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace

char32_t cp437ToUnicode(std::uint8_t ch) {
    if (ch < 32) return kLow[ch];
    if (ch >= 127) return kHigh[ch - 127];
    return ch;
}

std::string cp437ToUtf8(std::uint8_t ch) {
    const char32_t c = cp437ToUnicode(ch);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

// The UTF-8 of every code, worked out once: at most three bytes each.
struct Utf8Table {
    char bytes[256][3];
    std::uint8_t length[256];
    Utf8Table() {
        for (int ch = 0; ch < 256; ++ch) {
            const std::string utf8 = cp437ToUtf8(static_cast<std::uint8_t>(ch));
            length[ch] = static_cast<std::uint8_t>(utf8.size());
            for (std::size_t i = 0; i < utf8.size(); ++i) bytes[ch][i] = utf8[i];
        }
    }
};

const Utf8Table& utf8Table() {
    static const Utf8Table table;
    return table;
}

}  // namespace

namespace {

using ByteWords::kEachByte, ByteWords::kHighBits;

// Whether any of the eight bytes of `word` is not plain: below 32, 127 or
// above (with `glyphs` false: above 127 only). Each test is exact for the
// word as a whole, which is all that is asked.
bool anyNotPlain(std::uint64_t word, bool glyphs) {
    if (!glyphs) return (word & kHighBits) != 0;
    // Below 128 (no carry between the bytes then), a byte is 32 or above when
    // adding 96 sets its top bit, and below 127 when adding 1 does not.
    return ((word | (word + kEachByte) | ~(word + kEachByte * 96)) & kHighBits) != 0;
}

// The bytes of sixteen that are not plain (below 32, 127 or above; with
// `glyphs` false: above 127 only) as the high bits of a mask, 0 when all are:
// SSE2 where the machine has it, else the compiler's vector type.
#if defined(__SSE2__)
__m128i notPlain16(const char* data, bool glyphs) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    // As signed bytes, those above 127 are below 0.
    if (!glyphs) return _mm_cmplt_epi8(bytes, _mm_setzero_si128());
    return _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(32)), _mm_cmpgt_epi8(bytes, _mm_set1_epi8(126)));
}
bool noneSet(__m128i mask) { return _mm_movemask_epi8(mask) == 0; }
#else
using Mask16 = signed char __attribute__((vector_size(16)));
Mask16 notPlain16(const char* data, bool glyphs) {
    Mask16 bytes;
    std::memcpy(&bytes, data, 16);
    return glyphs ? Mask16((bytes < 32) | (bytes > 126)) : Mask16(bytes < 0);
}
bool noneSet(Mask16 mask) {
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, 16);
    return (halves[0] | halves[1]) == 0;
}
#endif

bool allPlain16(const char* data, bool glyphs) { return noneSet(notPlain16(data, glyphs)); }

// Where the run of plain bytes from `at` ends: sixteen bytes at a time while
// they last, then eight.
std::size_t plainRunEnd(const char* data, std::size_t at, std::size_t size, bool glyphs) {
    std::size_t end = at;
    while (end + 16 <= size && allPlain16(data + end, glyphs)) end += 16;
    // Fewer than sixteen left: the last sixteen bytes at once, if the text has them.
    if (end + 16 > size && end < size && size >= 16 && allPlain16(data + size - 16, glyphs)) return size;
    std::uint64_t word;
    for (; end + 8 <= size; end += 8) {
        std::memcpy(&word, data + end, 8);
        if (anyNotPlain(word, glyphs)) break;
    }
    return end;
}

}  // namespace

namespace {

// The UTF-8 of code-page-437 text, handed to `put` in pieces (pointer, length).
template <typename Put>
void convertToUtf8(std::string_view bytes, Cp437::Controls controls, Put&& put) {
    const Utf8Table& table = utf8Table();
    const bool glyphs = controls == Cp437::Controls::Glyphs;
    const auto plain = [glyphs](unsigned char code) { return glyphs ? code >= 32 && code < 127 : code < 128; };
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (at < size) {
        // A run of plain bytes is copied whole.
        std::size_t end = plainRunEnd(data, at, size, glyphs);
        while (end < size && plain(static_cast<unsigned char>(data[end]))) ++end;
        put(data + at, end - at);
        for (at = end; at < size && !plain(static_cast<unsigned char>(data[at])); ++at) {
            const auto code = static_cast<std::uint8_t>(data[at]);
            put(table.bytes[code], table.length[code]);
        }
    }
}

}  // namespace

void Cp437::appendUtf8(std::string& out, std::string_view bytes, Controls controls) {
    convertToUtf8(bytes, controls, [&](const char* piece, std::size_t length) { out.append(piece, length); });
}

std::string Cp437::toUtf8(std::string_view bytes) {
    std::string out;
    appendUtf8(out, bytes, Controls::Glyphs);
    return out;
}

std::string Cp437::fieldToUtf8(std::string_view field) {
    while (!field.empty() && (field.back() == ' ' || field.back() == '\0')) field.remove_suffix(1);
    return toUtf8(field);
}

std::size_t Cp437::writeUtf8(char* out, std::string_view bytes, Controls controls) {
    char* at = out;
    convertToUtf8(bytes, controls, [&](const char* piece, std::size_t length) {
        std::memcpy(at, piece, length);
        at += length;
    });
    return static_cast<std::size_t>(at - out);
}

bool Cp437::isPlain(std::string_view bytes) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 16) {
        for (const char ch : bytes)
            if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) return false;
        return true;
    }
    // Every sixteen bytes, the last ones overlapping, their masks joined: one test at the end.
    auto notPlain = notPlain16(data + size - 16, true);
    for (std::size_t at = 0; at + 16 < size; at += 16) notPlain = notPlain | notPlain16(data + at, true);
    return noneSet(notPlain);
}

std::string ScreenBuffer::text(int row, int column, int length) const {
    std::string out;
    for (int i = 0; i < length && column + i <= Columns; ++i)
        out += static_cast<char>(at(row, column + i).ch);
    return out;
}

std::string ScreenBuffer::dump() const {
    std::string out;
    for (int row = 1; row <= Rows; ++row) {
        for (int column = 1; column <= Columns; ++column) out += cp437ToUtf8(at(row, column).ch);
        out += '\n';
    }
    return out;
}
