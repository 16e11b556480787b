// Several vehicles on the command line: the fleet summary against the sums
// of the single ones, the CSV's Vehicle column, a folder that is no log book
// named and nothing written, and no output over any vehicle's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "demo/record_builder.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace fs = std::filesystem;

namespace {

// The one name goes into the control record and into the file names of both logs, so the three
// must stay in step. The first gas record is the opening one: it carries no fuel and gives the
// odometer the first distance is counted from.
void writeVehicle(const ScratchFolder& folder, const std::string& under, const std::string& name,
                  const std::vector<std::string>& gas, const std::vector<std::string>& maint) {
    fs::create_directories(folder.path() / under);
    folder.writeFile(under + "/VEHICLE.CTL", controlRecord(name));
    folder.writeFile(under + "/" + name + ".GAS", RecordBuilder::file(gas));
    folder.writeFile(under + "/" + name + ".MNT", RecordBuilder::file(maint));
}

void writeTwo(const ScratchFolder& folder) {
    using RecordBuilder::gas, RecordBuilder::maint;
    // FORD covers 300 + 350 miles on 22 gallons for 67.50. Its running cost is 67.50 + 45.00 =
    // 112.50, so the 300.00 record coded BM# stays out of it; the 0.2016 per mile expected below
    // depends on that.
    writeVehicle(folder, "ford", "FORD",
                 {gas({.date = "12-20-99", .odometer = "1000"}),
                  gas({.date = "01-05-00", .odometer = "1300", .gallons = "10", .cost = "31.50"}),
                  gas({.date = "02-05-00", .odometer = "1650", .gallons = "12", .cost = "36.00"})},
                 {maint({.date = "01-10-00", .total = "45.00", .codes = "AG "}),
                  maint({.date = "02-10-00", .total = "300.00", .codes = "BM#"})});
    // VAN has a fill-up in 1999, while FORD's only gas record of that year is its opening. The two
    // therefore differ in the periods they cover, which the sums by period have to allow for.
    writeVehicle(folder, "van", "VAN",
                 {gas({.date = "06-01-99", .odometer = "500"}),
                  gas({.date = "11-05-99", .odometer = "900", .gallons = "20", .cost = "50.00"}),
                  gas({.date = "03-05-00", .odometer = "1500", .gallons = "25", .cost = "70.25"})},
                 {maint({.date = "03-10-00", .total = "99.95", .codes = "AL "})});
}

// The rows of a summary CSV by their first cells ("2000", or "VAN,2000"), each its cells.
std::map<std::string, std::vector<std::string>> rows(const std::string& csv, int keyCells) {
    std::map<std::string, std::vector<std::string>> out;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        // getline stops at the LF and leaves the CR of a CSV line end, which would otherwise stick
        // to the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, ',');) cells.push_back(cell);
        // getline yields no cell after a final comma, so the empty last one is added by hand.
        if (line.back() == ',') cells.emplace_back();
        std::string key;
        for (int i = 0; i < keyCells; ++i) key += (i ? "," : "") + cells[static_cast<std::size_t>(i)];
        // With the key cells cut off, index 0 is Fills in the fleet's CSV (two key cells) and in a
        // single vehicle's (one), so the same index compares the same column.
        out[key] = std::vector<std::string>(cells.begin() + keyCells, cells.end());
    }
    return out;
}

}  // namespace

TEST(FleetCommand, TheFleetSummaryIsTheSumOfTheSingleOnes) {
    HeadlessRig rig;
    writeTwo(rig.folder);
    const CliResult fleet = runCli({"summary", "-C", "ford", "van", "--format", "csv"});
    ASSERT_EQ(fleet.status, 0) << fleet.err;
    const auto both = rows(fleet.out, 2);
    const auto ford = rows(runCli({"summary", "-C", "ford", "--format", "csv"}).out, 1);
    const auto van = rows(runCli({"summary", "-C", "van", "--format", "csv"}).out, 1);
    EXPECT_EQ(both.at("Vehicle,Period")[0], "Fills");
    EXPECT_EQ(both.at("FORD,2000"), ford.at("2000"));
    EXPECT_EQ(both.at("VAN,All"), van.at("All"));
    // Fills, Distance, Fuel, FuelCost, then Maintenance and Loans, summed
    for (const std::size_t cell : {0u, 1u, 2u, 3u, 6u, 7u}) {
        SCOPED_TRACE(cell);
        for (const char* period : {"1999", "2000", "All"}) {
            // FORD may lack a row for a period and then counts as 0, while VAN must have each one
            // or at() throws. FuelCost over All, for example, is 67.50 + 120.25 = 187.75. Ratios
            // are left out because they don't add up: the mean of 29.55 and 22.22 mpg is 25.88,
            // not the pooled 24.63.
            const double sum = (ford.count(period) ? std::stod(ford.at(period)[cell]) : 0) +
                               std::stod(van.at(period)[cell]);
            EXPECT_NEAR(std::stod(both.at(std::string("ALL,") + period)[cell]), sum, 1e-9) << period;
        }
    }
    // The economy pooled: 300 + 350 + 400 + 600 miles on 10 + 12 + 20 + 25 gallons.
    EXPECT_EQ(both.at("ALL,All")[5], "24.63");
    // Per distance over the summed distance: 112.50 + 220.20 running cost over 650 + 1,000 miles.
    EXPECT_EQ(both.at("ALL,All")[10], "0.2016");

    const CliResult text = runCli({"summary", "-C", "ford", "-C", "van"});
    EXPECT_EQ(text.out.substr(0, 6), "FORD: ");
    EXPECT_NE(text.out.find("\nVAN: "), std::string::npos);
    // The fleet's range runs from VAN's opening record to VAN's maintenance record, both outside
    // FORD's dates.
    EXPECT_NE(text.out.find("\nALL 2 vehicles: 1999-06-01 to 2000-03-10"), std::string::npos) << text.out;
}

TEST(FleetCommand, AFolderThatIsNoLogBookIsNamedAndNothingIsWritten) {
    HeadlessRig rig;
    writeTwo(rig.folder);
    // The folder exists but is empty, and it stands between two good ones, so the failure comes
    // from the missing control file with a valid vehicle already named before it.
    fs::create_directories(rig.folder.path() / "notes");
    const CliResult result = runCli({"chart", "distance", "-C", "ford", "notes", "van", "-o", "fleet.png"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.text, "File not found");
    EXPECT_NE(result.detail.find("no VEHICLE.CTL in " + (rig.folder.path() / "notes").string()), std::string::npos)
        << result.detail;
    EXPECT_FALSE(fs::exists(rig.folder.path() / "fleet.png"));

    const CliResult over = runCli({"summary", "-C", "ford", "van", "-o", "ford/FORD.GAS"});
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(over.detail.find("is the fuel log itself"), std::string::npos) << over.detail;
    // The words after -C are taken as folders, so economy placed there leaves the chart without a
    // kind. That is a usage error with status 2, unlike the file failures above with status 1.
    const CliResult kind = runCli({"chart", "-C", "ford", "economy", "-o", "x.png"});
    EXPECT_EQ(kind.status, 2);
    EXPECT_NE(kind.err.find("the chart's kind comes first"), std::string::npos) << kind.err;
}
