/*
 * Plays scripts of keys to the log book's screen on a headless terminal and checks what it shows
 * and what it writes. A LogRig sets up a folder with a small log book, run() plays the script
 * until the screen leaves, and only then are the snapshots, beeps and files there to read. Screens
 * are held against golden files or read cell by cell. Changes are checked by making the same one
 * with rpt1's command line in a second folder and comparing the logs byte for byte.
 */
#include "entries/log_book_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/record_builder.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"
#include "support/screen_snapshot.h"

namespace {

// Handed to the screen in place of the clock's date, so a new record's form opens on 04-01-90 and
// the bytes it writes are the same on any day.
constexpr CalendarDate kToday{1990, 4, 1};

// Every stored MPG here agrees with its record, 300 miles on 10 gallons being 30.0. The odometer
// ends at 1900.0, which is what a new fill-up is measured against.
std::string smallFuelLog() {
    return RecordBuilder::file({RecordBuilder::gas({.date = "12-20-89", .odometer = "1000.0", .comments = "OPENING READING"}),
                                RecordBuilder::gas({.date = "01-05-90", .odometer = "1300.0", .gallons = "10.000",
                                                    .milesPerGallon = "30.0", .cost = "11.00"}),
                                RecordBuilder::gas({.date = "02-05-90", .odometer = "1600.0", .gallons = "10.000",
                                                    .milesPerGallon = "30.0", .cost = "12.00", .paidCode = 'B'}),
                                RecordBuilder::gas({.date = "03-05-90", .odometer = "1900.0", .gallons = "10.000",
                                                    .milesPerGallon = "30.0", .cost = "13.00", .comments = "CITY"})});
}

std::string smallMaintLog() {
    return RecordBuilder::file(
        {RecordBuilder::maint({.date = "01-10-90", .odometer = "1350", .description = "OIL", .cost = "20.00",
                               .tax = "1.00", .total = "21.00", .codes = "AG "}),
         RecordBuilder::maint({.date = "02-10-90", .odometer = "1650", .description = "LOAN", .cost = "100.00",
                               .tax = "", .total = "100.00", .codes = "BM#"}),
         RecordBuilder::maint({.date = "03-10-90", .odometer = "1950", .description = "TIRES", .cost = "80.00",
                               .tax = "5.00", .total = "85.00", .codes = "CH "})});
}

// The maintenance log is the same in every book; a test can replace only the fuel log.
void writeBook(const ScratchFolder& folder, const std::string& gas = smallFuelLog()) {
    folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    folder.writeFile("FORD.GAS", gas);
    folder.writeFile("FORD.MNT", smallMaintLog());
}

// The log book's screen on a headless terminal in a folder of its own.
struct LogRig : HeadlessRig {
    // The folder belongs to HeadlessRig, which is built before this body runs, so the files are in
    // place before the screen first reads them.
    explicit LogRig(std::string_view keys, const std::string& gas = smallFuelLog()) : HeadlessRig(keys) {
        writeBook(folder, gas);
    }
    // Runs the screen until it leaves; the hand-off's or the exit's text.
    std::string run() {
        // The screen's end arrives as a HeadlessExit: "leave" after F10, "handoff rpt1" after F5.
        // The status is copied out because the exception is gone once this returns.
        try {
            console.clear();
            LogBookScreen::run(frame, kToday);
        } catch (const HeadlessExit& exit) {
            status = exit.status;
            return exit.text;
        }
    }
    // Counted from 0 in the order of the script's <Snap> keys; asking for one the script never
    // took throws. The reference points into the rig, so the rig must outlive it.
    const ScreenBuffer& snap(std::size_t k) const { return terminal.snapshots.at(k); }
    int status = -1;
};

// The number of the record under the cursor: the row drawn on blue.
int cursorRecord(const ScreenBuffer& screen) {
    // stoi skips the blanks before the number and stops at the first character after it. If no row
    // is blue the result is 0, which is no record's number.
    for (int row = LogBookScreen::FirstRow; row <= LogBookScreen::LastRow; ++row)
        if (screen.at(row, 1).bg == Colors::Blue) return std::stoi(screen.text(row, 1, 6));
    return 0;
}

// Both message rows, joined with nothing between them: 160 characters, all blank when there is no
// message.
std::string messageOf(const ScreenBuffer& screen) { return screen.text(17, 1, 80) + screen.text(18, 1, 80); }

// The fuel log after the same change made on the command line, in a folder of its own.
std::string byCommandLine(const std::vector<std::string>& args, const std::string& log = "FORD.GAS") {
    // This folder has to exist before runCli, which is told of none. It always starts from the
    // small logs, so the result compares only with a rig that was given the default fuel log.
    ScratchFolder other;
    writeBook(other);
    const CliResult result = runCli(args);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(result.status, 0) << result.err;
    return other.readFile(log);
}

}  // namespace

TEST(LogBookScreen, ScreensAsTheirGoldenFiles) {
    // In a form <End> goes on to the next field, so three of them lead from the date to the cost.
    // A form is left with Esc, and the question answered, before F10 leaves the screen.
    const struct {
        const char* keys;
        const char* golden;
    } cases[] = {
        {"<Snap><F10>", "log_fuel"},
        {"<F3><Snap><F10>", "log_maint"},
        {"<Ins><Snap><Esc><F10>", "log_entry_form"},
        {"<Up><Enter><End><End><End>9<Snap><Esc><F10>", "log_edit"},
        {"<Ins><End>1500<End>5<End>10<Enter><Snap><Esc><F10>", "log_refusal"},
        {"<Del><Snap>n<F10>", "log_remove_question"},
    };
    for (const auto& c : cases) {
        LogRig rig(c.keys);
        EXPECT_EQ(rig.run(), "leave") << c.golden;
        EXPECT_TRUE(matchesGolden(rig.snap(0), c.golden)) << c.golden;
    }
}

TEST(LogBookScreen, TheCursorStartsOnTheLastRecordAndMovesWithTheKeys) {
    std::vector<std::string> records{RecordBuilder::gas({.date = "12-20-89", .odometer = "1000.0"})};
    // Records 2 to 40, ten miles apart: the last is 1000 + 10 * 39 = 1390.0. That is enough of
    // them for paging to be seen.
    for (int k = 1; k < 40; ++k)
        records.push_back(RecordBuilder::gas({.date = "01-01-90", .odometer = std::to_string(1000 + 10 * k) + ".0",
                                              .gallons = "1.000"}));
    LogRig rig("<Snap><Up><Snap><Home><Snap><Down><Snap><PgDn><Snap><PgDn><Snap><PgUp><Snap><End><Snap><F10>",
               RecordBuilder::file(records));
    rig.run();
    // A page is 12 records: 2, 14, 26 and back to 14. In the list <End> goes to the last record,
    // unlike in a form.
    const int expected[] = {40, 39, 1, 2, 14, 26, 14, 40};
    for (std::size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(cursorRecord(rig.snap(k)), expected[k]) << "snapshot " << k;
    // The last record on the last row, the first on the first.
    EXPECT_EQ(rig.snap(0).text(LogBookScreen::LastRow, 1, 2), "40");
    EXPECT_EQ(rig.snap(2).text(LogBookScreen::FirstRow, 1, 2), " 1");
}

TEST(LogBookScreen, ChangesWriteTheBytesTheCommandLineWrites) {
    // Each row makes one change twice, by keys and by arguments. A field typed full passes on by
    // itself: in 0220901700 six digits fill the date and 1700 lands in the odometer. Codes typed
    // as b and k are stored as B and K.
    const struct {
        const char* keys;
        std::vector<std::string> args;
        const char* log;
    } cases[] = {
        // A new fill-up: today's date kept, the odometer typed over the last one.
        {"<Ins><End>2200<End>10.5<End>30.25<End><End>btrip<Enter><F10>",
         {"add", "gas", "--date", "04-01-90", "--odometer", "2200", "--gallons", "10.5", "--cost", "30.25", "--paid",
          "B", "--note", "trip"},
         "FORD.GAS"},
        // Record 3's cost and tank flag changed.
        {"<Up><Enter><End><End><End>14.5<End>N<Enter><F10>",
         {"edit", "gas", "--record", "3", "--cost", "14.5", "--partial"},
         "FORD.GAS"},
        // Record 2 moved by its date, with an odometer between its new neighbours.
        {"<Up><Up><Enter>0220901700<Enter><F10>",
         {"edit", "gas", "--record", "2", "--date", "02-20-90", "--odometer", "1700"},
         "FORD.GAS"},
        {"<Up><Up><Del>y<F10>", {"remove", "gas", "--record", "2"}, "FORD.GAS"},
        // An expense, and a changed one.
        {"<F3><Ins>0401902000<End>wash<End>7<End>0.5<End><End>k<Enter><F10>",
         {"add", "maint", "--date", "04-01-90", "--odometer", "2000", "--description", "wash", "--cost", "7", "--tax",
          "0.5", "--code", "K"},
         "FORD.MNT"},
        {"<F3><Up><Enter><End><End>LOAN PAID<End><End><End><End><End> <Enter><F10>",
         {"edit", "maint", "--record", "2", "--description", "LOAN PAID", "--loan", "none"},
         "FORD.MNT"},
        {"<F3><Home><Del>Y<F10>", {"remove", "maint", "--record", "1"}, "FORD.MNT"},
    };
    for (const auto& c : cases) {
        LogRig rig(c.keys);
        EXPECT_EQ(rig.run(), "leave") << c.keys;
        const std::string console = rig.folder.readFile(c.log);
        // c.log is a plain char pointer; making one side a std::string compares the text and not
        // the addresses.
        const std::string before = c.log == std::string("FORD.GAS") ? smallFuelLog() : smallMaintLog();
        // Without this, a script that changed nothing would be caught only by the comparisons
        // after it, which say less about the cause.
        EXPECT_NE(console, before) << c.keys;
        EXPECT_EQ(rig.folder.readFile(std::string(c.log) + ".bak"), before) << c.keys;
        EXPECT_EQ(console, byCommandLine(c.args, c.log)) << c.keys;
    }
}

TEST(LogBookScreen, RefusalsWriteNothingAndKeepTheForm) {
    // 1500 is refused against the last record's 1900.0, and 02-29-90 because 1990 is no leap year.
    // Removing record 1 is refused only after the y, with no form open, so that script needs no
    // Esc.
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"<Ins><End>1500<End>5<End>10<Enter><Snap><Esc><F10>", "--odometer: the odometer 1500.0 is below record 4"},
        {"<Ins><End><End>0<End>10<Enter><Snap><Esc><F10>", "--gallons: a fill-up buys more than 0"},
        {"<Ins><End><End><End>10<Enter><Snap><Esc><F10>", "--gallons is required"},
        {"<Ins>022990<Enter><Snap><Esc><F10>", "--date: 02-29-90 is no calendar date"},
        {"<Home><Del>y<Snap><F10>", "record 1 opens the fuel log and is never removed"},
        {"<F3><Ins><End><End>X<Enter><Snap><Esc><F10>", "--cost is required"},
    };
    for (const auto& c : cases) {
        LogRig rig(c.keys);
        EXPECT_EQ(rig.run(), "leave") << c.keys;
        EXPECT_NE(messageOf(rig.snap(0)).find(c.message), std::string::npos) << messageOf(rig.snap(0));
        EXPECT_EQ(rig.folder.readFile("FORD.GAS"), smallFuelLog()) << c.keys;
        EXPECT_EQ(rig.folder.readFile("FORD.MNT"), smallMaintLog()) << c.keys;
        EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "FORD.GAS.bak")) << c.keys;
    }
    // A refused form stays on the screen with what was typed; Esc goes back.
    LogRig rig("<Ins><End>1500<End>5<End>10<Enter><Snap><Esc><Snap><F10>");
    rig.run();
    // Row 6 from column 15 is the odometer field, eight wide. The title in row 1 tells the form
    // from the list it goes back to.
    EXPECT_EQ(rig.snap(0).text(6, 15, 8), "1500    ");
    EXPECT_EQ(rig.snap(0).text(1, 60, 17), "   NEW RECORD    ");
    EXPECT_EQ(rig.snap(1).text(1, 60, 17), "    LOG BOOK     ");
    EXPECT_GT(rig.terminal.beeps, 0);
}

TEST(LogBookScreen, NoToTheQuestionRemovesNothing) {
    // The x leaves the question standing for the first snapshot; Esc then answers no, and the
    // second <Del> asks again for N to answer.
    LogRig rig("<Del>x<Snap><Esc><Del>N<Snap><F10>");
    rig.run();
    EXPECT_EQ(rig.terminal.beeps, 1);  // a key other than Y or N
    EXPECT_NE(messageOf(rig.snap(0)).find("REMOVE RECORD 4? (Y/N)"), std::string::npos);
    EXPECT_EQ(messageOf(rig.snap(1)), std::string(160, ' '));
    EXPECT_EQ(rig.folder.readFile("FORD.GAS"), smallFuelLog());
}

TEST(LogBookScreen, AnotherWriterHoldingTheLockIsARefusalAndEnterTriesAgain) {
    // The second <Enter> saves and meets the lock; the third saves the same form again without
    // retyping.
    LogRig rig("<Up><Enter><End><End><End>14.5<Enter><Snap><Enter><Snap><F10>");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Forked after the rig is built, because the child locks ".", which must by then be the rig's
    // folder.
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = ::open(".", O_RDONLY | O_DIRECTORY);  // the writers lock the folder itself
        flock(fd, LOCK_EX);
        (void)!write(ready[1], "x", 1);
        // The time has to fall between the two waits: shorter, and the first try might succeed;
        // much longer, and the second would be refused too.
        usleep(1'500'000);  // past the first try's wait, within the second's
        // The lock goes with the process. _exit skips the exit handlers and the stdio buffers
        // copied from the test run, which would otherwise be run and written twice.
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child has passed its flock call, so the screen's first try cannot get in
    // ahead of it.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    rig.run();
    waitpid(holder, nullptr, 0);
    EXPECT_NE(messageOf(rig.snap(0)).find("another rpt1 is changing this log book; nothing was written"),
              std::string::npos)
        << messageOf(rig.snap(0));
    EXPECT_EQ(rig.snap(0).text(8, 15, 8), "14.5    ");  // the form kept
    EXPECT_NE(messageOf(rig.snap(1)).find("record 3 changed"), std::string::npos) << messageOf(rig.snap(1));
    EXPECT_EQ(rig.folder.readFile("FORD.GAS"), byCommandLine({"edit", "gas", "--record", "3", "--cost", "14.5"}));
}

TEST(LogBookScreen, F5StartsTheReportMenuAndF10LeavesWithStatus0) {
    LogRig menu("<F5>[abc]");
    EXPECT_EQ(menu.run(), "handoff rpt1");
    // Exactly one program is started, and by name alone, with no arguments.
    EXPECT_EQ(menu.handoff.started, std::vector<std::string>{"rpt1"});
    EXPECT_FALSE(menu.terminal.keysLeft());  // typed-ahead keys do not reach the menu
    LogRig leave("<F3><F10>");
    EXPECT_EQ(leave.run(), "leave");
    // The rig's status starts at -1, so 0 here can only have come from the exit itself.
    EXPECT_EQ(leave.status, 0);
    EXPECT_TRUE(leave.handoff.started.empty());
}
