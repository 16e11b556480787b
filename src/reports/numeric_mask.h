// Numeric masks: pictures such as "######.#" or "$$####,.##" that turn a number
// into the text of a form or report column. A number too large for its mask is
// marked with "%" and lengthens the text; far too large, it takes an exponent.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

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
    // Written with blanks before it to the mask's width, which it returns; 0,
    // writing nothing, for any other text: the number is formatted then.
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
