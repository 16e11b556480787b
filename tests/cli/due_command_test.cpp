// `rpt1 due` on a small vehicle whose figures are worked out by hand (those of
// the due tests, as log records): the table, the status a cron job reads,
// --quiet, the CSV, the owner's file and its errors, --init, --vehicle and
// several folders.
#include "cli/due_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "demo/record_builder.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace fs = std::filesystem;

namespace {

// Driven 10 miles a day from 07-01-99 to 06-30-00; record 1 takes record 2's date.
std::string fuelLog() {
    // 07-01-99 to 06-30-00 is 365 days and 13,650 - 10,000 is 3,650 miles, which gives the 10.0
    // miles a day. The due dates expected below all hang on these odometer figures.
    return RecordBuilder::file({RecordBuilder::gas({.date = "06-01-99", .odometer = "9700"}),
                                RecordBuilder::gas({.date = "06-01-99", .odometer = "9700", .gallons = "10"}),
                                RecordBuilder::gas({.date = "07-01-99", .odometer = "10000", .gallons = "10"}),
                                RecordBuilder::gas({.date = "12-31-99", .odometer = "11830", .gallons = "10"}),
                                RecordBuilder::gas({.date = "06-30-00", .odometer = "13650", .gallons = "10"})});
}

std::string maintLog() {
    auto m = [](const char* date, const char* odometer, const char* codes, const char* description = "SERVICE") {
        return RecordBuilder::maint({.date = date, .odometer = odometer, .description = description, .codes = codes});
    };
    return RecordBuilder::file({m("06-05-99", "9800", "AJ "), m("06-15-99", "9850", "AH "),
                                m("07-10-99", "10090", "AG "), m("08-01-99", "10310", "AI "),
                                m("09-01-99", "10800", "AJ "), m("09-15-99", "10780", "AH "),
                                m("10-08-99", "11000", "AG "), m("12-28-99", "11800", "AJ "),
                                m("01-06-00", "11900", "AG ", "OIL CHANGE"), m("01-06-00", "11900", "AG ", "OIL FILTER"),
                                m("01-20-00", "11950", "AH "), m("02-01-00", "11810", "AI "),
                                m("03-01-00", "12240", "A  ", "WIPERS"), m("04-10-00", "12850", "AG ", "OIL FILTER"),
                                m("05-01-00", "13050", "AG*", "ON LOAN")});
}

void writeVehicle(const ScratchFolder& folder, const std::string& name, const std::string& under = "") {
    if (!under.empty()) fs::create_directories(folder.path() / under);
    // With no subfolder the prefix stays empty, so that the names don't begin with a slash.
    const std::string at = under.empty() ? "" : under + "/";
    folder.writeFile(at + "VEHICLE.CTL", controlRecord(name));
    folder.writeFile(at + name + ".GAS", fuelLog());
    folder.writeFile(at + name + ".MNT", maintLog());
}

}  // namespace

TEST(DueCommand, TheTableMostUrgentFirstAndTheStatus) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD");
    // --on fixes the day, so the result doesn't depend on the clock. One day after the last fuel
    // record the odometer is taken as 13,650 + 10 = 13,660.
    const CliResult result = runCli({"due", "--on", "07-01-00"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    // J: 1000 and 1000 miles, due at 12,800, reached 2000-04-06; H: 930 and 1170
    // miles, 13,000 reached 2000-04-26; G: 910 miles and 90 days from 2000-04-10.
    EXPECT_EQ(result.out,
              "FORD: what is due on 2000-07-01\n"
              "Odometer about 13,660 miles, driven 10.0 miles a day\n"
              "\n"
              "                         Last done                 Due            Due in\n"
              "State     Code                date    miles       date    miles    miles   days\n"
              "OVERDUE J TUNE-UP       1999-12-28   11,800 2000-04-06   12,800     -860    -86\n"
              "OVERDUE H TIRES         2000-01-20   11,950 2000-04-26   13,000     -660    -66\n"
              "DUE     G OIL/LUBE      2000-04-10   12,850 2000-07-09   13,760      100      8\n"
              "        I BRAKES        2000-02-01   11,810  no interval known\n");

    // --quiet drops the headings and the codes that are not due, here I, but leaves the status as
    // it was.
    const CliResult quiet = runCli({"due", "--on", "07-01-00", "--quiet"});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.out,
              "OVERDUE J TUNE-UP       1999-12-28   11,800 2000-04-06   12,800     -860    -86\n"
              "OVERDUE H TIRES         2000-01-20   11,950 2000-04-26   13,000     -660    -66\n"
              "DUE     G OIL/LUBE      2000-04-10   12,850 2000-07-09   13,760      100      8\n");

    // On 12-30-99 no code has three services yet: nothing is due, and --quiet says nothing.
    const CliResult early = runCli({"due", "--on", "12-30-99", "--quiet"});
    // Status 0 goes with empty output, so a cron job that mails what is printed stays silent.
    EXPECT_EQ(early.status, 0);
    EXPECT_EQ(early.out, "");
    // 63 days after the fuel log's last record: its 13,650 miles, not extrapolated.
    const CliResult late = runCli({"due", "--on", "09-01-00", "--units", "metric"});
    // 13,650 miles are 21,967.5 km, printed as 21,968, and 10 miles a day are 16.1 km.
    EXPECT_NE(late.out.find("Odometer 21,968 km at the last fuel record, driven 16.1 km a day until then\n"
                            "no fuel record since 2000-06-30\n"),
              std::string::npos)
        << late.out;

    EXPECT_EQ(runCli({"due", "--within", "-3"}).status, 2);
    EXPECT_EQ(runCli({"due", "--on", "02-30-00"}).status, 2);
    // A folder that isn't there gives 1, the same status as something due; 2 is for wrong words,
    // as in the two lines above.
    EXPECT_EQ(runCli({"due", "-C", "nowhere"}).status, 1);
}

TEST(DueCommand, TheCsvListsEveryCodeWithTheVehicle) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD");
    // The owner's interval takes the place of H's estimate from the log. Twelve months from
    // 2000-01-20 end on 2001-01-20, when the odometer would stand near 15,690, short of 16,921, so
    // the months set the due date.
    rig.folder.writeFile("rpt1.toml", "[due]\nH = { km = 8000, months = 12 }\n");
    const CliResult result = runCli({"due", "--on", "07-01-00", "--format", "csv"});
    EXPECT_EQ(result.status, 1);
    // Rows run from the most urgent to those without an interval, not by letter. An interval from
    // the log fills the miles and days fields and leaves months empty; the owner's fills miles and
    // months.
    EXPECT_EQ(result.out,
              std::string(DueCommand::CsvHeader) +
                  "\r\nFORD,J,TUNE-UP,3,1999-12-28,11800,SERVICE,log,1000,,103,2000-04-06,12800,-860,-86,OVERDUE"
                  "\r\nFORD,G,OIL/LUBE,4,2000-04-10,12850,OIL FILTER,log,910,,90,2000-07-09,13760,100,8,DUE"
                  // 8000 km is 4970.97 miles: 16,920.97 reached 397 days after 2000-06-30
                  "\r\nFORD,H,TIRES,3,2000-01-20,11950,SERVICE,owner,4971,12,,2001-01-20,16921,3261,203,ok"
                  "\r\nFORD,I,BRAKES,2,2000-02-01,11810,SERVICE,,,,,,,,,no interval"
                  "\r\nFORD,other,,1,2000-03-01,12240,WIPERS,,,,,,,,,no interval\r\n");
}

TEST(DueCommand, ABadSettingsFileIsOneLineAndStatus2) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD", "ford");
    rig.folder.writeFile("ford/rpt1.toml", "[due]\nG = { miles = -5000 }\n");
    const CliResult result = runCli({"due", "-C", "ford", "--quiet"});
    // The settings fault gives 2, not the 1 of a due service, and --quiet doesn't hide its
    // message.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "rpt1: ford/rpt1.toml line 2: miles is a negative number\n");
}

TEST(DueCommand, InitWritesTheEstimatesOnceAndTheyReadBack) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD");
    ASSERT_EQ(runCli({"due", "--init", "--on", "07-01-00"}).status, 0);
    const std::string written = rig.folder.readFile("rpt1.toml");
    // Days are written as months: G's 90 become 3, and so do J's 103. A code with too few services
    // is written commented out, so it has no effect when the file is read.
    EXPECT_NE(written.find("# G OIL/LUBE: 4 services, a median 910 miles and 90 days apart\n"
                           "G = { miles = 910, months = 3 }\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("# I BRAKES: 2 services, too few for an interval\n# I = false\n"), std::string::npos);
    const auto read = VehicleSettings::parse(written, "FORD", true);
    // The streamed std::get runs only if the assertion fails, when the variant does hold a
    // Problem; run otherwise it would throw.
    ASSERT_TRUE(std::holds_alternative<OwnerIntervals>(read)) << std::get<VehicleSettings::Problem>(read).text;
    // The entries are indexed by code letter from G, so 0 is G and 3 is J.
    EXPECT_EQ(std::get<OwnerIntervals>(read)[0]->miles, 910.0);
    EXPECT_EQ(std::get<OwnerIntervals>(read)[3]->months, 3);  // J: 103 days

    const CliResult again = runCli({"due", "--init"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("already holds a rpt1.toml"), std::string::npos);
    // The refused second --init must leave the file as it was, to the byte, since the owner may
    // have edited it.
    EXPECT_EQ(rig.folder.readFile("rpt1.toml"), written);
}

TEST(DueCommand, AnotherVehicleOfTheFolderAndSeveralFolders) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD", "a");
    writeVehicle(rig.folder, "FORD", "b");
    // VAN exists only as a pair of logs; the control file of folder a still names FORD, so
    // --vehicle alone can select it.
    rig.folder.writeFile("a/VAN.GAS", fuelLog());
    rig.folder.writeFile("a/VAN.MNT", maintLog());
    rig.folder.writeFile("a/rpt1.toml", "[due]\nG = false\n[due.van]\nJ = false\nH = false\nG = false\n");

    const CliResult van = runCli({"due", "-C", "a", "--vehicle", "VAN", "--on", "07-01-00", "--quiet"});
    EXPECT_EQ(van.status, 0);  // [due.van] leaves out every code that is due
    EXPECT_EQ(van.out, "");
    const CliResult named = runCli({"due", "-C", "a", "--vehicle", "VAN", "--on", "07-01-00"});
    // The 32 characters are the 30 of the heading, its line end and the O that begins the odometer
    // line.
    EXPECT_EQ(named.out.substr(0, 32), "VAN: what is due on 2000-07-01\nO");

    EXPECT_EQ(runCli({"summary", "-C", "a", "--vehicle", "VAN"}).out.substr(0, 5), "VAN: ");
    EXPECT_NE(runCli({"report", "gas", "-C", "a", "--vehicle", "van"}).out.find("VAN"), std::string::npos);

    const CliResult none = runCli({"due", "-C", "a", "--vehicle", "TRUCK"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.text, "File not found");
    EXPECT_NE(none.detail.find("no TRUCK.GAS or TRUCK.MNT in "), std::string::npos) << none.detail;
    // A path in place of a name is refused as a wrong word, with 2, whereas TRUCK, a proper name
    // without logs, gives 1.
    EXPECT_EQ(runCli({"due", "--vehicle", "../a/VAN"}).status, 2);

    // Both folders' FORD, told apart by their folders; [due] of a leaves out G.
    const CliResult both = runCli({"due", "-C", "a", "b", "--on", "07-01-00", "--quiet"});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.out,
              "FORD (a):\n"
              "OVERDUE J TUNE-UP       1999-12-28   11,800 2000-04-06   12,800     -860    -86\n"
              "OVERDUE H TIRES         2000-01-20   11,950 2000-04-26   13,000     -660    -66\n"
              "FORD (b):\n"
              "OVERDUE J TUNE-UP       1999-12-28   11,800 2000-04-06   12,800     -860    -86\n"
              "OVERDUE H TIRES         2000-01-20   11,950 2000-04-26   13,000     -660    -66\n"
              "DUE     G OIL/LUBE      2000-04-10   12,850 2000-07-09   13,760      100      8\n");
    // One -C with two folders and two -C with one each must mean the same.
    EXPECT_EQ(runCli({"due", "-C", "a", "-C", "b", "--on", "07-01-00", "--quiet"}).out, both.out);
}
