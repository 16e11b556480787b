// Words the command line refuses, and how it says so: a mistyped subcommand,
// report or chart with the name it most likely means, a vehicle named as the
// report files are, one folder given twice, a folder whose links loop, and a
// log that is no regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/report_kinds.h"
#include "cli/suggestion.h"
#include "glance/chart.h"
#include "demo/record_builder.h"
#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace fs = std::filesystem;

namespace {

// Text without a line end comes back whole, since find gives npos and substr then runs to the end;
// empty text gives an empty line.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Counts line ends, not lines: a last line without its '\n' is not counted, so a count of 2 also
// demands that the second line is ended.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The control record and both logs must carry the same name, so name serves for the record and for
// the file stems. The second fuel record gives one plain fill-up: 300 miles on 10 gallons.
void writeVehicle(const ScratchFolder& folder, const std::string& under, const std::string& name) {
    using RecordBuilder::gas, RecordBuilder::maint;
    fs::create_directories(folder.path() / under);
    folder.writeFile(under + "/VEHICLE.CTL", controlRecord(name));
    folder.writeFile(under + "/" + name + ".GAS",
                     RecordBuilder::file({gas({.date = "12-20-99", .odometer = "1000"}),
                                          gas({.date = "01-05-00", .odometer = "1300", .gallons = "10", .cost = "31.50"})}));
    folder.writeFile(under + "/" + name + ".MNT", RecordBuilder::file({maint({.date = "01-10-00", .total = "45.00"})}));
}

// "gas or maint", "a, b or c": names as the help joins them.
std::string joinedNames(const std::vector<std::string_view>& names) {
    // The separator goes before each name but the first: " or " before the last, ", " before the
    // others. Two names give "gas or maint", one name stands alone, and no names give an empty
    // string.
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += i + 1 == names.size() ? " or " : ", ";
        joined += names[i];
    }
    return joined;
}

}  // namespace

TEST(CommandWords, AMistypedNameGetsTheOneItMostLikelyMeans) {
    // Held for its lifetime only: the commands below run while a scratch folder exists, so an
    // output such as h.pdf or c.png has no business elsewhere.
    ScratchFolder folder;
    // The kinds as their tables list them, so that a kind added changes no case.
    std::vector<std::string_view> reportNames;
    for (const ReportKind& kind : ReportKinds::all()) reportNames.push_back(kind.name);
    const std::string reports = "say which report: " + joinedNames(reportNames);
    const std::string charts = " is no chart: " + Charts::names();
    const struct {
        std::vector<std::string> words;
        std::string problem;  // the first line; a usage line follows it
    } cases[] = {
        {{"sumary"}, "rpt1: no subcommand sumary; did you mean summary?"},
        {{"SUMMARY"}, "rpt1: no subcommand SUMMARY; did you mean summary?"},
        {{"reprot", "gas"}, "rpt1: no subcommand reprot; did you mean report?"},
        {{"histroy", "-o", "h.pdf"}, "rpt1: no subcommand histroy; did you mean history?"},
        {{"chekc"}, "rpt1: no subcommand chekc; did you mean check?"},
        {{"exporrt", "gas"}, "rpt1: no subcommand exporrt; did you mean export?"},
        {{"report", "gaz"}, "rpt1 report: " + reports + " (not gaz; did you mean gas?)"},
        {{"add", "mant"}, "rpt1 add: say which log: gas or maint (not mant; did you mean maint?)"},
        {{"chart", "econmy", "-o", "c.png"}, "rpt1: kind: econmy" + charts + "; did you mean economy?"},
        // Nothing close enough: no guess.
        {{"yes"}, "rpt1: unexpected argument yes"},
        {{"smry"}, "rpt1: unexpected argument smry"},
        {{"report", "fuel"}, "rpt1 report: " + reports + " (not fuel)"},
        {{"chart", "money", "-o", "c.png"}, "rpt1: kind: money" + charts},
    };
    // The first line is compared whole, so an unwanted guess fails as surely as a missing one: the
    // line for fuel must end at "(not fuel)". Status 2 stands for words the command line refuses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const CliResult result = runCli(c.words);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(firstLine(result.err), c.problem);
        EXPECT_EQ(lines(result.err), 2) << result.err;  // the one complaint and the usage line
        EXPECT_EQ(result.out, "");
    }
}

// The words try a swap of neighbours (summray), a letter missing (sumary), one too many (summaryy)
// and two swaps at once (smumray). summ and exp lack three letters of their nearest name and get
// nothing. eport is one letter short of both report and export, so the order of names decides and
// report must stay ahead of export.
TEST(CommandWords, SuggestionsByEditsInAnyCase) {
    const std::vector<std::string> names{"report", "export", "summary", "chart", "due", "new"};
    const struct {
        const char* word;
        const char* meant;  // "" for none
    } cases[] = {
        {"summray", "summary"}, {"sumary", "summary"}, {"summaryy", "summary"}, {"smumray", "summary"},
        {"Chrat", "chart"},     {"deu", "due"},        {"eport", "report"},     {"report", ""},
        {"xyz", ""},            {"summ", ""},          {"exp", ""},             {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // No suggestion is folded into "", which is also what a word that is already a name gives:
        // report needs no correction. Capitals do not count as edits, so Chrat is one swap from
        // chart.
        EXPECT_EQ(Suggestion::closest(c.word, names).value_or(""), c.meant);
    }
    // Equally close: the first of the table.
    EXPECT_EQ(Suggestion::closest("gax", std::vector<std::string>{"gas", "gap"}).value_or(""), "gas");
}

// The cases name folders relative to the working folder while writeVehicle writes under
// folder.path(); the test needs the two to be the same place.
TEST(CommandWords, RefusedFoldersAndVehicles) {
    ScratchFolder folder;
    writeVehicle(folder, "ford", "FORD");
    writeVehicle(folder, "van", "VAN");
    // A link's target is read from the folder the link lies in, so this one points at itself and
    // can never be resolved. The test stops here if it can't be made, as the loop cases depend on
    // it.
    ASSERT_EQ(::symlink("loop", "loop"), 0);
    const struct {
        std::vector<std::string> words;
        // 2 where the words themselves are refused, 1 where the words are in order but the folder
        // can't be used.
        int status;
        std::string problem;
    } cases[] = {
        {{"report", "gas", "--vehicle", "REPORT"}, 2,
         "rpt1: --vehicle: REPORT is no vehicle name: the logs of REPORT would be the report files REPORT.GAS and REPORT.MNT"},
        {{"summary", "--vehicle", "report", "-C", "ford"}, 2,
         "rpt1: --vehicle: report is no vehicle name: the logs of REPORT would be the report files REPORT.GAS and REPORT.MNT"},
        {{"summary", "-C", "ford", "van", "ford"}, 2, "rpt1: -C ford is given twice: each vehicle is read once"},
        {{"chart", "costs", "-o", "c.png", "-C", "ford", "-C", "./ford/"}, 2,
         "rpt1: -C ford and ./ford/ are one folder: each vehicle is read once"},
        {{"due", "-C", "van", (folder.path() / "van").string()}, 2,
         "rpt1: -C van and " + (folder.path() / "van").string() + " are one folder: each vehicle is read once"},
        // A folder whose links loop: the same words from every subcommand.
        {{"check", "-C", "loop"}, 1, "rpt1: Bad file name: loop: its symbolic links lead round in a loop"},
        {{"summary", "-C", "loop"}, 1, "rpt1: Bad file name: loop: its symbolic links lead round in a loop"},
        {{"report", "gas", "-C", "loop"}, 1, "rpt1: Bad file name: loop: its symbolic links lead round in a loop"},
        {{"add", "gas", "-C", "loop", "--date", "01-06-00", "--odometer", "1400", "--gallons", "9", "--cost", "30"}, 1,
         "rpt1: Bad file name: loop: its symbolic links lead round in a loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        CliResult result = runCli(c.words);
        // Some refusals come back as a text and a detail instead of as lines in err. They are
        // joined here into the printed form, "Bad file name" and "loop: its symbolic links lead
        // round in a loop" after "rpt1: ", so that one comparison serves both kinds. A non-empty
        // text replaces whatever err held.
        if (!result.text.empty()) result.err = "rpt1: " + result.text + ": " + result.detail + "\n";
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(firstLine(result.err), c.problem);
    }
    EXPECT_FALSE(fs::exists("ford/REPORT.GAS"));
    // The chart case names c.png as its output; a refused command must not leave even an empty
    // file behind.
    EXPECT_FALSE(fs::exists("c.png"));
}

TEST(CommandWords, CheckReadsRegularLogsOnly) {
    ScratchFolder folder;
    writeVehicle(folder, "ford", "FORD");
    const struct {
        const char* what;
        // A plain function pointer takes only lambdas without captures, hence the relative paths.
        // An ASSERT that fails inside one returns from the lambda alone, and the loop goes on to
        // run the check.
        void (*make)();  // FORD.GAS made anew, in place of the log
        const char* detail;
    } cases[] = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("ford/FORD.GAS", 0600), 0); }, "FORD.GAS is not a regular file"},
        {"a link to a device", [] { ASSERT_EQ(::symlink("/dev/zero", "ford/FORD.GAS"), 0); },
         "FORD.GAS is not a regular file"},
        {"a folder", [] { ASSERT_TRUE(fs::create_directory("ford/FORD.GAS")); }, "FORD.GAS is not a regular file"},
        // Larger than any log: refused by its size, before a byte is read.
        {"a file past 64 MiB",
         [] {
             ASSERT_TRUE(fs::copy_file("ford/FORD.MNT", "ford/FORD.GAS"));
             // Truncating to a greater length extends the file with zero bytes. 64 << 20 is
             // 67,108,864, so the log ends up one byte past the limit.
             ASSERT_EQ(::truncate("ford/FORD.GAS", (std::int64_t{64} << 20) + 1), 0);
         },
         "FORD.GAS holds more than 64 MiB, more than any log book's file; nothing was read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // mkfifo, symlink, create_directory and copy_file all need the name to be free. remove_all
        // takes a folder as well as a file, and removes a link itself, not the device it points
        // to.
        fs::remove_all("ford/FORD.GAS");
        c.make();
        // The kind of file has to be settled before reading: opening a FIFO that has no writer
        // would normally block, and /dev/zero never comes to an end, so a careless read would hang
        // here.
        const CliResult result = runCli({"check", "-C", "ford"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.text, "Bad file name");
        EXPECT_EQ(result.detail, c.detail);
        EXPECT_EQ(result.out, "");
    }
}
