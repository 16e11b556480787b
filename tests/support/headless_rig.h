// The program's frame on a headless terminal in a scratch folder of its own:
// scripted keys, recorded printer jobs and hand-offs, the real Console.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "menu/frame.h"
#include "platform/failure.h"
#include "support/headless_terminal.h"
#include "support/recording_handoff.h"
#include "support/recording_printer.h"

// A fresh empty folder that is the current folder while it lives.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void writeFile(const std::string& name, std::string_view bytes) const;
    std::string readFile(const std::string& name) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// RPT1_PRINTER_FORMAT=text while it lives: the printer gets the report's text.
struct PrinterTakesText {
    PrinterTakesText();
    ~PrinterTakesText();
    PrinterTakesText(const PrinterTakesText&) = delete;
    PrinterTakesText& operator=(const PrinterTakesText&) = delete;
};

struct HeadlessRig {
    explicit HeadlessRig(std::string_view keys = "")
        : terminal(keys), console(terminal), frame(console, printer, handoff) {}
    ~HeadlessRig() { Failure::closeAllFiles(); }

    // Runs the main loop until the program leaves or fails; returns the text
    // the hand-off or the failure path recorded.
    std::string runProgram();
    const ScreenBuffer& screen() const { return console.screen(); }

    ScratchFolder folder;
    HeadlessTerminal terminal;
    Console console;
    RecordingPrinter printer;
    RecordingHandoff handoff;
    Frame frame;
};

// A control record with the given name and drive and descriptive code texts.
std::string controlRecord(std::string_view fileName, char drive = 'A',
                          std::string_view command = "  ");
