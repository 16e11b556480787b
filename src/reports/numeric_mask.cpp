#include "reports/numeric_mask.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kSignificant = 17;

// A magnitude as significant decimal digits: digit i weighs 10^(exponent - i).
// No digits stand for zero.
struct Digits {
    char digit[kSignificant + 1];
    int count = 0;
    int exponent = 0;

    char at(int i) const { return i >= 0 && i < count ? digit[i] : '0'; }

    // Keeps the first `keep` digits, rounding half away from zero.
    void roundTo(int keep) {
        if (keep >= count) return;
        if (keep < 0) {
            count = 0;
            return;
        }
        const bool up = digit[keep] >= '5';
        count = keep;
        if (!up) {
            while (count > 0 && digit[count - 1] == '0') --count;
            return;
        }
        int i = count - 1;
        while (i >= 0 && digit[i] == '9') digit[i--] = '0';
        if (i >= 0) {
            ++digit[i];
        } else {
            // Carried out of the first digit: a new leading 1.
            std::memmove(digit + 1, digit, static_cast<std::size_t>(count));
            digit[0] = '1';
            ++count;
            ++exponent;
        }
    }
};

// The first 17 significant digits of a finite magnitude, rounded to nearest.
Digits digitsOf(double magnitude) {
    Digits d;
    if (magnitude == 0) return d;
    char text[40];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                      kSignificant - 1);
    const char* p = text;
    d.digit[d.count++] = *p++;
    if (*p == '.') ++p;
    while (*p != 'e') d.digit[d.count++] = *p++;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    d.exponent = exponent;
    while (d.count > 0 && d.digit[d.count - 1] == '0') --d.count;
    return d;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The usual report value rounded to `decimals` without writing out 17 digits:
// the exact product v * 10^decimals decides, unless it lies so close to a half
// that the 17-digit rounding could tip it the other way. False: use the digits.
bool quickRound(double magnitude, int decimals, Digits& d) {
    if (magnitude == 0) return true;
    if (decimals > 6 || magnitude < 1e-4 || magnitude >= 1e15 / kPowersOfTen[decimals])
        return false;
    int exponent = magnitude >= 1e6 ? 6 : 0;  // at least floor(log10(magnitude))
    while (exponent < 15 && magnitude >= kPowersOfTen[exponent + 1]) ++exponent;
    // The 17-digit value lies within half a unit of its 17th digit of the exact one;
    // in units of the last decimal kept, that is below 10^(exponent + decimals - 16).
    const double tolerance = kPowersOfTen[exponent + decimals] * 1e-16;
    const double scale = kPowersOfTen[decimals];
    const double product = magnitude * scale;
    const double error = std::fma(magnitude, scale, -product);  // exact: product + error
    double whole = std::floor(product);
    double fraction = (product - whole) + error;
    if (fraction < 0) {
        whole -= 1;
        fraction += 1;
    } else if (fraction >= 1) {
        whole += 1;
        fraction -= 1;
    }
    if (std::fabs(fraction - 0.5) <= 4 * tolerance) return false;
    auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    char reversed[24];
    int count = 0;
    while (rounded > 0) {
        reversed[count++] = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
    }
    d.count = 0;
    for (int i = count - 1; i >= 0; --i) d.digit[d.count++] = reversed[i];
    d.exponent = count - 1 - decimals;
    while (d.count > 0 && d.digit[d.count - 1] == '0') --d.count;
    return true;
}

struct Writer {
    char* out;
    std::size_t length = 0;
    void put(char ch) { out[length++] = ch; }
    void put(std::string_view text) {
        std::memcpy(out + length, text.data(), text.size());
        length += text.size();
    }
};

}  // namespace

std::string NumericMask::format(double value) const {
    char text[MaxText];
    return std::string(text, formatTo(value, text));
}

std::size_t NumericMask::render(double value, char* out, bool quick) const {
    Writer w{out};
    const bool negative = value < 0;
    if (!std::isfinite(value)) {
        // Beyond every mask: the overflow mark and the kind of value.
        w.put('%');
        w.put(negative ? '-' : ' ');
        w.put(std::isnan(value) ? "NAN" : "INF");
        return w.length;
    }
    const double magnitude = std::fabs(value);
    Digits d;
    if (!quick || !quickRound(magnitude, decimals_, d)) {
        d = digitsOf(magnitude);
        d.roundTo(d.exponent + decimals_ + 1);
    }
    const int whole = d.count > 0 && d.exponent >= 0 ? d.exponent + 1 : 0;
    const int commas = commas_ && whole >= 1 ? (whole - 1) / 3 : 0;
    const int needed = whole + commas + (dollar_ ? 1 : 0) + (negative ? 1 : 0);

    if (needed - positions_ >= 5) {
        // Exponent form: m whole digits in the mantissa, no commas.
        const int m = positions_ - (dollar_ ? 2 : 1);
        Digits e = digitsOf(magnitude);
        e.roundTo(m + decimals_);
        w.put('%');
        w.put(negative ? '-' : ' ');
        if (dollar_) w.put('$');
        for (int i = 0; i < m; ++i) w.put(e.at(i));
        if (point_) {
            w.put('.');
            for (int i = 0; i < decimals_; ++i) w.put(e.at(m + i));
        }
        const int power = e.exponent + 1 - m;
        w.put('D');
        w.put(power < 0 ? '-' : '+');
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, power < 0 ? -power : power);
        if (end.ptr - digits < 2) w.put('0');
        w.put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
        return w.length;
    }

    int fill = positions_ - needed;
    const bool leadingZero = whole == 0 && fill >= 1;
    if (needed > positions_) {
        w.put('%');
        fill = 0;
    }
    if (leadingZero) --fill;
    for (int i = 0; i < fill; ++i) w.put(' ');
    if (negative) w.put('-');
    if (dollar_) w.put('$');
    if (leadingZero) w.put('0');
    for (int i = 0; i < whole; ++i) {
        if (commas > 0 && i > 0 && (whole - i) % 3 == 0) w.put(',');
        w.put(d.at(i));
    }
    if (point_) {
        w.put('.');
        for (int j = 1; j <= decimals_; ++j) w.put(d.at(d.exponent + j));
    }
    return w.length;
}
