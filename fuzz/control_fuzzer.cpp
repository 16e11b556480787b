// Feeds arbitrary control records to the screens that show them: the banner,
// the menu and both parameter forms, drawn into the headless screen. No cell
// may hold a byte that the terminal backend would send as a control character.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "forms/gas_parameter_form.h"
#include "forms/maint_parameter_form.h"
#include "menu/frame.h"
#include "menu/report_menu.h"
#include "support/headless_terminal.h"
#include "support/recording_handoff.h"
#include "support/recording_printer.h"
#include "platform/terminal_codes.h"

namespace {

char scratch[] = "/tmp/rpt1-control-fuzz-XXXXXX";

void removeScratch() { std::filesystem::remove_all(scratch); }

// What either way of drawing a cell sends: its glyph in a UTF-8 locale, its
// ASCII stand-in elsewhere.
bool sendsControl(std::uint8_t ch) {
    const char32_t glyph = cp437ToUnicode(ch);
    const char ascii = TerminalCodes::asciiStandIn(ch).ascii;
    return glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0) || ascii < 32 || ascii == 127;
}

void checkScreen(const ScreenBuffer& screen) {
    for (const Cell& cell : screen.cells)
        if (sendsControl(cell.ch) || cell.fg > 15 || cell.bg > 7) std::abort();
}

// A small fuel log and maintenance log that the forms read their defaults from.
void writeLogs() {
    std::string record(128, ' ');
    record[1] = 2;
    record[2] = record[3] = record[4] = 0;
    std::memcpy(record.data() + 5, "01-05-90", 8);
    const std::string log = record + record;
    for (const char* name : {"FUZZ.GAS", "FUZZ.MNT"})
        std::ofstream(name, std::ios::binary).write(log.data(), static_cast<std::streamsize>(log.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Failure::throwInsteadOfExiting();
    if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) std::abort();
    std::atexit(removeScratch);
    writeLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessTerminal terminal("<Snap><Esc><Snap><Esc>");
    Console console(terminal);
    RecordingPrinter printer;
    RecordingHandoff handoff;
    Frame frame(console, printer, handoff);
    ControlRecord& control = frame.control.record;
    std::memcpy(control.bytes.data(), data, std::min<std::size_t>(size, ControlRecord::Length));
    console.clear();
    ReportMenu::drawBanner(frame);
    ReportMenu::drawMenu(frame);
    checkScreen(console.screen());
    // The forms open the vehicle's logs: the name is the scratch folder's, every other byte fuzzed.
    std::memcpy(control.bytes.data() + 4, "AFUZZ    ", 9);
    GasRun gas;
    GasParameterForm::run(console, frame.messageLine, control, gas);
    MaintRun maint;
    MaintParameterForm::run(console, frame.messageLine, control, maint);
    for (const ScreenBuffer& snapshot : terminal.snapshots) checkScreen(snapshot);
    if (terminal.snapshots.size() != 2) std::abort();
    Failure::closeAllFiles();
    return 0;
}
