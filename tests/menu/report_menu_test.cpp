/*
 * Drives the report menu with scripted keys and checks the screen, the pending selection and the
 * way the program ends. Some tests call the start-up or the return from a report on their own;
 * others run the whole program and look at the pictures taken at each <Snap>. Together they follow
 * the cycle from start-up to menu, to a report, and through the return back to start-up.
 */
#include "menu/report_menu.h"

#include <gtest/gtest.h>

#include "menu/report_runs.h"
#include "menu/startup.h"
#include "support/headless_rig.h"
#include "support/screen_snapshot.h"
#include "support/vehicle_fixture.h"

namespace {

// Gives the first 16 cells of row 1 as text. Character 223 is outside ASCII, so it is turned into
// '~' to keep the expected strings readable.
std::string row1AfterBanner(std::string_view name) {
    HeadlessRig rig;
    rig.folder.writeFile("VEHICLE.CTL", controlRecord(name));
    Startup::run(rig.frame);
    std::string row;
    for (int column = 1; column <= 16; ++column) {
        const Cell& cell = rig.screen().at(1, column);
        row += cell.ch == 223 ? '~' : static_cast<char>(cell.ch);
    }
    return row;
}

}  // namespace

TEST(ReportMenu, BannerClosesTheLineUpBehindTheName) {
    // '~' marks the blue half-block line of row 1.
    EXPECT_EQ(row1AfterBanner("VAN"), "~~~~ VAN ~~~~~~~");
    // The name ends at its first blank after position 1, and the line covers the rest: CDE is not
    // shown.
    EXPECT_EQ(row1AfterBanner("AB CDE"), "~~~~ AB ~~~~~~~~");
    EXPECT_EQ(row1AfterBanner("CHEVROLE"), "~~~~ CHEVROLE ~~");
    EXPECT_EQ(row1AfterBanner(" LEADING"), "~~~~  LEADING ~~");  // position 1 is never examined
}

TEST(ReportMenu, MenuScreenAsItsGoldenFile) {
    // The drive letter B and the name FORD shown in their places.
    HeadlessRig rig;
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD", 'B'));
    Startup::run(rig.frame);
    EXPECT_TRUE(matchesGolden(rig.screen(), "menu"));
}

TEST(ReportMenu, OtherKeysAreDroppedAndF10HandsOffClearedWithoutTypedAheadKeys) {
    // F2, x, 7 and Up are no menu choices and must pass without a beep. The keys in brackets come
    // after F10, so nothing reads them before the hand-off.
    HeadlessRig rig("<F2>x7<Up><F10>[abc]");
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    EXPECT_EQ(rig.runProgram(), "handoff RPT.EXE");
    EXPECT_EQ(rig.handoff.started, std::vector<std::string>{"RPT.EXE"});
    EXPECT_EQ(rig.terminal.beeps, 0);
    EXPECT_FALSE(rig.terminal.keysLeft());  // typed-ahead keys flushed
    // ASSERT stops at the first wrong cell; EXPECT would report each one on the screen.
    for (const Cell& cell : rig.terminal.shown.cells) ASSERT_EQ(cell, (Cell{' ', 7, 0}));
}

TEST(ReportMenu, HandOffCommandF2ShowsOnlyTheBannerAndTheKeysStillWork) {
    HeadlessRig rig("<Snap><F10>");
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD", 'A', "F2"));
    EXPECT_EQ(rig.runProgram(), "handoff RPT.EXE");
    const ScreenBuffer& snap = rig.terminal.snapshots.at(0);
    // The half-block line shows that the banner was drawn, so the blank areas checked below are
    // not just an empty screen.
    EXPECT_EQ(snap.at(1, 20).ch, 223);
    EXPECT_EQ(snap.text(5, 29, 22), std::string(22, ' '));
    EXPECT_EQ(snap.text(21, 17, 13), std::string(13, ' '));
}

TEST(ReportMenu, ReturnFromReportClearsTheAreasAndRestarts) {
    HeadlessRig rig;
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    Startup::run(rig.frame);
    // Row 25 lies outside the areas that the return clears, so this text must survive.
    rig.console.locate(25, 1);
    rig.console.write("row 25 stays");
    RecordFile data;
    // The return is handed an open file and has to close it.
    data.open("A:FORD.GAS", 128);
    ReportMenu::returnFromReport(rig.frame, data);
    EXPECT_FALSE(data.isOpen());
    EXPECT_EQ(rig.frame.selection, PendingSelection::Init);
    EXPECT_EQ(rig.screen().text(5, 29, 22), std::string(22, ' '));
    EXPECT_EQ(rig.screen().text(24, 3, 10), std::string(10, ' '));
    EXPECT_EQ(rig.screen().text(25, 1, 12), "row 25 stays");
    EXPECT_EQ(rig.screen().text(1, 62, 13), "PRINT REPORTS");  // the title stays until the restart
}

TEST(ReportMenu, EveryWayOutOfARunEndsThroughTheReturnWithTheLogClosed) {
    const struct {
        // Letters are given in both cases, since the form takes either.
        const char* keys;
        void (*run)(Frame&);
    } cases[] = {
        {"<Esc>", &runGasLogReport},     {"<Enter>Pn", &runGasLogReport},
        {"<Enter>F", &runGasLogReport},  {"<Esc>", &runMaintLogReport},
        {"<Enter>pN", &runMaintLogReport}, {"<Enter>s", &runMaintLogReport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessRig rig(c.keys);
        writeSmallVehicle(rig);
        // Closed beforehand, so that the count of open files below shows only what the run leaves
        // open.
        rig.frame.control.file.close();
        c.run(rig.frame);
        EXPECT_EQ(rig.frame.selection, PendingSelection::Init);
        // Only a file run's REPORT.MNT may wait for the restart.
        EXPECT_EQ(Failure::openFiles().size(), rig.frame.reportFile.isOpen() ? 1u : 0u);
        EXPECT_EQ(rig.screen().text(5, 1, 80), std::string(80, ' '));
        EXPECT_EQ(rig.screen().text(21, 1, 79), std::string(79, ' '));
    }
}

TEST(ReportMenu, HandOffCommandF1StartsTheGasLogFormAndTheMenuFollows) {
    HeadlessRig rig("<Snap><Esc><Snap><F10>");
    writeSmallVehicle(rig);  // starts the frame once, which blanks the command again
    // Written after the small vehicle is set up, as that start-up would have blanked the F1.
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD", 'A', "F1"));
    EXPECT_EQ(rig.runProgram(), "handoff RPT.EXE");
    const ScreenBuffer& form = rig.terminal.snapshots.at(0);
    EXPECT_EQ(form.text(1, 60, 17), "  PRINT GAS-LOG  ");
    EXPECT_EQ(form.text(5, 29, 22), std::string(22, ' '));  // no menu before the form
    EXPECT_EQ(rig.terminal.snapshots.at(1).text(5, 29, 22), "**  REPORT MENU #1  **");
    // Offset 227 holds the command. It has to be blank on disk by now, or the restart after Esc
    // would open the form again instead of the menu.
    EXPECT_EQ(rig.folder.readFile("VEHICLE.CTL").substr(227, 2), "  ");
}
