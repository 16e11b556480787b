// What lives from one start-up to the next: the platform services, the loaded
// control record and open control file, the message line, the pending
// selection of the main loop and the printer's column.
#pragma once
#include "menu/control_file.h"
#include "forms/screen_helpers.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "platform/program_handoff.h"
#include "reports/report_file.h"

// What the main loop does next.
enum class PendingSelection { Init, Idle, F1, F2, F3, F10 };

struct Frame {
    Frame(Console& console_, Printer& printer_, ProgramHandoff& handoff_)
        : console(console_), printer(printer_), handoff(handoff_) {}

    Console& console;
    Printer& printer;
    ProgramHandoff& handoff;
    ControlFile control;
    MessageLine messageLine;
    PendingSelection selection = PendingSelection::Init;
    // The printed line's column lives as long as the program.
    int printerColumn = 0;
    // A file run's report file; the restart after the run closes it at the latest.
    ReportFile reportFile;
};
