/*
 * Feeds scripted keys to the editors for a one-letter code, a page length and a date, and checks
 * how each ends, what text it returns, how often it beeps and what stays on the screen. The tables
 * share one helper, which builds a fresh rig for each case, so no key or beep carries over to the
 * next. An editor ends by itself when its last character is accepted, or early on Enter, Home, End
 * or Esc, and then returns no text.
 */
#include "forms/field_editor.h"

#include <gtest/gtest.h>

#include "forms/date_field.h"
#include "support/headless_rig.h"

namespace {

// The text is filled only for Completed, and a refused entry costs one beep, so beeps counts the
// refusals in keys.
struct EditCase {
    const char* keys;
    FieldExit exit;
    const char* text;
    int beeps;
};

void expectCase(const EditCase& c, const std::function<FieldResult(HeadlessRig&)>& edit) {
    SCOPED_TRACE(c.keys);
    HeadlessRig rig(c.keys);
    const FieldResult result = edit(rig);
    EXPECT_EQ(result.exit, c.exit);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(rig.terminal.beeps, c.beeps);
}

}  // namespace

TEST(CodeField, EachFieldTakesOnlyItsLettersAndABlank) {
    // In c<BS>GD the small c, the Backspace with nothing to erase and the G are refused before D
    // is taken, which makes 3 beeps.
    const struct {
        int column;
        CodeField::Letters letters;
        EditCase c;
    } cases[] = {
        {14, CodeField::PaidCodes, {"C", FieldExit::Completed, "C", 0}},  // another row's letter: the form decides
        {14, CodeField::PaidCodes, {" ", FieldExit::Completed, " ", 0}},
        {14, CodeField::PaidCodes, {"c<BS>GD", FieldExit::Completed, "D", 3}},
        {14, CodeField::PaidCodes, {"<Down><Home>", FieldExit::Home, "", 1}},
        {14, CodeField::PaidCodes, {"<F1><End>", FieldExit::End, "", 1}},
        {14, CodeField::PaidCodes, {"<Esc>", FieldExit::Escape, "", 0}},
        {50, CodeField::MaintCodes, {"FAN", FieldExit::Completed, "N", 2}},
        {50, CodeField::MaintCodes, {"g<Enter>", FieldExit::Enter, "", 1}},
        {71, CodeField::LoansFilter, {"yNY", FieldExit::Completed, "Y", 2}},
        {71, CodeField::LoansFilter, {" ", FieldExit::Completed, " ", 0}},
        {30, CodeField::MaintCodes, {"AH", FieldExit::Completed, "H", 1}},  // the letters, not the column, decide
    };
    for (const auto& c : cases)
        expectCase(c.c, [&](HeadlessRig& rig) {
            return CodeField::edit(rig.console, rig.frame.messageLine, 7, c.column, c.letters);
        });
}

TEST(CodeField, ARefusalShowsItsMessageUntilTheNextKey) {
    HeadlessRig rig("x<Snap><Esc><Snap>");
    // Puts the cursor outside the field, so that finding it at row 9, column 14 shows that the
    // editor moved it there.
    rig.console.locate(1, 1);
    rig.console.write("x");  // any key ends the message, Esc included
    CodeField::edit(rig.console, rig.frame.messageLine, 9, 14, CodeField::PaidCodes);
    const ScreenBuffer& refused = rig.terminal.snapshots.at(0);
    EXPECT_EQ(refused.text(18, 29, 21), "* INVALID CHARACTER *");
    EXPECT_EQ(refused.at(18, 29).fg, 13);
    EXPECT_EQ(refused.cursorRow, 9);  // the cursor stays in the field
    EXPECT_EQ(refused.cursorColumn, 14);
    EXPECT_TRUE(refused.cursorVisible);
    EXPECT_FALSE(rig.frame.messageLine.shown);
    EXPECT_EQ(rig.screen().text(18, 29, 21), std::string(21, ' '));
}

TEST(PageLengthField, DigitsBlanksBackspaceAndTheShortestPage) {
    // A blank stands for 0 in the place where it is typed and shifts no digits: " 66" is 066, but
    // "66 " is 660. The shortest length taken is 22, so 021 beeps once and 030 is typed from the
    // first place again.
    const EditCase cases[] = {
        {" 66", FieldExit::Completed, "066", 0},
        {"022", FieldExit::Completed, "022", 0},
        {"021030", FieldExit::Completed, "030", 1},  // below 22: starts over
        {"<BS>66 ", FieldExit::Completed, "660", 1},
        {"1<BS>99 ", FieldExit::Completed, "990", 0},
        {"66<Enter>", FieldExit::Enter, "", 0},
        {"6x<Home>", FieldExit::Home, "", 1},
    };
    for (const EditCase& c : cases)
        expectCase(c, [](HeadlessRig& rig) {
            return PageLengthField::edit(rig.console, rig.frame.messageLine);
        });
}

TEST(PageLengthField, ScreenAfterTheFirstDigitBackspaceAndARefusedLength) {
    HeadlessRig rig("4<Snap><BS><Snap>021<Snap><Esc>");
    PageLengthField::edit(rig.console, rig.frame.messageLine);
    // After the 4 the two open places are still shaded and the cursor waits on the second;
    // Backspace puts the shading back.
    const ScreenBuffer& first = rig.terminal.snapshots.at(0);
    EXPECT_EQ(first.text(3, 75, 3), "4\xB1\xB1");
    EXPECT_EQ(first.at(3, 76).fg, 6);
    EXPECT_EQ(first.cursorColumn, 76);
    const ScreenBuffer& erased = rig.terminal.snapshots.at(1);
    EXPECT_EQ(erased.text(3, 75, 1), "\xB1");
    EXPECT_EQ(erased.cursorColumn, 75);
    const ScreenBuffer& refused = rig.terminal.snapshots.at(2);
    EXPECT_EQ(refused.text(18, 21, 38), "* PAGE LENGTH MUST BE LONGER THAN 21 *");
    EXPECT_EQ(refused.text(3, 75, 3), "021");  // the digits stay until typed over
    EXPECT_EQ(refused.cursorColumn, 75);
}

TEST(DateField, TypedRefusedBackspacedAndAbandoned) {
    // An entry is refused as soon as it cannot become a date: 2 cannot start a month, 13 and 00
    // fail after two digits, 04-31 after the day, and typing then starts again at the month. 02-29
    // passes while the year is still unknown. The field puts in its own dashes and refuses typed
    // ones, so 12x-31aa99 beeps 4 times. Once 022900 is complete, the 0230 behind it is not used.
    const EditCase cases[] = {
        {"123199", FieldExit::Completed, "12-31-99", 0},
        {" 5 788", FieldExit::Completed, "05-07-88", 0},
        {"2123199", FieldExit::Completed, "12-31-99", 1},
        {"13123199", FieldExit::Completed, "12-31-99", 1},
        {"00123199", FieldExit::Completed, "12-31-99", 1},
        {"0431043010", FieldExit::Completed, "04-30-10", 1},
        {"0229000230", FieldExit::Completed, "02-29-00", 0},
        {"02300229<Esc>", FieldExit::Escape, "", 1},
        {"0140<Esc>", FieldExit::Escape, "", 1},
        {"12x-31aa99", FieldExit::Completed, "12-31-99", 4},
        {"12<BS>0<Esc>", FieldExit::Escape, "", 0},
        {"123<Enter>", FieldExit::Enter, "", 0},
        {"<BS><End>", FieldExit::End, "", 1},
    };
    for (const EditCase& c : cases)
        expectCase(c, [](HeadlessRig& rig) {
            return DateField::edit(rig.console, rig.frame.messageLine, 7);
        });
}

TEST(DateField, DashesShadingAndBackspaceOverTheAutomaticDash) {
    HeadlessRig rig("2<Snap>12<Snap><BS><Snap>1<Snap><Esc>");
    // The field is drawn on row 4 from column 20, so its dashes stand at columns 22 and 25.
    DateField::edit(rig.console, rig.frame.messageLine, 20);
    const ScreenBuffer& refused = rig.terminal.snapshots.at(0);
    EXPECT_EQ(refused.text(4, 20, 8), "2\xB1-\xB1\xB1-\xB1\xB1");
    EXPECT_EQ(refused.at(4, 22).fg, 15);
    EXPECT_EQ(refused.at(4, 21).fg, 6);
    EXPECT_EQ(refused.text(18, 32, 16), "* INVALID DATE *");
    EXPECT_EQ(refused.cursorColumn, 20);
    // With both month digits in, the cursor skips the dash at 22 and lands on the day's first
    // place.
    const ScreenBuffer& month = rig.terminal.snapshots.at(1);
    EXPECT_EQ(month.text(4, 20, 3), "12-");
    EXPECT_EQ(month.cursorColumn, 23);
    // One Backspace crosses the dash and erases the 2 in front of it.
    const ScreenBuffer& back = rig.terminal.snapshots.at(2);
    EXPECT_EQ(back.text(4, 20, 3), "1\xB1-");  // the dash stays on the screen
    EXPECT_EQ(back.cursorColumn, 21);
    EXPECT_EQ(rig.terminal.snapshots.at(3).cursorColumn, 23);  // "11-": the month continued
}

TEST(KeyHelp, Lines) {
    HeadlessRig rig;
    KeyHelp::draw(rig.console);
    EXPECT_EQ(rig.screen().text(21, 59, 21), "Home = PREVIOUS FIELD");
    EXPECT_EQ(rig.screen().text(22, 59, 17), "End  = NEXT FIELD");
    EXPECT_EQ(rig.screen().text(22, 2, 23), "Enter = CONTINUE REPORT");
    EXPECT_EQ(rig.screen().text(21, 2, 29), "Esc   = RETURN TO REPORT MENU");
    EXPECT_EQ(rig.screen().at(21, 2).fg, 11);
}
