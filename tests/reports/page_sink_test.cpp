/*
 * Exercises the three destinations of a report, printer, file and screen, which share calls such
 * as write, tab and endLine but treat the line width differently. The printer and the screen have
 * 80 columns and move an item that does not fit to a new line, while a file line may grow without
 * limit. The printer also counts lines, so that endPage can fill the page. The tests compare the
 * recorded bytes or the screen cells, and the column that the sink reports.
 */
#include "reports/page_sink.h"

#include <gtest/gtest.h>

#include "support/file_size_limit.h"
#include "support/headless_terminal.h"
#include "support/headless_rig.h"
#include "reports/file_sink.h"
#include "reports/printer_sink.h"
#include "reports/screen_sink.h"

namespace {

// The sink is built on the printer and the column, so both must be declared before it: members are
// initialised in the order of their declaration. Tests read the column here as well as through the
// sink.
struct PrinterRig {
    RecordingPrinter printer;
    int column = 0;
    PrinterSink sink{printer, column, "GAS-LOG FORD", 66};
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST(PrinterSink, TheSinkEndsALineThatReachesColumn80) {
    PrinterRig rig;
    rig.sink.write(std::string(67, 'a'));
    rig.sink.write(std::string(13, 'b'));  // fills the line to column 80 exactly
    rig.sink.write("next");
    EXPECT_EQ(rig.printer.current, std::string(67, 'a') + std::string(13, 'b') + "\r\nnext");
    EXPECT_EQ(rig.sink.column(), 4);
}

// 67 + 14 is 81, one past the width, so the whole item moves down instead of being split.
TEST(PrinterSink, AnItemThatDoesNotFitStartsANewLineFirst) {
    PrinterRig rig;
    rig.sink.write(std::string(67, 'a'));
    rig.sink.write(std::string(14, 'b'));
    EXPECT_EQ(rig.printer.current, std::string(67, 'a') + "\r\n" + std::string(14, 'b'));
}

// At column 77 only three more characters fit. A number is not moved as a whole, so the line end
// falls after its comma.
TEST(PrinterSink, NumbersGetNoFitTestOnlyTheAutomaticLineEnd) {
    PrinterRig rig;
    rig.sink.write(std::string(77, 'a'));
    rig.sink.writeNumber(1234.5, Masks::Gallons);  // " 1,234.5"
    EXPECT_EQ(rig.printer.current, std::string(77, 'a') + " 1,\r\n234.5");
}

// The printer has already ended the line at column 80, so endLine ends a second, empty one.
// finishLine is the call that avoids this.
TEST(PrinterSink, AnEndedFullLineGivesAnEmptyPrintedLine) {
    PrinterRig rig;
    rig.sink.write(std::string(80, 'x'));
    rig.sink.endLine();
    EXPECT_EQ(rig.printer.current, std::string(80, 'x') + "\r\n\r\n");
}

// The full line counts once, although both the printer and finishLine could end it. With the short
// line that makes two, and endPage adds two blank lines to reach the page length of 4.
TEST(PrinterSink, FinishLineEndsOnlyALineThatColumn80DidNotAndCountsEachOnce) {
    RecordingPrinter printer;
    int column = 0;
    PrinterSink sink(printer, column, "MAINT/ACCESS/MISC-LOG FORD", 4);
    sink.write(std::string(80, 'x'));
    sink.finishLine();
    sink.write("ab");
    sink.finishLine();
    sink.endPage();  // two lines of four on the page
    EXPECT_EQ(printer.current, std::string(80, 'x') + "\r\nab\r\n \r\n \r\n");
}

// Tab leaves the next character on the given column, so it writes one blank less than the target
// on a new line: 69 for 70. Going forward from column 2 to 10 takes 7.
TEST(PrinterSink, TabPastTheTargetEndsTheLineAndWritesTheBlanks) {
    PrinterRig rig;
    rig.sink.write(std::string(76, 'a'));
    rig.sink.tab(70);
    EXPECT_EQ(rig.printer.current, std::string(76, 'a') + "\r\n" + blanks(69));
    PrinterRig forward;
    forward.sink.write("ab");
    forward.sink.tab(10);
    EXPECT_EQ(forward.printer.current, "ab" + blanks(7));
}

TEST(PrinterSink, ControlBytesDoNotCountAndACarriageReturnGetsItsLineFeed) {
    PrinterRig rig;
    // The literal is split because c is a hex digit and would otherwise become part of the \x01
    // escape.
    rig.sink.write("ab\x01" "c\rde");
    EXPECT_EQ(rig.printer.current, "ab\x01" "c\r\nde");
    EXPECT_EQ(rig.sink.column(), 2);
    EXPECT_EQ(rig.column, 2);  // the column lives with the caller, across runs
}

TEST(PrinterSink, APageEndsWithOneBlankLinesUpToThePageLength) {
    PrinterRig rig;
    for (int i = 0; i < 59; ++i) rig.sink.endLine();
    // Clears only the recorded text; the sink keeps its count of 59 lines, so 7 are missing to 66.
    rig.printer.current.clear();
    rig.sink.endPage();
    std::string expected;
    for (int i = 0; i < 7; ++i) expected += " \r\n";
    EXPECT_EQ(rig.printer.current, expected);
    PrinterRig full;
    // Past the page length nothing is added, not even a fill up to the end of a second page.
    for (int i = 0; i < 70; ++i) full.sink.endLine();
    full.printer.current.clear();
    full.sink.endPage();
    EXPECT_EQ(full.printer.current, "");
}

TEST(FileSink, LinesHaveNoWidthAndTheFileEndsWithByte26) {
    ScratchFolder folder;
    ReportFile file;
    // The older, longer file shows that create drops the former content: no rest of it may follow
    // byte 26.
    folder.writeFile("REPORT.GAS", "an earlier report that is longer");
    file.create('B', "REPORT.GAS");
    FileSink sink(file, 66);
    sink.write(std::string(80, 'x'));
    sink.write("more");
    // 80 + 4 characters are on the line, so 5 blanks bring the bar to column 90.
    sink.tab(90);
    sink.write("|");
    sink.endLine();
    EXPECT_EQ(sink.column(), 0);
    // Must come before the file is read, since closing completes it on disk.
    file.close();
    EXPECT_EQ(folder.readFile("REPORT.GAS"),
              std::string(80, 'x') + "more" + blanks(5) + "|\r\n\x1A");
}

TEST(FileSink, AFailedWriteEndsWithItsTextAndDetail) {
    ScratchFolder folder;
    ReportFile file;
    file.create('A', "REPORT.GAS");
    file.write(std::string(4096, 'x'));
    {
        // The limit is set only after the write has succeeded, so the failure has to come out of
        // close. The 4096 bytes are four times what the limit allows.
        const FileSizeLimit limit(1024);
        try {
            file.close();
            ADD_FAILURE() << "no failure";
        } catch (const HeadlessExit& exit) {
            EXPECT_EQ(exit.text, "Disk full");
            EXPECT_EQ(exit.detail, "REPORT.GAS: the file is too large");
        }
    }
    // A failed close still leaves the file closed.
    EXPECT_FALSE(file.isOpen());
}

TEST(ScreenSink, WritesAtTheCursorWithTheFitTest) {
    HeadlessTerminal terminal;
    Console console(terminal);
    ScreenSink sink(console);
    console.locate(3, 1);
    sink.write(std::string(70, 'a'));
    // 70 + 11 is 81, so the item starts on row 4 and leaves 70 columns on row 3.
    sink.write(std::string(11, 'b'));  // does not fit: a new row first
    EXPECT_EQ(console.screen().text(4, 1, 11), std::string(11, 'b'));
    sink.tab(20);
    // The sink counts the columns already filled, so it reports 19 when the next character goes to
    // column 20.
    EXPECT_EQ(sink.column(), 19);
    sink.endLine();
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 1);
}
