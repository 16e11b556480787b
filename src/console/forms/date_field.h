// The date field of the parameter forms: an MM-DD-YY date typed digit by
// digit, checked month and day as it comes.
#pragma once
#include <string>
#include <string_view>

#include "forms/field_editor.h"
#include "logfiles/date_key.h"

namespace DateField {
// The date on row 4 from column c (dashes at c+2 and c+5): dashes added as the
// digits come, the month and day checked as they are typed, the year not at all.
FieldResult edit(Console& console, MessageLine& messageLine, int c);
}  // namespace DateField
