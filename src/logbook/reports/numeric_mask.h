// Numeric masks: pictures such as "######.#" or "$$####,.##" that turn a number
// into the text of a form or report column. A number too large for its mask is
// marked with "%" and lengthens the text; far too large, it takes an exponent.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/byte_words.h"

class NumericMask {
public:
    // The longest text format can give for the masks of this program.
    static constexpr std::size_t MaxText = 64;

    explicit constexpr NumericMask(std::string_view picture) {
        std::size_t i = 0;
        if (picture.substr(0, 2) == "$$") {
            dollar_ = true;
            positions_ = 2;
            i = 2;
        }
        for (; i < picture.size() && picture[i] != '.'; ++i) {
            ++positions_;
            if (picture[i] == ',') commas_ = true;
        }
        if (i < picture.size()) {
            point_ = true;
            decimals_ = static_cast<int>(picture.size() - i - 1);
        }
        // The printed forms copyStored takes: sixteen characters at most, eight
        // of them digits and point, no dollar.
        if (!dollar_ && width() <= 16 && decimals_ <= 6) {
            copyPointAt_ = point_ ? 7 - decimals_ : 8;
            copyMaxWhole_ = commas_ ? std::min(positions_, 3) : positions_;
        }
    }

    std::string format(double value) const;
    // Writes the text into `out` (MaxText bytes) and returns its length.
    std::size_t formatTo(double value, char* out) const { return render(value, out, true); }
    // The stored text of a number as formatTo would write its value, where the
    // text already is that form: blanks, the whole digits (no leading zero but
    // the one before a point; too few for a comma), the point and exactly the
    // mask's decimals, nothing after them; with `aboveZero`, not all zeros.
    // Written into `out` (MaxText bytes, as for formatTo) with blanks before it
    // to the mask's width, which it returns; 0 for any other text, which the
    // number's value is formatted for.
    // Inline: a report's columns make it for their own mask.
    std::size_t copyStored(std::string_view stored, char* out, bool aboveZero) const;
    // As formatTo, always from the 17 significant digits (the quick way's reference).
    std::size_t formatTo17Digits(double value, char* out) const { return render(value, out, false); }

    constexpr int positions() const { return positions_; }
    // The text's width when the number fits.
    constexpr int width() const { return positions_ + (point_ ? 1 + decimals_ : 0); }
    constexpr int decimals() const { return decimals_; }

private:
    std::size_t render(double value, char* out, bool quick) const;
    // The quick way for a value that fits its mask; 0 when it does not apply.
    std::size_t renderFitting(double value, char* out) const;

    int positions_ = 0;  // before the point, "$$" counting 2
    int decimals_ = 0;
    bool point_ = false;
    bool commas_ = false;
    bool dollar_ = false;
    // For copyStored: the point's byte in the stored text's last eight (8:
    // none; -1: no text is copied), and the most whole digits printed without a comma.
    int copyPointAt_ = -1;
    int copyMaxWhole_ = 0;
};

[[gnu::always_inline]] inline std::size_t NumericMask::copyStored(std::string_view stored, char* out,
                                                                   bool aboveZero) const {
    using ByteWords::kEachByte, ByteWords::kHighBits;
    // The text's last eight bytes as one word, the first of them lowest, a
    // shorter text behind blanks: each byte classed at once. Anything before
    // the word must be blanks: no mask copied prints more than eight digits
    // and its point.
    const std::size_t size = stored.size();
    if (copyPointAt_ < 0 || size - 4 > 12) return 0;
    std::uint64_t word;
    if (size >= 8) {
        std::memcpy(&word, stored.data() + size - 8, 8);
        for (std::size_t i = 0; i + 8 < size; ++i)
            if (stored[i] != ' ') return 0;
    } else {
        std::uint32_t head, tail;
        std::memcpy(&head, stored.data(), 4);
        std::memcpy(&tail, stored.data() + size - 4, 4);
        const int shift = 8 * static_cast<int>(8 - size);
        word = (head | (std::uint64_t{tail} << (8 * (size - 4)))) << shift;
        word |= kEachByte * ' ' & ((std::uint64_t{1} << shift) - 1);
    }
    // From the first byte that is no blank to the last: digits, the point at
    // its place, and at least one whole digit before it.
    const int first = std::countr_zero(kHighBits & ~ByteWords::bytesEqual(word, ' ')) / 8;  // 8: none
    const int whole = copyPointAt_ - first;
    if (whole <= 0 || whole > copyMaxWhole_) return 0;
    // The form's picture: blanks before `first`, then zeros with the point.
    // Against it each digit is 0 to 9 and every blank and the point 0.
    const std::uint64_t before = (std::uint64_t{1} << (8 * first)) - 1;
    const std::uint64_t point = copyPointAt_ < 8 ? std::uint64_t{0xFF} << (8 * copyPointAt_) : 0;
    const std::uint64_t picture = (((kEachByte * ' ') & before) | ((kEachByte * '0') & ~before)) ^
                                  ((kEachByte * ('0' ^ '.')) & point);
    const std::uint64_t against = word ^ picture;
    if (((against | (against + kEachByte * 0x76)) & kHighBits) != 0 || (against & (before | point)) != 0)
        return 0;
    // No leading zero; with `aboveZero`, a digit other than 0.
    if (whole > 1 && ((against >> (8 * first)) & 0xFF) == 0) return 0;
    if (aboveZero && against == 0) return 0;
    // The word is the text right-aligned in eight: its last `length` bytes,
    // or blanks and then all eight.
    const int length = width();
    if (length >= 8) {
        const std::uint64_t blanks = kEachByte * ' ';
        std::memcpy(out, &blanks, 8);
        std::memcpy(out + length - 8, &word, 8);
    } else {
        const std::uint64_t shifted = word >> (8 * (8 - length));
        std::memcpy(out, &shifted, 8);
    }
    return static_cast<std::size_t>(length);
}

namespace Masks {
inline constexpr NumericMask PageLength{"###"};
inline constexpr NumericMask Odometer6{"######"};
inline constexpr NumericMask Tenths{"###.#"};
inline constexpr NumericMask Cents{"###.##"};
inline constexpr NumericMask Odometer{"######.#"};
inline constexpr NumericMask Gallons{"#####,.#"};
inline constexpr NumericMask Amount{"#####,.##"};
inline constexpr NumericMask Dollars{"$$####,.##"};
inline constexpr NumericMask BigDollars{"$$#####,.##"};
}  // namespace Masks
