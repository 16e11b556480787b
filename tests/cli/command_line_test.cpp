// The command line against the interactive program: the same bytes for the
// same field values, refusals with status 2 and nothing written, the CSV of
// both logs, and a failed run that leaves the earlier file as it was.
#include "cli/command_line.h"
#include "cli/report_kinds.h"

#include <fcntl.h>
#include <pty.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/screen_buffer.h"
#include "support/cli_runner.h"
#include "support/file_size_limit.h"
#include "support/report_rig.h"

namespace fs = std::filesystem;

namespace {

// The demo-like vehicle of the report tests, with a CP437 byte in a comment.
void writeTestVehicle(HeadlessRig& rig) {
    // Record 1 of the fuel log is the opening reading. Each pass of the loop adds one record to
    // either log, so the fuel log ends with 71 records and the maintenance log with 70.
    std::vector<std::string> gas{RecordBuilder::gas({.date = "12-20-89", .odometer = "1000", .comments = "OPENING"})};
    std::vector<std::string> maint;
    for (int i = 1; i <= 70; ++i) {
        char date[16], odometer[16];
        // The day runs from 1 to 28, so each date exists whatever the month, and the dates rise
        // with i: 27 gives 01-28-90, 28 gives 02-01-90 and 70 gives 03-15-90. The order matters,
        // as a record dated past the range stops a report's scan.
        std::snprintf(date, sizeof date, "%02d-%02d-90", 1 + (i / 28) % 12, 1 + i % 28);
        // Each fill is 250 miles after the one before, which on 9.5 gallons is the 26.3 miles per
        // gallon stored in the fuel records.
        std::snprintf(odometer, sizeof odometer, "%d", 1000 + 250 * i);
        // The remainders spread the special values over the log: a tank not filled at each ninth
        // record, the paid codes A to F and a lower-case b in turn, and at each fifth a comment
        // with byte F8, the degree sign in CP437. Since 5, 7 and 9 share no factor, the values
        // meet in changing combinations.
        gas.push_back(RecordBuilder::gas({.date = date, .odometer = odometer, .gallons = "9.5",
                                          .fullTank = i % 9 == 0 ? 'N' : 'Y', .milesPerGallon = "26.3",
                                          .cost = "31.15", .paidCode = "ABCDEFb"[i % 7],
                                          .comments = i % 5 ? "" : "COLD 20\xF8"}));
        // The total is the cost and tax, 40.00 + 3.20. The three characters of `codes` are the
        // paid code, the maintenance code and the loan mark. A multiple of 3 is tested first, so
        // record 12, also a multiple of 4, gets "BM#"; "ch*" has its letters in lower case. Each
        // eleventh record carries the mark D.
        maint.push_back(RecordBuilder::maint({.mark = i % 11 == 0 ? 'D' : ' ', .date = date,
                                              .odometer = odometer, .description = "SERVICE",
                                              .cost = "40.00", .tax = "3.20", .total = "43.20",
                                              .codes = i % 3 == 0 ? "BM#" : i % 4 == 0 ? "ch*" : "AG "}));
    }
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    rig.folder.writeFile("FORD.GAS", RecordBuilder::file(gas));
    rig.folder.writeFile("FORD.MNT", RecordBuilder::file(maint));
}

// The log book's bytes as plain text: UTF-8 glyphs, LF line ends, no end byte.
std::string asText(std::string dos) {
    // Just one end byte is taken, and only at the very end; a byte 26 elsewhere is converted like
    // the rest.
    if (!dos.empty() && dos.back() == '\x1A') dos.pop_back();
    std::string text;
    for (std::size_t i = 0; i < dos.size(); ++i) {
        // A CR is dropped only when an LF follows it. The LF is then added as it is, because the
        // Glyphs conversion is for control bytes that should show as characters and would not
        // leave a line end.
        if (dos[i] == '\r' && i + 1 < dos.size() && dos[i + 1] == '\n') continue;
        if (dos[i] == '\n') {
            text += '\n';
            continue;
        }
        Cp437::appendUtf8(text, std::string_view(&dos[i], 1), Cp437::Controls::Glyphs);
    }
    return text;
}

// The rig's printed bytes as the print job should carry them. Unlike asText this leaves the line
// ends in place and converts with Controls::Raw, as a job needs its control bytes and not pictures
// of them.
std::string asPrinted(const std::string& bytes) {
    std::string utf8;
    Cp437::appendUtf8(utf8, bytes, Cp437::Controls::Raw);
    return utf8;
}

// The reports' names as the refusals list them: "gas or maint".
std::string reportNames(std::string_view between, std::string_view last) {
    std::string names;
    const auto kinds = ReportKinds::all();
    // The separator goes in front of a name: none before the first, `last` before the final one
    // and `between` before the others. Three names a, b and c with ", " and " or " would give "a,
    // b or c". The first name is tested for first, so a single name gets no separator.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == kinds.size() ? last : between) + std::string(kinds[i].name);
    return names;
}

// Used for the runs of <End> that step over fields of the form; a count of 0 gives no keys.
std::string repeat(std::string_view key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// One set of values stated twice, as options and as keystrokes. `keys` stops once the form is
// accepted; the tests add the answer for the destination, "F" or "PY", so one table serves the
// file and the printer.
struct SameBytesCase {
    const char* name;
    std::vector<std::string> options;  // after "report gas" or "report maint"
    bool maintenance;
    std::string keys;  // the same values typed into the form
};

// The keys fill the form's fixed-width fields. A page length has three digits (30 is typed 030),
// and a date is typed without its dashes. A code field has one place for each letter: "AB D  " is
// A, B and D out of A to F, and "GH  K   " is G, H and K out of G to N. A blank stands for a code
// left out. The options "abD" against the keys "AB D  " also show that the letters may be given in
// lower case.
const SameBytesCase kSameBytes[] = {
    {"gas defaults", {}, false, "<F1><Enter>"},
    {"gas dates", {"--from", "02-01-90", "--to", "03-15-90"}, false, "<F1>020190031590<Enter>"},
    {"gas page length and paid codes", {"--page-length", "30", "--paid", "abD"}, false,
     "<F1><Home>030<End><End>AB D  <Enter>"},
    {"maint defaults", {}, true, "<F3><Enter>"},
    {"maint codes and loans only", {"--maint", "GHK", "--loans", "only", "--page-length", "22"}, true,
     "<F3><Home>022" + repeat("<End>", 8) + "GH  K   <End>Y<Enter>"},
    {"maint no loans, some paid codes", {"--loans", "not", "--paid", "BC"}, true,
     "<F3><End><End> BC   " + repeat("<End>", 8) + "<End><End>Y<Enter>"},
};

}  // namespace

TEST(CommandLineReport, TheInteractiveFileReportsBytesInBothFormats) {
    for (const SameBytesCase& c : kSameBytes) {
        SCOPED_TRACE(c.name);
        // The F after the form's keys sends the report to the file, whose bytes are then the
        // measure for three runs of the command line.
        HeadlessRig rig(c.keys + "F");
        writeTestVehicle(rig);
        const std::string control = rig.folder.readFile("VEHICLE.CTL");
        const std::string reportFile = c.maintenance ? "REPORT.MNT" : "REPORT.GAS";
        const std::string interactive = runReport(rig, reportFile).file;
        ASSERT_FALSE(interactive.empty());
        rig.folder.writeFile("VEHICLE.CTL", control);  // as before the interactive run

        std::vector<std::string> args{"report", c.maintenance ? "maint" : "gas", "-C",
                                      rig.folder.path().string(), "-o", "out.dos"};
        // The options go in behind the first six words, so the positions erased below stay valid
        // whatever the case adds.
        args.insert(args.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(runCli(args).status, 0);
        EXPECT_EQ(rig.folder.readFile("out.dos"), interactive);

        // Positions 4 and 5 are -o and out.dos; the folder before them and the case's options
        // after them stay.
        args.erase(args.begin() + 4, args.begin() + 6);  // standard output: text by default
        const CliResult text = runCli(args);
        EXPECT_EQ(text.status, 0);
        EXPECT_EQ(text.out, asText(interactive));
        args.insert(args.end(), {"--format", "dos"});
        EXPECT_EQ(runCli(args).out, interactive);
        // The interactive run may change the control file, which is why it is put back above. The
        // command line must leave it as it was, over the three runs together.
        EXPECT_EQ(rig.folder.readFile("VEHICLE.CTL"), control);
    }
}

TEST(CommandLineReport, ThePrinterGetsTheInteractiveJobAsOneTitledJob) {
    const PrinterTakesText text;  // the job of report text, as with RPT1_PRINTER_FORMAT=text
    for (const SameBytesCase& c : kSameBytes) {
        SCOPED_TRACE(c.name);
        HeadlessRig rig(c.keys + "PY");
        writeTestVehicle(rig);
        const std::string control = rig.folder.readFile("VEHICLE.CTL");
        const ReportRun interactive = runReport(rig, "REPORT.GAS");
        // More or fewer jobs than one would make `printed` no fair measure for the single job
        // checked below.
        ASSERT_EQ(interactive.printJobs, 1);
        rig.folder.writeFile("VEHICLE.CTL", control);

        fs::create_directory(rig.folder.path() / "bin");
        rig.folder.writeFile("bin/lp", "#!/bin/sh\nprintf '%s|' \"$@\" > args\ncat > job\n");
        // Without the execute permission the search along PATH would pass over the script and
        // could find the system's own lp.
        chmod((rig.folder.path() / "bin/lp").c_str(), 0755);
        // Copied into a string, because the pointer getenv returns may no longer be valid once
        // setenv has changed the variable.
        const std::string path = getenv("PATH");
        setenv("PATH", ((rig.folder.path() / "bin").string() + ":" + path).c_str(), 1);
        std::vector<std::string> args{"report", c.maintenance ? "maint" : "gas", "--printer", "-C",
                                      rig.folder.path().string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult printed = runCli(args);
        // Put back before the checks, so that the next case's interactive run and the tests after
        // this one do not find the script.
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(printed.status, 0);
        EXPECT_EQ(rig.folder.readFile("job"), asPrinted(interactive.printed));
        // The whole argument list is compared: a title split at its blank or one more option would
        // add a bar.
        EXPECT_EQ(rig.folder.readFile("args"),
                  c.maintenance ? "-t|MAINT/ACCESS/MISC-LOG FORD|" : "-t|GAS-LOG FORD|");
        EXPECT_EQ(rig.folder.readFile("VEHICLE.CTL"), control);
    }
}

// A record dated past the range stops the scan; the warning comes only when
// records of the range follow it, once the report is written.
TEST(CommandLineReport, ARecordThatEndsTheReportEarlyIsWarnedOfAfterTheReport) {
    struct Case {
        const char* name;
        bool maintenance;
        std::vector<std::string> dates;  // of records 1.. (the fuel log's opening first)
        std::vector<std::string> options;
        std::string warning;  // "" for none
    };
    // With no --to the range ends at the last record's date. In the first case that is 01-05-90,
    // so record 3, of 1999, stops the scan and records 4 and 5, which lie in the range, go unread:
    // a warning for 2. In the case stopped at --to 01-02-90, records 3 and 4 both lie past the
    // range, so nothing of it is lost and nothing is said. In the last case no record follows the
    // one that stops the scan. The two warnings also cover "records are" and "record is".
    const Case cases[] = {
        {"a year typed wrong", false, {"01-01-90", "01-02-90", "01-03-99", "01-04-90", "01-05-90"}, {},
         "rpt1: FORD.GAS record 3 (01-03-99) is dated after 01-05-90 and ends the report early: 2 later "
         "records are not read (rpt1 check)\n"},
        {"the same in the maintenance log", true, {"01-01-90", "01-03-99", "01-04-90"}, {},
         "rpt1: FORD.MNT record 2 (01-03-99) is dated after 01-04-90 and ends the report early: 1 later "
         "record is not read (rpt1 check)\n"},
        {"in order, to the last date", false, {"01-01-90", "01-02-90", "01-03-90"}, {}, ""},
        {"in order, stopped at --to", false, {"01-01-90", "01-02-90", "01-03-90", "01-04-90"},
         {"--to", "01-02-90"}, ""},
        {"the stop is the last record", false, {"01-01-90", "01-02-90", "01-03-99"}, {"--to", "01-02-90"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRig rig("");
        std::vector<std::string> records;
        for (const std::string& date : c.dates)
            records.push_back(c.maintenance ? RecordBuilder::maint({.date = date, .description = "OIL"})
                                            : RecordBuilder::gas({.date = date, .odometer = "1000"}));
        rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
        rig.folder.writeFile(c.maintenance ? "FORD.MNT" : "FORD.GAS", RecordBuilder::file(records));
        std::vector<std::string> args{"report", c.maintenance ? "maint" : "gas", "-C",
                                      rig.folder.path().string(), "-o", "out.txt", "--format", "text"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 0);
        // The error output is compared whole, so a case without a warning must be silent. The
        // status stays 0 in either case, and the totals in the file show that the report was still
        // written to its end.
        EXPECT_EQ(result.err, c.warning);
        EXPECT_NE(rig.folder.readFile("out.txt").find("TOTALS"), std::string::npos);
    }
}

TEST(CommandLine, RefusalsEndWithStatus2TheProblemAndTheUsageAndWriteNothing) {
    // `problem` is looked for as a part of the error text. A string such as "\xc2\x9b" "2J" is
    // written in two pieces because a hex escape takes in the hex digits that follow it, here the
    // 2. The range from 01-01-00 to 12-31-99 is refused since 00 is the year 2000 and 99 is 1999.
    // The page lengths 21 and 1000 lie just outside the bounds; 22 and 999 are taken elsewhere in
    // these tests.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"print"}, "rpt1: unexpected argument print"},
        {{"report"}, "rpt1 report: say which report: " + reportNames(", ", " or ")},
        {{"export", "fuel"}, "rpt1 export: say which log: gas or maint (not fuel)"},
        {{"report", "gas", "--year", "2025", "-x"},
         "rpt1: unknown option --year; unexpected argument 2025; unknown option -x"},
        {{"report", "gas", "--from", "12-01-26", "--to", "01-01-25"},
         "rpt1: --from 12-01-26 is after --to 01-01-25"},
        {{"report", "maint", "--from", "01-01-00", "--to", "12-31-99"}, "is after --to 12-31-99"},
        {{"report", "gas", "--page-length", "0x42"}, "0x42 is not a number"},
        {{"report", "gas", "--page-length", " 66"}, " 66 is not a number"},
        {{"report", "gas", "--page-length", "abc"}, "abc is not a number"},
        {{"report", "gas", "-o", ""}, "an empty file name"},
        {{"export", "gas", "-o", ""}, "an empty file name"},
        {{"report", "gas", "--paid", "\x1b[2J\a\x01"}, "no code \\e: the codes are A to F"},
        {{"report", "maint", "--loans", "\x1b]0;x\a"}, "\\e]0;x\\a"},
        // A word echoed back: a C1 control as \u, a byte that is no UTF-8 as \x (a
        // sequence cut short, overlong, a surrogate or past U+10FFFF byte by byte),
        // a whole four-byte sequence as it is.
        {{"summary", "--by", "\xc2\x9b" "2J\xc2\x85"}, "--by: \\u009B2J\\u0085 not in"},
        {{"summary", "--by", "a\xff\xc0\xaf" "b"}, "--by: a\\xFF\\xC0\\xAFb not in"},
        {{"summary", "--by", "\xe2\x82"}, "--by: \\xE2\\x82 not in"},
        {{"summary", "--by", "\xe0\x80\xaf\xed\xa0\x80"}, "--by: \\xE0\\x80\\xAF\\xED\\xA0\\x80 not in"},
        {{"summary", "--by", "\xf0\x9f\x9a\x97 \xf4\x90\x80\x80"},
         "--by: \xf0\x9f\x9a\x97 \\xF4\\x90\\x80\\x80 not in"},
        {{"summary", "--from", "12-01-26", "--to", "01-01-25"}, "rpt1: --from 12-01-26 is after --to 01-01-25"},
        {{"summary", "--units", "imperial"}, "--units"},
        {{"summary", "--by", "week"}, "--by"},
        {{"summary", "--currency", "\x1b[31m"}, "no control characters"},
        {{"summary", "--format", "pdf"}, "--format"},
        {{"chart", "economy", "--size", "1200", "-o", "out.png"}, "1200 is no WxH"},
        {{"chart", "speed", "-o", "out.png"}, "speed is no chart"},
        {{"chart", "costs", "-o", "out.txt"}, "give a FILE.png, FILE.svg or FILE.pdf"},
        {{"history", "-o", "out.txt"}, "give a FILE.pdf"},
        {{"report", "gas", "--bogus"}, "--bogus"},
        {{"report", "gas", "--from"}, "--from"},
        {{"report", "gas", "--from", "02-30-90"}, "the date field refuses 02-30-90"},
        {{"report", "gas", "--to", "13-01-90"}, "the date field refuses 13-01-90"},
        {{"summary", "--from", "02-29-25"}, "02-29-25 is no calendar date"},
        {{"summary", "--to", "2001-02-29"}, "2001-02-29 is no calendar date"},
        {{"chart", "costs", "--to", "02-29-01", "-o", "out.png"}, "02-29-01 is no calendar date"},
        {{"history", "--from", "04-31-99", "-o", "out.pdf"}, "the date field refuses 04-31-99"},
        {{"report", "gas", "--to", "1-1-90"}, "the date field refuses 1-1-90"},
        {{"report", "gas", "--page-length", "21"}, "--page-length"},
        {{"report", "gas", "--page-length", "1000"}, "--page-length"},
        {{"report", "gas", "--paid", "ABG"}, "no code G: the codes are A to F"},
        {{"report", "maint", "--maint", "GHO"}, "no code O: the codes are G to N"},
        {{"report", "maint", "--loans", "some"}, "--loans"},
        {{"report", "gas", "--loans", "only"}, "--loans"},
        {{"report", "gas", "--format", "ps"}, "--format"},
        {{"report", "gas", "--format", "pdf", "--paper", "legal"}, "--paper"},
        {{"report", "maint", "--paper", "a4"}, "rpt1: --paper goes with --format pdf or --printer"},
        {{"report", "gas", "--printer", "-o", "out.txt"}, "excludes"},
        {{"export", "gas", "--from", "01-01-90"}, "--from"},
        {{"export", "gas", "--to", "fuelly", "--units", "uk"}, "rpt1: --to fuelly --units uk: Fuelly's files name"},
        {{"export", "maint", "--units", "metric"}, "rpt1: --units: rpt1's own export keeps the log's units"},
        {{"summary", "--format", "text", "-o", "out.csv"}, "rpt1: -o out.csv names the csv format, not --format text"},
        {{"summary", "--format", "csv", "-o", "OUT.TXT"}, "rpt1: -o OUT.TXT names the text format, not --format csv"},
        {{"report", "gas", "--format", "dos", "-o", "out.pdf"}, "rpt1: -o out.pdf names the pdf format, not --format dos"},
        {{"report", "gas", "--from", "2069-01-01"}, "the date field refuses 2069-01-01 (a year from 1969 to 2068)"},
        {{"summary", "--to", "1968-12-31"}, "the date field refuses 1968-12-31"},
        {{"chart", "costs", "--from", "1990-02-30", "-o", "out.png"}, "the date field refuses 1990-02-30"},
        {{"history", "--from", "90-01-01", "-o", "out.pdf"}, "the date field refuses 90-01-01"},
        {{"report", "maint", "--from", "2000-01-01", "--to", "1999-12-31"}, "is after --to 12-31-99"},
        {{"summary", "--currency", "\x9b"}, "--currency: a symbol in UTF-8"},
        {{"summary", "--currency", "\xc2\x9b" "2J"}, "--currency: no control characters"},  // C1 CSI
        {{"summary", "--currency", "\xc2\x85"}, "--currency: no control characters"},
        {{"history", "--currency", "\x7f", "-o", "out.pdf"}, "--currency: no control characters"},
        {{"chart", "price", "--currency", "\xe2\x82", "-o", "out.svg"}, "--currency: a symbol in UTF-8"},
        {{"summary", "--currency", "\xc0\xa4"}, "--currency: a symbol in UTF-8"},      // overlong $
        {{"summary", "--currency", "\xed\xa0\x80"}, "--currency: a symbol in UTF-8"},  // a surrogate
        {{"summary", "--currency", "\xf4\x90\x80\x80"}, "--currency: a symbol in UTF-8"},  // past U+10FFFF
    };
    // One folder serves the whole table, as a refusal must change nothing in it; the control file
    // is compared after each case.
    HeadlessRig rig;
    writeTestVehicle(rig);
    const std::string control = rig.folder.readFile("VEHICLE.CTL");
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = c.args;
        // An output file is named where the case names none, so that a report written in spite of
        // the error would show up as out.txt. The two cases of a single word stay as they are,
        // since the word itself, or what is missing after it, is the problem.
        if (args.size() >= 2 && std::find(args.begin(), args.end(), "-o") == args.end())
            args.insert(args.end(), {"-o", "out.txt"});
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 2);
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the program's name.
        EXPECT_EQ(result.err.rfind("rpt1", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << result.err;
        // Nothing echoed to a terminal is a control character.
        EXPECT_EQ(std::count_if(result.err.begin(), result.err.end(),
                                [](char ch) { return (ch >= 0 && ch < 32 && ch != '\n') || ch == 127; }),
                  0) << result.err;
        EXPECT_NE(result.err.find("\nusage: rpt1"), std::string::npos) << result.err;
        // Exactly two line feeds: one ends the problem, however many parts it has, and one ends
        // the usage. A line break echoed from an argument would raise the count, which is why the
        // control-character check above can let line feeds through.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(fs::exists(rig.folder.path() / "out.txt"));
        EXPECT_EQ(rig.folder.readFile("VEHICLE.CTL"), control);
    }
}

TEST(CommandLine, AnOptionBeforeItsSubcommandIsAUsageErrorThatSaysWhereItGoes) {
    // The advice names the subcommand that was given and puts the option behind it with a
    // placeholder, not the value typed. Where the report's name is missing, the names are joined
    // by bars; where there is no subcommand at all, the word SUBCOMMAND stands in. The last three
    // rows get the plain message: --frobnicate belongs to no subcommand, "yes" is no option, and
    // --units is not one that report gas takes.
    const struct {
        std::vector<std::string> args;
        std::string problem;  // the whole first line
    } cases[] = {
        {{"-C", "/nonexist", "report", "gas"}, "rpt1: -C is an option of the subcommand: rpt1 report gas -C DIR"},
        {{"-C", "../other", "summary"}, "rpt1: -C is an option of the subcommand: rpt1 summary -C DIR"},
        {{"--units", "metric", "summary"},
         "rpt1: --units is an option of the subcommand: rpt1 summary --units us|uk|metric"},
        {{"report", "--from", "01-01-26", "gas"},
         "rpt1: --from is an option of the subcommand: rpt1 report gas --from DATE"},
        {{"--folder=x", "export", "maint"}, "rpt1: --folder is an option of the subcommand: rpt1 export maint --folder DIR"},
        {{"-C", "x", "report"}, "rpt1: -C is an option of the subcommand: rpt1 report " + reportNames("|", "|") + " -C DIR"},
        {{"--paper", "a4"}, "rpt1: --paper is an option of the subcommand: rpt1 SUBCOMMAND --paper letter|a4"},
        {{"--frobnicate", "yes", "summary"}, "rpt1: unknown option --frobnicate; unexpected argument yes"},
        {{"yes", "summary"}, "rpt1: unexpected argument yes"},
        {{"--units", "metric", "report", "gas"}, "rpt1: unknown option --units; unexpected argument metric"},
    };
    HeadlessRig rig;
    writeTestVehicle(rig);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const CliResult result = runCli(c.args);
        EXPECT_EQ(result.status, 2);
        // The first line is compared whole, so no second problem may follow the advice: the value
        // after the misplaced option must not be called an unexpected argument as well.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.problem);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// The usage line says which options take the folders of several vehicles.
TEST(CommandLine, TheUsageLineMarksAnOptionOfSeveralWords) {
    // An option without its value is itself a usage error, and that is how these cases get the
    // usage line printed. The dots after DIR belong to summary and due, which take several
    // folders; report takes one.
    const struct {
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {{"summary", "-C"}, " [-C DIR...] "},
        {{"due", "-C"}, " [-C DIR...] "},
        {{"report", "gas", "-C"}, " [-C DIR] "},
        {{"report", "gas", "--paid"}, " [--paid LETTERS] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CliResult result = runCli(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.shown), std::string::npos) << result.err;
    }
}

TEST(CommandLine, TheOutputsExtensionChoosesTheFormatWhereNoneIsGiven) {
    HeadlessRig rig;
    writeTestVehicle(rig);
    // The case of the extension does not matter (S.CSV, r.Pdf), and only the last one counts
    // (r.pdf.txt). For a report .txt fits two formats: without --format it is the log book's, with
    // CR LF, and with --format text it ends its lines with LF alone. --paper needs no --format pdf
    // beside it when the file's name has already chosen PDF.
    const struct {
        std::vector<std::string> args;
        const char* file;
        std::string begins;
    } cases[] = {
        {{"summary", "-o", "s.csv"}, "s.csv", "Period,Fills,"},
        {{"summary", "-o", "S.CSV", "--format", "csv"}, "S.CSV", "Period,Fills,"},
        {{"summary", "-o", "s.txt"}, "s.txt", "FORD: "},
        {{"summary", "-o", "s.dat"}, "s.dat", "FORD: "},  // no format's extension: the default
        {{"report", "gas", "-o", "r.pdf"}, "r.pdf", "%PDF-"},
        {{"report", "maint", "-o", "r.Pdf", "--paper", "a4"}, "r.Pdf", "%PDF-"},
        {{"report", "gas", "-o", "r.txt", "--page-length", "22"}, "r.txt", " \r\nMARVAL LEDGERCO"},  // dos
        {{"report", "gas", "-o", "r.pdf.txt", "--format", "text"}, "r.pdf.txt", " \nMARVAL LEDGERCO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult result = runCli(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        // The start of the file is enough to tell the formats apart: a CSV header, the summary's
        // title, the PDF signature, or a report's first blank line with its line end.
        EXPECT_EQ(rig.folder.readFile(c.file).rfind(c.begins, 0), 0u);
    }
}

TEST(CommandLine, DatesTakeTheIsoFormAsTheSameDay) {
    HeadlessRig rig;
    writeTestVehicle(rig);
    // An @ marks a word that is a date. The loop below takes the mark off and makes the second
    // spelling of the date from the first.
    const std::vector<std::vector<std::string>> runs{
        {"report", "gas", "--from", "@02-01-90", "--to", "@03-15-90"},
        {"report", "maint", "--to", "@03-15-90"},
        {"summary", "--by", "month", "--from", "@01-20-90"},
        {"chart", "costs", "-o", "c.png", "--from", "@02-01-90", "--to", "@12-31-90"},
        {"export", "gas"},  // takes no date: the two runs alike
    };
    for (std::vector<std::string> args : runs) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        std::vector<std::string> iso = args;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i][0] != '@') continue;
            args[i] = args[i].substr(1);
            // Characters 6 and 7 are the year and the first five are month and day, so 02-01-90
            // becomes 1990-02-01. The century is fixed, which holds for the dates above, all of
            // 1990.
            iso[i] = "19" + args[i].substr(6, 2) + "-" + args[i].substr(0, 5);
        }
        // What each run wrote: standard output, or the chart's file.
        auto written = [&rig](const CliResult& result) {
            return result.out.empty() ? rig.folder.readFile("c.png") : result.out;
        };
        const CliResult us = runCli(args);
        // Read before the second run starts, because both chart runs write to the same c.png.
        const std::string usWritten = written(us);
        const CliResult isoRun = runCli(iso);
        EXPECT_EQ(us.status, 0) << us.err;
        EXPECT_EQ(isoRun.status, 0) << isoRun.err;
        // A plain comparison inside EXPECT_TRUE, so that a failure does not print the bytes of two
        // PNG files.
        EXPECT_TRUE(written(isoRun) == usWritten);
        // Two runs that both wrote nothing would be equal as well, so the output must also hold
        // something.
        EXPECT_NE(usWritten, "");
    }
}

TEST(CommandLine, NoLogBytesReachATerminalAsControls) {
    HeadlessRig rig;
    writeTestVehicle(rig);
    // A pseudo-terminal stands in for the user's: the runs get the slave side as their output, and
    // what they write there can be read back from the master side.
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const CliResult dos = runCli({"report", "gas", "--format", "dos"}, slave);
    EXPECT_EQ(dos.status, 2);
    EXPECT_EQ(dos.err.substr(0, dos.err.find('\n')),
              "rpt1: --format dos is not for the terminal: give -o FILE, or --format text");
    const CliResult pdf = runCli({"report", "maint", "--format", "pdf"}, slave);
    EXPECT_EQ(pdf.status, 2);
    EXPECT_EQ(pdf.err.substr(0, pdf.err.find('\n')), "rpt1: a PDF is not for the terminal: give -o FILE");
    // What counts is where the bytes go. With -o the same format is accepted, though standard
    // output is still the terminal.
    EXPECT_EQ(runCli({"report", "gas", "--format", "dos", "-o", "r.dos"}, slave).status, 0);
    EXPECT_EQ(runCli({"report", "gas", "--page-length", "22"}, slave).status, 0);  // text by default
    // What the terminal got: the text report, its CP437 degree sign as UTF-8.
    fcntl(master, F_SETFL, O_NONBLOCK);
    // The slave side is still open here, so a blocking read would wait for more once the output is
    // used up. In non-blocking mode that read returns -1 instead, which ends the loop.
    std::string shown;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
    EXPECT_NE(shown.find("COLD 20\u00B0"), std::string::npos);
    // CR is allowed beside LF because a terminal in its usual mode turns each LF written to it
    // into CR LF. The check on ch >= 0 passes over the bytes of UTF-8 characters, which are
    // negative where char is signed.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](char ch) { return (ch >= 0 && ch < 32 && ch != '\n' && ch != '\r') || ch == 127; }),
              0);
    ::close(master);
    ::close(slave);
}

TEST(CommandLine, AMissingMaintenanceLogIsAnEmptyOneToTheGlanceAndAnEmptyLogExportsItsHeader) {
    HeadlessRig rig;
    writeTestVehicle(rig);
    // The log is removed, not emptied, because the two are treated differently: a missing one is
    // mentioned or refused, while an empty one is exported as a header.
    fs::remove(rig.folder.path() / "FORD.MNT");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"summary"}, {"chart", "costs", "-o", "c.svg"}, {"history", "-o", "h.pdf"}}) {
        SCOPED_TRACE(args[0]);
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "rpt1: FORD.MNT does not exist; the maintenance log is taken as empty\n");
    }
    // Commands about the maintenance log itself fail when it is missing; the three above use it
    // beside the fuel log and go on with a message.
    EXPECT_EQ(runCli({"report", "maint"}).detail, "FORD.MNT does not exist");  // the report still needs it
    EXPECT_EQ(runCli({"export", "maint"}).detail, "FORD.MNT does not exist");
    rig.folder.writeFile("FORD.MNT", "");
    rig.folder.writeFile("FORD.GAS", "");
    // Both logs exist but hold no bytes. That is a valid export, a header with no rows, though the
    // printed report refuses such a log.
    const CliResult maint = runCli({"export", "maint"}), gas = runCli({"export", "gas", "-o", "fuel.csv"});
    EXPECT_EQ(maint.status, 0);
    EXPECT_EQ(maint.out, "Date,Odometer,Description,Cost,Tax,Total,PaidCode,PaidBy,MaintCode,MaintType,Loan\r\n");
    EXPECT_EQ(gas.status, 0);
    EXPECT_EQ(rig.folder.readFile("fuel.csv"),
              "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes,MissedFuelUp\r\n");
    // Joined so that one check shows both exports silent.
    EXPECT_EQ(maint.err + gas.err, "");
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"report", "gas", "--help"},
          {"report", "maint", "--help"}, {"export", "gas", "--help"}, {"--version"}}) {
        SCOPED_TRACE(args.front());
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.out, "");
        EXPECT_EQ(result.err, "");
    }
    const std::string top = runCli({"--help"}).out;
    EXPECT_NE(top.find("Each subcommand has its --help"), std::string::npos);
    // The list comes from the program, so a new subcommand is checked here without a change to the
    // test. The line feed after the purpose shows that the purpose ends its line in the top help.
    for (const Subcommand* subcommand : CommandLine::subcommands()) {
        SCOPED_TRACE(subcommand->name);
        EXPECT_NE(top.find(std::string(subcommand->name) + " "), std::string::npos) << top;
        EXPECT_NE(top.find(std::string(subcommand->purpose) + "\n"), std::string::npos) << top;
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "gas", "--help"}, {"export", "maint", "--help"}, {"report", "--help"}}) {
        SCOPED_TRACE(args.front() + " " + args[1]);
        const std::string page = runCli(args).out;
        // The sentence that points to the subcommands' help belongs to the top page, so finding it
        // here would mean that the wrong page was printed.
        EXPECT_EQ(page.find("Each subcommand has its --help"), std::string::npos);
        // The search is from the end, so it finds the last example. `example` is the position of
        // the line feed before it, hence the + 1 in the next search: the first line feed after
        // that must be the page's final character.
        const std::size_t example = page.rfind("\nExample: rpt1 " + args.front() + " ");
        ASSERT_NE(example, std::string::npos) << page;
        EXPECT_EQ(page.find('\n', example + 1), page.size() - 1) << page;  // the last line
    }
    // --loans is an option of the maintenance report alone, so the two pages must differ in it.
    EXPECT_NE(runCli({"report", "maint", "--help"}).out.find("--loans"), std::string::npos);
    EXPECT_EQ(runCli({"report", "gas", "--help"}).out.find("--loans"), std::string::npos);
}

TEST(CommandLine, FailuresEndWithTheFailureTextAndCreateNothing) {
    HeadlessRig rig;
    const fs::path folder = rig.folder.path();
    // `arrange` fills an empty folder for its case. It is a plain function pointer, which
    // writeTestVehicle and lambdas without captures both fit. `text` must match the failure text
    // exactly, while `detail` may be any part of the detail, as a path in it can differ from run
    // to run.
    const struct {
        const char* name;
        void (*arrange)(HeadlessRig&);
        std::vector<std::string> args;
        const char* text;
        const char* detail;
    } cases[] = {
        {"no VEHICLE.CTL", [](HeadlessRig&) {}, {"report", "gas"}, "File not found",
         "(give the vehicle's folder with -C DIR)"},
        {"no VEHICLE.CTL, -C given", [](HeadlessRig&) {}, {"export", "gas", "-C", "."},
         "File not found", "no VEHICLE.CTL in /tmp/rpt1-test-"},
        {"a VEHICLE.CTL of NULs",
         [](HeadlessRig& r) { r.folder.writeFile("VEHICLE.CTL", std::string(256, '\0')); },
         {"export", "maint"}, "Bad file name", "VEHICLE.CTL names no vehicle (its file name is empty)"},
        {"a VEHICLE.CTL of blanks",
         [](HeadlessRig& r) { r.folder.writeFile("VEHICLE.CTL", controlRecord("        ")); },
         {"report", "gas"}, "Bad file name", "VEHICLE.CTL names no vehicle (its file name is empty)"},
        {"no fuel log", [](HeadlessRig& r) { r.folder.writeFile("VEHICLE.CTL", controlRecord("FORD")); },
         {"export", "gas"}, "Bad record number", "FORD.GAS does not exist"},
        {"an empty maintenance log",
         [](HeadlessRig& r) {
             // A control record that names the vehicle, so the run gets as far as the log and
             // fails on its length of 0.
             r.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
             r.folder.writeFile("FORD.MNT", "");
         },
         {"report", "maint"}, "Bad record number", "FORD.MNT is empty"},
        {"the output is the log",
         [](HeadlessRig& r) {
             writeTestVehicle(r);
         },
         {"report", "gas", "-o", "FORD.GAS"}, "Bad file name",
         "is the fuel log itself; the report would overwrite it"},
        {"the gas report over the other log", writeTestVehicle, {"report", "gas", "-o", "FORD.MNT"},
         "Bad file name", "FORD.MNT is the maintenance log itself; the report would overwrite it"},
        {"the maintenance report over the other log", writeTestVehicle,
         {"report", "maint", "-o", "FORD.GAS"}, "Bad file name",
         "FORD.GAS is the fuel log itself; the report would overwrite it"},
        {"the maintenance export over the fuel log", writeTestVehicle,
         {"export", "maint", "-o", "FORD.GAS"}, "Bad file name",
         "FORD.GAS is the fuel log itself; the report would overwrite it"},
        {"an export over a hard link to VEHICLE.CTL",
         [](HeadlessRig& r) {
             writeTestVehicle(r);
             // The link has another name but is the same file as VEHICLE.CTL, so comparing names
             // would not catch it; the run has to see that both names lead to one file. The
             // relative names rely on the rig's folder being the working directory.
             fs::create_hard_link("VEHICLE.CTL", "fuel.csv");
         },
         {"export", "gas", "-o", "fuel.csv"}, "Bad file name",
         "fuel.csv is the control file itself; the report would overwrite it"},
        {"no such folder", [](HeadlessRig&) {}, {"export", "maint", "-C", "nowhere"}, "Bad file name",
         "nowhere: no such file or folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig and its folder are shared, so what the case before left is removed first; a
        // leftover control file would spoil the cases that need none.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry);
        c.arrange(rig);
        // Name and bytes of each file before the run. Comparing this map with the one taken
        // afterwards shows a file created, changed or removed, and that includes the out.txt asked
        // for below.
        std::map<std::string, std::string> before;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            before[entry.path().filename()] = rig.folder.readFile(entry.path().filename());
        std::vector<std::string> args = c.args;
        // The cases that name no output get one, so a file opened too early would be seen.
        if (std::find(args.begin(), args.end(), "-o") == args.end()) args.insert(args.end(), {"-o", "out.txt"});
        const CliResult result = runCli(args);
        // Status 1 is for a well-formed command that fails on what it finds; usage errors end with
        // 2.
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.text, c.text);
        EXPECT_NE(result.detail.find(c.detail), std::string::npos) << result.detail;
        std::map<std::string, std::string> after;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            after[entry.path().filename()] = rig.folder.readFile(entry.path().filename());
        EXPECT_EQ(after, before);  // nothing created, nothing changed
    }
}

TEST(CommandLine, AFullDiskMidWriteLeavesTheEarlierFileAsItWas) {
    HeadlessRig rig;
    writeTestVehicle(rig);
    rig.folder.writeFile("report.txt", "last month's report");
    // The limit lives only inside the lambda, so it is lifted before the files are read back. The
    // report on 71 fuel records needs more than 4096 bytes, and writing it fails partway through.
    const CliResult result = [] {
        const FileSizeLimit limit(4096);
        return runCli({"report", "gas", "-o", "report.txt", "--page-length", "999"});
    }();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.text, "Disk full");
    EXPECT_EQ(rig.folder.readFile("report.txt"), "last month's report");
    // The full listing shows that no half-written temporary file stays behind. It is sorted
    // because a directory is read in no fixed order.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(rig.folder.path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FORD.GAS", "FORD.MNT", "VEHICLE.CTL", "report.txt"}));
}

TEST(CommandLineExport, TheMaintenanceLogAsCsv) {
    HeadlessRig rig;
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    // Each record brings its own edge. The comma and the inch mark need quoting. The mark D leaves
    // a row with just the date and "(blank line)". 02-30-90 is no date and 1E999 is too large for
    // a number, so both cells are empty. An odometer stored blank is an empty cell too. The loan
    // marks * and # become paid-off and open, while codes with no name (Z, Z and X) are passed on
    // as stored.
    std::vector<std::string> maint{
        RecordBuilder::maint({.date = "01-10-90", .odometer = "41310", .description = "OIL, FILTER",
                              .cost = "40.60", .tax = "2.94", .total = "43.54", .codes = "aG "}),
        RecordBuilder::maint({.mark = 'D', .date = "01-11-90"}),
        RecordBuilder::maint({.date = "02-30-90", .odometer = "42128", .description = "15\" RIMS \xF8",
                              .cost = "1E999", .tax = "0", .total = "290", .codes = "Dm*"}),
        RecordBuilder::maint({.date = "03-01-90", .odometer = "", .description = "LOAN",
                              .cost = "290.05", .total = "290.05", .codes = "Fn#"}),
        RecordBuilder::maint({.date = "03-02-90", .description = "ODD", .codes = "ZZX"}),
    };
    std::string log = RecordBuilder::file(maint);
    // A record is 128 bytes long, so this is the second byte of the last one.
    log[log.size() - 128 + 1] = 9;  // the last record counts 9 records: 4 past the file's end
    rig.folder.writeFile("FORD.MNT", log);
    const std::string control = rig.folder.readFile("VEHICLE.CTL");
    const CliResult result = runCli({"export", "maint"});
    // Faults in the stored data do not fail the export: the five rows are written, and the two
    // messages checked below go to the error output.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "Date,Odometer,Description,Cost,Tax,Total,PaidCode,PaidBy,MaintCode,MaintType,Loan\r\n"
              "1990-01-10,41310,\"OIL, FILTER\",40.6,2.94,43.54,a,CASH,G,OIL/LUBE,\r\n"
              "1990-01-11,,,,,,,,,(blank line),\r\n"
              ",42128,\"15\"\" RIMS \u00B0\",,0,290,D,CHECK,m,INSURANCE,paid-off\r\n"
              "1990-03-01,,LOAN,290.05,0,290.05,F,GAS CARD,n,MISC.,open\r\n"
              "1990-03-02,0,ODD,0,0,0,Z,,Z,,X\r\n");
    EXPECT_NE(result.err.find("FORD.MNT record 3: no valid MM-DD-YY date (\"02-30-90\")"),
              std::string::npos) << result.err;
    EXPECT_NE(result.err.find("FORD.MNT: the count says 9 records, the file holds 5"),
              std::string::npos) << result.err;
    EXPECT_EQ(rig.folder.readFile("VEHICLE.CTL"), control);
}

TEST(CommandLineExport, TheFuelLogAsCsvIntoAFile) {
    HeadlessRig rig;
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    // The opening record is exported with the date of the record after it, 01-05-90. 4.1941E4 is
    // read as 41941, and numbers lose their trailing zeros (12.70 becomes 12.7). A lower-case n is
    // a tank not filled, while a blank counts as filled. The code b keeps its case and still finds
    // its name, a blank code gives two empty cells, and the negative cost goes out as stored.
    rig.folder.writeFile(
        "FORD.GAS",
        RecordBuilder::file(
            {RecordBuilder::gas({.date = "12-20-89", .odometer = "41250.0", .comments = "OPENING READING"}),
             RecordBuilder::gas({.date = "01-05-90", .odometer = "41568.9", .gallons = "12.70",
                                 .fullTank = 'n', .milesPerGallon = "25.2", .cost = "47.71",
                                 .paidCode = 'b', .comments = "CITY, \"SLOW\""}),
             RecordBuilder::gas({.date = "01-15-90", .odometer = "4.1941E4", .gallons = "13.2",
                                 .fullTank = ' ', .cost = "-1.50", .paidCode = ' '})}));
    const CliResult result = runCli({"export", "gas", "-o", "fuel.csv"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(rig.folder.readFile("fuel.csv"),
              "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes,MissedFuelUp\r\n"
              "1990-01-05,41250,0,0,TRUE,0,A,CASH,OPENING READING,FALSE\r\n"
              "1990-01-05,41568.9,12.7,47.71,FALSE,25.2,b,VISA,\"CITY, \"\"SLOW\"\"\",FALSE\r\n"
              "1990-01-15,41941,13.2,-1.5,TRUE,0,,,,FALSE\r\n");
}

namespace {

// RFC 4180 as a spreadsheet reads it: rows of fields, quotes doubled inside
// quoted fields, CR LF between rows.
std::vector<std::vector<std::string>> readCsv(std::string_view text) {
    // Starts with one empty row, so there is a row to add to before the first line end is seen.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            // The doubled quote is tested before the single one, as either begins with the same
            // character: "" inside quotes is one quote of the text, and a quote alone closes the
            // field. Commas and line ends inside quotes are text and go to the last branch.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            rows.back().push_back(std::move(field));
            // A string that has been moved from may hold anything, so it is emptied before the
            // next field starts.
            field.clear();
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(std::move(field));
            field.clear();
            // A line end opens the next row at once, so a text ending in CR LF leaves an empty
            // row, removed after the loop. A text without that last line end would lose its final
            // row instead.
            rows.emplace_back();
            ++i;
        } else {
            field += ch;
        }
    }
    rows.pop_back();  // after the last CR LF
    return rows;
}

}  // namespace

TEST(CommandLineExport, CellsReadBackAsTheLogHoldsThemWithFormulasGuarded) {
    HeadlessRig rig;
    std::string control = controlRecord("FORD");
    // The new text is padded to the 15 characters it replaces, so the fields behind it keep their
    // places.
    control.replace(13, 15, RecordBuilder::left("=PAID", 15));  // paid code A
    rig.folder.writeFile("VEHICLE.CTL", control);
    rig.folder.writeFile(
        "FORD.GAS",
        RecordBuilder::file(
            {RecordBuilder::gas({.date = "12-20-99", .odometer = "1000", .comments = "@START"}),
             RecordBuilder::gas({.date = "01-05-00", .odometer = "1300", .gallons = "10", .milesPerGallon = "30",
                                 .cost = "-1.50", .paidCode = 'b', .comments = "=HYPERLINK(\"x\")"}),
             RecordBuilder::gas({.date = "01-15-00", .odometer = "1500", .gallons = "8", .fullTank = 'N',
                                 .milesPerGallon = "", .cost = "20", .comments = "-5 OFF, +TAX"}),
             RecordBuilder::gas({.date = "01-25-00", .odometer = "1800", .gallons = "10", .milesPerGallon = "0",
                                 .cost = "30", .comments = "\tTAB"})}));
    rig.folder.writeFile("FORD.MNT", RecordBuilder::file({RecordBuilder::maint(
                                         {.date = "02-01-00", .description = "+OIL", .codes = "AG "})}));
    // The same log exported twice: by default an apostrophe goes before a text that a spreadsheet
    // could take for a formula, and --literal-text leaves it out.
    const std::vector<std::vector<std::string>> guarded = readCsv(runCli({"export", "gas"}).out);
    const std::vector<std::vector<std::string>> literal =
        readCsv(runCli({"export", "gas", "--literal-text"}).out);
    // ASSERT, since the table below indexes rows up to 4 in both exports.
    ASSERT_EQ(guarded.size(), 5u);
    ASSERT_EQ(literal.size(), 5u);
    // Equal row lengths show that the comma in "-5 OFF, +TAX" did not split its cell.
    for (const auto& row : guarded) EXPECT_EQ(row.size(), guarded.front().size());
    // Column 7 is the paid code's name from the control file, guarded as the notes in column 8
    // are. The number -1.5 in column 3 begins with a minus and stays bare, or it would no longer
    // be a number to the spreadsheet. The tab comes out as the glyph for its byte and is still
    // guarded.
    const struct {
        std::size_t row, column;
        const char *guarded, *literal;
    } cells[] = {
        {1, 0, "2000-01-05", "2000-01-05"}, {1, 8, "'@START", "@START"},
        {1, 7, "'=PAID", "=PAID"},          {2, 8, "'=HYPERLINK(\"x\")", "=HYPERLINK(\"x\")"},
        {2, 3, "-1.5", "-1.5"},             {2, 6, "b", "b"},  // numbers and codes are never guarded, codes as stored
        {2, 5, "30", "30"},                 {3, 5, "", ""},    // no digit stored: an empty cell
        {3, 8, "'-5 OFF, +TAX", "-5 OFF, +TAX"}, {4, 5, "0", "0"},  // a stored 0 stays 0
        {4, 8, "'\u25CBTAB", "\u25CBTAB"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(guarded.front()[c.column] + " of row " + std::to_string(c.row));
        EXPECT_EQ(guarded[c.row][c.column], c.guarded);
        EXPECT_EQ(literal[c.row][c.column], c.literal);
    }
    // The mean of the MilesPerGallon cells that hold a number.
    double sum = 0;
    int counted = 0;
    // Starts at 2 to pass over the header and the opening reading. The cells are 30, empty and 0,
    // so two count and the mean is 15. Had the blank been exported as 0, three would count and the
    // mean would be 10.
    for (std::size_t row = 2; row < guarded.size(); ++row)
        if (!guarded[row][5].empty()) sum += std::stod(guarded[row][5]), ++counted;
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(sum / counted, 15.0);
    const std::vector<std::vector<std::string>> maint = readCsv(runCli({"export", "maint"}).out);
    ASSERT_EQ(maint.size(), 2u);
    // Column 2 is the description and column 7 the paid code's name: the maintenance export guards
    // both.
    EXPECT_EQ(maint[1][2], "'+OIL");
    EXPECT_EQ(maint[1][7], "'=PAID");
}

namespace {

// The summary tests' log book on disk: 1999-12 to 2001-02, across the year 2000.
void writeSummaryVehicle(HeadlessRig& rig) {
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    // Sets just the fields that the summary's figures come from and leaves the rest to the
    // builder.
    auto fill = [](const char* date, const char* odometer, const char* gallons, const char* cost, char full) {
        return RecordBuilder::gas({.date = date, .odometer = odometer, .gallons = gallons,
                                   .fullTank = full, .cost = cost});
    };
    // Two tanks are not filled, and their fuel and miles go to the next full one. 01-05-00 closes
    // 1800 - 1300 = 500 miles on 8 + 10 = 18 gallons, or 27.78, and 02-01-01 closes 800 miles on 9
    // + 12 = 21 gallons, or 38.1. The first record has a blank date.
    rig.folder.writeFile("FORD.GAS", RecordBuilder::file({fill("        ", "1000", "0", "0", 'Y'),
                                                          fill("12-10-99", "1300", "10", "30", 'Y'),
                                                          fill("12-28-99", "1500", "8", "24", 'N'),
                                                          fill("01-05-00", "1800", "10", "31", 'Y'),
                                                          fill("03-10-00", "2100", "9", "27", 'n'),
                                                          fill("02-01-01", "2600", "12", "40", 'Y')}));
    // The first total counts under G, though its code is a lower-case g. The record marked D is
    // left out, so its 77 appears in no figure. The one with # is a loan, and Z is no known code,
    // so its 20 goes to Other.
    rig.folder.writeFile("FORD.MNT", RecordBuilder::file(
        {RecordBuilder::maint({.date = "12-15-99", .total = "50", .codes = "Ag "}),
         RecordBuilder::maint({.mark = 'D', .date = "12-16-99", .total = "77"}),
         RecordBuilder::maint({.date = "01-20-00", .total = "300", .codes = "DM#"}),
         RecordBuilder::maint({.date = "03-01-00", .total = "20", .codes = "AZ "})}));
}

}  // namespace

TEST(CommandLineSummary, TheCsvOfEveryPeriodWithItsFiguresToTheirPlaces) {
    HeadlessRig rig;
    writeSummaryVehicle(rig);
    // The year 2000 traced through: fuel 31 + 27 = 58 for 19 gallons, 3.053 each; with maintenance
    // of 20 the running cost is 78, over 600 miles 0.13; with the loan of 300 the total is 378, or
    // 0.63 a mile.
    const CliResult result = runCli({"summary", "--format", "csv"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // Record 1 takes record 2's date, 1999-12-10. Money to the cent, economy to two
    // places, a price to three, a cost per mile to four (222 / 1600 = 0.13875).
    EXPECT_EQ(result.out,
              "Period,Fills,Distance,Fuel,FuelCost,PricePerUnit,Economy,Maintenance,Loans,RunningCost,"
              "TotalCost,RunningCostPerDistance,TotalCostPerDistance,G,H,I,J,K,L,M,N,Other\r\n"
              "1999,2,500,18,54,3,30,50,0,104,104,0.208,0.208,50,0,0,0,0,0,0,0,0\r\n"
              "2000,2,600,19,58,3.053,27.78,20,300,78,378,0.13,0.63,0,0,0,0,0,0,0,0,20\r\n"
              "2001,1,500,12,40,3.333,38.1,0,0,40,40,0.08,0.08,0,0,0,0,0,0,0,0,0\r\n"
              "All,5,1600,49,152,3.102,32.65,70,300,222,522,0.1388,0.3263,50,0,0,0,0,0,0,0,20\r\n");
    // March in metric: 300 miles are 482.8 km, 27 for 34.069 litres is 0.793 a litre, and 27 + 20
    // = 47 over 482.8 km is 0.0973. The range leaves out January's loan, so the last row repeats
    // the month's figures.
    const CliResult metric = runCli({"summary", "--format", "csv", "--units", "metric", "--by", "month",
                                     "--from", "02-01-00", "--to", "03-31-00"});
    // February has no record but lies between two that do; March has fuel and no full tank.
    // The fuel to three places, as the log stores gallons: 9 US gallons are 34.0687 litres.
    EXPECT_EQ(metric.out.substr(metric.out.find("\r\n") + 2),
              "2000-03,1,482.8,34.069,27,0.793,,20,0,47,47,0.0973,0.0973,0,0,0,0,0,0,0,0,20\r\n"
              "All,1,482.8,34.069,27,0.793,,20,0,47,47,0.0973,0.0973,0,0,0,0,0,0,0,0,20\r\n");
}

TEST(CommandLineSummary, TheTextTableFitsEightyColumnsAndNamesItsUnits) {
    HeadlessRig rig;
    writeSummaryVehicle(rig);
    for (const char* units : {"us", "uk", "metric"}) {
        for (const char* by : {"year", "month"}) {
            SCOPED_TRACE(std::string(units) + " by " + by);
            // The pound sign takes two bytes in UTF-8 but one column, so counting a line's bytes
            // would give the wrong width.
            const CliResult result = runCli({"summary", "--units", units, "--by", by, "--currency", "£"});
            ASSERT_EQ(result.status, 0);
            std::size_t start = 0;
            while (start < result.out.size()) {
                const std::size_t end = result.out.find('\n', start);
                const std::string line = result.out.substr(start, end - start);
                // Counts the bytes that begin a character. A continuation byte of UTF-8 has the
                // top bits 10, which the mask C0 leaves as 80, and is passed over.
                const auto columns = std::count_if(line.begin(), line.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
                EXPECT_LE(columns, 80) << line;
                start = end + 1;
            }
            // The heading must name the distance, fuel and economy units of the system chosen,
            // with the currency last; uk and us share the mile but not the gallon.
            const std::string names = std::string(units) == "metric" ? "(km, litres, L/100 km, £)"
                                      : std::string(units) == "uk"   ? "(miles, imp gal, mpg (imp), £)"
                                                                     : "(miles, US gal, mpg, £)";
            EXPECT_NE(result.out.find("FORD: 1999-12-10 to 2001-02-01, by " + std::string(by) + " " + names),
                      std::string::npos) << result.out;
        }
    }
    const CliResult year = runCli({"summary"});
    // The same totals as the CSV's last row to the table's own places: 3.102 is shown as 3.10 and
    // 32.65 as 32.7. The line feed at the front ties the text to the start of a line, and the
    // blanks pin the column widths.
    EXPECT_NE(year.out.find("\nAll         5   1600.0     49.0    152.00     3.10      32.7     70.00   300.00\n"),
              std::string::npos) << year.out;
    // The table is followed by the meaning of the code letters, here the name the control file
    // gives G.
    EXPECT_NE(year.out.find("G = OIL/LUBE"), std::string::npos) << year.out;
}
