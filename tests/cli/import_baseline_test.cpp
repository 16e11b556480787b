// A tracker's first fill-up only starts its chain of tanks: imported into a
// log book whose opening reading stands below it (or at its odometer but
// after its date), its fuel is not counted over the miles since the opening
// reading. It is stored as a fill-up after missed ones (M, no MPG), and the
// owner's record 1 is left as it was.
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

constexpr std::size_t kRecord = 128;

// The full-tank flag of each record of a fuel log, "YMN...".
std::string flags(const std::string& log) {
    std::string out;
    for (std::size_t at = 0; at + kRecord <= log.size(); at += kRecord) out += log[at + 29];
    return out;
}

// The stored MPG of each record after the first, blanks trimmed: "|30.0|30.0".
std::string mpgs(const std::string& log) {
    std::string out;
    for (std::size_t at = kRecord; at + kRecord <= log.size(); at += kRecord) {
        std::string field = log.substr(at + 30, 8);
        field.erase(0, field.find_first_not_of(' '));
        field.erase(field.find_last_not_of(' ') + 1);
        out += (at == kRecord ? "" : "|") + field;
    }
    return out;
}

// The economy of the summary's All line.
std::string economy(const std::string& folder) {
    const CliResult summary = runCli({"summary", "-C", folder});
    std::istringstream lines(summary.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        std::vector<std::string> all;
        while (words >> word) all.push_back(word);
        if (all.size() >= 7 && all[0] == "All") return all[6];
    }
    return "no All line: " + summary.out + summary.err;
}

}  // namespace

TEST(ImportBaseline, TheFirstFillUpStartsTheChain) {
    // Fuelly's columns; every fill-up of 10 gallons 300 miles on gives 30.0 mpg.
    const std::string header = "car_name,odometer,gallons,price,fuelup_date,missed_fuelup,partial_fuelup\n";
    const std::string even = "Car,1000,10,3.00,2020-01-10,0,0\nCar,1300,10,3.00,2020-01-20,0,0\nCar,1600,10,3.00,2020-01-30,0,0\n";
    const struct {
        const char* name;
        const char* opened;   // rpt1 new --date
        const char* reading;  // rpt1 new --odometer
        std::vector<std::string> owner;  // a fill-up of rpt1 add before the import, or none
        std::string rows;
        const char* flags;  // the full-tank flag of every record after the import
        const char* mpgs;   // the MPG of records 2 on
        const char* economy;
    } cases[] = {
        // Opened at 0: the fill-up at 1000 would give 1000 / 10 = 100.0 and the
        // summary 1600 / 30 = 53.3; it starts the chain, so 600 / 20 = 30.0.
        {"above", "2020-01-01", "0", {}, even, "YMYY", "|30.0|30.0", "30.0"},
        // A partial first fill-up: its 4 gallons join the first full tank's,
        // which would give 1300 / (4 + 6) = 130.0 and a summary of 1600 / 20 =
        // 80.0. The full one is M, the partial's fuel goes with its uncounted
        // tank: 300 / 10 = 30.0.
        {"partial", "2020-01-01", "0", {},
         "Car,1000,4,3.00,2020-01-10,0,1\nCar,1300,6,3.00,2020-01-20,0,0\nCar,1600,10,3.00,2020-01-30,0,0\n", "YNMY", "||30.0",
         "30.0"},
        // At the opening reading but dated before the opening date: not taken
        // as the opening, it would be 10 gallons over no miles (MPG 0.0, the
        // summary 600 / 30 = 20.0); as M after record 1, 600 / 20 = 30.0.
        {"before", "2020-01-15", "1000", {}, even, "YMYY", "|30.0|30.0", "30.0"},
        // At the opening reading on or after the opening date: the opening
        // record itself, as before (record 1 is the baseline), 600 / 20 = 30.0.
        {"opening", "2020-01-10", "1000", {}, even, "YYY", "30.0|30.0", "30.0"},
        // A fill-up of the log before the rows (the owner's, at 700): the rows
        // continue its chain, 300 / 10 each; the owner's own 700 / 10 = 70.0
        // stays, so the summary is 1600 / 40 = 40.0.
        {"after",
         "2020-01-01",
         "0",
         {"--date", "2020-01-05", "--odometer", "700", "--gallons", "10", "--cost", "30"},
         even,
         "YYYYY",
         "70.0|30.0|30.0|30.0",
         "40.0"},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string book = c.name, gas = std::string(c.name) + "/CAR.GAS", file = std::string(c.name) + ".csv";
        folder.writeFile(file, header + c.rows);
        ASSERT_EQ(runCli({"new", "-C", book, "--name", "CAR", "--date", c.opened, "--odometer", c.reading}).status, 0);
        const std::string opening = folder.readFile(gas);
        if (!c.owner.empty()) {
            std::vector<std::string> add{"add", "gas", "-C", book};
            add.insert(add.end(), c.owner.begin(), c.owner.end());
            ASSERT_EQ(runCli(add).status, 0);
        }
        const CliResult imported = runCli({"import", "gas", "-C", book, file});
        ASSERT_EQ(imported.status, 0) << imported.err;
        const std::string log = folder.readFile(gas);
        EXPECT_EQ(flags(log), c.flags);
        EXPECT_EQ(mpgs(log), c.mpgs);
        EXPECT_EQ(economy(book), c.economy);
        // Record 1 as the owner made it, unless the row took its place.
        if (std::string(c.name) != "opening") {
            EXPECT_EQ(log.substr(0, kRecord), opening.substr(0, kRecord));
        }
        const CliResult check = runCli({"check", "-C", book});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_EQ(check.out + check.err, "");
        // A re-import takes the stored M for the row it is: nothing changed.
        const CliResult again = runCli({"import", "gas", "-C", book, file});
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_NE(again.out.find("3 rows read, 0 added, 3 already present, 0 refused"), std::string::npos) << again.out;
        EXPECT_EQ(folder.readFile(gas), log);
    }
}

// The trackers' real files of the fault.
TEST(ImportBaseline, RealExportsGiveTheTrackersEconomy) {
    const std::string fixtures = std::string(RPT1_SOURCE_DIR) + "/tests/fixtures/imports/";
    const struct {
        const char* file;
        std::vector<std::string> extra;
        const char* opened;
        const char* reading;
        const char* second;  // record 2 after the import, as the import prints it
        const char* economy;
    } cases[] = {
        // aCar, the Civic: 11,779 km (41.10 l), 12,336 km (20.00 l partial),
        // 12,913 km (38.20 l). Opened at 0 the first fill-up gave 7319.1 mi /
        // 10.86 gal = 674.1 mpg and the summary 8023.8 / 26.2 = 305.9. Counted
        // from it: 1134 km = 704.6 mi over 58.2 l = 15.37 gal, 45.8 mpg (aCar's
        // own 5.13 l/100km on the last row).
        {"acar/made_here_two_cars.csv", {"--car", "civic"}, "2023-01-01", "0",
         "record 2: 03-05-24     7319.1    10.9    M            60.79     A   first in aCar", "45.8"},
        // Fuelly, the Scion: its first row (7/27/13 at 88) dated before the
        // opening of 2013-08-01 at 88 counted 8.5 gallons over no miles (30.9).
        // Started from it, the economy is the one of the log opened on
        // 2013-07-01, where the row is the opening record: 31.9.
        {"fuelly/scion_cr_fuelups.csv", {}, "2013-08-01", "88",
         "record 2: 07-27-13       88.0     8.5    M                      A", "31.9"},
        {"fuelly/scion_cr_fuelups.csv", {}, "2013-07-01", "88",
         "record 2: 07-31-13      296.0     6.4    Y    32.6    25.13     A", "31.9"},
    };
    ScratchFolder folder;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " opened " + c.opened);
        const std::string book = "car" + std::to_string(++n);
        ASSERT_EQ(runCli({"new", "-C", book, "--name", "CAR", "--date", c.opened, "--odometer", c.reading}).status, 0);
        std::vector<std::string> import{"import", "gas", "-C", book, fixtures + c.file};
        import.insert(import.end(), c.extra.begin(), c.extra.end());
        const CliResult imported = runCli(import);
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_NE(imported.out.find(std::string(c.second) + "\n"), std::string::npos) << imported.out;
        EXPECT_EQ(economy(book), c.economy);
    }
}
