#include "cli/csv.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "imports/delimited_text.h"
#include "logfiles/date_key.h"
#include "logfiles/text_number.h"
#include "platform/failure.h"
#include "platform/file_bytes.h"
#include "platform/screen_buffer.h"

void Csv::appendField(std::string& row, std::string_view utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += utf8;
        return;
    }
    row += '"';
    for (const char ch : utf8) {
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

void Csv::appendText(std::string& row, std::string_view stored, Guard guard) {
    while (!stored.empty() && (stored.back() == ' ' || stored.back() == '\0')) stored.remove_suffix(1);
    const bool formula = guard == Guard::Formulas && !stored.empty() &&
                         std::string_view("=+-@\t\r").find(stored.front()) != std::string_view::npos;
    if (formula) {
        std::string guarded = "'" + text(stored);
        appendField(row, guarded);
        return;
    }
    // Commas and quotes are the same bytes in code page 437 and UTF-8, and the
    // glyphs of the control codes hold no line break: the stored bytes tell
    // whether the field needs its quotes.
    const bool quoted = stored.find_first_of(",\"") != std::string_view::npos;
    if (!quoted) {
        Cp437::appendUtf8(row, stored, Cp437::Controls::Glyphs);
        return;
    }
    appendField(row, text(stored));
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// The quick way for the numbers the logs hold, a few decimals and at most 15
// digits: the fewest decimals k for which round(v * 10^k) / 10^k is v again
// give the shortest digits that read back as v. False where that does not settle it.
bool appendFewDecimals(std::string& row, double value) {
    const double magnitude = std::fabs(value);
    for (int k = 0; k < 7; ++k) {
        const double scaled = magnitude * kPowersOfTen[k];
        // Up to 15 digits, one decimal reads back as v and no other: beyond, the
        // standard library decides. A NaN stops here too.
        if (!(scaled < 1e15)) return false;
        const auto whole = static_cast<std::uint64_t>(scaled + 0.5);
        if (static_cast<double>(whole) / kPowersOfTen[k] != magnitude) continue;
        // From the last digit back: k decimals, the point, at least one whole digit.
        char text[24];
        char* at = text + sizeof text;
        std::uint64_t rest = whole;
        for (int j = 0; j < k; ++j, rest /= 10) *--at = static_cast<char>('0' + rest % 10);
        if (k > 0) *--at = '.';
        do {
            *--at = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (value < 0) *--at = '-';
        row.append(at, static_cast<std::size_t>(text + sizeof text - at));
        return true;
    }
    return false;
}

}  // namespace

void Csv::appendNumber(std::string& row, double value) {
    if (!std::isfinite(value)) return;
    value += 0.0;  // no "-0"
    if (appendFewDecimals(row, value)) return;
    char digits[400];  // the longest double in fixed notation has 309 digits before the point
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    row.append(digits, result.ptr);
}

std::string Csv::number(double value) {
    std::string text;
    appendNumber(text, value);
    return text;
}

bool Csv::appendDate(std::string& row, std::string_view dateText) {
    const std::optional<CalendarDate> date = CalendarDate::fromText(dateText);
    if (date) date->appendIso(row);
    return date.has_value();
}

std::string Csv::date(std::string_view dateText) {
    std::string iso;
    appendDate(iso, dateText);
    return iso;
}

void Csv::appendStoredNumber(std::string& row, std::string_view stored) {
    if (stored.find_first_of("0123456789") == std::string_view::npos) return;
    appendNumber(row, textToNumber(stored));
}

std::vector<Csv::Row> Csv::read(std::string_view text) { return DelimitedText::read(text, ','); }

std::string Csv::readFile(const std::string& path) {
    std::optional<std::string> bytes = FileBytes::readWhole(path, true);
    if (!bytes) Failure::endWithErrno(ENOENT, "reading", path);
    return std::move(*bytes);
}
