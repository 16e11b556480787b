#include "reports/page_sink.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "support/headless_terminal.h"
#include "support/headless_rig.h"

namespace {

struct PrinterRig {
    RecordingPrinter printer;
    int column = 0;
    PrinterSink channel{printer, column, "GAS-LOG FORD", 66};
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST(PrinterChannel, TheChannelEndsALineThatReachesColumn80) {
    PrinterRig rig;
    rig.channel.write(std::string(67, 'a'));
    rig.channel.write(std::string(13, 'b'));  // fills the line to column 80 exactly
    rig.channel.write("next");
    EXPECT_EQ(rig.printer.current, std::string(67, 'a') + std::string(13, 'b') + "\r\nnext");
    EXPECT_EQ(rig.channel.column(), 4);
}

TEST(PrinterChannel, AnItemThatDoesNotFitStartsANewLineFirst) {
    PrinterRig rig;
    rig.channel.write(std::string(67, 'a'));
    rig.channel.write(std::string(14, 'b'));
    EXPECT_EQ(rig.printer.current, std::string(67, 'a') + "\r\n" + std::string(14, 'b'));
}

TEST(PrinterChannel, NumbersGetNoFitTestOnlyTheAutomaticLineEnd) {
    PrinterRig rig;
    rig.channel.write(std::string(77, 'a'));
    rig.channel.writeNumber(1234.5, Masks::Gallons);  // " 1,234.5"
    EXPECT_EQ(rig.printer.current, std::string(77, 'a') + " 1,\r\n234.5");
}

TEST(PrinterChannel, AnEndedFullLineGivesAnEmptyPrintedLine) {
    PrinterRig rig;
    rig.channel.write(std::string(80, 'x'));
    rig.channel.endLine();
    EXPECT_EQ(rig.printer.current, std::string(80, 'x') + "\r\n\r\n");
}

TEST(PrinterChannel, TabPastTheTargetEndsTheLineAndWritesTheBlanks) {
    PrinterRig rig;
    rig.channel.write(std::string(76, 'a'));
    rig.channel.tab(70);
    EXPECT_EQ(rig.printer.current, std::string(76, 'a') + "\r\n" + blanks(69));
    PrinterRig forward;
    forward.channel.write("ab");
    forward.channel.tab(10);
    EXPECT_EQ(forward.printer.current, "ab" + blanks(7));
}

TEST(PrinterChannel, ControlBytesDoNotCountAndACarriageReturnGetsItsLineFeed) {
    PrinterRig rig;
    rig.channel.write("ab\x01" "c\rde");
    EXPECT_EQ(rig.printer.current, "ab\x01" "c\r\nde");
    EXPECT_EQ(rig.channel.column(), 2);
    EXPECT_EQ(rig.column, 2);  // the column lives with the caller, across runs
}

TEST(PrinterChannel, APageEndsWithOneBlankLinesUpToThePageLength) {
    PrinterRig rig;
    for (int i = 0; i < 59; ++i) rig.channel.endLine();
    rig.printer.current.clear();
    rig.channel.endPage();
    std::string expected;
    for (int i = 0; i < 7; ++i) expected += " \r\n";
    EXPECT_EQ(rig.printer.current, expected);
    PrinterRig full;
    for (int i = 0; i < 70; ++i) full.channel.endLine();
    full.printer.current.clear();
    full.channel.endPage();
    EXPECT_EQ(full.printer.current, "");
}

TEST(FileChannel, LinesHaveNoWidthAndTheFileEndsWithByte26) {
    ScratchFolder folder;
    ReportFile file;
    folder.writeFile("REPORT.GAS", "an earlier report that is longer");
    file.create('B', "REPORT.GAS");
    FileSink channel(file, 66);
    channel.write(std::string(80, 'x'));
    channel.write("more");
    channel.tab(90);
    channel.write("|");
    channel.endLine();
    EXPECT_EQ(channel.column(), 0);
    file.close();
    EXPECT_EQ(folder.readFile("REPORT.GAS"),
              std::string(80, 'x') + "more" + blanks(5) + "|\r\n\x1A");
}

TEST(FileChannel, AFailedWriteEndsWithItsTextAndDetail) {
    ScratchFolder folder;
    ReportFile file;
    file.create('A', "REPORT.GAS");
    file.write(std::string(4096, 'x'));
    // A file-size limit makes the disk full for this process alone.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    try {
        file.close();
        ADD_FAILURE() << "no failure";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "Disk full");
        EXPECT_EQ(exit.detail, "REPORT.GAS: the file is too large");
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(file.isOpen());
}

TEST(ScreenChannel, WritesAtTheCursorWithTheFitTest) {
    HeadlessTerminal terminal;
    Console console(terminal);
    ScreenSink channel(console);
    console.locate(3, 1);
    channel.write(std::string(70, 'a'));
    channel.write(std::string(11, 'b'));  // does not fit: a new row first
    EXPECT_EQ(console.screen().text(4, 1, 11), std::string(11, 'b'));
    channel.tab(20);
    EXPECT_EQ(channel.column(), 19);
    channel.endLine();
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 1);
}
