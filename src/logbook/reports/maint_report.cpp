#include "reports/maint_report.h"

#include "platform/console.h"

namespace {

constexpr std::string_view kHeadings =
    "   DATE    ODOMETER      DESCRIPTION              COST     TAX     TOTAL   CODE";
constexpr std::string_view kUnderline =
    " ========  ========  ========================    ======   =====   =======  ====";

// The legend of printer and screen; on those the two maintenance lines fill
// all 80 columns and are ended at column 80.
constexpr int kPaidColumns[] = {36, 57};
constexpr int kMaintColumns[] = {28, 46, 64};
constexpr LegendLine kPrintedLegend[] = {
    {" PAID:   A = ", 'A', kPaidColumns},
    {"         D = ", 'D', kPaidColumns},
    {" MAINT:  G = ", 'G', kMaintColumns},
    {"         K = ", 'K', kMaintColumns},
    {" LOAN:   * = Paid Off      # = Not Paid Off"},
};
// The file's, one column narrower.
constexpr int kFilePaidColumns[] = {35, 56};
constexpr int kFileMaintColumns[] = {27, 45, 63};
constexpr LegendLine kFileLegend[] = {
    {" PAID:  A = ", 'A', kFilePaidColumns},
    {"        D = ", 'D', kFilePaidColumns},
    {" MAINT: G = ", 'G', kFileMaintColumns},
    {"        K = ", 'K', kFileMaintColumns},
    {" LOAN:  * = Paid Off      # = Not Paid Off"},
};

// Printer and file keep 11 lines below a page's entries and fill the last
// page; the screen shows 13 entries a page. REPORT.MNT stays open: the
// restart after the run closes it.
constexpr ReportLayout kLayout{
    .heading = {"** MAINTENANCE/ACCESSORIES/MISC. **", 25, kHeadings, kUnderline},
    .footerRule = " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -",
    .totalsRule = " ==============================================================================",
    .printer = {11, true, kPrintedLegend, {}},
    .file = {11, true, kFileLegend, {}},
    .screen = {7, false, kPrintedLegend, {}},
    .closesFile = false,
};

}  // namespace

const ReportLayout& MaintLogReport::pageLayout() { return kLayout; }

ReportWriter::Fetch MaintLogReport::fetchNext() {
    switch (run_.log.fetchNext(run_.params, run_.totals, line_)) {
        case MaintFetch::Selected: return Fetch::Entry;
        case MaintFetch::BlankLine: return Fetch::BlankLine;
        case MaintFetch::NoRecord: break;
    }
    return Fetch::NoEntry;
}

void MaintLogReport::writeTotals(PageSink& sink) {
    const MaintTotals& totals = run_.totals;
    sink.setColor(Colors::LightRed);
    sink.write("   TOTALS:  ");
    sink.setColor(Colors::Brown);
    sink.write("   COST = ");
    sink.setColor(Colors::LightCyan);
    sink.writeNumber(totals.costSum, Masks::BigDollars);
    sink.setColor(Colors::Brown);
    sink.write("     TAX = ");
    sink.setColor(Colors::LightCyan);
    sink.writeNumber(totals.taxSum, Masks::Dollars);
    sink.setColor(Colors::Brown);
    sink.write("     TOTAL = ");
    sink.setColor(Colors::LightCyan);
    sink.writeNumber(totals.totalSum, Masks::BigDollars);
    sink.endLine();
}
