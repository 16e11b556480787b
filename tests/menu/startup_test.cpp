/*
 * Checks the start-up: finding and reading VEHICLE.CTL, blanking the command in it, and turning
 * that command into the first selection. Most tests write a control file, run the start-up once,
 * and compare the file or the frame with what it should be. Failures arrive as a HeadlessExit
 * carrying two lines of text. The file is written back only when blanking or lengthening changes
 * it, and through a link only to a regular file in the same folder.
 */
#include "menu/startup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "menu/report_menu.h"
#include "support/headless_rig.h"
#include "demo/record_builder.h"

namespace {

// The control file as it should be after start-up: as before, but positions
// 228-229 blank, and at least one whole record long.
std::string afterStartup(std::string before) {
    // A 100-byte file ends up with NULs at offsets 100-226 and 229-255 and blanks at 227 and 228.
    // A longer file keeps its tail.
    if (before.size() < 256) before.resize(256, '\0');
    before[227] = ' ';
    before[228] = ' ';
    return before;
}

}  // namespace

TEST(ControlFile, StartupBlanksOnlyTheCommandAndKeepsEveryOtherByte) {
    std::string carried = controlRecord("FORD", 'A', "F1");
    carried[0] = '\x01';  // carried bytes that are not text go back as read
    carried[255] = '\xFF';
    // The write must touch the first record only; cutting the file at 256 bytes would lose this
    // one.
    std::string longFile = carried + std::string(256, '\x7F');  // a second record
    const std::string shortFile = carried.substr(0, 100);
    const struct {
        const char* name;
        std::string before;
    } cases[] = {{"one record", carried}, {"512 bytes", longFile}, {"100 bytes", shortFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRig rig;
        rig.folder.writeFile("VEHICLE.CTL", c.before);
        Startup::run(rig.frame);
        // Closing comes before the file is read back, so that nothing is still waiting in a
        // buffer.
        Failure::closeAllFiles();
        EXPECT_EQ(rig.folder.readFile("VEHICLE.CTL"), afterStartup(c.before));
    }
}

TEST(ControlFile, AFolderWithoutOneIsNoLogBookAndNothingIsCreated) {
    HeadlessRig rig;
    try {
        Startup::run(rig.frame);
        // Reached only if the start-up returns instead of throwing.
        FAIL() << "started without VEHICLE.CTL";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "File not found");
        EXPECT_EQ(exit.detail,
                  "no VEHICLE.CTL in this folder: start rpt1 in the folder of the vehicle's log book");
    }
    // Looking for the control file must not create an empty one, which the next start would then
    // find.
    EXPECT_TRUE(std::filesystem::is_empty(rig.folder.path()));
}

TEST(ControlFile, WrittenBackOnlyWhenThatChangesIt) {
    const struct {
        const char* name;
        // The last row has a blank command too, but at 200 bytes it must still be written to reach
        // a whole record.
        std::string before;
        bool written;
    } cases[] = {
        {"blank command", controlRecord("FORD"), false},
        {"a command to blank", controlRecord("FORD", 'A', "F3"), true},
        {"shorter than a record", controlRecord("FORD").substr(0, 200), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRig rig;
        rig.folder.writeFile("VEHICLE.CTL", c.before);
        // An old modification time shows whether the file was written.
        const auto path = rig.folder.path() / "VEHICLE.CTL";
        // A day back, because a file just made could carry the same time as the write that
        // follows, and the write would not show.
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::filesystem::last_write_time(path, old);
        Startup::run(rig.frame);
        Failure::closeAllFiles();
        EXPECT_EQ(std::filesystem::last_write_time(path) != old, c.written);
        EXPECT_EQ(rig.folder.readFile("VEHICLE.CTL"), afterStartup(c.before));
    }
}

TEST(ControlFile, DescriptionsOnlyForTheLettersItHolds) {
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    EXPECT_EQ(control.describe('A'), "CASH           ");
    EXPECT_EQ(control.describe('N'), "MISC.        ");
    // '@' and 'O' are the neighbours of the range A to N, and 'a' shows that case is not folded.
    // '\xFF' is negative where char is signed, so it must not end up as an index before the table.
    for (const char code : {'@', 'O', 'a', ' ', '\0', '\xFF'}) EXPECT_EQ(control.describe(code), "");
}

TEST(ControlFile, FoundWhateverTheCaseOfItsName) {
    HeadlessRig rig;
    // Stored in lower case, while the program asks for the name in capitals; on a case-sensitive
    // file system a plain open would miss it.
    rig.folder.writeFile("vehicle.ctl", controlRecord("CHEVY"));
    Startup::run(rig.frame);
    EXPECT_EQ(rig.frame.control.record.defaultFileName(), "CHEVY   ");
}

// A command counts only as an exact match in capitals. F3 is not accepted here although the key F3
// opens the maintenance form from the menu; it leads to the menu like a blank command.
TEST(Startup, CommandTable) {
    const struct {
        const char* command;
        PendingSelection selection;
    } cases[] = {
        {"F1", PendingSelection::F1}, {"F2", PendingSelection::F2},
        {"F3", PendingSelection::Idle}, {"f1", PendingSelection::Idle},
        {"  ", PendingSelection::Idle}, {"1F", PendingSelection::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        HeadlessRig rig;
        rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD", 'A', c.command));
        Startup::run(rig.frame);
        EXPECT_EQ(rig.frame.selection, c.selection);
        const bool menuShown = rig.screen().text(5, 29, 22) == "**  REPORT MENU #1  **";
        // The start-up draws the menu only when nothing is pending, so that a form asked for by F1
        // does not have the menu flash up before it.
        EXPECT_EQ(menuShown, c.selection == PendingSelection::Idle);
        EXPECT_EQ(rig.screen().at(19, 1).ch, 220);  // the banner is always drawn
    }
}

TEST(Startup, TheRecordIsReadAgainAtEveryStartup) {
    HeadlessRig rig("<F1><Esc>");
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    rig.folder.writeFile("FORD.GAS", RecordBuilder::file({RecordBuilder::gas({}),
                                                          RecordBuilder::gas({})}));
    Startup::run(rig.frame);
    // Replaced while the program is running. The form still opens FORD.GAS, as the record in
    // memory is the old one until the restart.
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("TOYOTA"));
    ReportMenu::turn(rig.frame);  // F1
    // The first turn only takes the key; the form runs in this one. Without a fresh read the name
    // would still be FORD.
    ReportMenu::turn(rig.frame);  // the form, left with Esc, and the restart
    EXPECT_EQ(rig.frame.control.record.defaultFileName(), "TOYOTA  ");
}

TEST(ControlFile, ThroughALinkWrittenBackOnlyToARegularFileBesideIt) {
    namespace fs = std::filesystem;
    // The F2 has to be blanked, so every row forces a write through its link.
    const std::string before = controlRecord("FORD", 'A', "F2");
    const struct {
        const char* name;
        void (*arrange)();
        const char* target;   // the file that holds the record
        bool written;
    } cases[] = {
        {"a link to a file beside it", [] { fs::create_symlink("CTL.DAT", "VEHICLE.CTL"); }, "CTL.DAT", true},
        {"a link by its full path",
         [] { fs::create_symlink(fs::current_path() / "CTL.DAT", "VEHICLE.CTL"); }, "CTL.DAT", true},
        {"a link to a link beside it",
         [] {
             // Two steps lead to CTL.DAT; what counts is where the chain ends, not the first link.
             fs::create_symlink("CTL.DAT", "LINK.CTL");
             fs::create_symlink("LINK.CTL", "VEHICLE.CTL");
         },
         "CTL.DAT", true},
        {"a link into a folder below",
         [] {
             // The target exists and is a regular file, but it lies in another folder, so the
             // write is refused and the record keeps its F2.
             fs::create_directory("sub");
             fs::rename("CTL.DAT", "sub/CTL.DAT");
             fs::create_symlink("sub/CTL.DAT", "VEHICLE.CTL");
         },
         "sub/CTL.DAT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRig rig;
        rig.folder.writeFile("CTL.DAT", before);
        c.arrange();
        try {
            Startup::run(rig.frame);
            // Reached only when the start-up did not throw. Each row thus passes through this
            // check or the one in the handler, and either fails if the outcome is the wrong one.
            EXPECT_TRUE(c.written);
        } catch (const HeadlessExit& exit) {
            EXPECT_FALSE(c.written);
            EXPECT_EQ(exit.text, "Bad file name");
            EXPECT_EQ(exit.detail,
                      "VEHICLE.CTL is a symbolic link to no regular file in this folder; record 1 is "
                      "written back through a link only to a file beside it");
        }
        Failure::closeAllFiles();
        // The write must go into the target. Putting a new file in place of VEHICLE.CTL would turn
        // the link into a regular file and leave CTL.DAT as it was.
        EXPECT_TRUE(fs::is_symlink("VEHICLE.CTL"));
        EXPECT_EQ(rig.folder.readFile(c.target), c.written ? afterStartup(before) : before);
    }
}
