// The export of a fuel log that holds its opening record alone: a new log
// book, or one whose first import was a tracker's first fill-up. The record
// has no record 2 to be dated by and carries its own date; a fill-up held
// there is a row of the trackers' formats, and reads back into the same log.
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/headless_rig.h"

TEST(ExportOpeningAlone, TheRecordCarriesItsOwnDate) {
    ScratchFolder folder;
    ASSERT_EQ(runCli({"new", "--name", "VAN", "--date", "2013-07-27", "--odometer", "88"}).status, 0);
    const CliResult own = runCli({"export", "gas"});
    EXPECT_EQ(own.status, 0);
    EXPECT_NE(own.out.find("\r\n2013-07-27,88,0,0,TRUE"), std::string::npos) << own.out;
    EXPECT_EQ(own.err, "");

    // A tracker's first fill-up at the opening odometer takes the opening record's place.
    folder.writeFile("fuelups.csv",
                     "car_name,odometer,miles,gallons,price,fuelup_date,partial_fuelup,missed_fuelup,notes\n"
                     "Van,88,0,8.5,3.5,7/27/13,0,0,\n");
    ASSERT_EQ(runCli({"import", "gas", "fuelups.csv"}).status, 0);
    const std::string log = folder.readFile("VAN.GAS");
    ASSERT_EQ(log.size(), 128u);
    const struct {
        const char* to;
        const char* row;
    } cases[] = {
        {"fuelly", ",88,0,8.5,3.5,,2013-07-27,"},
        {"lubelogger", "2013-07-27,88,8.5,29.75,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const CliResult peer = runCli({"export", "gas", "--to", c.to, "-o", std::string(c.to) + ".csv"});
        EXPECT_EQ(peer.status, 0);
        EXPECT_EQ(peer.err, "");
        const std::string file = folder.readFile(std::string(c.to) + ".csv");
        EXPECT_NE(file.find(c.row), std::string::npos) << file;
    }
    // Read back into a new log book, the tracker's file gives back the record.
    ASSERT_EQ(runCli({"new", "-C", "again", "--name", "VAN", "--date", "2013-07-27", "--odometer", "88"}).status, 0);
    const CliResult back = runCli({"import", "gas", "-C", "again", "fuelly.csv", "--source", "fuelly"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(folder.readFile("again/VAN.GAS"), log);
}
