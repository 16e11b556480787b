// `rpt1 export --to lubelogger|fuelly`: the trackers' own headers (as their
// real files have them), the rows in the units asked for, and the file read
// back by `rpt1 import --source` into the same records.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "demo/record_builder.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

std::string fixture(const std::string& path) {
    std::ifstream in(std::string(RPT1_SOURCE_DIR) + "/tests/fixtures/imports/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names of a header line, blanks around each taken off.
std::vector<std::string> headerNames(std::string_view text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    std::vector<std::string> names;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = line.find(',', at);
        std::string name(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
        if (comma == std::string_view::npos) return names;
        at = comma + 1;
    }
}

// Whether every name of `some` stands in `all`, in the same order.
bool inOrder(const std::vector<std::string>& some, const std::vector<std::string>& all) {
    std::size_t at = 0;
    for (const std::string& name : some) {
        while (at < all.size() && all[at] != name) ++at;
        if (at == all.size()) return false;
        ++at;
    }
    return true;
}

// A log's records with the count each later record carries blanked: how
// many records the log held when it was written is no part of the record.
std::string records(std::string bytes) {
    for (std::size_t at = 128; at + 3 <= bytes.size(); at += 128) bytes[at + 1] = bytes[at + 2] = 0;
    return bytes;
}

std::string exported(const std::vector<std::string>& args) {
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, 0) << result.err << result.text << result.detail;
    return result.out;
}

// A fuel log with a bare opening reading, a full fill-up with a note that
// needs quotes, a partial one, and a full one after fill-ups that were not
// recorded; and two expenses.
void writeLogs(const ScratchFolder& folder) {
    folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    folder.writeFile("FORD.GAS", RecordBuilder::file({
        RecordBuilder::gas({.date = "01-01-24", .odometer = "1000", .comments = "OPENING READING"}),
        RecordBuilder::gas({.date = "01-10-24", .odometer = "1300.4", .gallons = "10.12", .milesPerGallon = "29.7",
                            .cost = "30.55", .comments = "SHELL, EXIT 4"}),
        RecordBuilder::gas({.date = "01-20-24", .odometer = "1500", .gallons = "8", .fullTank = 'N',
                            .milesPerGallon = "", .cost = "24"}),
        RecordBuilder::gas({.date = "02-02-24", .odometer = "2100", .gallons = "11.5", .fullTank = 'M',
                            .milesPerGallon = "", .cost = "35.1"}),
    }));
    folder.writeFile("FORD.MNT", RecordBuilder::file({
        RecordBuilder::maint({.date = "01-15-24", .odometer = "1410", .description = "OIL CHANGE", .cost = "40",
                              .tax = "3.2", .total = "43.2", .codes = "AG "}),
        RecordBuilder::maint({.mark = 'D', .date = "01-16-24"}),
        RecordBuilder::maint({.date = "02-01-24", .odometer = "", .description = "REGISTRATION", .cost = "120",
                              .tax = "0", .total = "120", .codes = "AN "}),
    }));
}

}  // namespace

TEST(PeerExport, HeadersAreTheTrackersOwn) {
    ScratchFolder folder;
    writeLogs(folder);
    // Fuelly's web export, as a real one writes it (blanks after its commas aside).
    EXPECT_EQ(headerNames(exported({"export", "gas", "--to", "fuelly"})),
              headerNames(fixture("fuelly/accord_fuelups.csv")));
    // LubeLogger: every column of its own samples, in their order.
    EXPECT_TRUE(inOrder(headerNames(fixture("lubelogger/gassample.csv")),
                        headerNames(exported({"export", "gas", "--to", "lubelogger"}))));
    const std::vector<std::string> service = headerNames(fixture("lubelogger/servicerecordsample.csv"));
    const std::vector<std::string> maint = headerNames(exported({"export", "maint", "--to", "lubelogger"}));
    for (const std::string& name : service) EXPECT_NE(std::find(maint.begin(), maint.end(), name), maint.end()) << name;
}

TEST(PeerExport, RowsInTheTrackersUnitsWithoutTheOpeningReading) {
    ScratchFolder folder;
    writeLogs(folder);
    const struct {
        std::vector<std::string> args;
        std::string rows;  // after the header
    } cases[] = {
        {{"export", "gas", "--to", "lubelogger"},
         "2024-01-10,1300.4,10.12,30.55,29.7,True,False,\"SHELL, EXIT 4\",\r\n"
         "2024-01-20,1500,8,24,0,False,False,,\r\n"
         "2024-02-02,2100,11.5,35.1,0,True,True,,\r\n"},
        // km, litres and litres per 100 km: 1300.4 mi = 2092.79 km, 10.12 gal = 38.3084 l, 29.7 mpg = 7.92.
        {{"export", "gas", "--to", "lubelogger", "--units", "metric"},
         "2024-01-10,2092.79,38.3084,30.55,7.92,True,False,\"SHELL, EXIT 4\",\r\n"
         "2024-01-20,2414.02,30.2833,24,0,False,False,,\r\n"
         "2024-02-02,3379.62,43.5322,35.1,0,True,True,,\r\n"},
        // Imperial gallons and miles per imperial gallon.
        {{"export", "gas", "--to", "lubelogger", "--units", "uk"},
         "2024-01-10,1300.4,8.4267,30.55,35.67,True,False,\"SHELL, EXIT 4\",\r\n"
         "2024-01-20,1500,6.6614,24,0,False,False,,\r\n"
         "2024-02-02,2100,9.5758,35.1,0,True,True,,\r\n"},
        // Newest first, the miles since the fill-up before, the price of a gallon.
        {{"export", "gas", "--to", "fuelly"},
         "FORD,FORD,0,2100,600,11.5,3.052174,,2024-02-02,,,,1,0,,,\r\n"
         "FORD,FORD,0,1500,199.6,8,3,,2024-01-20,,,,0,1,,,\r\n"
         "FORD,FORD,29.7,1300.4,300.4,10.12,3.018775,,2024-01-10,,,\"SHELL, EXIT 4\",0,0,,,\r\n"},
        // What was paid, tax included; the report's blank line is no expense.
        {{"export", "maint", "--to", "lubelogger"},
         "2024-01-15,OIL CHANGE,43.2,,1410,\r\n"
         "2024-02-01,REGISTRATION,120,,,\r\n"},
        {{"export", "maint", "--to", "fuelly", "--units", "metric"},
         "FORD,FORD,,2024-02-01,,,,120,REGISTRATION\r\n"
         "FORD,FORD,2269.18,2024-01-15,,,,43.2,OIL CHANGE\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3] + (c.args.size() > 4 ? " " + c.args[5] : ""));
        const std::string out = exported(c.args);
        EXPECT_EQ(out.substr(out.find("\r\n") + 2), c.rows);
    }
}

TEST(PeerExport, AnOpeningReadingWithFuelIsATrackersFirstFillUp) {
    ScratchFolder folder;
    folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    folder.writeFile("FORD.GAS", RecordBuilder::file({
        RecordBuilder::gas({.date = "01-01-24", .odometer = "481", .gallons = "10.951", .cost = "39.41"}),
        RecordBuilder::gas({.date = "01-12-24", .odometer = "938", .gallons = "10.142", .milesPerGallon = "45.1",
                            .cost = "35.49"}),
    }));
    const std::string out = exported({"export", "gas", "--to", "lubelogger"});
    // The opening record takes the date of record 2, as the reports do.
    EXPECT_EQ(out.substr(out.find("\r\n") + 2),
              "2024-01-12,481,10.951,39.41,0,True,False,,\r\n"
              "2024-01-12,938,10.142,35.49,45.1,True,False,,\r\n");
}

TEST(PeerExport, WordsThatDoNotGoTogether) {
    ScratchFolder folder;
    writeLogs(folder);
    const CliResult uk = runCli({"export", "gas", "--to", "fuelly", "--units", "uk"});
    EXPECT_EQ(uk.status, 2);
    EXPECT_NE(uk.err.find("Fuelly's files name US gallons or litres"), std::string::npos) << uk.err;
    const CliResult own = runCli({"export", "gas", "--units", "metric"});
    EXPECT_EQ(own.status, 2);
    EXPECT_NE(own.err.find("--units goes with --to lubelogger or fuelly"), std::string::npos) << own.err;
}

// A log made by rpt1 itself goes out to each tracker and comes back the
// same, record for record, into a new log opened at the same reading: two
// fill-ups on one day (Fuelly writes them newest first), a partial one, a
// note that needs quotes. The opening reading is no row of the trackers, so
// the first fill-up comes back as they take it: the chain's start (M), its
// MPG blank.
TEST(PeerExport, RoundTrip) {
    for (const auto& [peer, units] : {std::pair{"lubelogger", "us"}, std::pair{"lubelogger", "uk"},
                                      std::pair{"lubelogger", "metric"}, std::pair{"fuelly", "us"},
                                      std::pair{"fuelly", "metric"}}) {
        SCOPED_TRACE(std::string(peer) + " " + units);
        ScratchFolder folder;
        const auto run = [](const std::vector<std::string>& args) {
            const CliResult result = runCli(args);
            ASSERT_EQ(result.status, 0) << result.err << result.text << result.detail;
        };
        run({"new", "-C", "a", "--name", "FORD", "--date", "2024-01-01", "--odometer", "1000"});
        run({"add", "gas", "-C", "a", "--date", "2024-01-10", "--odometer", "1300.4", "--gallons", "10.12", "--cost",
             "30.55", "--note", "SHELL, EXIT 4"});
        run({"add", "gas", "-C", "a", "--date", "2024-01-20", "--odometer", "1500", "--gallons", "8", "--cost", "24",
             "--partial"});
        run({"add", "gas", "-C", "a", "--date", "2024-01-20", "--odometer", "1820.7", "--gallons", "11.513",
             "--cost", "35.1"});
        run({"add", "maint", "-C", "a", "--date", "2024-01-15", "--odometer", "1410", "--description", "OIL CHANGE",
             "--cost", "43.2", "--code", "G"});
        run({"export", "gas", "-C", "a", "--to", peer, "--units", units, "-o", "gas.csv"});
        run({"export", "maint", "-C", "a", "--to", peer, "--units", units, "-o", "maint.csv"});
        run({"new", "-C", "b", "--name", "FORD", "--date", "2024-01-01", "--odometer", "1000"});
        run({"import", "gas", "-C", "b", "gas.csv", "--source", peer, "--units", units});
        run({"import", "maint", "-C", "b", "maint.csv", "--source", peer, "--units", units, "--code", "G"});
        std::string started = records(folder.readFile("a/FORD.GAS"));
        started[128 + 29] = 'M';
        started.replace(128 + 30, 8, 8, ' ');
        EXPECT_EQ(records(folder.readFile("b/FORD.GAS")), started);
        EXPECT_EQ(records(folder.readFile("b/FORD.MNT")), records(folder.readFile("a/FORD.MNT")));
    }
}
