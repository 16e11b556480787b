#include "reports/gas_report.h"

#include "reports/report_page.h"

namespace {

constexpr std::string_view kReportTitle = "** GAS-LOG **";
constexpr std::string_view kHeadings =
    "   DATE     ODOMETER   # GAL  FULL   MPG   COST ($)  PAID      COMMENTS       ";
constexpr std::string_view kUnderline =
    " ========   ========   =====  ====  =====  ========  ====  ================== ";
constexpr ReportPage::Heading kHeading{kReportTitle, 34, kHeadings, kUnderline};
constexpr std::string_view kFooterLine =
    " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -  ";
constexpr std::string_view kTotalsLine =
    " ============================================================================ ";
constexpr std::string_view kMiles = "            MILES = ";
constexpr std::string_view kGallons = "     GALLONS = ";
constexpr std::string_view kCost = "     COST = ";
constexpr std::string_view kAverage = "            AVERAGE MILES PER GALLON = ";

using ReportPage::amount;
using ReportPage::appendAmount;

}  // namespace

std::string GasLogReport::formatLine(const GasLine& line) {
    std::string text;
    appendLine(line, text);
    return text;
}

void GasLogReport::appendLine(const GasLine& line, std::string& text) {
    char digits[NumericMask::MaxText];
    text += ' ';
    text += line.printDate;
    text += "   ";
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

void GasLogReport::showLine(Console& console, const GasLine& line) {
    ReportPage::showFields(console, screenRow,
                           {{2, line.printDate},
                            {13, Masks::Odometer.format(line.odometer)},
                            {24, amount(line.gallons, Masks::Tenths)},
                            {33, std::string(1, line.fullTank)},
                            {37, amount(line.milesPerGallon, Masks::Tenths)},
                            {45, amount(line.cost, Masks::Cents)},
                            {56, std::string(1, line.paidCode)},
                            {60, line.comments}});
}

void GasLogReport::writeFooter(OutputChannel& channel) {
    const bool screen = channel.kind() == OutputChannel::Screen;
    channel.writeLine(kFooterLine);
    if (!screen) channel.blankLine();
    constexpr int columns[] = {38, 59};
    ReportPage::writeLegendLine(channel, control_, "   PAID CODES:  A = ", 'A', columns);
    channel.endLine();
    ReportPage::writeLegendLine(channel, control_, "                D = ", 'D', columns);
    channel.endLine();
}

void GasLogReport::writeFigures(OutputChannel& channel, double gallons, double cost) {
    auto label = [&](std::string_view text) {
        channel.setColor(Colors::Brown);
        channel.write(text);
    };
    auto number = [&](double value, const NumericMask& mask) {
        channel.setColor(Colors::LightCyan);
        channel.writeNumber(value, mask);
    };
    label(kMiles);
    number(run_.totals.miles, Masks::Odometer);
    label(kGallons);
    number(gallons, Masks::Gallons);
    label(kCost);
    number(cost, Masks::Dollars);
    channel.endLine();
}

void GasLogReport::writeTotals(OutputChannel& channel) {
    const bool screen = channel.kind() == OutputChannel::Screen;
    GasTotals& totals = run_.totals;
    const ReportParameters& params = run_.params;
    channel.setColor(Colors::BrightWhite);
    channel.writeLine(kTotalsLine);
    totals.computeAverage();
    channel.blankLine();
    channel.setColor(Colors::LightRed);
    channel.write(screen ? "   TOTALS:  " : "  TOTALS:  ");
    channel.write(params.fromDate);
    channel.write(" TO ");
    channel.writeLine(params.toDate);
    writeFigures(channel, totals.totalGallons, totals.totalCost);
    channel.blankLine();
    channel.setColor(Colors::LightRed);
    channel.writeLine(screen ? "            FOR AVERAGE MILES PER GALLON"
                             : "           FOR AVERAGE MILES PER GALLON");
    writeFigures(channel, totals.averageGallons, totals.averageCost);
    channel.setColor(Colors::Brown);
    channel.write(kAverage);
    channel.setColor(Colors::LightCyan);
    channel.writeNumber(totals.averageMilesPerGallon, Masks::Tenths);
    channel.endLine();
}

void GasLogReport::writePages(OutputChannel& channel, int footerAt) {
    GasLog& log = run_.log;
    GasLine line;
    for (;;) {
        ReportPage::writeHeader(channel, kHeading, control_.defaultFileName());
        linesOnPage = 5;
        for (;;) {
            if (linesOnPage == footerAt) break;
            if (log.fetchNext(run_.params, run_.totals, line)) {
                lineText_.clear();
                appendLine(line, lineText_);
                channel.writeLine(lineText_);
                ++linesOnPage;
            }
            if (log.finished()) return;
        }
        writeFooter(channel);
        linesOnPage += 4;
        channel.fillPage(linesOnPage, run_.params.pageLength);
    }
}

std::string GasLogReport::jobTitle() const {
    return std::string(Name) + " " + std::string(control_.fileNameStem());
}

void GasLogReport::toPrinter(Printer& printer, int& printerColumn, const Paper& paper) {
    if (!SpoolerPrinter::takesText())
        return ReportFile::printAsPdf(printer, {paper, jobTitle(), run_.params.pageLength},
                                      [this](ReportFile& pdf) { toFile(pdf); });
    printer.beginJob(jobTitle());
    OutputChannel channel = OutputChannel::toPrinter(printer, printerColumn);
    writePages(channel, run_.params.pageLength - 11);
    writeTotals(channel);
    linesOnPage += 8;
    channel.fillPage(linesOnPage, run_.params.pageLength);
    printer.endJob();
}

void GasLogReport::toFile(ReportFile& file) {
    OutputChannel channel = OutputChannel::toFile(file);
    writePages(channel, run_.params.pageLength - 9);
    writeTotals(channel);  // the last page is not filled
    file.close();
}

void GasLogReport::toScreen(Console& console) {
    OutputChannel channel = OutputChannel::toScreen(console);
    GasLog& log = run_.log;
    GasLine line;
    for (;;) {
        ReportPage::showHeader(console, channel, kHeading, control_.defaultFileName());
        screenRow = 5;
        bool finished = false;
        while (screenRow != 21) {
            if (log.fetchNext(run_.params, run_.totals, line)) showLine(console, line);
            ++screenRow;
            if ((finished = log.finished())) break;
        }
        if (finished) break;
        console.setColor(Colors::Brown);
        writeFooter(channel);
        console.pause(ReportPage::PagePause);
        console.clear();
    }
    if (screenRow > 18) console.clear();
    writeTotals(channel);
    console.pause(ReportPage::EndPause);
}
