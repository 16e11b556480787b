// The GAS-LOG report: one line per selected fuel purchase, pages with a header
// and a paid-code legend, and the totals with the average miles per gallon, on
// the printer, the screen or into REPORT.GAS.
#pragma once
#include <string>

#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "reports/output_channel.h"
#include "reports/report_file.h"

class GasLogReport {
public:
    // The name of the report, as print jobs are titled.
    static constexpr std::string_view Name = "GAS-LOG";

    GasLogReport(const ControlRecord& control, GasRun& run) : control_(control), run_(run) {}

    // One print job; the printer's column lives as long as the program. The
    // job is the report's PDF on `paper`, or its text where the printer
    // takes text (RPT1_PRINTER_FORMAT=text).
    void toPrinter(Printer& printer, int& printerColumn, const Paper& paper = Paper::systemDefault());
    // The print job's and the PDF's title: the report and the vehicle.
    std::string jobTitle() const;
    // Page by page on the console, each shown for the page pause, the totals
    // for the end pause.
    void toScreen(Console& console);
    // Into the open report file, which is closed at the end.
    void toFile(ReportFile& file);

    // The 77-character detail line of printer and file.
    static std::string formatLine(const GasLine& line);
    // The same line, appended to `text`.
    static void appendLine(const GasLine& line, std::string& text);
    // The detail line's fields on screen row `screenRow`, in green.
    void showLine(Console& console, const GasLine& line);
    void writeFooter(OutputChannel& channel);
    // The totals block; the average is computed after its first line.
    void writeTotals(OutputChannel& channel);

    int linesOnPage = 0;
    int screenRow = 0;

private:
    // Printer and file pages: the footer comes when the page holds `footerAt` lines.
    void writePages(OutputChannel& channel, int footerAt);
    void writeFigures(OutputChannel& channel, double gallons, double cost);

    const ControlRecord& control_;
    GasRun& run_;
    std::string lineText_;  // one buffer for every detail line of a run
};
