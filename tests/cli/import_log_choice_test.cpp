// A tracker's file of one log imported into the other: refused with the log
// it belongs to and nothing written, whether the source is told or found,
// even where the other log's columns are all there (Spritmonitor's fuelings
// have a Date, an Odometer, a Type and a Total price, as its costs do).
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/headless_rig.h"

TEST(ImportLogChoice, AFileOfOneLogIsRefusedByTheOther) {
    const struct {
        const char* file;
        const char* source;
        bool maintenance;  // the log the file holds
    } cases[] = {
        {"spritmonitor/made_here_fuelings.csv", "spritmonitor", false},
        {"spritmonitor/made_here_ev_fuelings.csv", "spritmonitor", false},
        {"spritmonitor/made_here_costs.csv", "spritmonitor", true},
        {"lubelogger/gassample.csv", "lubelogger", false},
        {"lubelogger/servicerecordsample.csv", "lubelogger", true},
        {"fuelly/accord_fuelups.csv", "fuelly", false},
    };
    ScratchFolder folder;
    ASSERT_EQ(runCli({"new", "--name", "CAR", "--date", "2000-01-01", "--odometer", "0"}).status, 0);
    const std::string gas = folder.readFile("CAR.GAS"), maint = folder.readFile("CAR.MNT");
    for (const auto& c : cases) {
        const std::string file = std::string(RPT1_SOURCE_DIR) + "/tests/fixtures/imports/" + c.file;
        const std::string other = c.maintenance ? "gas" : "maint";
        const std::string belongs = std::string("holds the ") + (c.maintenance ? "maintenance" : "fuel") + " log's headers";
        for (const std::string source : {"auto", c.source}) {
            SCOPED_TRACE(std::string(c.file) + " --source " + source);
            const CliResult result = runCli({"import", other, file, "--source", source, "--units", "metric"});
            EXPECT_EQ(result.status, 1) << result.out;
            EXPECT_NE(result.err.find(belongs), std::string::npos) << result.err;
            EXPECT_EQ(result.out, "");
        }
        // And the log it holds still reads it.
        const CliResult right = runCli({"import", c.maintenance ? "maint" : "gas", file, "--units", "metric", "--dry-run"});
        EXPECT_EQ(right.err.find(belongs), std::string::npos) << c.file << ": " << right.err;
    }
    EXPECT_EQ(folder.readFile("CAR.GAS"), gas);
    EXPECT_EQ(folder.readFile("CAR.MNT"), maint);
}
