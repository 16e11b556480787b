#include "logfiles/text_number.h"

#include <locale.h>
#include <stdlib.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <string>

#include "platform/byte_words.h"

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


using ByteWords::bytesEqual, ByteWords::kEachByte, ByteWords::kHighBits;

// The bytes below byte `count` of a word (little-endian: the first `count`).
std::uint64_t firstBytes(int count) { return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1; }

// The digits of `values` (each byte's low half, the last digit in the top
// byte, zeros before the first) as one integer: pairs joined by multiplying,
// then fours.
std::uint64_t joinDigits(std::uint64_t values) {
    values = values * 10 + (values >> 8);
    return (((values & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
            (((values >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >> 32;
}

// The form the logs store nearly every number in, as eight bytes: blanks,
// then digits to the last byte with at most one point among them. False for
// anything else, the general word's business.
bool readStoredWord(const char* text, double& value) {
    std::uint64_t word;
    std::memcpy(&word, text, 8);
    const std::uint64_t nonBlank = kHighBits & ~bytesEqual(word, ' ');
    const int first = std::countr_zero(nonBlank) / 8;
    if (nonBlank == 0 || nonBlank != kHighBits << (8 * first) || (word & kHighBits) != 0) return false;
    const std::uint64_t digits = ByteWords::digits(word);
    const std::uint64_t point = nonBlank & ~digits;
    // A blank's low half is 0: the blanks before the digits read as zeros.
    std::uint64_t values = word & (kEachByte * 0x0F);
    int scale = 0;
    if (point != 0) {
        if ((point & (point - 1)) != 0 || (bytesEqual(word, '.') & point) == 0 || digits == 0) return false;
        // The digits after the point move down over it, and all up by one.
        const int at = std::countr_zero(point) / 8;
        values = ((values & firstBytes(at)) | ((values >> 8) & ~firstBytes(at))) << 8;
        scale = 7 - at;
    }
    value = static_cast<double>(joinDigits(values)) / kPowersOfTen[scale];
    return true;
}

// The plain form of a field of up to eight bytes, as the logs store every
// number, read as one word: each byte classed at once, the digits joined by
// multiplying pairs, then fours. False for anything else.
bool readPlainWord(std::string_view text, double& value) {
    // Eight bytes at once, or the first four and the last four (the bytes
    // between read twice are the same bytes) with blanks after the field.
    const std::size_t size = text.size();
    std::uint64_t word;
    if (size == 8) {
        std::memcpy(&word, text.data(), 8);
    } else {
        std::uint32_t head, tail;
        std::memcpy(&head, text.data(), 4);
        std::memcpy(&tail, text.data() + size - 4, 4);
        const int length = static_cast<int>(size);
        word = head | (std::uint64_t{tail} << (8 * (length - 4)));
        word = (word & firstBytes(length)) | (kEachByte * ' ' & ~firstBytes(length));
    }
    if ((word & kHighBits) != 0) return false;
    const std::uint64_t blanks = bytesEqual(word, ' '), points = bytesEqual(word, '.');
    const std::uint64_t minus = bytesEqual(word, '-'), signs = minus | bytesEqual(word, '+');
    const std::uint64_t digits = ByteWords::digits(word);
    const std::uint64_t body = kHighBits & ~blanks;
    if ((blanks | points | signs | digits) != kHighBits || body == 0) return false;
    // Blanks, then one unbroken body: a sign first, digits and one point.
    const int first = std::countr_zero(body) / 8, last = (63 - std::countl_zero(body)) / 8;
    const std::uint64_t span = firstBytes(last + 1) & ~firstBytes(first);
    if ((blanks & span) != 0) return false;
    const std::uint64_t firstByte = std::uint64_t{0x80} << (8 * first);
    if ((signs & ~firstByte) != 0) return false;
    const bool negative = (minus & firstByte) != 0;
    const int start = first + ((signs & firstByte) != 0 ? 1 : 0);
    if ((points & (points - 1)) != 0) return false;
    std::uint64_t values = word & (kEachByte * 0x0F);
    int end = last, scale = 0;
    if (points != 0) {
        // The digits after the point move down over it.
        const int point = std::countr_zero(points) / 8;
        values = (values & firstBytes(point)) | ((values >> 8) & ~firstBytes(point));
        scale = last - point;
        --end;
    }
    const int count = end - start + 1;
    if (count <= 0) return false;
    // The digits as the last `count` bytes of the word, the first digit most
    // significant, zeros before them.
    values = (values << (8 * (7 - end))) & ~firstBytes(8 - count);
    const double magnitude = static_cast<double>(joinDigits(values)) / kPowersOfTen[scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

// The plain form of nearly every stored number: blanks, an optional sign,
// digits with an optional point, blanks. False for anything else.
bool readPlain(std::string_view text, double& value) {
    if (text.size() == 8 && readStoredWord(text.data(), value)) return true;
    if (text.size() >= 4 && text.size() <= 8) return readPlainWord(text, value);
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

// Every form but the plain one: kept apart, so that the plain form's way in
// and out stays short.
[[gnu::noinline]] double readAnyForm(std::string_view text) {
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

}  // namespace

double textToNumber(std::string_view text) {
    double plain;
    if (readPlain(text, plain)) return plain;
    return readAnyForm(text);
}
