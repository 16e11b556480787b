// rpt1 list and rpt1 edit on a small log book: the numbers and lines list
// prints, the bytes edit changes, and every refusal leaving the folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/record_builder.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

namespace fs = std::filesystem;

// Numbered from 1 in the order they stand here. Each fill-up comes 300 miles after the record
// before it and takes 10 gallons, so recomputing gives 30.0 throughout; the 29.9 of record 3
// therefore shows whether an edit recomputed it.
const std::vector<std::string> kFuel{
    RecordBuilder::gas({.date = "12-20-89", .odometer = "1000.0", .comments = "OPENING READING"}),
    RecordBuilder::gas({.date = "01-05-90", .odometer = "1300.0", .gallons = "10.000", .milesPerGallon = "30.0",
                        .cost = "11.00"}),
    // A figure the log book's program stored, which an edit of the cost alone keeps.
    RecordBuilder::gas({.date = "02-05-90", .odometer = "1600.0", .gallons = "10.000", .milesPerGallon = "29.9",
                        .cost = "12.00", .paidCode = 'B'}),
    RecordBuilder::gas({.date = "03-05-90", .odometer = "1900.0", .gallons = "10.000", .milesPerGallon = "30.0",
                        .cost = "13.00", .comments = "CITY"})};
// Record 2 has a date but no text or amounts: it lists as an empty line of the report, yet still
// counts in the numbering and in a date range.
const std::vector<std::string> kMaint{
    RecordBuilder::maint({.date = "01-10-90", .odometer = "1350", .description = "OIL", .cost = "20.00",
                          .tax = "1.00", .total = "21.00", .codes = "AG "}),
    RecordBuilder::maint({.mark = 'D', .date = "02-10-90", .odometer = "", .description = "", .cost = "",
                          .tax = "", .total = "", .codes = "   "}),
    RecordBuilder::maint({.date = "03-10-90", .odometer = "1950", .description = "TIRES", .cost = "80.00",
                          .tax = "5.00", .total = "85.00", .codes = "CH "})};

// The commands below name no folder, so a Book must be standing before runCli is called. A new
// Book starts again from the same three files, whatever an earlier command wrote.
struct Book {
    Book() {
        folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
        folder.writeFile("FORD.GAS", RecordBuilder::file(kFuel));
        folder.writeFile("FORD.MNT", RecordBuilder::file(kMaint));
    }
    std::string gas() const { return folder.readFile("FORD.GAS"); }
    std::string maint() const { return folder.readFile("FORD.MNT"); }
    ScratchFolder folder;
};

// Records are 128 bytes each, back to back, and `number` counts from 1: record 3 is bytes 256 to
// 383. The log must hold that record; the number just past the end gives an empty string, and a
// later one makes substr throw.
std::string recordOf(const std::string& log, int number) {
    return log.substr(static_cast<std::size_t>(number - 1) * 128, 128);
}

// The bytes of record `number` that differ from the given file's, as offsets.
std::vector<int> changedBytes(const std::string& before, const std::string& after, int number) {
    std::vector<int> changed;
    // Both logs must hold the record in full, since the loop reads all 128 positions of each
    // without looking at their lengths.
    const std::string a = recordOf(before, number), b = recordOf(after, number);
    for (int k = 0; k < 128; ++k)
        if (a[static_cast<std::size_t>(k)] != b[static_cast<std::size_t>(k)]) changed.push_back(k);
    return changed;
}

}  // namespace

TEST(ListCommand, EveryRecordNumberedAsTheReportPrintsItsLine) {
    Book book;
    const CliResult gas = runCli({"list", "gas"});
    ASSERT_EQ(gas.status, 0) << gas.err;
    // Record 1 is stored with the date 12-20-89, but its date column prints blank. Gallons stored
    // as 10.000 print as 10.0, so these lines do not show every stored digit.
    EXPECT_EQ(gas.out,
              "    1               1000.0            Y                      A   OPENING READING\n"
              "    2  01-05-90     1300.0    10.0    Y    30.0    11.00     A\n"
              "    3  02-05-90     1600.0    10.0    Y    29.9    12.00     B\n"
              "    4  03-05-90     1900.0    10.0    Y    30.0    13.00     A   CITY\n");
    // The numbers stay the log's own within a date range; a blank-line record keeps its number.
    const CliResult range = runCli({"list", "maint", "--from", "1990-02-01", "--format", "csv"});
    ASSERT_EQ(range.status, 0) << range.err;
    // Record 1, of 01-10-90, falls before the range; the two that are left keep the numbers 2 and
    // 3, which are the ones `edit --record` takes.
    EXPECT_EQ(range.out,
              "Record,Line\n"
              "2,(an empty line of the report)\n"
              "3, 03-10-90     1950   TIRES                        80.00    5.00     85.00   CH\n");
    // Six characters are the number, set right in five columns, and the blank after it: with an
    // end date alone the list still opens with record 1.
    EXPECT_EQ(runCli({"list", "gas", "--to", "01-31-90"}).out.substr(0, 6), "    1 ");
}

// Each block builds its own Book, so the bytes one edit leaves are not what the next one starts
// from.
TEST(EditCommand, TheFieldsGivenChangeAndEveryOtherByteStays) {
    {
        Book book;
        const std::string before = book.gas();
        const CliResult result = runCli({"edit", "gas", "--record", "3", "--cost", "14.5", "--note", "TOLL"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out,
                  "before: record 3: 02-05-90     1600.0    10.0    Y    29.9    12.00     B\n"
                  "after:  record 3: 02-05-90     1600.0    10.0    Y    29.9    14.50     B   TOLL\n"
                  "FORD.GAS: record 3 changed; the earlier log is kept as FORD.GAS.bak\n");
        // The cost's digits and the note; its MPG as stored, and its count the same.
        const std::vector<int> cost{42, 44, 47, 48, 49, 50};
        // From 12.00 to 14.50 only the second and fourth characters differ, offsets 42 and 44, and
        // TOLL fills the blanks at 47 to 50. Offsets come in rising order, so the two vectors
        // compare directly; an MPG recomputed from 29.9 to 30.0 would add offsets of its own.
        EXPECT_EQ(changedBytes(before, book.gas(), 3), cost);
        for (int n : {1, 2, 4}) EXPECT_EQ(recordOf(book.gas(), n), recordOf(before, n)) << n;
        EXPECT_EQ(book.folder.readFile("FORD.GAS.bak"), before);
    }
    {
        // Moved by its date: the records between move down, the MPG recomputed around both places.
        Book book;
        // The new date falls between 02-05-90 and 03-05-90, so the odometer changes with it: 1700
        // lies between the 1600 and 1900 of its new neighbours, where the old 1300 would be too
        // low.
        const CliResult result = runCli({"edit", "gas", "--record", "2", "--date", "02-20-90", "--odometer", "1700"});
        ASSERT_EQ(result.status, 0) << result.err;
        // Its MPG now counts from the 1600.0 before it: 100 miles on 10 gallons is 10.0.
        EXPECT_NE(result.out.find("after:  record 3: 02-20-90     1700.0    10.0    Y    10.0"), std::string::npos)
            << result.out;
        // The record after the new place has 1900 - 1700 = 200 miles left to it, so its 30.0
        // becomes 20.0.
        EXPECT_NE(result.out.find("record 4: 03-05-90     1900.0    10.0    Y    20.0"), std::string::npos) << result.out;
        // The old record 3 now follows the opening reading: 1600 - 1000 = 600 miles on 10 gallons.
        // Here the stored 29.9 does give way, because the record before it changed.
        EXPECT_NE(result.out.find("record 2: 02-05-90     1600.0    10.0    Y    60.0"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("record 2 changed and moved to record 3 by its date"), std::string::npos);
        // The line of record 1 is 80 characters and a newline, so offset 81 is where the second
        // line starts.
        EXPECT_EQ(runCli({"list", "gas"}).out.substr(81, 16), "    2  02-05-90 ");
    }
    {
        // A partial fill-up stores no MPG; a new cost makes the total cost + tax; --tax none blanks it.
        Book book;
        ASSERT_EQ(runCli({"edit", "gas", "--record", "4", "--partial"}).status, 0);
        // Offset 29 is the tank flag and the eight bytes after it the MPG, which held 30.0 before.
        EXPECT_EQ(recordOf(book.gas(), 4).substr(29, 9), "N        ");
        ASSERT_EQ(runCli({"edit", "maint", "--record", "3", "--cost", "90", "--tax", "none"}).status, 0);
        // These 25 bytes run from the cost to the total. The tax between them is blank, and the
        // total drops the old 5.00 of tax: 90.00, not 95.00.
        EXPECT_EQ(recordOf(book.maint(), 3).substr(43, 25), "    90.00           90.00");
    }
    {
        Book book;
        const std::string before = book.gas();
        const CliResult dry = runCli({"edit", "gas", "--record", "2", "--gallons", "12", "--dry-run"});
        ASSERT_EQ(dry.status, 0) << dry.err;
        EXPECT_NE(dry.out.find("(dry run: nothing was written)"), std::string::npos);
        EXPECT_EQ(book.gas(), before);
        EXPECT_FALSE(fs::exists(book.folder.path() / "FORD.GAS.bak"));
    }
}

TEST(EditCommand, RefusalsLeaveEveryFileAsItWas) {
    // Status 1 goes with a record, value or date the log cannot take, 2 with a command whose own
    // words do not hold together, such as no change named or both tank flags.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* text;
    } cases[] = {
        {{"edit", "gas", "--record", "9", "--cost", "1"}, 1, "there is no record 9: the log holds 4; nothing was written"},
        {{"edit", "gas", "--record", "3", "--odometer", "1200"}, 1,
         "--odometer: the odometer 1200.0 is below record 2 (01-05-90, 1300.0)"},
        {{"edit", "gas", "--record", "3", "--date", "04-01-90"}, 1, "--odometer: the odometer 1600.0 is below record 4"},
        {{"edit", "gas", "--record", "2", "--gallons", "0"}, 1, "--gallons: a fill-up buys more than 0; nothing was written"},
        {{"edit", "gas", "--record", "2", "--note", "A NOTE OF MORE THAN EIGHTEEN"}, 1,
         "--note is 28 characters, its field 18 (--cut cuts it)"},
        {{"edit", "gas", "--record", "2", "--odometer", "123456789"}, 1, "--odometer: "},
        {{"edit", "gas", "--record", "2", "--date", "2070-01-01"}, 1, "the year 2070 cannot be stored"},
        {{"edit", "maint", "--record", "1", "--code", "Q"}, 2, "Q is no code"},
        {{"edit", "gas", "--record", "2"}, 2, "say what to change"},
        {{"edit", "gas", "--record", "2", "--full", "--partial"}, 2, "--partial"},
        {{"edit", "gas", "--cost", "1"}, 2, "--record is required"},
        {{"list", "gas", "--from", "03-01-90", "--to", "01-01-90"}, 2, "--from 03-01-90 is after --to 01-01-90"},
    };
    for (const auto& c : cases) {
        Book book;
        const std::string gas = book.gas(), maint = book.maint();
        const CliResult result = runCli(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[0] << " " << c.text;
        EXPECT_NE(result.err.find(c.text), std::string::npos) << result.err;
        EXPECT_EQ(book.gas(), gas) << c.text;
        EXPECT_EQ(book.maint(), maint) << c.text;
        EXPECT_FALSE(fs::exists(book.folder.path() / "FORD.GAS.bak")) << c.text;
    }
    Book book;
    // The control record still names FORD, so the command gets as far as looking for that
    // vehicle's fuel log.
    fs::remove(book.folder.path() / "FORD.GAS");
    const CliResult missing = runCli({"list", "gas"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "rpt1: FORD.GAS is missing: a fuel log opens with its first reading (rpt1 new)\n");
}
