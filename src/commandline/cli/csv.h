// The logs as CSV (RFC 4180): UTF-8 fields, quoted when they hold a comma, a
// quote or a line break, dates as YYYY-MM-DD and numbers in plain decimals.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "imports/delimited_text.h"

namespace Csv {
// The field as it stands between commas: quoted, with quotes doubled, when it
// holds a comma, a quote or a line break.
void appendField(std::string& row, std::string_view utf8);
// A fixed-width text field of the logs: trailing blanks (and NULs) removed,
// code page 437 as UTF-8.
std::string text(std::string_view stored);
// The shortest plain decimal that reads back as the same number: no exponent,
// no thousands separators ("41250", "12.7"); empty when not finite.
std::string number(double value);
// An MM-DD-YY date as YYYY-MM-DD, the century by the POSIX rule (69-99 are
// 19xx, 00-68 20xx); empty for a date the date field would not accept.
std::string date(std::string_view dateText);

// The same, appended to a row as fields (text quoted where it needs it). A
// guarded text that a spreadsheet would take for a formula (it starts with
// =, +, -, @, a tab or a carriage return) gets a leading "'".
enum class Guard { Formulas, Literal };
void appendText(std::string& row, std::string_view stored, Guard guard = Guard::Formulas);
void appendNumber(std::string& row, double value);
// A number stored as text: an empty field when the text holds no digit (a
// partial fill-up's blank MPG), else its value.
void appendStoredNumber(std::string& row, std::string_view stored);
// False, and nothing appended, for a date the date field would not accept.
bool appendDate(std::string& row, std::string_view dateText);
}  // namespace Csv

namespace Csv {
// One row of a CSV file read back, with the line it starts on.
using Row = DelimitedText::Row;
// The rows of RFC 4180 text (a leading UTF-8 byte-order mark skipped; CR LF,
// LF, or CR alone in a text without LF; quoted fields may hold commas, quotes
// doubled and line breaks). Blank lines are no rows.
std::vector<Row> read(std::string_view text);
// The bytes of the CSV file at `path`, "-" for standard input: a regular
// file of at most FileBytes::MostBytes, refused before it is read when it is
// larger or no regular file; standard input read up to that many bytes and
// refused past them. A refusal ends with "Bad file name" and writes nothing.
std::string readFile(const std::string& path);
}  // namespace Csv
