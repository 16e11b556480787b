// The summary as a table that fits 80 columns: the figures of each period and
// of the whole range with their units in the heading, what the driving cost,
// and the maintenance by code with the codes' descriptions.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "drawing/table_picture.h"
#include "logfiles/control_record.h"
#include "glance/summary.h"
#include "glance/units.h"

namespace SummaryTable {
inline constexpr int Width = 80;
// The table's lines, UTF-8, none wider than 80 columns. `currency` is the
// money's symbol in the headings ("$").
std::vector<std::string> lines(const Summary& summary, const Units& units,
                               const ControlRecord& control, std::string_view currency);
// The same three tables as pictures for a page: headings, heads and units,
// each period's row and the whole range's totals row.
std::vector<TablePicture> tables(const Summary& summary, const Units& units, const ControlRecord& control,
                                 std::string_view currency);
// "2025-01-05 to 2026-11-17", or "no dated records in the range".
std::string rangeText(const Summary& summary);
// A value rounded to `decimals` places, or empty for no value.
std::string fixed(std::optional<double> value, int decimals);
// Digits with their thousands grouped by commas: "19282.2" as "19,282.2".
std::string grouped(std::string_view digits);
// The columns UTF-8 text takes on a terminal, read from the text itself, so
// that the C locale of cron gives the same: a combining mark or a zero-width
// character none, an East Asian wide or fullwidth character two, any other
// character (and a byte that is no UTF-8) one.
std::size_t displayWidth(std::string_view utf8);
}  // namespace SummaryTable
