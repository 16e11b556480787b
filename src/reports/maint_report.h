// The MAINT/ACCESS/MISC-LOG report: one line per selected expense, pages with a
// header and a legend of the paid codes, maintenance codes and loan marks, and
// the sums of cost, tax and total, on the printer, the screen or into REPORT.MNT.
#pragma once
#include <string>

#include "logfiles/control_record.h"
#include "logfiles/maint_log.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "reports/output_channel.h"
#include "reports/report_file.h"

class MaintLogReport {
public:
    // The name of the report, as print jobs are titled.
    static constexpr std::string_view Name = "MAINT/ACCESS/MISC-LOG";

    MaintLogReport(const ControlRecord& control, MaintRun& run) : control_(control), run_(run) {}

    // One print job; the printer's column lives as long as the program. The
    // job is the report's PDF on `paper`, or its text where the printer
    // takes text (RPT1_PRINTER_FORMAT=text).
    void toPrinter(Printer& printer, int& printerColumn, const Paper& paper = Paper::systemDefault());
    // The print job's and the PDF's title: the report and the vehicle.
    std::string jobTitle() const;
    void toScreen(Console& console);
    // Into the open report file, which stays open: REPORT.MNT is closed by the
    // restart after the run.
    void toFile(ReportFile& file);

    // The 79-character entry line of printer and file.
    static std::string formatLine(const MaintLine& line);
    // The same line, appended to `text`.
    static void appendLine(const MaintLine& line, std::string& text);
    void showLine(Console& console, const MaintLine& line);
    // The legend with the channel's own texts: the file's are one column narrower.
    void writeFooter(OutputChannel& channel);
    void writeTotals(OutputChannel& channel);

    int linesOnPage = 0;
    int screenRow = 0;

private:
    void writePrintedPages(OutputChannel& channel);

    const ControlRecord& control_;
    MaintRun& run_;
    std::string lineText_;  // one buffer for every entry line of a run
};
