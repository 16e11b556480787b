// A log's records as the rows of the log book's screen: each record's number
// and the line its report prints, within 80 columns, under the report's own
// column headings.
#pragma once
#include <string>

#include "logfiles/log_writer.h"

namespace ScreenRows {
// The columns a record's number takes for a log of `records`: its digits, 2 at least.
int numberWidth(int records);
// Record `number` of `image` as its row: the number right-aligned in
// `width` columns, then the report's line (code page 437). A maintenance line
// gives up blanks of its widest gaps where the number leaves it too little room.
std::string row(const LogImage& image, int number, int width);
// The report's column headings over those rows.
std::string headings(LogKind kind, int width);
}  // namespace ScreenRows
