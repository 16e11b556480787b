// Dates: the MM-DD-YY text of the forms and logs, its date key YYMMDD with
// which every date-range test is made, and the date field of the forms.
#pragma once
#include <string>
#include <string_view>

// The number YYMMDD of a date text, single precision (exact for every date up
// to 991231). Keys order dates within one century only.
struct DateKey {
    float value = 0;
    // Year, month and day of an MM-DD-YY text joined as YYMMDD and read as a number.
    static DateKey fromText(std::string_view dateText);
    auto operator<=>(const DateKey&) const = default;
};
