#include "reports/gas_report.h"

#include "platform/console.h"
#include "reports/report_columns.h"

namespace {

constexpr std::string_view kHeadings =
    "   DATE     ODOMETER   # GAL  FULL   MPG   COST ($)  PAID      COMMENTS       ";
constexpr std::string_view kUnderline =
    " ========   ========   =====  ====  =====  ========  ====  ================== ";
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

// The detail line: date, odometer (0.0 printed), gallons, full tank, MPG,
// cost (blank when zero or less), paid code, comments.
using Column = ReportColumn<GasLine>;
constexpr Column kColumns[] = {
    Column::stored(1, 8, [](const GasLine& l) { return l.printDate(); }),
    Column::numeric(3, Masks::Odometer, [](const GasLine& l) { return l.odometer(); },
                    [](const GasLine& l) { return l.stored.odometer(); }),
    Column::amount(3, Masks::Tenths, [](const GasLine& l) { return l.gallons; },
                   [](const GasLine& l) { return l.stored.gallons(); }),
    Column::stored(4, 1, [](const GasLine& l) { return std::string_view(&l.fullTank, 1); }),
    Column::amount(3, Masks::Tenths, [](const GasLine& l) { return l.milesPerGallon(); },
                   [](const GasLine& l) { return l.stored.milesPerGallon(); }),
    Column::amount(3, Masks::Cents, [](const GasLine& l) { return l.cost; },
                   [](const GasLine& l) { return l.stored.cost(); }),
    Column::stored(5, 1, [](const GasLine& l) { return std::string_view(&l.paidCode, 1); }),
    Column::stored(3, 18, [](const GasLine& l) { return l.comments(); }),
};

}  // namespace

std::span<const ReportColumn<GasLine>> GasLogReport::columns() { return kColumns; }

std::string GasLogReport::formatLine(const GasLine& line) {
    std::string text;
    appendLine(line, text);
    return text;
}

void GasLogReport::appendLine(const GasLine& line, std::string& text) {
    ReportColumns::appendLine<kColumns>(line, text);
}

std::size_t GasLogReport::lineRoom() const {
    static const std::size_t room = ReportColumns::lineRoom<GasLine>(kColumns);
    return room;
}

std::size_t GasLogReport::setLine(char* out) const { return ReportColumns::setLineOf<kColumns>(line_, out); }

void GasLogReport::appendFields(std::vector<EntryField>& fields) const {
    ReportColumns::appendFields<GasLine>(kColumns, line_, fields);
}

const ReportLayout& GasLogReport::layout() const { return kLayout; }

ReportWriter::Fetch GasLogReport::fetchNext() {
    return run_.log.fetchNext(run_.params, run_.totals, line_) ? Fetch::Entry : Fetch::NoEntry;
}

void GasLogReport::writeFigures(PageSink& sink, double gallons, double cost) {
    auto label = [&](std::string_view text) {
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
