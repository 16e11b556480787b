// The report menu and the main loop: the banner with the vehicle's name, the
// two reports on F1 and F3, F10 back to the menu program, and the restart
// after every report run.
#pragma once
#include "menu/frame.h"
#include "platform/record_file.h"

namespace ReportMenu {
inline constexpr std::string_view MenuProgram = "RPT.EXE";

void drawBanner(Frame& frame);
// Draws the menu and sets the selection to Idle.
void drawMenu(Frame& frame);
// The main loop; left only through leave.
[[noreturn]] void run(Frame& frame);
// One turn of the main loop (the loop is these turns, one after another).
void turn(Frame& frame);
[[noreturn]] void leave(Frame& frame);
// Every report run ends here: its data file closed, the work and help areas
// cleared, and the selection Init so that the loop restarts the frame.
void returnFromReport(Frame& frame, RecordFile& dataFile);
}  // namespace ReportMenu
