// The trackers' exports of tests/fixtures/imports read by their sources
// (Fuelio, aCar, Drivvo, Spritmonitor): a dry run that writes nothing, the
// import, the same file again adding nothing, records checked by hand
// against the file's rows, and the economy they give; fill-ups of an energy
// the vehicle does not run on refused by name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

std::string fixture(const std::string& path) {
    return std::string(RPT1_SOURCE_DIR) + "/tests/fixtures/imports/" + path;
}

CliResult run(const std::vector<std::string>& args) {
    const CliResult result = runCli(args);
    EXPECT_LT(result.status, 2) << result.err << result.text << result.detail;
    return result;
}

// Record `number` (from 1) of a log, the bytes from `offset` on.
std::string field(const ScratchFolder& folder, const std::string& log, int number, int offset, int width) {
    const std::string bytes = folder.readFile(log);
    const std::size_t at = static_cast<std::size_t>(number - 1) * 128 + static_cast<std::size_t>(offset);
    return at + static_cast<std::size_t>(width) <= bytes.size() ? bytes.substr(at, static_cast<std::size_t>(width)) : "";
}

// The records of a fuel log as the report lays them out: date, odometer,
// gallons, full tank, MPG, cost.
std::string gasLine(const ScratchFolder& folder, const std::string& log, int number) {
    return field(folder, log, number, 5, 41);
}

// The cell of the summary's CSV row "All" under `column`.
std::string summaryAll(const std::vector<std::string>& args, std::string_view column) {
    std::vector<std::string> words{"summary", "--format", "csv"};
    words.insert(words.end(), args.begin(), args.end());
    const std::string csv = run(words).out;
    const std::string header = csv.substr(0, csv.find("\r\n"));
    const std::size_t all = csv.find("\r\nAll,");
    if (all == std::string::npos) return "(no row All)";
    const std::string row = csv.substr(all + 2, csv.find("\r\n", all + 2) - all - 2);
    auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (const char ch : line) {
            if (ch == ',') out.emplace_back();
            else out.back().push_back(ch);
        }
        return out;
    };
    const std::vector<std::string> names = cells(header), values = cells(row);
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == column) return values[i];
    return "(no column)";
}

// A dry run writes nothing and says what it would add; the import adds it;
// the same file again adds nothing.
void importTwice(const ScratchFolder& folder, std::vector<std::string> args, const std::string& log,
                 const std::string& counts) {
    const std::string before = folder.readFile(log);
    args.push_back("--dry-run");
    const CliResult dry = run(args);
    EXPECT_NE(dry.out.find(counts), std::string::npos) << dry.out << dry.err;
    EXPECT_NE(dry.out.find("(dry run: nothing was written)"), std::string::npos) << dry.out;
    EXPECT_EQ(folder.readFile(log), before);
    args.pop_back();
    const CliResult done = run(args);
    EXPECT_EQ(done.status, 0);
    EXPECT_NE(done.out.find(counts), std::string::npos) << done.out << done.err;
    const CliResult again = run(args);
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find(" 0 added"), std::string::npos) << again.out << again.err;
    EXPECT_NE(again.out.find("nothing to write"), std::string::npos) << again.out;
}

}  // namespace

// A car of two tanks, CNG in kg and petrol in litres, in a petrol log book:
// the CNG is refused by name, the petrol comes in, and its economy is the
// one Fuelio computed for the same tank.
TEST(ImportSources, FuelioBackupOfACarOfTwoTanks) {
    ScratchFolder folder;
    const std::string file = fixture("fuelio/punto_cng_petrol.csv");
    run({"new", "--name", "PUNTO", "--date", "2024-01-27", "--odometer", "266007", "--units", "metric"});
    const CliResult refused = run({"import", "gas", file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("read as a Fuelio backup"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("line 6: a fill-up of CNG (501): the vehicle runs on fuel by volume"), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("21 rows read, 4 added, 0 already present, 17 refused"), std::string::npos);
    importTwice(folder, {"import", "gas", file, "--skip-bad"}, "PUNTO.GAS", "21 rows read, 4 added");
    // Its first petrol fill-up, at the opening reading, is the opening record
    // (266007 km, 11.362 l); then 2024-03-09 02:31, 268837 km, 16.04 l, 30.14.
    EXPECT_EQ(gasLine(folder, "PUNTO.GAS", 1), "01-27-24165289.1   3.002Y           20.10");
    EXPECT_EQ(gasLine(folder, "PUNTO.GAS", 2), "03-09-24167047.6   4.237Y   415.0   30.14");
    EXPECT_EQ(gasLine(folder, "PUNTO.GAS", 3).substr(0, 25), "04-12-24168623.4   4.196N");
    // 16.04 l over 2830 km (1758.5 miles on 4.237 gallons): Fuelio's 176.4 km/l.
    EXPECT_EQ(summaryAll({"--units", "metric"}, "Economy"), "0.57");

    // Its costs in date order, coded by their categories; an Odo of 0 is none;
    // the note of several lines comes in.
    importTwice(folder, {"import", "maint", file, "--cut"}, "PUNTO.MNT", "5 rows read, 5 added");
    EXPECT_EQ(field(folder, "PUNTO.MNT", 1, 5, 14), "12-30-20119425");              // 192196 km
    EXPECT_EQ(field(folder, "PUNTO.MNT", 2, 5, 14), "07-27-21      ");              // Odo 0
    EXPECT_EQ(field(folder, "PUNTO.MNT", 3, 5, 38), "09-09-23158655Sostituzione Cambio e Fr");
    EXPECT_EQ(field(folder, "PUNTO.MNT", 3, 43, 9), "   460.00");
    EXPECT_EQ(field(folder, "PUNTO.MNT", 3, 68, 2), "AL");  // 2 Manutenzione
    EXPECT_EQ(field(folder, "PUNTO.MNT", 4, 19, 24), "Revisione; presso offici");
    EXPECT_EQ(field(folder, "PUNTO.MNT", 4, 68, 2), "AG");  // 1 Servizio
}

TEST(ImportSources, FuelioBackupInMilesAndLitres) {
    ScratchFolder folder;
    const std::string file = fixture("fuelio/bmw_z3_backup.csv");
    run({"new", "--name", "Z3", "--date", "2024-03-01", "--odometer", "212477"});
    // Its one fill-up stands at the opening reading: it takes the opening record's place.
    importTwice(folder, {"import", "gas", file}, "Z3.GAS", "1 rows read, 1 added");
    EXPECT_EQ(gasLine(folder, "Z3.GAS", 1), "03-10-24212477.0  12.231Y           67.09");
    // The MOT reminder: no odometer, an owner's category of no known name: --code's.
    importTwice(folder, {"import", "maint", file, "--code", "N"}, "Z3.MNT", "1 rows read, 1 added");
    EXPECT_EQ(field(folder, "Z3.MNT", 1, 5, 38), "02-08-24      MOT                     ");
    EXPECT_EQ(field(folder, "Z3.MNT", 1, 68, 2), "AN");
}

// A note of several lines, as Fuelio keeps it, on one line of the log.
TEST(ImportSources, ANoteOfSeveralLinesOnOne) {
    ScratchFolder folder;
    folder.writeFile("backup.csv",
                     "\"## Vehicle\"\n\"Name\",\"DistUnit\",\"FuelUnit\"\n\"Car\",\"1\",\"1\"\n"
                     "\"## Log\"\n\"Data\",\"Odo (mi)\",\"Fuel (us gallons)\",\"Full\",\"Price (optional)\",\"Notes (optional)\"\n"
                     "\"2024-01-10 08:00\",\"1300\",\"10\",\"1\",\"30\",\"Shell\r\n  exit 4 \n\"\n");
    run({"new", "--name", "CAR", "--date", "2024-01-01", "--odometer", "1000"});
    EXPECT_EQ(run({"import", "gas", "backup.csv"}).status, 0);
    EXPECT_EQ(field(folder, "CAR.GAS", 2, 47, 18), "Shell; exit 4     ");
}

// aCar's own export, as its user pasted it: M/d/yyyy from its Metadata,
// grouped odometers, costs with $; its Event Records header names a column
// more than its row holds, and that row is refused with its line.
TEST(ImportSources, ACarExport) {
    ScratchFolder folder;
    const std::string file = fixture("acar/altima_readme_excerpt.csv");
    run({"new", "--name", "ALTIMA", "--date", "2023-07-01", "--odometer", "100000"});
    importTwice(folder, {"import", "gas", file}, "ALTIMA.GAS", "1 rows read, 1 added");
    // Its first fill-up, 6,421 miles above the opening reading, starts the
    // chain: stored M with no MPG, not 6421 / 20.101 = 319.4.
    EXPECT_EQ(gasLine(folder, "ALTIMA.GAS", 2), "07-15-23106421.0  20.101M           79.78");
    const CliResult events = run({"import", "maint", file});
    EXPECT_EQ(events.status, 1);
    EXPECT_NE(events.err.find("line 15: the row holds 22 fields, its header 23"), std::string::npos) << events.err;
}

// Two cars in one file, dates day first as its Metadata says (02/04/2024 is
// the 2nd of April), £ and grouped thousands.
TEST(ImportSources, ACarExportOfTwoCars) {
    ScratchFolder folder;
    const std::string file = fixture("acar/made_here_two_cars.csv");
    run({"new", "--name", "CIVIC", "--date", "2024-03-05", "--odometer", "11779", "--units", "metric"});
    const CliResult both = run({"import", "gas", file});
    EXPECT_EQ(both.status, 1);
    EXPECT_NE(both.err.find("holds the rows of 2 cars (--car NAME reads one): Civic, Jazz"), std::string::npos);
    importTwice(folder, {"import", "gas", file, "--car", "civic"}, "CIVIC.GAS", "4 rows read, 3 added");
    EXPECT_EQ(gasLine(folder, "CIVIC.GAS", 2).substr(0, 25), "03-21-24  7665.2   5.283N");
    EXPECT_EQ(gasLine(folder, "CIVIC.GAS", 3).substr(0, 9), "04-02-24 ");
    // 58.2 l over 1134 km.
    EXPECT_EQ(summaryAll({"--units", "metric"}, "Economy"), "5.13");
    importTwice(folder, {"import", "maint", file, "--car", "Civic", "--cut"}, "CIVIC.MNT", "3 rows read, 2 added");
    EXPECT_EQ(field(folder, "CIVIC.MNT", 2, 43, 9), "  1145.00");  // £1,145.00
    EXPECT_EQ(field(folder, "CIVIC.MNT", 2, 68, 2), "AG");       // a service
}

// Refuelling, service and expense sections; a fill-up of gasoline and ethanol.
TEST(ImportSources, DrivvoExport) {
    ScratchFolder folder;
    const std::string file = fixture("drivvo/made_here_refuelling_expense_service.csv");
    run({"new", "--name", "ONIX", "--date", "2026-06-18", "--odometer", "40210", "--units", "metric"});
    importTwice(folder, {"import", "gas", file, "--units", "metric", "--cut"}, "ONIX.GAS", "4 rows read, 4 added");
    // 25 l of gasoline and 15 l of ethanol, 42.48 and 15.89: one fill-up of 40 l for 58.37.
    EXPECT_EQ(gasLine(folder, "ONIX.GAS", 2).substr(0, 26), "07-02-26 25320.9  10.567Y ");
    EXPECT_EQ(gasLine(folder, "ONIX.GAS", 2).substr(33), "   58.37");
    EXPECT_EQ(gasLine(folder, "ONIX.GAS", 3).substr(0, 26), "07-12-26 25507.9   5.283N ");
    // 101 l over 1410 km, as the app's 7.4 and 7.0 l/100 km of its two tanks pooled.
    EXPECT_EQ(summaryAll({"--units", "metric"}, "Economy"), "7.16");
    importTwice(folder, {"import", "maint", file, "--units", "metric", "--cut"}, "ONIX.MNT", "4 rows read, 4 added");
    EXPECT_EQ(field(folder, "ONIX.MNT", 1, 19, 24), "Parking                 ");
    EXPECT_EQ(field(folder, "ONIX.MNT", 1, 68, 2), "AL");
    EXPECT_EQ(field(folder, "ONIX.MNT", 2, 68, 2), "AM");  // the expense section's insurance
    EXPECT_EQ(field(folder, "ONIX.MNT", 3, 19, 24), "Oil change; 5W30, filter");
}

TEST(ImportSources, SpritmonitorFuelingsAndCosts) {
    ScratchFolder folder;
    run({"new", "--name", "GOLF", "--date", "2024-01-20", "--odometer", "46615", "--units", "metric"});
    const std::string fuelings = fixture("spritmonitor/made_here_fuelings.csv");
    importTwice(folder, {"import", "gas", fuelings, "--units", "metric"}, "GOLF.GAS", "4 rows read, 4 added");
    // Newest first, a decimal comma: 28.02.2024 47598,00 21,40 38,93, type 2 (partial).
    EXPECT_EQ(gasLine(folder, "GOLF.GAS", 3), "02-28-24 29576.0   5.653N           38.93");
    // (35.02 + 21.40 + 38.12) l over 1595 km.
    EXPECT_EQ(summaryAll({"--units", "metric"}, "Economy"), "5.93");
    const std::string costs = fixture("spritmonitor/made_here_costs.csv");
    importTwice(folder, {"import", "maint", costs, "--units", "metric", "--cut"}, "GOLF.MNT", "3 rows read, 3 added");
    EXPECT_EQ(field(folder, "GOLF.MNT", 1, 68, 2), "AN");  // tax
    // No odometer; its note's quotes written \" (cut to the field).
    EXPECT_EQ(field(folder, "GOLF.MNT", 2, 13, 30), "      Insurance; Haftpflicht \"");
    EXPECT_EQ(field(folder, "GOLF.MNT", 3, 19, 24), "Change oil; \x99lwechsel mi");
}

// Electricity: refused by name in a log of fuel; taken in kWh as written by
// a vehicle whose rpt1.toml says energy = "kWh", and its economy in kWh/100 km.
TEST(ImportSources, ElectricityIntoALogOfItsEnergyOnly) {
    ScratchFolder folder;
    const std::string file = fixture("spritmonitor/made_here_ev_fuelings.csv");
    run({"new", "--name", "EUP", "--date", "2024-04-24", "--odometer", "12235", "--units", "metric"});
    const CliResult fuel = run({"import", "gas", file, "--units", "metric"});
    EXPECT_EQ(fuel.status, 1);
    EXPECT_NE(fuel.err.find("line 2: a fill-up of electricity (19): the vehicle runs on fuel by volume"), std::string::npos)
        << fuel.err;
    folder.writeFile("rpt1.toml", "energy = \"kWh\"\n");
    importTwice(folder, {"import", "gas", file, "--units", "metric"}, "EUP.GAS", "3 rows read, 3 added");
    EXPECT_EQ(gasLine(folder, "EUP.GAS", 2).substr(0, 26), "05-08-24  7785.8  49.100Y ");
    // 101.5 kWh over 605 km.
    EXPECT_EQ(summaryAll({"--units", "metric"}, "Economy"), "16.78");
    // And fuel is refused by name in the electric car's log.
    const CliResult petrol = run({"import", "gas", fixture("spritmonitor/made_here_fuelings.csv"), "--units", "metric"});
    EXPECT_EQ(petrol.status, 1);
    EXPECT_NE(petrol.err.find("a fill-up of super gasoline (7): the vehicle runs on electricity"), std::string::npos)
        << petrol.err;
}
