// Runs a whole report headless: the frame on a vehicle, F1 or F3, the keys of
// the form and the destination, and what the report left behind.
#pragma once
#include <string>
#include <vector>

#include "menu/report_menu.h"
#include "support/vehicle_fixture.h"

struct ReportRun {
    std::string exitText;   // the hand-off or failure that ended the program
    std::string printed;    // the one printer job, if any
    int printJobs = 0;
    std::string file;       // REPORT.GAS or REPORT.MNT
};

// Starts the program on the rig's folder, types `keys` and then F10.
inline ReportRun runReport(HeadlessRig& rig, const std::string& reportFile) {
    ReportRun run;
    rig.terminal.type("<F10>");
    run.exitText = rig.runProgram();
    run.printJobs = static_cast<int>(rig.printer.jobs.size());
    if (!rig.printer.jobs.empty()) run.printed = rig.printer.jobs.front();
    run.file = rig.folder.readFile(reportFile);
    return run;
}

// Text padded with blanks to `width`.
inline std::string pad(std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.resize(width, ' ');
    return padded;
}

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }
