#include "reports/numeric_mask.h"

#include <algorithm>
#include <array>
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
// Below these, a value times 10^decimals stays below 10^15.
// "00" to "99": the digits of a number are written two at a time.
constexpr auto kPairs = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (int i = 0; i < 100; ++i) pairs[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    return pairs;
}();

constexpr double kQuickLimit[] = {1e15, 1e14, 1e13, 1e12, 1e11, 1e10, 1e9};

// The usual report value rounded to `decimals`, as a whole number of its last
// decimal, without writing out 17 digits: the exact product v * 10^decimals
// decides, unless it lies so close to a half that the 17-digit rounding could
// tip it the other way. False: use the digits.
bool quickInteger(double magnitude, int decimals, std::uint64_t& rounded) {
    if (magnitude == 0) {
        rounded = 0;
        return true;
    }
    // Also false for a NaN or an infinity, which no comparison lets through.
    if (decimals > 6 || !(magnitude >= 1e-4 && magnitude < kQuickLimit[decimals])) return false;
    // The 17-digit value lies within half a unit of its 17th digit of the exact
    // one, at most 0.5 * 10^-16 of it; the product is within half a unit of its
    // last place of the exact product, at most 1.2 * 10^-16 of it. So when the
    // product's fraction is farther than 4 * 10^-16 of the product from a half,
    // both round the same way; nearer, the digits decide.
    const double product = magnitude * kPowersOfTen[decimals];
    const auto whole = static_cast<std::uint64_t>(product);  // below 10^15: exact
    const double fraction = product - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= product * 4e-16) return false;
    rounded = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

bool quickRound(double magnitude, int decimals, Digits& d) {
    std::uint64_t rounded = 0;
    if (!quickInteger(magnitude, decimals, rounded)) return false;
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

std::size_t NumericMask::renderFitting(double value, char* out) const {
    const bool negative = value < 0;
    std::uint64_t rounded = 0;
    if (!quickInteger(std::fabs(value), decimals_, rounded)) return 0;
    // The digits of `rounded`, two at a time from the last; none for zero.
    // Room before them, so that the fixed-size copies below may read ahead.
    char digits[40];
    char* const end = digits + sizeof digits;
    char* first = end;
    std::uint64_t rest = rounded;
    for (; rest >= 100; rest /= 100) {
        first -= 2;
        std::memcpy(first, kPairs[rest % 100].data(), 2);
    }
    if (rest >= 10) {
        first -= 2;
        std::memcpy(first, kPairs[rest].data(), 2);
    } else if (rest > 0) {
        *--first = static_cast<char>('0' + rest);
    }
    const int count = static_cast<int>(end - first);
    const int whole = count > decimals_ ? count - decimals_ : 0;
    const int commas = commas_ && whole >= 1 ? (whole - 1) / 3 : 0;
    const int needed = whole + commas + (dollar_ ? 1 : 0) + (negative ? 1 : 0);
    if (needed > positions_) return 0;  // the overflow forms are the digits' business
    while (end - first < decimals_) *--first = '0';
    // Set from the last character back in a blank buffer with sixteen bytes
    // of room before the text: the decimals, the point, the whole digits in
    // groups of three between commas, then a leading zero, the dollar and the
    // sign. Every copy has a fixed size, and may spill digits to the left of
    // what it means to write; the next piece written over them, and
    // sixteen blanks after the last, put them right.
    char text[16 + MaxText];
    std::memset(text, ' ', sizeof text);
    char* const base = text + 16;
    const int length = width();
    char* at = base + length;
    const char* digit = end;
    if (point_) {
        at -= decimals_;
        digit -= decimals_;
        std::memcpy(at + decimals_ - 8, digit + decimals_ - 8, 8);
        *--at = '.';
    }
    for (int left = whole; left > 0;) {
        const int group = commas > 0 ? std::min(left, 3) : left;
        if (group <= 4) {
            std::memcpy(at - 4, digit - 4, 4);
        } else if (group <= 16) {
            std::memcpy(at - 16, digit - 16, 16);
        } else {
            std::memcpy(at - group, digit - group, static_cast<std::size_t>(group));
        }
        at -= group;
        digit -= group;
        left -= group;
        if (left > 0) *--at = ',';
    }
    if (whole == 0 && positions_ - needed >= 1) *--at = '0';
    if (dollar_) *--at = '$';
    if (negative) *--at = '-';
    std::memset(at - 16, ' ', 16);
    std::memcpy(out, base, MaxText);
    return static_cast<std::size_t>(length);
}

std::size_t NumericMask::render(double value, char* out, bool quick) const {
    if (quick) {
        if (const std::size_t length = renderFitting(value, out)) return length;
    }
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
