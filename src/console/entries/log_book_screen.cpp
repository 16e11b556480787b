/*
 * Runs a full-screen log book: a loop reads one key at a time, moves a cursor over the records,
 * and opens a form or asks a question before a change. The screen keeps its own copy of the log. A
 * change is made on the image inside a LogChange, written, and only then copied back, so a refused
 * write leaves the shown records as they were. The control record is loaded first, since reading
 * and changing a log both take it. What an action has to say is stored as a message, which the
 * next full draw shows and the next key clears.
 */
#include "entries/log_book_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "changes/given_fields.h"
#include "changes/log_change.h"
#include "changes/log_reading.h"
#include "changes/record_edits.h"
#include "changes/refused.h"
#include "entries/record_form.h"
#include "entries/screen_rows.h"
#include "menu/report_menu.h"
#include "platform/terminal_codes.h"

namespace {

// Both rows count, so 16 - 5 + 1 = 12 records to a page.
constexpr int kRows = LogBookScreen::LastRow - LogBookScreen::FirstRow + 1;
// A change waits this long for another writer's lock before it is refused.
constexpr int kLockWaitSeconds = 1;

bool is(const Key& key, SpecialKey special) { return key == TerminalCodes::keyFor(special); }

void writeAt(Console& console, int row, int column, int color, std::string_view text) {
    console.setColor(color);
    console.locate(row, column);
    console.write(text);
}

void clearRow(Console& console, int row) {
    console.setColor(Colors::Black, Colors::Black);
    console.locate(row, 1);
    console.write(std::string(row == 24 ? 79 : 80, ' '));
}

// Rows 17 and 18: a refusal or a question, cut into lines of 80 at blanks.
void showMessage(Console& console, MessageLine& messageLine, std::string_view text, int color = Colors::LightMagenta) {
    clearRow(console, 17);
    clearRow(console, 18);
    std::string_view rest = text;
    for (int row = 17; row <= 18 && !rest.empty(); ++row) {
        std::size_t cut = rest.size();
        if (cut > 80) {
            // Searching back from index 80, not 79, lets a line of exactly 80 characters stand
            // when a blank follows it. With no blank to cut at, the text is split hard at 80.
            cut = rest.rfind(' ', 80);
            if (cut == std::string_view::npos || cut == 0) cut = 80;
        }
        writeAt(console, row, 1, color, rest.substr(0, cut));
        // The blank at the cut is dropped, so the second line does not start with it. Text that
        // does not fit in the two rows is not shown.
        rest = rest.substr(std::min(rest.size(), cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0)));
    }
    messageLine.shown = true;
}

// Record numbers, the cursor and the top row count from 1, while the image's own records count
// from 0.
class LogScreen {
public:
    LogScreen(Frame& frame, const CalendarDate& today) : frame_(frame), today_(today) {}
    [[noreturn]] void run();

private:
    void open(LogKind kind);
    void draw();
    void drawRows();
    void move(int to);
    void newRecord();
    void editRecord();
    void removeRecord();
    // The form until it is written or left; each refusal keeps it.
    void fill(RecordForm& form);
    [[noreturn]] void leave();
    [[noreturn]] void reportMenu();
    void clearMessage();

    Frame& frame_;
    CalendarDate today_;
    LogKind kind_ = LogKind::Gas;
    LogImage image_;
    std::string message_;  // shown under the records until the next key
    int cursor_ = 0;  // the record under the cursor, 0 in an empty log
    int top_ = 1;     // the record on the first row
};

// The image is emptied before the read, so a refused read leaves an empty log of the wanted kind
// with the refusal as its message, not the records of the log shown before.
void LogScreen::open(LogKind kind) {
    kind_ = kind;
    image_ = LogImage{};
    image_.kind = kind;
    message_.clear();
    try {
        LogRead read = LogReading::read(frame_.control.record, kind);
        if (!read.existed && kind == LogKind::Gas)
            message_ = Failure::printable(read.name) + " is missing: a fuel log opens with its first reading (rpt1 new)";
        image_ = std::move(read.image);
    } catch (const Refused& refused) {
        message_ = refused.text;
    }
    move(image_.size());
}

// Clamps the cursor to the log, then scrolls just enough to show it. With 30 records, going to 30
// from the top gives 30 - 12 + 1 = 19 as the first row, so rows 19 to 30 fill the page.
void LogScreen::move(int to) {
    cursor_ = image_.size() == 0 ? 0 : std::clamp(to, 1, image_.size());
    if (cursor_ < top_) top_ = cursor_;
    if (cursor_ >= top_ + kRows) top_ = cursor_ - kRows + 1;
    // The lower bound is applied last: a log of 5 records gives 5 - 12 + 1 = -6, which becomes 1,
    // as it does for an empty log.
    top_ = std::max(1, std::min(top_, image_.size() - kRows + 1));
}

void LogScreen::drawRows() {
    Console& console = frame_.console;
    const int width = ScreenRows::numberWidth(image_.size());
    clearRow(console, 4);
    writeAt(console, 4, 1, Colors::Cyan, ScreenRows::headings(kind_, width));
    for (int k = 0; k < kRows; ++k) {
        const int row = LogBookScreen::FirstRow + k;
        const int number = top_ + k;
        clearRow(console, row);
        // The row is already blank, so records removed from the end leave nothing behind on the
        // screen.
        if (number > image_.size()) continue;
        std::string line = ScreenRows::row(image_, number, width);
        if (number == cursor_) {
            // Padded to the full width so that the blue bar crosses the whole row, not just the
            // text.
            line.resize(80, ' ');
            console.setColor(Colors::BrightWhite, Colors::Blue);
        } else {
            console.setColor(Colors::Green, Colors::Black);
        }
        console.locate(row, 1);
        console.write(line);
        console.setColor(Colors::Green, Colors::Black);
    }
}

void LogScreen::draw() {
    Console& console = frame_.console;
    console.setCursorVisible(false);
    console.setColor(Colors::Green, Colors::Black);
    Screen::clearWorkArea(console);
    Screen::clearHelpArea(console);
    ReportMenu::drawBanner(frame_);
    writeAt(console, 1, 60, Colors::LightRed, "    LOG BOOK     ");
    writeAt(console, 3, 2, Colors::LightGrey,
            kind_ == LogKind::Gas ? "**  GAS-LOG  **" : "**  MAINT/ACCESS/MISC-LOG  **");
    const std::string count = std::to_string(image_.size()) + (image_.size() == 1 ? " RECORD" : " RECORDS");
    // Set against the right edge: "30 RECORDS" has 10 characters and starts at column 70, leaving
    // column 80 blank.
    writeAt(console, 3, 80 - static_cast<int>(count.size()), Colors::LightGrey, count);
    drawRows();
    const struct {
        int row, column;
        const char* text;
    } help[] = {{21, 2, "F1  = GAS-LOG"},          {21, 22, "F3    = MAINT/ACCESS/MISC-LOG"},
                {21, 59, "F5  = PRINT REPORTS"},    {22, 2, "Ins = NEW RECORD"},
                {22, 22, "Enter = CHANGE RECORD"},  {22, 59, "Del = REMOVE RECORD"},
                {23, 2, "\x18 \x19 PgUp PgDn Home End = MOVE"}, {23, 59, "F10 = LEAVE"}};
    for (const auto& line : help) writeAt(console, line.row, line.column, Colors::LightCyan, line.text);
    if (!message_.empty()) showMessage(console, frame_.messageLine, message_);
}

void LogScreen::clearMessage() {
    if (message_.empty()) return;
    message_.clear();
    clearRow(frame_.console, 17);
    clearRow(frame_.console, 18);
    frame_.messageLine.shown = false;
}

// Loops between the form and the write. A refusal, whether thrown here or by the calls below, is
// caught inside the loop, so the user returns to the form with the entries still in it; Esc
// returns with nothing written.
void LogScreen::fill(RecordForm& form) {
    Console& console = frame_.console;
    form.draw(console, frame_.control.record);
    for (;;) {
        if (!form.edit(console, frame_.messageLine)) return;
        try {
            const FieldReading reading{};
            WriteOptions options;
            options.refuseLockedAfter = kLockWaitSeconds;
            LogChange change(frame_.control.record, frame_.control.file.name(), kind_, options);
            // Another writer may have taken records out since the log was shown.
            if (form.number() > change.image.size()) throw Refused{"the record is gone from the log; nothing was written"};
            // A form number of 0 stands for a new record, which has no old bytes to start from;
            // any other number is one above its index.
            const LogRecordBytes* old =
                form.number() == 0 ? nullptr : &change.image.records[static_cast<std::size_t>(form.number() - 1)];
            const MadeRecord made = kind_ == LogKind::Gas
                                        ? GivenFields::fuel(form.fuelFields(), old, reading, form.number() == 1)
                                        : GivenFields::expense(form.expenseFields(), old, reading);
            // The number is taken from the edit's result, not from the form, so the cursor and the
            // message follow the record to wherever the edit reports it.
            const int number = form.number() == 0 ? RecordEdits::add(change, made.bytes)
                                                  : RecordEdits::edit(change, form.number(), made.bytes).number;
            // The write comes before the screen's copy is replaced: if it throws, the lines below
            // are skipped and the old copy stays.
            change.write();
            image_ = change.image;
            move(number);
            message_ = "record " + std::to_string(number) + (form.number() == 0 ? " added" : " changed");
            return;
        } catch (const Refused& refused) {
            console.beep();
            showMessage(console, frame_.messageLine, refused.text);
        }
    }
}

// Proposes the latest odometer reading, searching back from the last record past those that have
// none. If no record has one, the field starts empty. A reading of 45210 is offered as "45210.0"
// in the fuel log and as "45210" in the other.
void LogScreen::newRecord() {
    std::string odometer;
    for (int k = image_.size() - 1; k >= 0 && odometer.empty(); --k)
        if (const std::optional<double> reading = image_.odometerOf(k)) {
            char text[32];
            std::snprintf(text, sizeof text, kind_ == LogKind::Gas ? "%.1f" : "%.0f", *reading);
            odometer = text;
        }
    RecordForm form = RecordForm::fresh(kind_, RecordText::dateText(today_), odometer);
    fill(form);
}

void LogScreen::editRecord() {
    // The cursor is 0 only in an empty log, where there is no record to open.
    if (cursor_ == 0) return;
    RecordForm form = RecordForm::of(image_, cursor_);
    fill(form);
}

void LogScreen::removeRecord() {
    if (cursor_ == 0) return;
    Console& console = frame_.console;
    const int number = cursor_;
    showMessage(console, frame_.messageLine, "REMOVE RECORD " + std::to_string(number) + "? (Y/N)", Colors::Yellow);
    for (;;) {
        const Key key = console.readKey();
        // An extended key is turned into a null character, so that its first byte cannot be taken
        // for an answer; it only beeps, and the question stays.
        const char ch = Keys::isExtended(key) ? '\0' : key[0];
        if (ch == 'n' || ch == 'N' || ch == Keys::Esc) {
            message_.clear();
            return;
        }
        if (ch == 'y' || ch == 'Y') break;
        console.beep();
    }
    try {
        WriteOptions options;
        options.refuseLockedAfter = kLockWaitSeconds;
        LogChange change(frame_.control.record, frame_.control.file.name(), kind_, options);
        RecordEdits::remove(change, number);
        change.write();
        image_ = change.image;
        message_ = "record " + std::to_string(number) + " removed";
        // The same number now belongs to the record that followed, which gets the cursor. Removing
        // number 5 of 5 puts it on 4, and removing the only record puts it on 0.
        move(number);
    } catch (const Refused& refused) {
        console.beep();
        message_ = refused.text;
    }
}

// Files are closed before the process ends, and the blank screen is presented before the terminal
// is restored. Where failures throw instead of exiting, HeadlessExit with status 0 carries the end
// to the caller.
void LogScreen::leave() {
    Console& console = frame_.console;
    Failure::closeAllFiles();
    console.setColor(Colors::LightGrey, Colors::Black);
    console.clear();
    console.present();
    if (Failure::throwsInsteadOfExiting()) throw HeadlessExit{"leave", "", 0};
    Failure::restoreTerminal();
    std::exit(0);
}

void LogScreen::reportMenu() {
    Console& console = frame_.console;
    Failure::closeAllFiles();
    console.setColor(Colors::LightGrey, Colors::Black);
    console.clear();
    console.present();
    // Keys typed ahead are dropped here, so they do not act on the report menu.
    console.flushKeyboard();
    frame_.handoff.runReportMenu();
    std::abort();  // the hand-off never returns
}

void LogScreen::run() {
    Console& console = frame_.console;
    console.setColor(Colors::Green, Colors::Black);
    console.setCursorVisible(false);
    console.hideKeyLegend();
    frame_.control.load();
    open(LogKind::Gas);
    draw();
    for (;;) {
        const Key key = console.readKey();
        // Remembered before it is cleared, because a message that was showing calls for a full
        // draw even when the key itself does nothing.
        const std::string shown = message_;
        clearMessage();
        bool redraw = !shown.empty();
        const int before = cursor_, top = top_;
        // The paging keys shift the top row along with the cursor, so the cursor keeps its place
        // on the page where the log allows. With 30 records, PgDn from top 1 and cursor 3 gives
        // top 13 and cursor 15. The top may pass the end for a moment; the move that follows
        // brings it back.
        if (is(key, SpecialKey::Up)) move(cursor_ - 1);
        else if (is(key, SpecialKey::Down)) move(cursor_ + 1);
        else if (is(key, SpecialKey::PageUp)) { top_ = std::max(1, top_ - kRows); move(cursor_ - kRows); }
        else if (is(key, SpecialKey::PageDown)) { top_ += kRows; move(cursor_ + kRows); }
        else if (is(key, SpecialKey::Home)) move(1);
        else if (is(key, SpecialKey::End)) move(image_.size());
        else if (is(key, SpecialKey::F1)) { open(LogKind::Gas); redraw = true; }
        else if (is(key, SpecialKey::F3)) { open(LogKind::Maint); redraw = true; }
        else if (is(key, SpecialKey::Insert) || is(key, SpecialKey::F2)) { newRecord(); redraw = true; }
        else if (is(key, SpecialKey::F4) || key == Key{Keys::Enter}) { editRecord(); redraw = true; }
        else if (is(key, SpecialKey::Delete) || is(key, SpecialKey::F8)) { removeRecord(); redraw = true; }
        else if (is(key, SpecialKey::F5)) reportMenu();
        else if (is(key, SpecialKey::F10)) leave();
        // The form and the question paint over the screen, so those actions need everything drawn
        // again. A plain move redraws the record rows alone, and only if the cursor or the top
        // changed.
        if (redraw) draw();
        else if (cursor_ != before || top_ != top) drawRows();
    }
}

}  // namespace

// The loop has no normal way out, so the screen object lasts until the process ends or
// HeadlessExit passes through here.
void LogBookScreen::run(Frame& frame, const CalendarDate& today) {
    LogScreen screen(frame, today);
    screen.run();
}
