#include "logfiles/text_number.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cstdint>
#include <string>

namespace {

bool skipped(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What was read: the number's characters in the form from_chars understands,
// and, for the usual short numbers, the digits as an integer and a power of ten.
struct Reading {
    std::uint64_t mantissa = 0;
    int significant = 0;  // digits in mantissa, leading zeros left out
    int scale = 0;        // the value is mantissa * 10^scale
    bool negative = false;
    bool digits = false;
    long exponent = 0;
    bool exponentTooLong = false;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    char peek() {
        while (i_ < text_.size() && skipped(text_[i_])) ++i_;
        return i_ < text_.size() ? text_[i_] : '\0';
    }
    void take() { ++i_; }
    std::size_t position() const { return i_; }
    void rewind(std::size_t position) { i_ = position; }

private:
    std::string_view text_;
    std::size_t i_ = 0;
};

// Where the number's characters go: a buffer on the stack, or, for a text too
// long for it, a string.
struct FixedSink {
    char text[64];
    std::size_t size = 0;
    bool overflow = false;
    void put(char ch) {
        if (size < sizeof text)
            text[size++] = ch;
        else
            overflow = true;
    }
};

struct StringSink {
    std::string text;
    void put(char ch) { text += ch; }
};

template <typename Sink>
void readMantissa(Reader& in, Reading& r, Sink& out) {
    char ch = in.peek();
    if (ch == '+' || ch == '-') {
        r.negative = ch == '-';
        if (r.negative) out.put('-');
        in.take();
    }
    bool point = false;
    for (ch = in.peek(); isDigit(ch) || (ch == '.' && !point); ch = in.peek()) {
        in.take();
        out.put(ch);
        if (ch == '.') {
            point = true;
            continue;
        }
        r.digits = true;
        if (r.significant == 0 && ch == '0') {
            if (point) --r.scale;
            continue;
        }
        if (r.significant < 19) {
            r.mantissa = r.mantissa * 10 + static_cast<unsigned>(ch - '0');
            ++r.significant;
            if (point) --r.scale;
        } else {
            r.significant = 99;  // more digits than the quick way can hold
        }
    }
}

// An exponent counts only with at least one digit after the letter and its sign.
template <typename Sink>
void readExponent(Reader& in, Reading& r, Sink& out) {
    const char letter = in.peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return;
    const std::size_t start = in.position();
    in.take();
    char ch = in.peek();
    if (ch == '+' || ch == '-') in.take();
    const bool minus = ch == '-';
    bool any = false;
    for (ch = in.peek(); isDigit(ch); ch = in.peek()) {
        in.take();
        if (!any) {
            out.put('e');
            if (minus) out.put('-');
        }
        out.put(ch);
        any = true;
        if (r.exponent < 100000)
            r.exponent = r.exponent * 10 + (ch - '0');
        else
            r.exponentTooLong = true;
    }
    if (!any) {
        in.rewind(start);
        r.exponent = 0;
        return;
    }
    if (minus) r.exponent = -r.exponent;
}

template <typename Sink>
Reading read(std::string_view text, Sink& out) {
    Reader in(text);
    Reading r;
    readMantissa(in, r, out);
    if (r.digits) readExponent(in, r, out);
    return r;
}

double convert(const char* first, const char* last) {
    double value = 0.0;
    if (std::from_chars(first, last, value).ec == std::errc()) return value;
    // Out of range: strtod in the C locale gives the infinity or the zero.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(std::string(first, last).c_str(), nullptr, cLocale);
}


// The plain form of nearly every stored number: blanks, an optional sign,
// digits with an optional point, blanks. False for anything else.
bool readPlain(std::string_view text, double& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char ch = text[i];
        const auto digit = static_cast<unsigned>(ch - '0');
        if (digit <= 9) {
            if (++digits > 18) return false;  // the mantissa could overflow
            mantissa = mantissa * 10 + digit;
            scale -= point ? 1 : 0;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < n && text[i] == ' ') ++i;
    // An integer up to 2^53 over an exact power of ten: one correctly rounded division.
    if (i != n || digits == 0 || scale < -22 || mantissa > (std::uint64_t{1} << 53)) return false;
    const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[-scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

double textToNumber(std::string_view text) {
    double plain;
    if (readPlain(text, plain)) return plain;
    FixedSink out;
    const Reading r = read(text, out);
    if (!r.digits) return 0.0;
    if (r.mantissa == 0 && r.significant < 99) return r.negative ? -0.0 : 0.0;
    // The quick way: an integer below 2^53 times an exact power of ten is one
    // correctly rounded operation.
    const long power = r.scale + r.exponent;
    if (r.significant <= 15 && !r.exponentTooLong && power >= -22 && power <= 22) {
        double value = static_cast<double>(r.mantissa);
        value = power < 0 ? value / kPowersOfTen[-power] : value * kPowersOfTen[power];
        return r.negative ? -value : value;
    }
    if (!out.overflow) return convert(out.text, out.text + out.size);
    StringSink all;
    read(text, all);
    return convert(all.text.data(), all.text.data() + all.text.size());
}
