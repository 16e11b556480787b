#include "reports/maint_report.h"

#include "reports/report_page.h"

namespace {

constexpr std::string_view kReportTitle = "** MAINTENANCE/ACCESSORIES/MISC. **";
constexpr std::string_view kHeadings =
    "   DATE    ODOMETER      DESCRIPTION              COST     TAX     TOTAL   CODE";
constexpr std::string_view kUnderline =
    " ========  ========  ========================    ======   =====   =======  ====";
constexpr ReportPage::Heading kHeading{kReportTitle, 25, kHeadings, kUnderline};
constexpr std::string_view kFooterLine =
    " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
constexpr std::string_view kTotalsLine =
    " ==============================================================================";

// The legend of printer and screen, and the file's, one column narrower.
struct Legend {
    std::string_view paidStart[2];
    std::string_view maintStart[2];
    std::string_view loans;
    int paidColumns[2];
    int maintColumns[3];
};

constexpr Legend kPrintedLegend{{" PAID:   A = ", "         D = "},
                                {" MAINT:  G = ", "         K = "},
                                " LOAN:   * = Paid Off      # = Not Paid Off",
                                {36, 57},
                                {28, 46, 64}};
constexpr Legend kFileLegend{{" PAID:  A = ", "        D = "},
                             {" MAINT: G = ", "        K = "},
                             " LOAN:  * = Paid Off      # = Not Paid Off",
                             {35, 56},
                             {27, 45, 63}};

using ReportPage::amount;
using ReportPage::appendAmount;

}  // namespace

std::string MaintLogReport::formatLine(const MaintLine& line) {
    std::string text;
    appendLine(line, text);
    return text;
}

void MaintLogReport::appendLine(const MaintLine& line, std::string& text) {
    text += ' ';
    text += line.date;
    text += "   ";
    appendAmount(text, line.odometer, Masks::Odometer6);
    text += "   ";
    text += line.description;
    text += ' ';
    appendAmount(text, line.cost, Masks::Amount);
    text += "  ";
    appendAmount(text, line.tax, Masks::Cents);
    text += ' ';
    appendAmount(text, line.total, Masks::Amount);
    text += "   ";
    text += line.codes;
}

void MaintLogReport::showLine(Console& console, const MaintLine& line) {
    ReportPage::showFields(console, screenRow,
                           {{2, line.date},
                            {13, amount(line.odometer, Masks::Odometer6)},
                            {22, line.description},
                            {47, amount(line.cost, Masks::Amount)},
                            {58, amount(line.tax, Masks::Cents)},
                            {65, amount(line.total, Masks::Amount)},
                            {77, line.codes}});
}

void MaintLogReport::writeFooter(OutputChannel& channel) {
    const bool file = channel.kind() == OutputChannel::File;
    const Legend& legend = file ? kFileLegend : kPrintedLegend;
    channel.writeLine(kFooterLine);
    if (channel.kind() != OutputChannel::Screen) channel.blankLine();
    ReportPage::writeLegendLine(channel, control_, legend.paidStart[0], 'A', legend.paidColumns);
    channel.endLine();
    ReportPage::writeLegendLine(channel, control_, legend.paidStart[1], 'D', legend.paidColumns);
    channel.endLine();
    // On printer and screen the two maintenance lines fill all 80 columns, and
    // the printer and the console end them by themselves.
    ReportPage::writeLegendLine(channel, control_, legend.maintStart[0], 'G', legend.maintColumns);
    if (file) channel.endLine();
    ReportPage::writeLegendLine(channel, control_, legend.maintStart[1], 'K', legend.maintColumns);
    if (file) channel.endLine();
    channel.writeLine(legend.loans);
}

void MaintLogReport::writeTotals(OutputChannel& channel) {
    const bool screen = channel.kind() == OutputChannel::Screen;
    const MaintTotals& totals = run_.totals;
    channel.setColor(Colors::BrightWhite);
    channel.writeLine(kTotalsLine);
    channel.blankLine();
    if (screen) {
        channel.setColor(Colors::LightRed);
        channel.write("   TOTALS:  ");
        channel.setColor(Colors::Brown);
        channel.write("   COST = ");
    } else {
        channel.write("   TOTALS:     COST = ");
    }
    channel.setColor(Colors::LightCyan);
    channel.writeNumber(totals.costSum, Masks::BigDollars);
    channel.setColor(Colors::Brown);
    channel.write("     TAX = ");
    channel.setColor(Colors::LightCyan);
    channel.writeNumber(totals.taxSum, Masks::Dollars);
    channel.setColor(Colors::Brown);
    channel.write("     TOTAL = ");
    channel.setColor(Colors::LightCyan);
    channel.writeNumber(totals.totalSum, Masks::BigDollars);
    channel.endLine();
}

void MaintLogReport::writePrintedPages(OutputChannel& channel) {
    MaintLog& log = run_.log;
    const int pageLength = run_.params.pageLength;
    MaintLine line;
    for (;;) {
        ReportPage::writeHeader(channel, kHeading, control_.defaultFileName());
        linesOnPage = 5;
        bool finished = false;
        while (linesOnPage != pageLength - 11) {
            const MaintFetch fetched = log.fetchNext(run_.params, run_.totals, line);
            if (fetched == MaintFetch::Selected) {
                lineText_.clear();
                appendLine(line, lineText_);
                channel.writeLine(lineText_);
            }
            if (fetched == MaintFetch::BlankLine) channel.blankLine();
            if (fetched != MaintFetch::NoRecord) ++linesOnPage;
            if ((finished = log.finished())) break;
        }
        if (finished) break;
        writeFooter(channel);
        linesOnPage += 7;
        channel.fillPage(linesOnPage, pageLength);
    }
    writeTotals(channel);
    linesOnPage += 3;
    channel.fillPage(linesOnPage, pageLength);
}

std::string MaintLogReport::jobTitle() const {
    return std::string(Name) + " " + std::string(control_.fileNameStem());
}

void MaintLogReport::toPrinter(Printer& printer, int& printerColumn, const Paper& paper) {
    if (!SpoolerPrinter::takesText())
        return ReportFile::printAsPdf(printer, {paper, jobTitle(), run_.params.pageLength},
                                      [this](ReportFile& pdf) { toFile(pdf); });
    printer.beginJob(jobTitle());
    OutputChannel channel = OutputChannel::toPrinter(printer, printerColumn);
    writePrintedPages(channel);
    printer.endJob();
}

void MaintLogReport::toFile(ReportFile& file) {
    OutputChannel channel = OutputChannel::toFile(file);
    writePrintedPages(channel);
}

void MaintLogReport::toScreen(Console& console) {
    OutputChannel channel = OutputChannel::toScreen(console);
    MaintLog& log = run_.log;
    MaintLine line;
    for (;;) {
        ReportPage::showHeader(console, channel, kHeading, control_.defaultFileName());
        screenRow = 5;
        bool finished = false;
        while (screenRow != 18) {
            const MaintFetch fetched = log.fetchNext(run_.params, run_.totals, line);
            if (fetched == MaintFetch::Selected) showLine(console, line);
            if (fetched == MaintFetch::BlankLine) {
                console.locate(screenRow, 1);
                console.writeLine(" ");
            }
            ++screenRow;
            if ((finished = log.finished())) break;
        }
        if (finished) break;
        console.setColor(Colors::Brown);
        writeFooter(channel);
        console.pause(ReportPage::PagePause);
        console.clear();
    }
    writeTotals(channel);
    console.pause(ReportPage::EndPause);
}
