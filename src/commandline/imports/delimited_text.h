// Rows of delimited text as the trackers write them: a UTF-8 byte-order mark
// or none; LF, CR LF or CR alone as the line end; a comma, a semicolon or a
// tab between fields (found from the text); fields quoted as RFC 4180 has it,
// quotes doubled, line breaks and separators inside quotes.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DelimitedText {
// One row, with the line it starts on. Its fields are views: a plain field
// of the text it was read from (which outlives the row), a quoted one of
// the row's own copy of it, quotes undoubled.
struct Row {
    int line = 0;
    std::vector<std::string_view> fields;
    std::shared_ptr<const char[]> quotedText;  // the quoted fields' text, unchanged by a copy of the row
};
struct Table {
    char separator = ',';
    std::vector<Row> rows;
};
// The separator of the text: of a comma, a semicolon and a tab, the one that
// stands the same number of times on most of its first lines (outside
// quotes), then the most often; a comma when none does.
char separatorOf(std::string_view text);
// The rows of `text` split at `separator`, viewing it; a leading byte-order mark is
// skipped. A text that holds no LF ends its lines at CR; one that does takes
// a CR alone as a character. Blank lines are no rows. With `backslashes`,
// a quoted field's \" is a quote and its \\ a backslash (Spritmonitor's).
std::vector<Row> read(std::string_view text, char separator, bool backslashes = false);
// The text read with its own separator.
Table read(std::string_view text);
}  // namespace DelimitedText
