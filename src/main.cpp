// rpt1: the report printer of the vehicle log book. Without arguments it is
// the interactive program on the real terminal; with arguments, the command line.
#include <unistd.h>

#include <clocale>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/command_output.h"
#include "cli/log_command.h"
#include "entries/log_book_screen.h"
#include "menu/frame.h"
#include "menu/report_menu.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "terminal/ncurses_terminal.h"
#include "platform/printer.h"
#include "platform/program_handoff.h"

namespace {

// The console on the real terminal: the report menu, or the log book's screen.
int console(bool logBook) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "rpt1: standard input and output must be a terminal\n");
        return 2;
    }
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");  // numbers in the logs are read the same everywhere
    // Before anything is drawn: a terminal that cannot show the screen is left untouched.
    if (const std::optional<std::string> why = NcursesTerminal::whyUnusable()) {
        std::fprintf(stderr, "%s\n", why->c_str());
        return 2;
    }
    Failure::installSignalHandlers();
    NcursesTerminal terminal;
    Console console(terminal);
    SpoolerPrinter printer;
    ExecHandoff handoff;
    Frame frame(console, printer, handoff);
    console.clear();
    if (logBook) LogBookScreen::run(frame, CalendarDate::today());
    ReportMenu::run(frame);
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing is written anywhere before the standard streams are known to be
    // none of a log book's files.
    if (const std::optional<int> refused = StandardStreams::refusedAtStart(argc, argv)) return *refused;
    if (argc > 1) {
        LogCommand::setStart([] { return console(true); });
        return CommandLine::run(argc, argv);
    }
    return console(false);
}
