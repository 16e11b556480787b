/*
 * Supplies the fuel log's page layout, its step to the next entry and its totals block. Each fetch
 * hands the run's totals and `line_` to the log together, and ColumnReport formats `line_` for
 * output. The totals block reads the same run totals, printing two lines of figures through one
 * helper and then the average.
 */
#include "reports/gas_report.h"

#include "platform/console.h"

namespace {

constexpr std::string_view kHeadings =
    "   DATE     ODOMETER   # GAL  FULL   MPG   COST ($)  PAID      COMMENTS       ";
constexpr std::string_view kUnderline =
    " ========   ========   =====  ====  =====  ========  ====  ================== ";
// Two further columns after the first code make three codes a row, so the second row starts at
// 'D', three letters after 'A'.
constexpr int kLegendColumns[] = {38, 59};
constexpr LegendLine kLegend[] = {{"   PAID CODES:  A = ", 'A', kLegendColumns},
                                  {"                D = ", 'D', kLegendColumns}};
constexpr std::string_view kMiles = "            MILES = ";
constexpr std::string_view kGallons = "     GALLONS = ";
constexpr std::string_view kCost = "     COST = ";
constexpr std::string_view kAverage = "            AVERAGE MILES PER GALLON = ";

// The totals' first line and the heading of the averages: one column further
// right on the screen.
enum Label { TotalsFrom, ForAverage };
// Indexed by Label, so the order here and in kScreenLabels must follow the enum.
constexpr std::string_view kPrintedLabels[] = {"  TOTALS:  ",
                                               "           FOR AVERAGE MILES PER GALLON"};
constexpr std::string_view kScreenLabels[] = {"   TOTALS:  ",
                                              "            FOR AVERAGE MILES PER GALLON"};

// The printer keeps 11 lines below a page's entries, the file 9, and the
// file's last page is not filled; the screen shows 16 entries a page.
constexpr ReportLayout kLayout{
    .heading = {"** GAS-LOG **", 34, kHeadings, kUnderline},
    .footerRule = " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -  ",
    .totalsRule = " ============================================================================ ",
    .printer = {11, true, kLegend, kPrintedLabels},
    .file = {9, false, kLegend, kPrintedLabels},
    .screen = {4, false, kLegend, kScreenLabels},
    .closesFile = true,
};

}  // namespace

// ColumnReport keeps a reference to this layout, so it must outlive the report; kLayout has static
// storage.
const ReportLayout& GasLogReport::pageLayout() { return kLayout; }

ReportWriter::Fetch GasLogReport::fetchNext() {
    return run_.log.fetchNext(run_.params, run_.totals, line_) ? Fetch::Entry : Fetch::NoEntry;
}

// Miles come from the run's totals on either call; only gallons and cost are the caller's choice,
// so both lines of the block show the same miles.
void GasLogReport::writeFigures(PageSink& sink, double gallons, double cost) {
    auto label = [&](std::string_view text) {
        // Each piece sets its colour anew, because the piece before it leaves the other one set.
        sink.setColor(Colors::Brown);
        sink.write(text);
    };
    auto number = [&](double value, const NumericMask& mask) {
        sink.setColor(Colors::LightCyan);
        sink.writeNumber(value, mask);
    };
    label(kMiles);
    number(run_.totals.miles, Masks::Odometer);
    label(kGallons);
    number(gallons, Masks::Gallons);
    label(kCost);
    number(cost, Masks::Dollars);
    sink.endLine();
}

void GasLogReport::writeTotals(PageSink& sink) {
    GasTotals& totals = run_.totals;
    const ReportParameters& params = run_.params;
    const auto labels = sink.form().labels;
    // Must come before the average fields are read further down.
    totals.computeAverage();
    sink.setColor(Colors::LightRed);
    sink.write(labels[TotalsFrom]);
    sink.write(params.fromDate);
    sink.write(" TO ");
    sink.writeLine(params.toDate);
    writeFigures(sink, totals.totalGallons, totals.totalCost);
    sink.blankLine();
    sink.setColor(Colors::LightRed);
    sink.writeLine(labels[ForAverage]);
    writeFigures(sink, totals.averageGallons, totals.averageCost);
    sink.setColor(Colors::Brown);
    sink.write(kAverage);
    sink.setColor(Colors::LightCyan);
    sink.writeNumber(totals.averageMilesPerGallon, Masks::Tenths);
    sink.endLine();
}
