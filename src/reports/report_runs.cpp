// The gas-log and maintenance runs the menu starts.
#include "frame/report_menu.h"

void runGasLogReport(Frame& frame) {
    RecordFile none;
    ReportMenu::returnFromReport(frame, none);
}

void runMaintLogReport(Frame& frame) {
    RecordFile none;
    ReportMenu::returnFromReport(frame, none);
}
