// A fleet read one vehicle at a time: every folder is checked before any
// vehicle's figures are written, and a fleet's chart takes the grouping of
// the whole range though no vehicle is kept whole to find it.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/record_builder.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace fs = std::filesystem;

namespace {

void writeVehicle(const ScratchFolder& folder, const std::string& under, const std::string& name,
                  const std::vector<std::string>& gas) {
    using RecordBuilder::maint;
    fs::create_directories(folder.path() / under);
    folder.writeFile(under + "/VEHICLE.CTL", controlRecord(name));
    if (!gas.empty()) folder.writeFile(under + "/" + name + ".GAS", RecordBuilder::file(gas));
    folder.writeFile(under + "/" + name + ".MNT",
                     RecordBuilder::file({maint({.date = "01-10-00", .total = "45.00", .codes = "AG "})}));
}

// Two vehicles of 1999 and 2000, and an old one from 1995 on.
void writeFleet(const ScratchFolder& folder) {
    using RecordBuilder::gas;
    writeVehicle(folder, "ford", "FORD",
                 {gas({.date = "12-20-99", .odometer = "1000"}),
                  gas({.date = "01-05-00", .odometer = "1300", .gallons = "10", .cost = "31.50"}),
                  gas({.date = "02-05-00", .odometer = "1650", .gallons = "12", .cost = "36.00"})});
    writeVehicle(folder, "van", "VAN",
                 {gas({.date = "06-01-99", .odometer = "500"}),
                  gas({.date = "11-05-99", .odometer = "900", .gallons = "20", .cost = "50.00"}),
                  gas({.date = "03-05-00", .odometer = "1500", .gallons = "25", .cost = "70.25"})});
    writeVehicle(folder, "old", "OLD",
                 {gas({.date = "03-01-95", .odometer = "100"}),
                  gas({.date = "07-05-96", .odometer = "900", .gallons = "30", .cost = "40.00"}),
                  gas({.date = "05-05-99", .odometer = "2500", .gallons = "50", .cost = "70.00"})});
}

}  // namespace

TEST(FleetStreaming, AVehicleWithoutItsFuelLogFailsBeforeAnyVehicleIsWritten) {
    HeadlessRig rig;
    writeFleet(rig.folder);
    writeVehicle(rig.folder, "bare", "BARE", {});  // a control file and a maintenance log only
    for (const char* format : {"text", "csv"}) {
        SCOPED_TRACE(format);
        const CliResult result = runCli({"summary", "-C", "ford", "van", "bare", "--format", format});
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.out, "");  // not the tables of ford and van, then the failure
        EXPECT_NE(result.detail.find("BARE.GAS"), std::string::npos) << result.detail;
    }
}

TEST(FleetStreaming, AFleetChartWithoutByTakesTheGroupingOfTheWholeRange) {
    HeadlessRig rig;
    writeFleet(rig.folder);
    struct Case {
        std::vector<std::string> folders;
        const char* grouping;  // what the range of all of them gives
    };
    const Case cases[] = {{{"ford", "van"}, "month"}, {{"ford", "old", "van"}, "year"}, {{"old", "ford"}, "year"}};
    for (const Case& test : cases) {
        for (const char* kind : {"costs", "distance", "economy"}) {
            SCOPED_TRACE(std::string(kind) + " " + test.grouping + " " + test.folders.front());
            std::vector<std::string> words{"chart", kind, "-C"};
            words.insert(words.end(), test.folders.begin(), test.folders.end());
            std::vector<std::string> byDefault = words, chosen = words;
            byDefault.insert(byDefault.end(), {"-o", "default.png"});
            chosen.insert(chosen.end(), {"--by", test.grouping, "-o", "chosen.png"});
            ASSERT_EQ(runCli(byDefault).status, 0);
            ASSERT_EQ(runCli(chosen).status, 0);
            EXPECT_EQ(rig.folder.readFile("default.png"), rig.folder.readFile("chosen.png"));
        }
    }
}
