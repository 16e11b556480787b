// The MAINT/ACCESS/MISC-LOG report: one line per selected expense, pages with a
// header and a legend of the paid codes, maintenance codes and loan marks, and
// the sums of cost, tax and total, on the printer, the screen or into REPORT.MNT.
#pragma once
#include <string>

#include "entry/maint_parameter_form.h"
#include "frame/frame.h"
#include "reports/output_channel.h"

class MaintLogReport {
public:
    MaintLogReport(Frame& frame, MaintRun& run) : frame_(frame), run_(run) {}

    void toPrinter();
    void toScreen();
    // REPORT.MNT stays open until the restart after the run closes it.
    void toFile();

    // The 79-character entry line of printer and file.
    static std::string formatLine(const MaintLine& line);
    void showLine(const MaintLine& line);
    // The legend with the channel's own texts: the file's are one column narrower.
    void writeFooter(OutputChannel& channel);
    void writeTotals(OutputChannel& channel);

    int linesOnPage = 0;
    int screenRow = 0;

private:
    void writePrintedPages(OutputChannel& channel);

    Frame& frame_;
    MaintRun& run_;
};
