// Amounts the reports cannot show: `add` and `import` refuse gallons, a cost,
// a tax or a total below 0 and a total that is not its cost and tax, with
// both logs' bytes as they were; `check` notes a negative amount already
// stored; a log book just started warns of nothing, and new refuses an
// opening reading below 0.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/record_builder.h"
#include "logfiles/log_check.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

// The stored logs keep the rules themselves: the maintenance total 10.75 is the cost 10.00 plus
// the tax 0.75, so what a run refuses is the new row and not an old one.
void writeFord(const ScratchFolder& folder) {
    folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    folder.writeFile("FORD.GAS", RecordBuilder::file({RecordBuilder::gas({.date = "01-01-26", .odometer = "1000"}),
                                                      RecordBuilder::gas({.date = "01-10-26", .odometer = "1300",
                                                                          .gallons = "10", .cost = "35.00"})}));
    folder.writeFile("FORD.MNT", RecordBuilder::file({RecordBuilder::maint(
                                     {.date = "01-05-26", .cost = "10.00", .tax = "0.75", .total = "10.75"})}));
}

}  // namespace

// `said` is looked for as a part of the error text, so a row gives just the words that tell it
// from the others. A negative value is given both joined (--cost=-5) and as a word of its own
// (--cost -20). The row with 11.006 is 0.006 away from 10 + 1 and is refused; 11.005, tried after
// the loop, is exactly half a cent away and is taken.
TEST(Amounts, AddAndImportRefuseWhatTheReportsCannotShowAndWriteNothing) {
    const struct {
        std::vector<std::string> words;
        std::string csv;  // for import: the file's rows after its header
        std::string said;
    } cases[] = {
        {{"add", "gas", "--date", "01-20-26", "--odometer", "1500", "--gallons", "10", "--cost=-5"}, "",
         "--cost: -5 is no amount for the cost field: a negative amount prints blank in the reports and still "
         "counts in their totals; nothing was written"},
        {{"add", "maint", "--date", "01-20-26", "--cost", "-20", "--tax", "-1.45", "--description", "X", "--code", "G"}, "",
         "--cost: -20 is no amount for the cost field"},
        {{"add", "maint", "--date", "01-20-26", "--cost", "20", "--tax", "-1.45", "--description", "X", "--code", "G"}, "",
         "--tax: -1.45 is no amount for the tax field"},
        {{"add", "maint", "--date", "01-20-26", "--cost", "20", "--total", "-1", "--description", "X", "--code", "G"}, "",
         "--total: -1 is no amount for the total field"},
        {{"add", "maint", "--date", "01-20-26", "--total", "50", "--cost", "10", "--tax", "1", "--description", "X", "--code", "G"},
         "", "--total: 50.00 in the total field is not the cost and tax, 11.00: they differ by more than half a cent"},
        {{"add", "maint", "--date", "01-20-26", "--total", "11.006", "--cost", "10", "--tax", "1", "--description",
          "X", "--code", "G"},
         "", "they differ by more than half a cent"},
        {{"import", "maint", "in.csv"}, "2026-01-20,1400,OIL,-5,,-5,A,,G,,\r\n",
         "-5 is no amount for the cost field"},
        {{"import", "maint", "in.csv"}, "2026-01-20,1400,OIL,10,1,12,A,,G,,\r\n",
         "12.00 in the total field is not the cost and tax, 11.00"},
        {{"import", "gas", "in.csv"}, "2026-01-20,1500,10,-30,TRUE,,A,,\r\n", "-30 is no amount for the cost field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        HeadlessRig rig;
        writeFord(rig.folder);
        // The second word names the log for add and import alike. It picks the CSV header that
        // goes above the row's line; an empty csv marks an add row, which needs no in.csv.
        const bool maint = c.words[1] == "maint";
        if (!c.csv.empty())
            rig.folder.writeFile("in.csv", (maint ? "Date,Odometer,Description,Cost,Tax,Total,PaidCode,PaidBy,"
                                                    "MaintCode,MaintType,Loan\r\n"
                                                  : "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,"
                                                    "PaidCode,PaidBy,Notes\r\n") +
                                                 c.csv);
        const std::string gas = rig.folder.readFile("FORD.GAS"), mnt = rig.folder.readFile("FORD.MNT");
        const CliResult result = runCli(c.words);
        // Status 1, not 2: the command line is well formed, and it is the value that is refused.
        EXPECT_EQ(result.status, 1) << result.out;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_EQ(rig.folder.readFile("FORD.GAS"), gas);
        EXPECT_EQ(rig.folder.readFile("FORD.MNT"), mnt);
        // A refused run leaves no backup copy of either log behind.
        EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "FORD.GAS.bak") ||
                     std::filesystem::exists(rig.folder.path() / "FORD.MNT.bak"));
    }
    // Half a cent either way is the rounding of a total the owner worked out.
    HeadlessRig rig;
    writeFord(rig.folder);
    const CliResult close = runCli({"add", "maint", "--date", "01-20-26", "--total", "11.005", "--cost", "10", "--tax",
                                    "1", "--description", "X", "--code", "G"});
    EXPECT_EQ(close.status, 0) << close.err;
    // check must accept the log that now holds the 11.005 record, so that a total add takes is not
    // one that check fails on.
    EXPECT_EQ(runCli({"check"}).status, 0);
}

// The maintenance totals agree with their parts (10.00 - 0.75 = 9.25 and -10.00 + 0.00 = -10.00),
// so the sign is what is left to note, not a wrong sum.
TEST(Amounts, CheckNotesANegativeAmountAlreadyStored) {
    const std::string gas = RecordBuilder::file(
        {RecordBuilder::gas({.date = "01-01-26", .odometer = "1000"}),
         RecordBuilder::gas({.date = "01-10-26", .odometer = "1300", .gallons = "10", .milesPerGallon = "30.0", .cost = "-35.00"}),
         RecordBuilder::gas({.date = "01-20-26", .odometer = "1600", .gallons = "-10", .cost = "35.00"})});
    const std::string mnt = RecordBuilder::file(
        {RecordBuilder::maint({.date = "01-05-26", .cost = "10.00", .tax = "-0.75", .total = "9.25"}),
         RecordBuilder::maint({.date = "01-06-26", .cost = "-10.00", .tax = "0.00", .total = "-10.00"})});
    std::vector<std::string> found;
    // Each finding is cut to its record number and its text up to the second colon. "note: " is
    // six characters long, so the search from position 6 passes over the colon at 4 and stops at
    // the one after "below 0".
    for (const LogProblem& problem : LogCheck::gas({"FORD.GAS", gas, true, std::nullopt}))
        found.push_back(std::to_string(problem.record) + " " + problem.text.substr(0, problem.text.find(':', 6)));
    for (const LogProblem& problem : LogCheck::maint({"FORD.MNT", mnt, true, std::nullopt}))
        found.push_back(std::to_string(problem.record) + " " + problem.text.substr(0, problem.text.find(':', 6)));
    // The whole list is compared, so an extra, missing or reordered finding fails. The last
    // maintenance record is noted twice, for cost and total; its tax of 0.00 is not below 0 and
    // gets no note.
    EXPECT_EQ(found, (std::vector<std::string>{"2 note: the cost is below 0", "3 note: the gallons is below 0",
                                               "1 note: the tax is below 0", "2 note: the cost is below 0",
                                               "2 note: the total is below 0"}));
    // The kind is checked apart from the wording, since the "note:" in the text does not prove
    // that the problem is filed as a Note.
    for (const LogProblem& problem : LogCheck::gas({"FORD.GAS", gas, true, std::nullopt}))
        EXPECT_EQ(problem.kind, LogProblem::Kind::Note);
}

TEST(Amounts, ALogBookJustStartedWarnsOfNothing) {
    HeadlessRig rig;
    const CliResult started = runCli({"new", "-C", "van", "--name", "VAN", "--date", "2026-12-01", "--odometer", "1250"});
    // An ASSERT, because the runs that follow need the folder that new makes.
    ASSERT_EQ(started.status, 0) << started.err;
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"summary", "-C", "van"}, {"summary", "-C", "van", "--format", "csv"},
          {"due", "-C", "van"}, {"check", "-C", "van"}}) {
        SCOPED_TRACE(words[0]);
        const CliResult result = runCli(words);
        // Warnings go to the error output without changing the status, so the empty text is
        // checked as well as the 0.
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
    // The opening reading's own date opens the range.
    EXPECT_NE(runCli({"summary", "-C", "van"}).out.find("2026-12-01"), std::string::npos);
}

// The opening reading is a reading as add's are: below 0 it starts nothing.
TEST(Amounts, NewRefusesAReadingBelowZeroAndMakesNoFolder) {
    HeadlessRig rig;
    const CliResult result = runCli({"new", "-C", "van", "--name", "VAN", "--date", "2026-12-01", "--odometer=-5"});
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_NE(result.err.find("--odometer: a reading is 0 or more; nothing was written"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "van"));
}
