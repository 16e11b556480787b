// Dates as the log book holds them: the 8-character MM-DD-YY text, and its
// date key, the number YYMMDD with which every date-range test is made.
#pragma once
#include <string_view>

// The number YYMMDD of a date text, single precision (exact for every date up
// to 991231). Keys order dates within one century only.
struct DateKey {
    float value = 0;
    // Year, month and day of an MM-DD-YY text joined as YYMMDD and read as a number.
    static DateKey fromText(std::string_view dateText);
    auto operator<=>(const DateKey&) const = default;
};
