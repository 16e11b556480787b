/*
 * Supplies the gas log's part of a report: its headings, entry lines, screen fields and closing
 * totals. fetchNext loads the next entry into line_ and hands run_.totals to the log along with
 * it. appendFields then reads line_, and writeTotals reads the totals once the entries are done.
 * An entry exists in two forms, one running line of text and a list of fields with columns, and
 * the two must agree.
 */
#include "reports/gas_report.h"

#include "platform/console.h"

namespace {

// The titles, the underline and the gaps in appendLine share one set of columns, so a change of
// width in one must be made in the others.
constexpr std::string_view kHeadings =
    "   DATE     ODOMETER   # GAL  FULL   MPG   COST ($)  PAID      COMMENTS       ";
constexpr std::string_view kUnderline =
    " ========   ========   =====  ====  =====  ========  ====  ================== ";
constexpr int kLegendColumns[] = {38, 59};
constexpr LegendLine kLegend[] = {{"   PAID CODES:  A = ", 'A', kLegendColumns},
                                  {"                D = ", 'D', kLegendColumns}};
// Twelve leading blanks here and in kAverage line up the figures' rows.
constexpr std::string_view kMiles = "            MILES = ";
constexpr std::string_view kGallons = "     GALLONS = ";
constexpr std::string_view kCost = "     COST = ";
constexpr std::string_view kAverage = "            AVERAGE MILES PER GALLON = ";

// The totals' first line and the heading of the averages: one column further
// right on the screen.
enum Label { TotalsFrom, ForAverage };
// Indexed by Label, so both tables must keep the order of the enum.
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

std::string GasLogReport::formatLine(const GasLine& line) {
    std::string text;
    appendLine(line, text);
    return text;
}

// The blanks between the values bring each one to the column that appendFields names. An
// eight-character date from column 2 ends in column 9, and three blanks put the odometer in column
// 13.
void GasLogReport::appendLine(const GasLine& line, std::string& text) {
    char digits[NumericMask::MaxText];
    text += ' ';
    text += line.printDate;
    text += "   ";
    // formatTo fills the local buffer and returns the length used, which saves building a string
    // for each line.
    text.append(digits, Masks::Odometer.formatTo(line.odometer, digits));
    text += "   ";
    appendAmount(text, line.gallons, Masks::Tenths);
    text += "    ";
    text += line.fullTank;
    text += "   ";
    appendAmount(text, line.milesPerGallon, Masks::Tenths);
    text += "   ";
    appendAmount(text, line.cost, Masks::Cents);
    text += "     ";
    text += line.paidCode;
    text += "   ";
    text += line.comments;
}

// The first value of each field is its column on the line, counted from 1. The fields come from
// line_, so an entry must have been fetched before.
void GasLogReport::appendFields(std::vector<EntryField>& fields) const {
    fields.push_back({2, line_.printDate});
    fields.push_back({13, Masks::Odometer.format(line_.odometer)});
    fields.push_back({24, amount(line_.gallons, Masks::Tenths)});
    // The full-tank mark and the paid code are single characters, so each is made into a string of
    // length one.
    fields.push_back({33, std::string(1, line_.fullTank)});
    fields.push_back({37, amount(line_.milesPerGallon, Masks::Tenths)});
    fields.push_back({45, amount(line_.cost, Masks::Cents)});
    fields.push_back({56, std::string(1, line_.paidCode)});
    fields.push_back({60, line_.comments});
}

const ReportLayout& GasLogReport::layout() const { return kLayout; }

ReportWriter::Fetch GasLogReport::fetchNext() {
    // The log fills line_ in place, so the entry before it is overwritten and must have been used
    // by then.
    return run_.log.fetchNext(run_.params, run_.totals, line_) ? Fetch::Entry : Fetch::NoEntry;
}

// Writes one row of miles, gallons and cost. The miles come from run_.totals and are the same in
// both rows that writeTotals asks for; gallons and cost are what differs.
void GasLogReport::writeFigures(PageSink& sink, double gallons, double cost) {
    auto label = [&](std::string_view text) {
        sink.setColor(Colors::Brown);
        sink.write(text);
    };
    // Labels and numbers each set their own colour first, because they alternate along the row.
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
    // The sink's form picks the printed or the screen labels, which differ by one leading blank.
    const auto labels = sink.form().labels;
    // Must run before the average figures below are written, as they are read from the same
    // totals.
    totals.computeAverage();
    sink.setColor(Colors::LightRed);
    sink.write(labels[TotalsFrom]);
    sink.write(params.fromDate);
    sink.write(" TO ");
    sink.writeLine(params.toDate);
    // The first row covers the gallons and cost of the whole range.
    writeFigures(sink, totals.totalGallons, totals.totalCost);
    sink.blankLine();
    sink.setColor(Colors::LightRed);
    sink.writeLine(labels[ForAverage]);
    // The second row shows the gallons and cost that belong to the average, under their own
    // heading.
    writeFigures(sink, totals.averageGallons, totals.averageCost);
    sink.setColor(Colors::Brown);
    sink.write(kAverage);
    sink.setColor(Colors::LightCyan);
    sink.writeNumber(totals.averageMilesPerGallon, Masks::Tenths);
    sink.endLine();
}
