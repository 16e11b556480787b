/*
 * Makes a report from command-line options and sends it to a file, standard output or the printer.
 * Each report kind has a subcommand that fills its own ReportOptions; check() turns down
 * combinations that do not go together, and run() settles the format before it calls
 * ReportCommand::run. That function sets up the output, enters the vehicle's folder and calls the
 * kind's own produce function with two callbacks. The first puts the options on the form's fields,
 * the second writes the finished report into a sink. When the scan stopped early, the dates the
 * form held go into a warning.
 */
#include "cli/report_command.h"

#include <unistd.h>

#include <deque>

#include "cli/shared_options.h"
#include "cli/command_output.h"
#include "cli/check_command.h"
#include "cli/vehicle.h"
#include "platform/ascii.h"
#include "platform/printer.h"
#include "reports/page_sink.h"
#include "reports/report_file.h"
#include "reports/file_sink.h"
#include "reports/pdf_sink.h"

namespace {

// The selections of `letters` (either case), each in the slot of its own letter.
template <std::size_t N>
void select(std::array<char, N>& selections, char first, const std::string& letters) {
    // Slot i belongs to the letter first + i, so the order of `letters` and repeats in it do not
    // matter: with first 'A', "ca" fills slots 0 and 2 and blanks the rest. Earlier contents of
    // the array are overwritten, never added to.
    for (std::size_t i = 0; i < N; ++i) {
        const char own = static_cast<char>(first + static_cast<int>(i));
        bool chosen = false;
        for (const char letter : letters) chosen = chosen || Ascii::upper(letter) == own;
        selections[i] = chosen ? own : ' ';
    }
}

// The form's fields as the options give them; the rest keeps the defaults.
void fillIn(ReportParameters& params, const ReportOptions& options) {
    if (!options.from.empty()) params.fromDate = options.from;
    if (!options.to.empty()) params.toDate = options.to;
    if (options.pageLength != 0) params.pageLength = options.pageLength;
    // The optional tells a selection that was not given, which leaves the form's default codes,
    // from one that was, which replaces them all.
    if (options.paid) select(params.paidCodes, 'A', *options.paid);
    if (options.maint) select(params.maintCodes, 'G', *options.maint);
    if (!options.loans.empty()) {
        // All three fields are written, so that a default 'Y' cannot stay beside the chosen one:
        // "only" gives blank, 'Y', blank.
        params.loansAll = options.loans == "all" ? 'Y' : ' ';
        params.loansOnly = options.loans == "only" ? 'Y' : ' ';
        params.notLoans = options.loans == "not" ? 'Y' : ' ';
    }
}

// The report's pages where the options send them.
void produce(const ReportOptions& options, CommandOutput& output, ReportWriter& report) {
    // When named() yields no paper, as for an option left empty, the system's paper is taken.
    const Paper paper = Paper::named(options.paper).value_or(Paper::systemDefault());
    const PdfPages pages{paper, report.jobTitle(), report.pageLength()};
    // The printer has its own sink and returns from here, before the output is opened or
    // committed.
    if (options.printer) {
        SpoolerPrinter printer;
        int column = 0;
        report.writeTo(*PageSink::forPrinter(printer, column, pages));
        return;
    }
    // Without a format, standard output gets text and a file gets the dos form. A PDF has to be
    // asked for by name here, since the output's extension is not looked at any more.
    const bool text = options.format == "text" ||
                      (options.format.empty() && output.toStandardOutput());
    const int fd = output.open();
    if (options.format == "pdf") {
        OutputFile file;
        file.attach(fd, output.name(), ReportFile::Role);
        PdfSink sink(file, pages);
        report.writeTo(sink);
        file.close();
    } else {
        ReportFile file;
        file.attach(fd, output.name(), text ? ReportFile::Format::Text : ReportFile::Format::Dos);
        FileSink sink(file, report.pageLength());
        report.writeTo(sink);
        file.close();
    }
    // Reached only after the sink has written everything and the file is closed. An exception on
    // the way skips the commit.
    output.commit();
}

// Code letters from `first` to `last`, either case.
CLI::Validator letters(char first, char last) {
    // An empty result accepts the value. The letters stay in the case they were typed in, so
    // select() folds them once more. The empty description keeps the help to the type name given
    // with the option.
    return CLI::Validator(
        [first, last](std::string& value) -> std::string {
            for (const char ch : value) {
                const char upper = Ascii::upper(ch);
                if (upper < first || upper > last)
                    return std::string("no code ") + ch + ": the codes are " + first + " to " + last;
            }
            return {};
        },
        "");
}

const CLI::Validator kPageLength(
    [](std::string& value) -> std::string {
        // The order of the tests matters: digits only, then at most three of them, so that stoi
        // can neither throw nor overflow. 1000 is refused by its length, 21 by the lower bound.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
            return value + " is not a number";
        if (value.size() > 3 || std::stoi(value) < 22) return value + ": lines a page are 22 to 999";
        return {};
    },
    "");

// Only pdf is named by an extension. `-o ford.txt` therefore settles nothing, and the format comes
// from --format or from the default in produce().
constexpr SharedOptions::Format kFormats[] = {{"dos", ""}, {"text", ""}, {"pdf", ".pdf"}};

// The options of a report: each one a field of its parameter form.
void addOptions(CLI::App& command, ReportOptions& options) {
    SharedOptions::folder(command, options.folder);
    SharedOptions::vehicle(command, options.vehicle);
    CLI::Option* output = SharedOptions::output(command, options.output);
    SharedOptions::dateRange(command, options.from, options.to);
    command.add_option("--page-length", options.pageLength, "lines a page, 22 to 999 (default: 66)")
        ->check(kPageLength)
        ->type_name("N");
    command.add_option("--paid", options.paid, "the paid codes selected (default: ABCDEF)")
        ->check(letters('A', 'F'))
        ->type_name("LETTERS");
    // The kind must be set by now, as it decides whether the form has these two options; for a
    // kind without maintenance codes they are unknown options.
    if (options.kind->maintenanceCodes) {
        command.add_option("--maint", options.maint, "the maintenance codes selected (default: GHIJKLMN)")
            ->check(letters('G', 'N'))
            ->type_name("LETTERS");
        command.add_option("--loans", options.loans, "all entries, loans only, or no loans (default: all)")
            ->check(CLI::IsMember({"all", "only", "not"}).description(""))
            ->type_name("all|only|not");
    }
    CLI::Option* format = SharedOptions::format(
        command, options.format, kFormats,
        "dos: as REPORT.GAS and REPORT.MNT (code page 437, CR LF, end byte 26); "
        "text: UTF-8, LF; pdf: one report page on each PDF page (default: pdf into a "
        "FILE.pdf, dos into another file, text on standard output)");
    SharedOptions::paper(command, options.paper, "the PDF's paper, also the printer's");
    // The two option pointers were kept for these exclusions: --printer beside -o or --format is a
    // parse error. --paper stays allowed, since the printer's pages use it too.
    command.add_flag("--printer", options.printer,
                     "one job through lp, as the printer destination sends it, instead of a file")
        ->excludes(format)
        ->excludes(output);
}

class ReportInvocation final : public Invocation {
public:
    explicit ReportInvocation(CLI::App& command) {
        for (const ReportKind& kind : ReportKinds::all()) {
            // The reference is captured by the callback below and its fields are bound to options,
            // so the element must keep its address while further kinds are added.
            Kind& added = kinds_.emplace_back();
            added.options.kind = &kind;
            added.command = &Subcommands::addKind(command, kind.name, kind.purpose, kind.example,
                                                  [&added](CLI::App& sub) { addOptions(sub, added.options); });
        }
    }
    void check() const override {
        const ReportOptions& options = chosen();
        Subcommands::checkDates(options.from, options.to);
        // This call throws a UsageProblem of its own when --format contradicts the extension of
        // -o. The result serves only the tests below; run() works it out again, as check() may not
        // change the options.
        const std::string format = SharedOptions::chosenFormat(options.format, options.output, kFormats);
        // A PDF, or the log book's code page 437 with its control bytes, goes
        // into a file or a pipe, never onto a terminal.
        const bool terminal = options.output == "-" && !options.printer && isatty(STDOUT_FILENO);
        // An empty format passes both tests: on standard output produce() then writes text.
        if (format == "pdf" && terminal) throw UsageProblem{"rpt1: a PDF is not for the terminal: give -o FILE"};
        if (format == "dos" && terminal)
            throw UsageProblem{"rpt1: --format dos is not for the terminal: give -o FILE, or --format text"};
        if (!options.paper.empty() && format != "pdf" && !options.printer)
            throw UsageProblem{"rpt1: --paper goes with --format pdf or --printer"};
    }
    int run() override {
        // A copy, because chosen() gives const access and the settled format has to be stored: for
        // `-o ford.pdf` without --format, produce() would otherwise see an empty format and write
        // dos.
        ReportOptions options = chosen();
        options.format = SharedOptions::chosenFormat(options.format, options.output, kFormats);
        return ReportCommand::run(options);
    }

private:
    struct Kind {
        ReportOptions options;
        CLI::App* command;
    };
    const ReportOptions& chosen() const {
        // At most the parsed kind's options are wanted; when no kind was parsed the first one's
        // stand in. front() relies on the table of kinds having at least one row.
        for (const Kind& kind : kinds_)
            if (kind.command->parsed()) return kind.options;
        return kinds_.front().options;
    }
    std::deque<Kind> kinds_;  // CLI11 holds the addresses of the options
};

}  // namespace

int ReportCommand::run(const ReportOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    RecordFile controlFile;
    // The control file is declared in this scope, so it lives until the report and the warning are
    // done.
    const ControlRecord control = Vehicle::enter(options.folder, controlFile, options.vehicle);
    std::string fromDate, toDate;
    const bool stoppedShort = options.kind->produce(
        control,
        [&](ReportParameters& params) {
            fillIn(params, options);
            // Read after fillIn, so a date missing on the command line is the form's default, and
            // the warning is given the same range as the form.
            fromDate = params.fromDate;
            toDate = params.toDate;
        },
        [&](ReportWriter& report) { produce(options, output, report); });
    // Only a scan that stopped before the log's last record can have left
    // records of the range unread: the log is read again for them then.
    if (stoppedShort)
        CheckCommand::warnEarlyStop(control, options.kind->maintenanceCodes, fromDate, toDate);
    // An early stop only warns; the report was written, and the status stays 0.
    return 0;
}

const Subcommand ReportCommand::descriptor{
    "report", "a report without the screen",
    "rpt1 report gas -C ~/logbook/ford --from 01-01-25 --to 12-31-25", "report",
    [](CLI::App& command) -> std::unique_ptr<Invocation> {
        return std::make_unique<ReportInvocation>(command);
    }};
