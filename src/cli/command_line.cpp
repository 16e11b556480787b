#include "cli/command_line.h"

#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/export_command.h"
#include "cli/report_command.h"
#include "logfiles/date_key.h"
#include "platform/failure.h"

namespace {

constexpr std::string_view kVersion = "rpt1 1.1";
constexpr std::string_view kUsage =
    "usage: rpt1 | rpt1 report gas|maint [options] | rpt1 export gas|maint [options] | "
    "rpt1 --help";
constexpr std::string_view kReportUsage = "usage: rpt1 report gas|maint [options]";
constexpr std::string_view kGasUsage =
    "usage: rpt1 report gas [-C DIR] [-o FILE] [--from MM-DD-YY] [--to MM-DD-YY] "
    "[--page-length N] [--paid LETTERS] [--format dos|text] [--printer]";
constexpr std::string_view kMaintUsage =
    "usage: rpt1 report maint [-C DIR] [-o FILE] [--from MM-DD-YY] [--to MM-DD-YY] "
    "[--page-length N] [--paid LETTERS] [--maint LETTERS] [--loans all|only|not] "
    "[--format dos|text] [--printer]";
constexpr std::string_view kExportUsage = "usage: rpt1 export gas|maint [-C DIR] [-o FILE]";

const CLI::Validator kDate(
    [](std::string& value) -> std::string {
        if (DateText::isValid(value)) return {};
        return "the date field refuses " + value +
               " (MM-DD-YY with a month 01-12 and a day that month has)";
    },
    "");

// Code letters from `first` to `last`, either case.
CLI::Validator letters(char first, char last) {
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

void commonOptions(CLI::App& command, std::string& folder, std::string& output) {
    command.add_option("-C,--folder", folder, "the vehicle's folder (default: the current one)")
        ->type_name("DIR");
    command.add_option("-o,--output", output, "the file to write (default and \"-\": standard output)")
        ->type_name("FILE");
}

struct Options {
    ReportOptions gas, maint;
    ExportOptions gasExport, maintExport;
};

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
        ->check(CLI::Range(22, 999).description(""))
        ->type_name("N");
    command.add_option("--paid", options.paid, "the paid codes selected (default: ABCDEF)")
        ->check(letters('A', 'F'))
        ->type_name("LETTERS");
    if (options.maintenance) {
        command.add_option("--maint", options.maint, "the maintenance codes selected (default: GHIJKLMN)")
            ->check(letters('G', 'N'))
            ->type_name("LETTERS");
        command.add_option("--loans", options.loans, "all entries, loans only, or no loans (default: all)")
            ->check(CLI::IsMember({"all", "only", "not"}).description(""))
            ->type_name("all|only|not");
    }
    CLI::Option* format =
        command.add_option("--format", options.format,
                           "dos: as REPORT.GAS and REPORT.MNT (code page 437, CR LF, end byte 26); "
                           "text: UTF-8, LF (default: dos into a file, text on standard output)")
            ->check(CLI::IsMember({"dos", "text"}).description(""))
            ->type_name("dos|text");
    command.add_flag("--printer", options.printer,
                     "one job through lp, as the printer destination sends it, instead of a file")
        ->excludes(format)
        ->excludes(command.get_option("--output"));
}

// The usage line of the subcommand the words reached.
std::string_view usageOf(const CLI::App& app) {
    const std::vector<CLI::App*> commands = app.get_subcommands();
    if (commands.empty()) return kUsage;
    if (commands.front()->get_name() == "export") return kExportUsage;
    const std::vector<CLI::App*> kinds = commands.front()->get_subcommands();
    if (kinds.empty()) return kReportUsage;
    return kinds.front()->get_name() == "gas" ? kGasUsage : kMaintUsage;
}

}  // namespace

int CommandLine::run(int argc, char** argv) {
    Options options;
    options.maint.maintenance = options.maintExport.maintenance = true;
    CLI::App app{"rpt1: the GAS-LOG and MAINT/ACCESS/MISC-LOG reports of the vehicle log book,\n"
                 "and its logs as CSV. Without arguments, rpt1 is the interactive program.",
                 "rpt1"};
    app.footer("Each subcommand has its --help: rpt1 report gas --help.");
    app.set_version_flag("--version", std::string(kVersion));
    app.require_subcommand(1);
    CLI::App* report = app.add_subcommand("report", "a report without the screen");
    report->require_subcommand(1);
    reportOptions(*report->add_subcommand("gas", "the GAS-LOG report"), options.gas);
    reportOptions(*report->add_subcommand("maint", "the MAINT/ACCESS/MISC-LOG report"),
                  options.maint);
    CLI::App* exports = app.add_subcommand("export", "a log as CSV");
    exports->require_subcommand(1);
    CLI::App* gasExport = exports->add_subcommand("gas", "the fuel log");
    commonOptions(*gasExport, options.gasExport.folder, options.gasExport.output);
    CLI::App* maintExport = exports->add_subcommand("maint", "the maintenance log");
    commonOptions(*maintExport, options.maintExport.folder, options.maintExport.output);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {  // --help and --version
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        // An unknown word where a subcommand belongs is the problem to name.
        const std::vector<std::string> left = app.remaining(true);
        const std::string problem = !left.empty() && dynamic_cast<const CLI::RequiredError*>(&error)
                                        ? "no such subcommand or argument: " + left.front()
                                        : std::string(error.what());
        const std::string_view usage = usageOf(app);
        std::fprintf(stderr, "rpt1: %s\n%.*s\n", problem.c_str(), static_cast<int>(usage.size()),
                     usage.data());
        return 2;
    }

    Failure::installSignalHandlers();
    const bool printing = options.gas.printer || options.maint.printer;
    // Writing to a pipe that closed ends the program quietly, as every filter
    // does; only the spooler's pipe must never kill it.
    if (!printing) signal(SIGPIPE, SIG_DFL);
    if (report->parsed()) {
        const bool gas = report->get_subcommand("gas")->parsed();
        return ReportCommand::run(gas ? options.gas : options.maint);
    }
    const bool gas = gasExport->parsed();
    return ExportCommand::run(gas ? options.gasExport : options.maintExport);
}
