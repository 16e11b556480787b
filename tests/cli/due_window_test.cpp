// What counts as DUE, as the owner sets it: within_days and within_miles or
// within_km in rpt1.toml ([due] and [due.NAME]), --within and
// --within-distance over them one each, and --init writing them; the
// calendar's own texts (escaped, folded, the events' UIDs); and a notice's
// header encoded.
#include <gtest/gtest.h>

#include "cli/due_calendar.h"
#include "cli/due_notice.h"
#include "demo/record_builder.h"
#include "platform/utf8.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

// Driven 10 miles a day; on 07-01-00 code G (every 910 miles and 90 days
// from the log) falls due in 8 days and 100 miles, code J was due 86 days ago.
void writeVehicle(const ScratchFolder& folder, const std::string& name) {
    auto m = [](const char* date, const char* odometer, const char* codes) {
        return RecordBuilder::maint({.date = date, .odometer = odometer, .description = "SERVICE", .codes = codes});
    };
    folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    // Record 1 takes record 2's date.
    folder.writeFile(name + ".GAS",
                     RecordBuilder::file({RecordBuilder::gas({.date = "06-01-99", .odometer = "9700"}),
                                          RecordBuilder::gas({.date = "06-01-99", .odometer = "9700", .gallons = "10"}),
                                          RecordBuilder::gas({.date = "07-01-99", .odometer = "10000", .gallons = "10"}),
                                          RecordBuilder::gas({.date = "06-30-00", .odometer = "13650", .gallons = "10"})}));
    folder.writeFile(name + ".MNT",
                     RecordBuilder::file({m("07-10-99", "10090", "AG "), m("09-01-99", "10800", "AJ "),
                                          m("10-08-99", "11000", "AG "), m("12-28-99", "11800", "AJ "),
                                          m("01-06-00", "11900", "AG "), m("04-10-00", "12850", "AG "),
                                          m("06-20-00", "13550", "AJ ")}));
}

// The state of code G in the CSV of `args`.
std::string stateOfG(std::vector<std::string> args) {
    args.insert(args.begin(), {"due", "--on", "07-01-00", "--format", "csv"});
    const CliResult result = runCli(args);
    for (std::size_t at = 0; at < result.out.size();) {
        const std::size_t end = result.out.find("\r\n", at);
        const std::string line = result.out.substr(at, end - at);
        if (line.find(",G,") != std::string::npos) return line.substr(line.rfind(',') + 1);
        at = end + 2;
    }
    return "(no row: " + result.err + ")";
}

}  // namespace

TEST(DueWindow, TheOwnersWindowAndTheOptionsOverEachItsOwnPart) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD");
    const struct {
        std::string_view file;
        std::vector<std::string> args;
        std::string_view state;
    } cases[] = {
        {"", {}, "DUE"},                                     // 30 days
        {"[due]\nwithin_days = 7\n", {}, "ok"},              // 8 days left
        {"[due]\nwithin_days = 8\n", {}, "DUE"},
        {"[due]\nwithin_days = 7\n", {"--within", "8"}, "DUE"},
        {"", {"--within", "0"}, "ok"},
        // 100 miles left: the distance makes it DUE whatever the days say.
        {"[due]\nwithin_days = 0\nwithin_miles = 100\n", {}, "DUE"},
        {"[due]\nwithin_days = 0\nwithin_miles = 99.5\n", {}, "ok"},
        {"[due]\nwithin_days = 0\nwithin_km = 161\n", {}, "DUE"},  // 100.04 miles
        {"[due]\nwithin_days = 0\nwithin_km = 160\n", {}, "ok"},
        // --within-distance takes the units shown and leaves within_days alone.
        {"[due]\nwithin_days = 0\nwithin_miles = 500\n", {"--within-distance", "99"}, "ok"},
        {"[due]\nwithin_days = 0\n", {"--within-distance", "161", "--units", "metric"}, "DUE"},
        {"[due]\nwithin_days = 0\n", {"--within-distance", "160", "--units", "metric"}, "ok"},
        {"[due]\nwithin_days = 8\n", {"--within-distance", "0"}, "DUE"},
        {"[due]\nwithin_days = 7\n", {"--within", "30", "--within-distance", "0"}, "DUE"},
        // The other vehicle's section is not the folder's own.
        {"[due]\nwithin_days = 8\n[due.VAN]\nwithin_days = 0\n", {}, "DUE"},
        {"[due]\nwithin_days = 0\n[due.VAN]\nwithin_days = 8\n", {}, "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + testing::PrintToString(c.args));
        rig.folder.writeFile("rpt1.toml", c.file);
        EXPECT_EQ(stateOfG(c.args), c.state);
    }

    writeVehicle(rig.folder, "VAN");
    rig.folder.writeFile("rpt1.toml", "[due]\nwithin_days = 0\n[due.VAN]\nwithin_days = 8\n");
    EXPECT_EQ(stateOfG({"--vehicle", "VAN"}), "DUE");
    rig.folder.writeFile("rpt1.toml", "[due]\nwithin_days = 8\n[due.VAN]\nwithin_miles = 20\nwithin_days = 7\n");
    EXPECT_EQ(stateOfG({"--vehicle", "VAN"}), "ok");
    // The status a cron job reads follows the window.
    const CliResult quiet = runCli({"due", "--on", "07-01-00", "--quiet", "--vehicle", "VAN"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(runCli({"due", "--on", "07-01-00", "--quiet", "--vehicle", "VAN", "--within", "8"}).status, 1);
}

TEST(DueWindow, ABadWindowIsOneLineAndStatus2) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD");
    const struct {
        std::string_view file;
        std::string_view err;
    } cases[] = {
        {"[due]\nwithin_days = -1\n", "rpt1: rpt1.toml line 2: within_days is a negative number\n"},
        {"[due]\nwithin_days = 1.5\n", "rpt1: rpt1.toml line 2: within_days takes a whole number\n"},
        {"[due]\nwithin_days = 3651\n", "rpt1: rpt1.toml line 2: within_days is more than 3650\n"},
        {"[due]\nwithin_miles = \"50\"\n", "rpt1: rpt1.toml line 2: within_miles takes a number\n"},
        {"[due]\nwithin_miles = 50\nwithin_km = 80\n",
         "rpt1: rpt1.toml line 3: [due] gives its distance of DUE twice (within_miles or within_km, not both)\n"},
        {"[due.VAN]\nwithin_weeks = 2\n",
         "rpt1: rpt1.toml line 2: unknown key within_weeks in [due.VAN] (the maintenance codes G to N, "
         "within_days, within_miles, within_km)\n"},
        {"[due]\nwithin_weeks = 2\n",
         "rpt1: rpt1.toml line 2: unknown key within_weeks in [due] (the maintenance codes G to N, "
         "within_days, within_miles, within_km)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        rig.folder.writeFile("rpt1.toml", c.file);
        const CliResult result = runCli({"due", "--on", "07-01-00"});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
    for (const char* bad : {"-1", "3651", "x"}) EXPECT_EQ(runCli({"due", "--within", bad}).status, 2) << bad;
    for (const char* bad : {"-1", "1000001", "x"})
        EXPECT_EQ(runCli({"due", "--within-distance", bad}).status, 2) << bad;
}

TEST(DueWindow, InitWritesTheWindowAndItReadsBack) {
    HeadlessRig rig;
    writeVehicle(rig.folder, "FORD");
    ASSERT_EQ(runCli({"due", "--init", "--on", "07-01-00"}).status, 0);
    const std::string written = rig.folder.readFile("rpt1.toml");
    // 30 days at 10 miles a day, a suggestion left commented.
    EXPECT_NE(written.find("[due]\nwithin_days = 30\n# within_miles = 300  # about 30 days of driving\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(stateOfG({}), "DUE");

    std::filesystem::remove(rig.folder.path() / "rpt1.toml");
    ASSERT_EQ(runCli({"due", "--init", "--on", "07-01-00", "--within", "7", "--within-distance", "100"}).status, 0);
    const std::string given = rig.folder.readFile("rpt1.toml");
    EXPECT_NE(given.find("[due]\nwithin_days = 7\nwithin_miles = 100\n"), std::string::npos) << given;
    // Read back: G (now every 3 months) is 9 days away, 7 leave it ok; 100 miles make it DUE.
    EXPECT_EQ(stateOfG({}), "DUE");
    EXPECT_EQ(stateOfG({"--within-distance", "0"}), "ok");

    std::filesystem::remove(rig.folder.path() / "rpt1.toml");
    ASSERT_EQ(runCli({"due", "--init", "--on", "07-01-00", "--within-distance", "161", "--units", "metric"}).status,
              0);
    const std::string metric = rig.folder.readFile("rpt1.toml");
    EXPECT_NE(metric.find("[due]\nwithin_days = 30\nwithin_km = 161\n"), std::string::npos) << metric;
}

TEST(DueCalendar, TextsEscapedAndLinesFoldedWithoutSplittingACharacter) {
    EXPECT_EQ(DueCalendar::escaped("A, B; C\\D\nE"), "A\\, B\\; C\\\\D\\nE");
    EXPECT_EQ(DueCalendar::escaped("plain: text"), "plain: text");

    const std::string e = "\xC3\xA9";  // é, two octets
    std::string euros;
    for (int i = 0; i < 50; ++i) euros += "\xE2\x82\xAC";
    const struct {
        std::string line;
        std::vector<std::size_t> lengths;  // the octets of each folded line, its CR LF apart
    } cases[] = {
        {"", {0}},
        {std::string(75, 'x'), {75}},
        {std::string(76, 'x'), {75, 2}},
        {std::string(75 + 74, 'x'), {75, 75}},
        {std::string(75 + 75, 'x'), {75, 75, 2}},
        // é across the 75th octet goes whole to the next line.
        {std::string(74, 'x') + e + "y", {74, 4}},
        {std::string(73, 'x') + e + "y", {75, 2}},
        // Three-octet sequences: 25 fill a line, a continuation holds 24, 1 is left.
        {euros, {75, 73, 4}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        const std::string folded = DueCalendar::folded(c.line);
        ASSERT_TRUE(folded.ends_with("\r\n"));
        std::vector<std::size_t> lengths;
        std::string unfolded;
        std::size_t at = 0;
        while (at < folded.size()) {
            const std::size_t end = folded.find("\r\n", at);
            const std::string piece = folded.substr(at, end - at);
            lengths.push_back(piece.size());
            // Each line whole UTF-8, a continuation begun with its blank.
            for (std::size_t b = 0; b < piece.size(); b += Utf8::at(piece, b).length)
                ASSERT_NE(Utf8::at(piece, b).length, 0U) << "a sequence split at line " << lengths.size();
            unfolded += at == 0 ? piece : piece.substr(1);
            if (at != 0) {
                EXPECT_EQ(piece[0], ' ');
            }
            at = end + 2;
        }
        EXPECT_EQ(unfolded, c.line);
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST(DueCalendar, AnEventsUidIsItsCodeAndTheVehiclesLabel) {
    EXPECT_EQ(DueCalendar::uid(0, "FORD"), "rpt1-due-G-FORD@rpt1");
    EXPECT_EQ(DueCalendar::uid(7, "FORD (ford-2)"), "rpt1-due-N-FORD%20%28ford-2%29@rpt1");
    EXPECT_EQ(DueCalendar::uid(1, "V\xC3\x89H_1.2"), "rpt1-due-H-V%C3%89H_1.2@rpt1");
    EXPECT_NE(DueCalendar::uid(0, "A B"), DueCalendar::uid(0, "A%20B"));
}

TEST(DueNotice, AHeaderOutsidePrintableAsciiIsOneEncodedWord) {
    EXPECT_EQ(DueNotice::headerValue("FORD: 2 overdue, 1 due"), "FORD: 2 overdue, 1 due");
    // "VÉH: 1 due" as UTF-8, in base64 with its padding.
    EXPECT_EQ(DueNotice::headerValue("V\xC3\x89H: 1 due"), "=?UTF-8?B?VsOJSDogMSBkdWU=?=");
    EXPECT_EQ(DueNotice::headerValue("A\xC3\x89"), "=?UTF-8?B?QcOJ?=");
    EXPECT_EQ(DueNotice::headerValue("AB\xC3\x89x"), "=?UTF-8?B?QULDiXg=?=");
    // A line end could end the header and start another: it is encoded too.
    EXPECT_EQ(DueNotice::headerValue("a\r\nX: y"), "=?UTF-8?B?YQ0KWDogeQ==?=");
}
