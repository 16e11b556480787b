#include "logfiles/text_number.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <string>

namespace {

bool skipped(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads the number into `out` in the form from_chars understands.
void collect(std::string_view text, std::string& out) {
    std::size_t i = 0;
    auto next = [&]() -> char {
        while (i < text.size() && skipped(text[i])) ++i;
        return i < text.size() ? text[i] : '\0';
    };
    char ch = next();
    if (ch == '+' || ch == '-') {
        if (ch == '-') out += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (ch = next(); isDigit(ch) || (ch == '.' && !point); ch = next()) {
        if (ch == '.') {
            point = true;
        } else {
            digits = true;
        }
        out += ch;
        ++i;
    }
    if (!digits) {
        out.clear();
        return;
    }
    if (ch != 'E' && ch != 'e' && ch != 'D' && ch != 'd') return;
    // The exponent counts only with at least one digit after the letter and sign.
    ++i;
    std::string exponent = "e";
    ch = next();
    if (ch == '+' || ch == '-') {
        exponent += ch;
        ++i;
    }
    bool exponentDigits = false;
    for (ch = next(); isDigit(ch); ch = next()) {
        exponent += ch;
        exponentDigits = true;
        ++i;
    }
    if (exponentDigits) out += exponent;
}

}  // namespace

double textToNumber(std::string_view text) {
    std::string number;
    number.reserve(text.size() + 2);
    collect(text, number);
    if (number.empty()) return 0.0;
    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc()) return value;
    // Out of range: strtod in the C locale gives the infinity or the zero.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    (void)end;
    return strtod_l(number.c_str(), nullptr, cLocale);
}
