/*
 * Produces one log report, maintenance or fuel, from command options. begin prepares the run,
 * fillIn then overrides only the parameters the options give, and produce accepts the run and
 * writes the report to the printer, a PDF or a ReportFile. Both kinds of report share that path
 * through templates, so a change in produce affects both.
 */
#include "cli/report_command.h"

#include "cli/vehicle.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "platform/printer.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"

namespace {

char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

// The selections of `letters` (either case), each in the slot of its own letter.
template <std::size_t N>
void select(std::array<char, N>& selections, char first, const std::string& letters) {
    // With first 'A' and three slots, the letters "ca" give 'A', ' ', 'C'. Order and repeats make
    // no difference, and a letter that matches no slot is ignored.
    for (std::size_t i = 0; i < N; ++i) {
        const char own = static_cast<char>(first + static_cast<int>(i));
        bool chosen = false;
        for (const char letter : letters) chosen = chosen || upper(letter) == own;
        selections[i] = chosen ? own : ' ';
    }
}

// The form's fields as the options give them; the rest keeps the defaults.
void fillIn(ReportParameters& params, const ReportOptions& options) {
    if (!options.from.empty()) params.fromDate = options.from;
    if (!options.to.empty()) params.toDate = options.to;
    if (options.pageLength != 0) params.pageLength = options.pageLength;
    // An option given as an empty string still counts as given and blanks every slot; an absent
    // one keeps the defaults.
    if (options.paid) select(params.paidCodes, 'A', *options.paid);
    if (options.maint) select(params.maintCodes, 'G', *options.maint);
    // All three flags are rewritten together, so a default that was set cannot remain beside the
    // chosen one.
    if (!options.loans.empty()) {
        params.loansAll = options.loans == "all" ? 'Y' : ' ';
        params.loansOnly = options.loans == "only" ? 'Y' : ' ';
        params.notLoans = options.loans == "not" ? 'Y' : ' ';
    }
}

template <typename Report, typename Run>
void produce(const ReportOptions& options, CommandOutput& output, const ControlRecord& control,
             Run& run) {
    run.accept();
    Report report(control, run);
    const Paper paper = Paper::named(options.paper).value_or(Paper::systemDefault());
    const PdfPages pages{paper, report.jobTitle(), run.params.pageLength};
    // The printer path returns before output.open, so it creates no output file.
    if (options.printer) {
        SpoolerPrinter printer;
        int column = 0;
        report.writeTo(*PageSink::forPrinter(printer, column, pages));
        return;
    }
    // With no format given, standard output gets Text and a named file gets Dos; a PDF has to be
    // asked for.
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
        FileSink sink(file, run.params.pageLength);
        report.writeTo(sink);
        file.close();
    }
    output.commit();
}

}  // namespace

int ReportCommand::run(const ReportOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile);
    if (options.maintenance) {
        MaintRun run;
        run.begin(control, false);
        fillIn(run.params, options);
        produce<MaintLogReport>(options, output, control, run);
    } else {
        GasRun run;
        run.begin(control, false);
        fillIn(run.params, options);
        produce<GasLogReport>(options, output, control, run);
    }
    return 0;
}
