/*
 * Gives a test a scratch working folder, a run of the program's main loop and a filled-in control
 * record. The folder becomes the current one on construction, so files opened by relative name
 * land there, and it is left again before it is deleted. A run's result is the text of the
 * HeadlessExit that ends it, which relies on the throwing mode being switched on while the
 * program's statics are initialized.
 */
#include "support/headless_rig.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "menu/report_menu.h"

namespace {
// Every test runs the program in-process: a failure throws instead of exiting.
const bool kThrowing = (Failure::throwInsteadOfExiting(), true);
}  // namespace

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rpt1-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // Gives the owner access again in case a run took it away; remove_all cannot empty a folder it
    // may not read or write. The error codes keep a failed step from throwing out of the
    // destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::writeFile(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchFolder::readFile(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string HeadlessRig::runProgram() {
    try {
        frame.selection = PendingSelection::Init;  // as at program start
        console.clear();
        ReportMenu::run(frame);
    } catch (const HeadlessExit& exit) {
        return exit.text;
    }
}

std::string controlRecord(std::string_view fileName, char drive, std::string_view command) {
    std::string record(256, ' ');
    // Positions count from 1. The text is cut or blank-padded to exactly `width`, so each
    // replacement keeps the record at 256 bytes.
    auto put = [&record](int position, std::string_view text, int width) {
        std::string padded(text.substr(0, static_cast<std::size_t>(width)));
        padded.resize(static_cast<std::size_t>(width), ' ');
        record.replace(static_cast<std::size_t>(position - 1), padded.size(), padded);
    };
    put(1, "C01", 3);
    put(4, "X", 1);
    record[4] = drive;
    put(6, fileName, 8);
    const char* paid[] = {"CASH", "VISA", "MASTERCARD", "CHECK", "COMPANY", "GAS CARD"};
    // Six fields of 15 fill 14 to 103; the eight fields of 13 below then fill 104 to 207.
    for (int i = 0; i < 6; ++i) put(14 + 15 * i, paid[i], 15);
    const char* maint[] = {"OIL/LUBE", "TIRES", "BRAKES", "TUNE-UP",
                           "ACCESSORIES", "REPAIRS", "INSURANCE", "MISC."};
    for (int i = 0; i < 8; ++i) put(104 + 13 * i, maint[i], 13);
    put(208, "BUSINESS", 10);
    put(218, "PERSONAL", 10);
    put(228, command, 2);
    put(230, "TAIL-OF-RECORD-27-BYTES-XYZ", 27);
    return record;
}

PrinterTakesText::PrinterTakesText() { setenv("RPT1_PRINTER_FORMAT", "text", 1); }

PrinterTakesText::~PrinterTakesText() { unsetenv("RPT1_PRINTER_FORMAT"); }
