// Numbers stored as text in the logs: blanks, tabs and line feeds are skipped
// wherever they stand; an optional sign, digits with at most one point, and an
// optional exponent (E or D, either case). Reading stops at the first
// character that cannot continue the number; no digits give 0.
#pragma once
#include <string_view>

// Correctly rounded to double; beyond the range of a double it gives an infinity.
double textToNumber(std::string_view text);
