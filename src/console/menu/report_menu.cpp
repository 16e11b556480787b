/*
 * Drives the program as a loop over frame.selection: each turn first acts on the pending
 * selection, then reads a key that may set the next one. A report ends in returnFromReport, which
 * sets Init, and Init closes the files and runs Startup again, so the control record is reloaded
 * and the screen redrawn between reports. F10 leaves the loop for the menu program.
 */
#include "menu/report_menu.h"

#include <cstdlib>
#include <string>

#include "menu/report_runs.h"
#include "menu/startup.h"

namespace {

constexpr char kUpperHalf = static_cast<char>(223);
constexpr char kLowerHalf = static_cast<char>(220);

void writeLineAt(Console& console, int row, int column, int color, std::string_view text) {
    console.setColor(color);
    console.locate(row, column);
    console.writeLine(text);
}

}  // namespace

void ReportMenu::drawBanner(Frame& frame) {
    Console& console = frame.console;
    // The name needs at least eight characters, because the loop below reads up to position 8
    // without checking the length.
    const std::string_view name = frame.control.record.defaultFileName();
    // Row 1 is written with write: 80 characters on row 1 move the cursor to row 2 only.
    console.setColor(Colors::Blue);
    console.locate(1, 1);
    console.write(std::string(80, kUpperHalf));
    console.setColor(Colors::Cyan);
    console.locate(1, 5);
    console.write(" " + std::string(name) + " ");
    console.setColor(Colors::Blue);
    console.locate(19, 1);
    console.write(std::string(80, kLowerHalf));
    // Close the line up behind the name at its first blank (position 1 is never examined).
    for (int k = 2; k <= 8; ++k) {
        if (name[static_cast<std::size_t>(k - 1)] != ' ') continue;
        console.setColor(Colors::Blue);
        // Position k of the name stands in column k + 5. That blank stays as a gap and the bar
        // resumes at k + 6 up to column 14: a five-letter name has its first blank at k = 6, so
        // columns 12 to 14 get three bar characters.
        console.locate(1, k + 6);
        console.write(std::string(static_cast<std::size_t>(14 - (k + 6) + 1), kUpperHalf));
        break;
    }
}

void ReportMenu::drawMenu(Frame& frame) {
    Console& console = frame.console;
    const ControlRecord& control = frame.control.record;
    // Goes onto the banner's row, so drawBanner must run first or its bar would overwrite this
    // title.
    writeLineAt(console, 1, 60, Colors::LightRed, "  PRINT REPORTS  ");
    writeLineAt(console, 5, 29, Colors::LightGrey, "**  REPORT MENU #1  **");
    writeLineAt(console, 9, 12, Colors::BrightWhite, "F1");
    writeLineAt(console, 9, 17, Colors::Green, "GAS-LOG");
    writeLineAt(console, 13, 12, Colors::BrightWhite, "F3");
    writeLineAt(console, 13, 17, Colors::Green, "MAINT/ACCESS/MISC-LOG");
    writeLineAt(console, 13, 50, Colors::BrightWhite, "F10");
    writeLineAt(console, 13, 55, Colors::Green, "RETURN TO REPORT MENU");
    writeLineAt(console, 21, 17, Colors::Cyan, "DEFAULT FILE:");
    writeLineAt(console, 21, 32, Colors::BrightWhite, control.defaultFileName());
    writeLineAt(console, 21, 45, Colors::Cyan, "DEFAULT DRIVE:");
    writeLineAt(console, 21, 61, Colors::BrightWhite, std::string(1, control.defaultDrive()));
    // Row 24 with write, so that the screen does not scroll.
    console.setColor(Colors::LightRed);
    console.locate(24, 3);
    console.write("- THE APPROPRIATE FILE(S) MUST BE IN THE DEFAULT DRIVE BEFORE CONTINUING -");
    // Without this the selection would still be Init, and the next turn would restart instead of
    // reading a key.
    frame.selection = PendingSelection::Idle;
}

void ReportMenu::turn(Frame& frame) {
    // The reports are tested before Init because they set Init on return, so the restart follows
    // in the same turn.
    if (frame.selection == PendingSelection::F1) runGasLogReport(frame);
    if (frame.selection == PendingSelection::F3) runMaintLogReport(frame);
    if (frame.selection == PendingSelection::Init) {
        frame.reportFile.close();  // completes a report file with its end-of-file byte
        Failure::closeAllFiles();
        Startup::run(frame);
        // Returns without waiting for a key, so that a command Startup took from the control file
        // acts at the start of the next turn.
        return;
    }
    if (frame.selection == PendingSelection::F10) leave(frame);
    const Key key = frame.console.readKey();
    // Only an extended key has the scan code in key[1] that the switch reads.
    if (!Keys::isExtended(key)) return;
    switch (key[1]) {
        case Keys::ScanF1: frame.selection = PendingSelection::F1; break;
        case Keys::ScanF3: frame.selection = PendingSelection::F3; break;
        case Keys::ScanF10: frame.selection = PendingSelection::F10; break;
        default: break;  // every other key is read and dropped
    }
}

void ReportMenu::run(Frame& frame) {
    for (;;) turn(frame);
}

void ReportMenu::leave(Frame& frame) {
    Failure::closeAllFiles();
    frame.console.setColor(Colors::LightGrey, Colors::Black);
    frame.console.clear();
    // Puts the cleared screen on the terminal before the next program takes over.
    frame.console.present();
    frame.console.flushKeyboard();  // keys typed ahead do not reach the next program
    frame.handoff.run(MenuProgram);
    std::abort();  // the hand-off never returns
}

void ReportMenu::returnFromReport(Frame& frame, RecordFile& dataFile) {
    dataFile.close();
    // A cancelled form or destination prompt comes through here too, so it also leads to a full
    // restart.
    frame.selection = PendingSelection::Init;
    Screen::clearWorkArea(frame.console);
    Screen::clearHelpArea(frame.console);
}
