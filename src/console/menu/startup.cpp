#include "menu/startup.h"

#include "menu/report_menu.h"

PendingSelection Startup::selectionFor(std::string_view command) {
    if (command == "F1") return PendingSelection::F1;
    if (command == "F2") return PendingSelection::F2;
    return PendingSelection::Init;
}

void Startup::run(Frame& frame) {
    Console& console = frame.console;
    console.setColor(Colors::Green, Colors::Black);
    console.setCursorVisible(false);
    console.hideKeyLegend();
    frame.control.load();
    // The command is blanked on disk before it acts, so it acts exactly once.
    frame.selection = selectionFor(frame.control.takeCommand());
    ReportMenu::drawBanner(frame);
    if (frame.selection == PendingSelection::Init) ReportMenu::drawMenu(frame);
}
