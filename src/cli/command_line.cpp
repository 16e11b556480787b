/*
 * Turns the words of the command line into one options struct and runs the subcommand they name.
 * Functions shared between subcommands register the options with CLI11, whose validators judge
 * each value alone; rules that join two options are checked after the parse. A usage problem
 * prints one line and the usage of the subcommand reached, and ends with status 2. The subcommands
 * rely on these checks and use some values without testing them again.
 */
#include "cli/command_line.h"

#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/chart_command.h"
#include "cli/export_command.h"
#include "cli/history_command.h"
#include "cli/report_command.h"
#include "cli/summary_command.h"
#include "logfiles/date_key.h"
#include "platform/failure.h"
#include "drawing/chart_drawing.h"
#include "glance/chart.h"

namespace {

// RPT1_VERSION must be a string literal, as the compiler joins it to the text before it.
constexpr std::string_view kVersion = "rpt1 " RPT1_VERSION;
// The usage lines are written by hand and printed only after a problem; --help is put together by
// CLI11 from the registered options. A new option has to be added in both places.
constexpr std::string_view kUsage =
    "usage: rpt1 | rpt1 report gas|maint [options] | rpt1 export gas|maint [options] | "
    "rpt1 summary [options] | rpt1 chart KIND -o FILE [options] | rpt1 history -o FILE.pdf [options] | "
    "rpt1 --help";
constexpr std::string_view kReportUsage = "usage: rpt1 report gas|maint [options]";
constexpr std::string_view kGasUsage =
    "usage: rpt1 report gas [-C DIR] [-o FILE] [--from MM-DD-YY] [--to MM-DD-YY] "
    "[--page-length N] [--paid LETTERS] [--format dos|text|pdf] [--paper letter|a4] [--printer]";
constexpr std::string_view kMaintUsage =
    "usage: rpt1 report maint [-C DIR] [-o FILE] [--from MM-DD-YY] [--to MM-DD-YY] "
    "[--page-length N] [--paid LETTERS] [--maint LETTERS] [--loans all|only|not] "
    "[--format dos|text|pdf] [--paper letter|a4] [--printer]";
constexpr std::string_view kSummaryUsage =
    "usage: rpt1 summary [-C DIR] [-o FILE] [--by year|month] [--from MM-DD-YY] [--to MM-DD-YY] "
    "[--units us|uk|metric] [--currency SYMBOL] [--format text|csv]";
constexpr std::string_view kChartUsage =
    "usage: rpt1 chart economy|costs|price|distance [-C DIR] -o FILE.png|FILE.svg|FILE.pdf "
    "[--from MM-DD-YY] [--to MM-DD-YY] [--units us|uk|metric] [--by year|month] [--size WxH] "
    "[--currency SYMBOL]";
constexpr std::string_view kHistoryUsage =
    "usage: rpt1 history [-C DIR] -o FILE.pdf [--from MM-DD-YY] [--to MM-DD-YY] "
    "[--units us|uk|metric] [--paper letter|a4] [--currency SYMBOL]";
constexpr std::string_view kExportUsage =
    "usage: rpt1 export gas|maint [-C DIR] [-o FILE] [--literal-text]";

// A usage problem found after CLI11 has parsed the words.
struct UsageProblem {
    // The whole line to print, from "rpt1:" on. It may hold words as the user typed them, so it
    // passes through echoable before it is printed.
    std::string text;
};

// A word as it may be echoed to a terminal: control characters escaped (\e,
// \a, \x01), bytes that are no UTF-8 as \xNN, and the C1 controls as \u0080.
std::string echoable(std::string_view text) {
    // Each turn of the loop deals with one character: a control byte, a plain ASCII byte, or a
    // UTF-8 sequence. Only a whole sequence moves i further than one byte.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char escaped[8];
        if (byte < 32 || byte == 127) {
            switch (byte) {
                case 7: out += "\\a"; break;
                case 8: out += "\\b"; break;
                case 9: out += "\\t"; break;
                case 10: out += "\\n"; break;
                case 13: out += "\\r"; break;
                case 27: out += "\\e"; break;
                default:
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                    out += escaped;
            }
            continue;
        }
        if (byte < 128) {
            out += static_cast<char>(byte);
            continue;
        }
        // A whole UTF-8 sequence stands as it is, except a C1 control.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        // Bytes that cannot start a sequence have length 0 or are 0xF5 and above. The test against
        // the end of the text comes before the loop below reads the following bytes, so a sequence
        // cut short is never read past the end.
        bool whole = length > 0 && byte < 0xF5 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (whole && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned char>(text[i + 1]));
            out += escaped;
            ++i;
            continue;
        }
        // Only this one byte is escaped. The next turn starts at the byte after it, so valid text
        // behind a broken sequence still comes out as it is.
        if (!whole) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            continue;
        }
        out.append(text.substr(i, length));
        // The loop's own step adds the last one.
        i += length - 1;
    }
    return out;
}

// A CLI11 validator returns an empty text to accept a value, and otherwise the message that the
// parse error will carry. All validators in this file work this way.
const CLI::Validator kDate(
    [](std::string& value) -> std::string {
        if (DateText::isValid(value)) return {};
        return "the date field refuses " + value +
               " (MM-DD-YY with a month 01-12 and a day that month has)";
    },
    "");

// The digits are checked first and the length next, so std::stoi sees three digits at most and
// cannot throw. 066 is taken as 66, but 0066 is refused for its length.
const CLI::Validator kPageLength(
    [](std::string& value) -> std::string {
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
            return value + " is not a number";
        if (value.size() > 3 || std::stoi(value) < 22) return value + ": lines a page are 22 to 999";
        return {};
    },
    "");

// A single - passes, as it names standard output.
const CLI::Validator kFileName(
    [](std::string& value) -> std::string {
        if (value.empty()) return "an empty file name; give a file, or - for standard output";
        return {};
    },
    "");

// Code letters from `first` to `last`, either case.
CLI::Validator letters(char first, char last) {
    // The limits are captured by value, because the validator is used during the parse, long after
    // this function has returned. Letters are compared in upper case but stored as typed: for A to
    // F, aBf passes unchanged and G is refused.
    return CLI::Validator(
        [first, last](std::string& value) -> std::string {
            for (const char ch : value) {
                const char upper = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
                if (upper < first || upper > last)
                    return std::string("no code ") + ch + ": the codes are " + first + " to " + last;
            }
            return {};
        },
        "");
}

// CLI11 keeps a reference to the string and fills it during the parse, so the string must live
// until then. The same holds for every option registered below.
void folderOption(CLI::App& command, std::string& folder) {
    command.add_option("-C,--folder", folder, "the vehicle's folder (default: the current one)")
        ->type_name("DIR");
}

// With ignore_case, CLI11 puts the listed spelling in place of the typed one: A4 is stored as a4,
// and later code need compare only with that.
void paperOption(CLI::App& command, std::string& paper, const std::string& what) {
    command.add_option("--paper", paper,
                       what + " (default: the system's, from PAPERSIZE or /etc/papersize, else letter)")
        ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case).description(""))
        ->type_name("letter|a4");
}

// For the subcommands that can write to standard output. The chart and the history register their
// own -o, which is required and must have a fitting extension.
void commonOptions(CLI::App& command, std::string& folder, std::string& output) {
    folderOption(command, folder);
    command.add_option("-o,--output", output, "the file to write (default and \"-\": standard output)")
        ->check(kFileName)
        ->type_name("FILE");
}

// One struct for each thing that can be run. The gas and maint variants have their own, so options
// given to one never change the other.
struct Options {
    ReportOptions gas, maint;
    ExportOptions gasExport, maintExport;
    SummaryOptions summary;
    ChartOptions chart;
    HistoryOptions history;
};

// The options that choose a range of dates, the grouping and the units.
void rangeOptions(CLI::App& command, std::string& from, std::string& to) {
    // Each date is checked only for itself here. That FROM is not after TO can be told only when
    // both are known, which is the work of checkDates.
    command.add_option("--from", from, "the first date kept (default: the log's first)")
        ->check(kDate)
        ->type_name("MM-DD-YY");
    command.add_option("--to", to, "the last date kept (default: the log's last)")
        ->check(kDate)
        ->type_name("MM-DD-YY");
}

void unitOptions(CLI::App& command, std::string& units) {
    command.add_option("--units", units,
                       "us: miles, US gallons, mpg (as stored); uk: miles, imperial gallons; "
                       "metric: km, litres, L/100 km (default: us)")
        ->check(CLI::IsMember({"us", "uk", "metric"}).description(""))
        ->type_name("us|uk|metric");
}

// The limit counts bytes, not characters: the euro sign takes three of the eight. The cast to
// unsigned matters where char is signed, since the bytes of such a sign would be negative and pass
// for control characters.
const CLI::Validator kCurrency(
    [](std::string& value) -> std::string {
        if (value.empty() || value.size() > 8) return "a symbol of 1 to 8 bytes";
        for (const char ch : value)
            if (static_cast<unsigned char>(ch) < 32 || ch == 127) return "no control characters";
        return {};
    },
    "");

void currencyOption(CLI::App& command, std::string& currency) {
    command.add_option("--currency", currency, "the money's symbol in the headings (default: $)")
        ->check(kCurrency)
        ->type_name("SYMBOL");
}

// WxH: each 200 to 10000.
const CLI::Validator kSize(
    [](std::string& value) -> std::string {
        // Split at the first x: 1200x700 gives 1200 and 700. A second x falls into the height and
        // is refused there as no digit.
        const std::size_t x = value.find('x');
        // At most five digits, so the std::stoi calls below stay within the range of int.
        auto whole = [](std::string_view digits) {
            return !digits.empty() && digits.size() <= 5 &&
                   digits.find_first_not_of("0123456789") == std::string_view::npos;
        };
        // The missing x is tested first, as the two halves make sense only when there is one.
        if (x == std::string::npos || !whole(std::string_view(value).substr(0, x)) ||
            !whole(std::string_view(value).substr(x + 1)))
            return value + " is no WxH (1200x700)";
        const int width = std::stoi(value.substr(0, x)), height = std::stoi(value.substr(x + 1));
        if (width < 200 || height < 200 || width > 10000 || height > 10000)
            return value + ": each side 200 to 10000";
        return {};
    },
    "");

// The kind is registered without a dash, which makes it a positional word. It is checked with
// Charts::named, the same lookup that ChartCommand::run dereferences, so the two cannot disagree
// about the names.
void chartOptions(CLI::App& command, ChartOptions& options) {
    command.add_option("kind", options.kind, "economy, costs, price or distance")
        ->required()
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                if (Charts::named(value)) return {};
                return value + " is no chart: economy, costs, price or distance";
            },
            ""))
        ->type_name("economy|costs|price|distance");
    folderOption(command, options.folder);
    command.add_option("-o,--output", options.output, "the file to write: its extension chooses PNG, SVG or PDF")
        ->required()
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // ChartCommand::run asks for the kind of this same name again and dereferences the
                // answer, so a name without a known extension has to stop here.
                if (!ChartDrawing::kindOf(value)) return value + ": give a FILE.png, FILE.svg or FILE.pdf";
                return {};
            },
            ""))
        ->type_name("FILE");
    rangeOptions(command, options.from, options.to);
    unitOptions(command, options.units);
    // When neither word is given, ChartCommand::run leaves the choice to Charts::defaultGrouping.
    command.add_option("--by", options.by,
                       "costs and distance: a bar for each year or month (default: months for "
                       "three years or less, else years)")
        ->check(CLI::IsMember({"year", "month"}).description(""))
        ->type_name("year|month");
    command.add_option("--size", options.size, "PNG pixels, SVG and PDF points (default: 1200x700)")
        ->check(kSize)
        ->type_name("WxH");
    currencyOption(command, options.currency);
}

void historyOptions(CLI::App& command, HistoryOptions& options) {
    folderOption(command, options.folder);
    command.add_option("-o,--output", options.output, "the PDF file to write")
        ->required()
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // A name with no known extension gives an empty result, which also differs from
                // Pdf and is refused with the same message.
                if (ChartDrawing::kindOf(value) != ChartDrawing::FileKind::Pdf)
                    return value + ": give a FILE.pdf";
                return {};
            },
            ""))
        ->type_name("FILE.pdf");
    rangeOptions(command, options.from, options.to);
    unitOptions(command, options.units);
    paperOption(command, options.paper, "the PDF's paper");
    currencyOption(command, options.currency);
}

// Here -o may be left out or be -, unlike for the chart and the history, because both formats are
// text.
void summaryOptions(CLI::App& command, SummaryOptions& options) {
    commonOptions(command, options.folder, options.output);
    command.add_option("--by", options.by, "a row for each year or each month (default: year)")
        ->check(CLI::IsMember({"year", "month"}).description(""))
        ->type_name("year|month");
    rangeOptions(command, options.from, options.to);
    unitOptions(command, options.units);
    currencyOption(command, options.currency);
    command.add_option("--format", options.format, "text: a table in 80 columns; csv: RFC 4180 (default: text)")
        ->check(CLI::IsMember({"text", "csv"}).description(""))
        ->type_name("text|csv");
}

// The options of a report subcommand: each one a field of its parameter form.
void reportOptions(CLI::App& command, ReportOptions& options) {
    commonOptions(command, options.folder, options.output);
    command.add_option("--from", options.from, "FROM date (default: the log's first date)")
        ->check(kDate)
        ->type_name("MM-DD-YY");
    command.add_option("--to", options.to, "TO date (default: the log's last date)")
        ->check(kDate)
        ->type_name("MM-DD-YY");
    command.add_option("--page-length", options.pageLength, "lines a page, 22 to 999 (default: 66)")
        ->check(kPageLength)
        ->type_name("N");
    command.add_option("--paid", options.paid, "the paid codes selected (default: ABCDEF)")
        ->check(letters('A', 'F'))
        ->type_name("LETTERS");
    // Read while the options are registered, not during the parse, so the caller must have set it
    // before. For the gas report --maint and --loans do not exist and end up among the unknown
    // options.
    if (options.maintenance) {
        command.add_option("--maint", options.maint, "the maintenance codes selected (default: GHIJKLMN)")
            ->check(letters('G', 'N'))
            ->type_name("LETTERS");
        command.add_option("--loans", options.loans, "all entries, loans only, or no loans (default: all)")
            ->check(CLI::IsMember({"all", "only", "not"}).description(""))
            ->type_name("all|only|not");
    }
    // Kept in a variable because --printer below has to name it as an option it cannot go with.
    CLI::Option* format =
        command.add_option("--format", options.format,
                           "dos: as REPORT.GAS and REPORT.MNT (code page 437, CR LF, end byte 26); "
                           "text: UTF-8, LF; pdf: one report page on each PDF page (default: dos "
                           "into a file, text on standard output)")
            ->check(CLI::IsMember({"dos", "text", "pdf"}).description(""))
            ->type_name("dos|text|pdf");
    paperOption(command, options.paper, "the PDF's paper, also the printer's");
    // CLI11 refuses --printer together with --format or --output. get_option throws for a name
    // that is not registered, so commonOptions must have run on this command before.
    command.add_flag("--printer", options.printer,
                     "one job through lp, as the printer destination sends it, instead of a file")
        ->excludes(format)
        ->excludes(command.get_option("--output"));
}

void exportOptions(CLI::App& command, ExportOptions& options) {
    commonOptions(command, options.folder, options.output);
    command.add_flag("--literal-text", options.literalText,
                     "every text exactly as stored (default: a text that starts with = + - @ "
                     "gets a leading ' so that a spreadsheet shows it as text)");
}

// The usage line of the subcommand the words reached.
std::string_view usageOf(const CLI::App& app) {
    // Called without arguments, get_subcommands returns those the parse has reached, not all that
    // are registered. It works after a failed parse too, for as far as that came.
    const std::vector<CLI::App*> commands = app.get_subcommands();
    if (commands.empty()) return kUsage;
    if (commands.front()->get_name() == "export") return kExportUsage;
    if (commands.front()->get_name() == "summary") return kSummaryUsage;
    if (commands.front()->get_name() == "chart") return kChartUsage;
    if (commands.front()->get_name() == "history") return kHistoryUsage;
    // Only report is left at this point, and its usage line depends on whether gas or maint
    // followed.
    const std::vector<CLI::App*> kinds = commands.front()->get_subcommands();
    if (kinds.empty()) return kReportUsage;
    return kinds.front()->get_name() == "gas" ? kGasUsage : kMaintUsage;
}

// The words no option took, in the order given: "unknown option --year",
// "unexpected argument 2025".
std::string unexpectedWords(const std::vector<std::string>& words) {
    std::string problem;
    for (const std::string& word : words) {
        if (!problem.empty()) problem += "; ";
        // A lone - is no option, so it counts as an argument.
        problem += (word.size() > 1 && word[0] == '-' ? "unknown option " : "unexpected argument ") + word;
    }
    return problem;
}

// The deepest subcommand the words reached.
const CLI::App* reached(const CLI::App& app) {
    // Follows the first parsed subcommand down until there is none below: for "report gas" it ends
    // at gas, and without any subcommand at the program itself.
    const CLI::App* at = &app;
    for (std::vector<CLI::App*> below = at->get_subcommands(); !below.empty();
         below = at->get_subcommands())
        at = below.front();
    return at;
}

// What went wrong, said as a Linux tool says it.
std::string problemOf(const CLI::App& app, const CLI::ParseError& error) {
    // Words that nothing took are looked for at the deepest subcommand, since each one keeps its
    // own.
    const CLI::App* at = reached(app);
    const std::vector<std::string> left = at->remaining(true);
    const std::string& name = at->get_name();
    // "rpt1 report diesel" stops at report, with diesel left over, and gives "rpt1 report: say
    // which report: gas or maint (not diesel)".
    if ((name == "report" || name == "export") && at->get_subcommands().empty()) {
        std::string problem = "rpt1 " + name + ": say which " +
                              (name == "report" ? "report" : "log") + ": gas or maint";
        if (!left.empty()) problem += " (not " + left.front() + ")";
        return problem;
    }
    // Words left over are named before CLI11's own message, which may complain of something that
    // only follows from them, such as a required option that was misspelt.
    if (!left.empty()) return "rpt1: " + unexpectedWords(left);
    return "rpt1: " + std::string(error.what());
}

// A PDF goes into a file or a pipe, never onto a terminal.
void checkFormat(const ReportOptions& options) {
    // Standard output is tested for being a terminal, so a redirected or piped PDF passes.
    if (options.format == "pdf" && options.output == "-" && isatty(STDOUT_FILENO))
        throw UsageProblem{"rpt1: a PDF is not for the terminal: give -o FILE"};
    // The printer uses the paper as well, so --paper is accepted with --printer although no format
    // is given.
    if (!options.paper.empty() && options.format != "pdf" && !options.printer)
        throw UsageProblem{"rpt1: --paper goes with --format pdf or --printer"};
}

// --from and --to as the form would take them: FROM not after TO.
void checkDates(const std::string& from, const std::string& to) {
    // With one side open there is nothing to compare.
    if (from.empty() || to.empty()) return;
    // Compared as keys and not as text, because MM-DD-YY as text sorts by month first: 12-31-24
    // would come after 01-01-25. Equal dates pass and select a single day.
    if (DateKey::fromText(from) > DateKey::fromText(to))
        throw UsageProblem{"rpt1: --from " + from + " is after --to " + to};
}

// Whatever was written to standard output reached it; else status 1.
int checkedStandardOutput(int status) {
    // CLI11 prints through std::cout, which may hand its bytes on to stdio, so std::cout is
    // flushed first and stdout after it. A full disk often shows only at this point.
    std::cout.flush();
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    // Saved at once, because the calls that follow may change errno.
    const int error = errno;
    std::fprintf(stderr, "rpt1: %s\n",
                 Failure::describeErrno(error, "writing", "standard output").c_str());
    return 1;
}

}  // namespace

// Returns 2 for a usage problem, the checked status of the output for --help and --version, and
// otherwise whatever the chosen subcommand returns.
int CommandLine::run(int argc, char** argv) {
    // Declared before the app, which holds references into it, and therefore destroyed after it.
    Options options;
    // Must come before the options are registered, since reportOptions adds --maint and --loans
    // only when this is set. It also tells the report and the export which log they are for.
    options.maint.maintenance = options.maintExport.maintenance = true;
    CLI::App app{"rpt1: the GAS-LOG and MAINT/ACCESS/MISC-LOG reports of the vehicle log book,\n"
                 "and its logs as CSV. Without arguments, rpt1 is the interactive program.",
                 "rpt1"};
    app.footer("Each subcommand has its --help: rpt1 report gas --help.");
    app.set_version_flag("--version", std::string(kVersion));
    // Exactly one subcommand is needed; with none, the parse ends in an error.
    app.require_subcommand(1);
    // Words that nothing takes are kept instead of ending the parse in CLI11's wording. The price
    // is that they must be looked for after the parse, or a misspelt option would be ignored
    // without a word.
    app.allow_extras();
    // Every subcommand gets an example under its help and keeps its unknown words, like the app
    // itself. The pointer returned belongs to the parent app.
    auto subcommand = [](CLI::App& parent, const char* name, const char* description,
                         const char* example) {
        CLI::App* command = parent.add_subcommand(name, description);
        command->footer(std::string("Example: ") + example);
        command->allow_extras();
        return command;
    };
    CLI::App* report = subcommand(app, "report", "a report without the screen",
                                  "rpt1 report gas -C ~/logbook/ford --from 01-01-25 --to 12-31-25");
    report->require_subcommand(1);
    reportOptions(*subcommand(*report, "gas", "the GAS-LOG report",
                              "rpt1 report gas -C ~/logbook/ford --from 01-01-25 -o ford-gas.txt"),
                  options.gas);
    reportOptions(*subcommand(*report, "maint", "the MAINT/ACCESS/MISC-LOG report",
                              "rpt1 report maint -C ~/logbook/ford --loans not | less"),
                  options.maint);
    CLI::App* exports = subcommand(app, "export", "a log as CSV",
                                   "rpt1 export gas -C ~/logbook/ford -o ford-fuel.csv");
    exports->require_subcommand(1);
    CLI::App* gasExport = subcommand(*exports, "gas", "the fuel log",
                                     "rpt1 export gas -C ~/logbook/ford -o ford-fuel.csv");
    exportOptions(*gasExport, options.gasExport);
    CLI::App* maintExport = subcommand(*exports, "maint", "the maintenance log",
                                       "rpt1 export maint -C ~/logbook/ford -o ford-maint.csv");
    exportOptions(*maintExport, options.maintExport);
    CLI::App* summary =
        subcommand(app, "summary", "the log book by year or month: fuel, distance, economy, costs",
                   "rpt1 summary -C ~/logbook/ford --by month --units metric");
    summaryOptions(*summary, options.summary);
    CLI::App* chart = subcommand(app, "chart", "a chart of economy, costs, fuel price or distance",
                                 "rpt1 chart economy -C ~/logbook/ford -o economy.png");
    chartOptions(*chart, options.chart);
    CLI::App* history = subcommand(app, "history", "the vehicle's history as one PDF",
                                   "rpt1 history -C ~/logbook/ford -o ford-history.pdf");
    historyOptions(*history, options.history);

    try {
        app.parse(argc, argv);
        // The parse can succeed with words left over, because extras are allowed. They are refused
        // here, before any subcommand runs.
        const std::vector<std::string> left = reached(app)->remaining(true);
        if (!left.empty()) throw UsageProblem{"rpt1: " + unexpectedWords(left)};
        // The checks that join two options run only for the subcommand that was given.
        if (summary->parsed()) checkDates(options.summary.from, options.summary.to);
        if (chart->parsed()) checkDates(options.chart.from, options.chart.to);
        if (history->parsed()) checkDates(options.history.from, options.history.to);
        if (report->parsed()) {
            // Exactly one of the two was parsed, as report requires one subcommand, so not gas
            // means maint.
            const ReportOptions& chosen =
                report->get_subcommand("gas")->parsed() ? options.gas : options.maint;
            checkDates(chosen.from, chosen.to);
            checkFormat(chosen);
        }
    } catch (const CLI::Success& done) {  // --help and --version
        // This handler must stand before the one for ParseError, from which CLI::Success is
        // derived; in the other order --help would end as a usage problem. app.exit prints the
        // text and returns 0.
        return checkedStandardOutput(app.exit(done));
    } catch (const CLI::ParseError& error) {
        const std::string_view usage = usageOf(app);
        // The problem may repeat words from the command line and is escaped. The usage is a
        // string_view and is printed with its length.
        std::fprintf(stderr, "%s\n%.*s\n", echoable(problemOf(app, error)).c_str(),
                     static_cast<int>(usage.size()), usage.data());
        return 2;
    } catch (const UsageProblem& problem) {
        const std::string_view usage = usageOf(app);
        std::fprintf(stderr, "%s\n%.*s\n", echoable(problem.text).c_str(),
                     static_cast<int>(usage.size()), usage.data());
        return 2;
    }

    Failure::installSignalHandlers();
    Failure::reportOnOneLine();
    // Each flag can be set only by its own report, so either one means that a print job follows.
    // The signal setting below comes after installSignalHandlers, so it has the last word on
    // SIGPIPE.
    const bool printing = options.gas.printer || options.maint.printer;
    // Writing to a pipe that closed ends the program quietly, as every filter
    // does; only the spooler's pipe must never kill it.
    if (!printing) signal(SIGPIPE, SIG_DFL);
    if (report->parsed()) {
        const bool gas = report->get_subcommand("gas")->parsed();
        return ReportCommand::run(gas ? options.gas : options.maint);
    }
    if (summary->parsed()) return SummaryCommand::run(options.summary);
    if (history->parsed()) return HistoryCommand::run(options.history);
    if (chart->parsed()) {
        // kSize has already checked the text, so the x is there and both numbers fit. Without
        // --size, the width and height of ChartOptions stay as they are.
        if (!options.chart.size.empty()) {
            const std::size_t x = options.chart.size.find('x');
            options.chart.width = std::stoi(options.chart.size.substr(0, x));
            options.chart.height = std::stoi(options.chart.size.substr(x + 1));
        }
        return ChartCommand::run(options.chart);
    }
    // One subcommand is required and all the others have returned above, so this is export, with
    // either gas or maint parsed.
    const bool gas = gasExport->parsed();
    return ExportCommand::run(gas ? options.gasExport : options.maintExport);
}
