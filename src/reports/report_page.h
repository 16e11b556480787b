// What the two reports' pages share: the title line, the screen pauses, the
// amount columns that stay blank for zero or less, and screen lines written
// field by field.
#pragma once
#include <chrono>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "logfiles/control_record.h"
#include "platform/console.h"
#include "reports/numeric_mask.h"
#include "reports/output_channel.h"

namespace ReportPage {
inline constexpr auto PagePause = std::chrono::milliseconds(3000);
inline constexpr auto EndPause = std::chrono::milliseconds(4000);  // four thirds of a page's

// What heads a report's pages.
struct Heading {
    std::string_view title;  // placed at titleColumn of the title line
    int titleColumn;
    std::string_view columns;    // the column headings
    std::string_view underline;  // and their underline
};

// "MARVAL LEDGERCO", the report's title at its column, the vehicle at column 70.
void writeTitleLine(OutputChannel& channel, const Heading& heading, std::string_view vehicle);
// Printer and file: a blank line, the title line, a blank line, the headings, the underline.
void writeHeader(OutputChannel& channel, const Heading& heading, std::string_view vehicle);
// The screen's rows 1-4: the title line and a blank line in light cyan, the
// headings and underline in bright white.
void showHeader(Console& console, OutputChannel& channel, const Heading& heading,
                std::string_view vehicle);

// The amount through its mask, or as many blanks as the mask is wide when it
// is zero or less.
std::string amount(double value, const NumericMask& mask);
void appendAmount(std::string& line, double value, const NumericMask& mask);

// One legend line without its line end: the start text, which names the first
// code, and that code's description; then at each column "X = " and the
// description of the next code.
void writeLegendLine(OutputChannel& channel, const ControlRecord& control, std::string_view start,
                     char firstCode, std::span<const int> columns);

struct ScreenField {
    int column;
    std::string text;
};
// Each field at its column of `row`, in green, with locate and writeLine; the
// columns between them are not written.
void showFields(Console& console, int row, std::initializer_list<ScreenField> fields);
}  // namespace ReportPage
