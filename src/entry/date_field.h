// Dates: the MM-DD-YY text of the forms and logs, its date key YYMMDD with
// which every date-range test is made, and the date field of the forms.
#pragma once
#include <string>
#include <string_view>

#include "entry/field_editor.h"

// The number YYMMDD of a date text, single precision (exact for every date up
// to 991231). Keys order dates within one century only.
struct DateKey {
    float value = 0;
    // Year, month and day of an MM-DD-YY text joined as YYMMDD and read as a number.
    static DateKey fromText(std::string_view dateText);
    auto operator<=>(const DateKey&) const = default;
};

namespace DateField {
// The date on row 4 from column c (dashes at c+2 and c+5): dashes added as the
// digits come, the month and day checked as they are typed, the year not at all.
FieldResult edit(Console& console, MessageLine& messageLine, int c);
}  // namespace DateField
