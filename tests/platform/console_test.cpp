/*
 * Drives a Console over a headless terminal whose keys come from a script string, then checks
 * cursor movement, scrolling, clearing and key reading. Each test builds its own rig, so neither
 * screen nor keys carry over. Written text is judged through the console's screen buffer and
 * cursor, with rows and columns counted from 1.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "support/headless_terminal.h"

namespace {

struct ConsoleRig {
    explicit ConsoleRig(std::string_view keys = "") : terminal(keys), console(terminal) {}
    // Must stay declared before console: members are built in declaration order, and the console
    // is constructed from the terminal.
    HeadlessTerminal terminal;
    Console console;
};

}  // namespace

TEST(Console, WritingIntoColumn80MovesToTheNextRow) {
    ConsoleRig rig;
    rig.console.locate(3, 75);
    rig.console.write("ABCDEFG");
    // A to F fill columns 75 to 80; filling column 80 moves the cursor at once, so G lands in
    // column 1 of row 4.
    EXPECT_EQ(rig.console.screen().text(3, 75, 6), "ABCDEF");
    EXPECT_EQ(rig.console.screen().text(4, 1, 1), "G");
    EXPECT_EQ(rig.console.cursorRow(), 4);
    EXPECT_EQ(rig.console.cursorColumn(), 2);
}

TEST(Console, An80CharacterLineEndsTwoRowsFurtherDown) {
    ConsoleRig rig;
    rig.console.locate(5, 1);
    // The 80th character already moves the cursor to row 6, and the line end then moves it on to
    // row 7.
    rig.console.writeLine(std::string(80, 'x'));
    EXPECT_EQ(rig.console.cursorRow(), 7);
    EXPECT_EQ(rig.console.cursorColumn(), 1);
}

TEST(Console, WriteLineOnRow24ScrollsRows1To24AndLeavesRow25) {
    ConsoleRig rig;
    rig.console.locate(1, 1);
    rig.console.write("top");
    rig.console.locate(2, 1);
    rig.console.write("second");
    rig.console.locate(25, 1);
    rig.console.write("bottom");
    rig.console.setColor(4, 1);
    rig.console.locate(24, 1);
    rig.console.writeLine("last");
    const ScreenBuffer& screen = rig.console.screen();
    // One scroll moves row 2 to row 1, dropping "top", and row 24 to row 23.
    EXPECT_EQ(screen.text(1, 1, 6), "second");
    EXPECT_EQ(screen.text(23, 1, 4), "last");
    EXPECT_EQ(screen.text(24, 1, 4), "    ");
    EXPECT_EQ(screen.at(24, 1).bg, 1);  // the new row takes the current colours
    EXPECT_EQ(screen.text(25, 1, 6), "bottom");
    EXPECT_EQ(rig.console.cursorRow(), 24);
}

TEST(Console, WritingIntoColumn80OfRow24Scrolls) {
    ConsoleRig rig;
    rig.console.locate(24, 80);
    rig.console.write("z");
    EXPECT_EQ(rig.console.screen().text(23, 80, 1), "z");
    EXPECT_EQ(rig.console.cursorRow(), 24);
    EXPECT_EQ(rig.console.cursorColumn(), 1);
}

TEST(Console, ClearFillsEveryRowInTheCurrentColoursAndHomesTheCursor) {
    ConsoleRig rig;
    rig.console.locate(10, 10);
    rig.console.write("text");
    rig.console.setColor(7, 0);
    rig.console.setColor(14);  // background stays 0
    rig.console.clear();
    for (const Cell& cell : rig.console.screen().cells) {
        ASSERT_EQ(cell, (Cell{' ', 14, 0}));
    }
    EXPECT_EQ(rig.console.cursorRow(), 1);
    EXPECT_EQ(rig.console.cursorColumn(), 1);
}

TEST(Console, PollKeyGivesExtendedKeysAsNulAndScan) {
    ConsoleRig rig("<F1><F3><F10>a");
    // An extended key is a NUL and a scan code: ';' is 59 for F1.
    EXPECT_EQ(rig.console.pollKey(), (Key{'\0', ';'}));
    EXPECT_EQ(rig.console.pollKey(), (Key{'\0', '='}));
    EXPECT_EQ(rig.console.pollKey(), (Key{'\0', 'D'}));
    EXPECT_EQ(rig.console.pollKey(), Key{"a"});
    EXPECT_EQ(rig.console.pollKey(), std::nullopt);
}

TEST(Console, WaitKeyGivesOneNulForAnExtendedKeyAndLosesItsScan) {
    ConsoleRig rig("<Down>x");
    EXPECT_EQ(rig.console.waitKey(), '\0');
    EXPECT_EQ(rig.console.waitKey(), 'x');
}

TEST(Console, FlushDiscardsKeysTypedAhead) {
    ConsoleRig rig("a[bc]d");
    EXPECT_EQ(rig.console.pollKey(), Key{"a"});
    // The bracketed b and c count as typed ahead and are dropped; d comes later.
    rig.console.flushKeyboard();
    EXPECT_EQ(rig.console.pollKey(), Key{"d"});
}

TEST(Console, ASpentScriptFailsInsteadOfHanging) {
    ConsoleRig rig("");
    EXPECT_THROW(rig.console.waitKey(), HeadlessExit);
}
