/*
 * Draws report pages on the console from a row counter of its own. beginPage sets it to 5, and an
 * entry, a blank entry or a passed record moves it down by exactly one, which matters because
 * pageHasRoom tests for equality with the footer's row.
 */
#include "reports/screen_sink.h"

void ScreenSink::beginPage(const PageHeading& heading, std::string_view vehicle) {
    console_.locate(1, 1);
    console_.setColor(Colors::LightCyan);
    writeTitleLine(heading, vehicle);
    blankLine();
    console_.setColor(Colors::BrightWhite);
    writeLine(heading.columns);
    writeLine(heading.underline);
    row_ = 5;
}

void ScreenSink::entry(const PageEntry& entry) {
    fields_.clear();
    entry.appendFields(fields_);
    console_.setColor(Colors::Green);
    for (const EntryField& field : fields_) {
        console_.locate(row_, field.column);
        console_.writeLine(field.text);
    }
    ++row_;
}

void ScreenSink::blankEntry() {
    console_.locate(row_, 1);
    console_.writeLine(" ");
    ++row_;
}

void ScreenSink::endPage() {
    console_.pause(PagePause);
    console_.clear();
}

void ScreenSink::beginTotals() {
    if (row_ > 18) console_.clear();
}
