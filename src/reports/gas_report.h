// The GAS-LOG report: one line per selected fuel purchase, pages with a header
// and a paid-code legend, and the totals with the average miles per gallon, on
// the printer, the screen or into REPORT.GAS.
#pragma once
#include <string>

#include "entry/gas_parameter_form.h"
#include "frame/frame.h"
#include "reports/output_channel.h"

class GasLogReport {
public:
    GasLogReport(Frame& frame, GasRun& run) : frame_(frame), run_(run) {}

    void toPrinter();
    void toScreen();
    void toFile();

    // The 77-character detail line of printer and file.
    static std::string formatLine(const GasLine& line);
    // The detail line's fields on screen row `screenRow`, in green.
    void showLine(const GasLine& line);
    void writeFooter(OutputChannel& channel);
    // The totals block; the average is computed after its first line.
    void writeTotals(OutputChannel& channel);

    int linesOnPage = 0;
    int screenRow = 0;

private:
    // Printer and file pages: the footer comes when the page holds `footerAt` lines.
    void writePages(OutputChannel& channel, int footerAt);
    void writeFigures(OutputChannel& channel, double gallons, double cost);

    Frame& frame_;
    GasRun& run_;
};
