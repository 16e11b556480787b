/*
 * Turns stored log values into CSV fields: text, number and date yield unquoted strings, and
 * appendField adds quotes last, where a comma, quote or line break needs them.
 */
#include "cli/csv.h"

#include <charconv>
#include <cmath>

#include "logfiles/date_key.h"
#include "platform/screen_buffer.h"

void Csv::appendField(std::string& row, std::string_view utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += utf8;
        return;
    }
    row += '"';
    for (const char ch : utf8) {
        // A quote inside the field is doubled: 5" pipe becomes "5"" pipe".
        if (ch == '"') row += '"';
        row += ch;
    }
    row += '"';
}

std::string Csv::text(std::string_view stored) {
    while (!stored.empty() && (stored.back() == ' ' || stored.back() == '\0')) stored.remove_suffix(1);
    std::string utf8;
    Cp437::appendUtf8(utf8, stored, Cp437::Controls::Glyphs);
    return utf8;
}

std::string Csv::number(double value) {
    if (!std::isfinite(value)) return {};
    value += 0.0;  // no "-0"
    char digits[400];  // the longest double in fixed notation has 309 digits before the point
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    return std::string(digits, result.ptr);
}

std::string Csv::date(std::string_view dateText) {
    // The empty result is how the export recognises a bad date and warns.
    if (!DateText::isValid(dateText)) return {};
    const int year = (dateText[6] - '0') * 10 + (dateText[7] - '0');
    // Two-digit years split at 69: 03-15-69 gives 1969-03-15, 03-15-68 gives 2068-03-15.
    std::string iso = year >= 69 ? "19" : "20";
    iso += dateText.substr(6, 2);
    iso += '-';
    iso += dateText.substr(0, 2);
    iso += '-';
    iso += dateText.substr(3, 2);
    return iso;
}
