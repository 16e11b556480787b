/*
 * Builds one PDF out of a vehicle's logs. run() reads the entries once, sums them by year, and
 * lays out the cover, the summary tables, the charts and the reports in that order, adding each
 * part's outline entry before its pages. The finished bytes reach the output through a callback
 * given to the document. HistoryInvocation fills the options and checks the dates before run()
 * uses them.
 */
#include "cli/history_command.h"

#include "cli/report_kinds.h"
#include "cli/shared_options.h"
#include "cli/command_output.h"
#include "cli/vehicle.h"
#include "drawing/drawing.h"
#include "glance/chart.h"
#include "glance/history.h"
#include "glance/summary_table.h"
#include "reports/page_sink.h"
#include "reports/pdf_sink.h"

int HistoryCommand::run(const HistoryOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile, options.vehicle);
    const LogBookEntries entries = Vehicle::readLogs(control);
    const auto from = CalendarDate::fromText(options.from), to = CalendarDate::fromText(options.to);
    const Units units = Vehicle::unitsFor(Units::named(options.units).value_or(Units{}),
                                          Vehicle::energy(control, options.vehicle.empty()));
    const Summary yearly = Summary::of(entries, Grouping::Year, from, to);

    OutputFile out;
    // Opened after the logs are read, so a failed read ends the run before the output is opened.
    out.attach(output.open(), output.name(), "the history");
    std::string vehicle;
    Cp437::appendUtf8(vehicle, control.fileNameStem(), Cp437::Controls::Glyphs);
    // The document writes through this callback, which holds out by reference: out is declared
    // first and so outlives the document.
    const std::unique_ptr<PdfDocument> pdf = DrawingModule::get().document(
        [&out](std::string_view bytes) { out.write(bytes); },
        Paper::named(options.paper).value_or(Paper::systemDefault()), "History of " + vehicle,
        "rpt1 " RPT1_VERSION);
    PdfDocument& document = *pdf;

    document.addOutline("Cover");
    document.coverPage(History::cover(yearly, entries, units, control, options.currency));
    document.footOnEveryPage(vehicle);
    document.addOutline("Summary by year");
    document.tablePages(SummaryTable::tables(yearly, units, control, options.currency), History::NoteHeading,
                        History::note(units));

    // The charts share one grouping, chosen from the yearly figures; when that is not by year, the
    // entries are summed again by month.
    const Summary periods = Charts::defaultGrouping(yearly) == Grouping::Year
                                ? yearly
                                : Summary::of(entries, Grouping::Month, from, to);
    for (const ChartKind* chart : Charts::inHistory()) {
        document.addOutline(chart->outline);
        document.chartPage(chart->build(periods, units, control, options.currency));
    }
    // The reports with the history's dates; a log that holds no record has no report.
    for (const ReportKind* kind : ReportKinds::inHistory()) {
        // A log for which no length is returned counts as 0 here, so it is skipped like an empty
        // one.
        if (Vehicle::logLength(control, kind->log).value_or(0) == 0) continue;
        kind->produce(
            control,
            [&options](ReportParameters& params) {
                // A date that was not given leaves the value already in params untouched.
                if (!options.from.empty()) params.fromDate = options.from;
                if (!options.to.empty()) params.toDate = options.to;
            },
            [&](ReportWriter& report) {
                document.addOutline(kind->outline);
                PdfSink pages(document, report.pageLength());
                report.writeTo(pages);
            });
    }
    // finish() comes before close(), while the callback can still write to out.
    document.finish();
    out.close();
    output.commit();
    return 0;
}

namespace {

class HistoryInvocation final : public Invocation {
public:
    explicit HistoryInvocation(CLI::App& command) {
        SharedOptions::folder(command, options_.folder);
        SharedOptions::vehicle(command, options_.vehicle);
        SharedOptions::output(command, options_.output, "the PDF file to write")
            ->required()
            ->check(CLI::Validator(
                [](std::string& value) -> std::string {
                    // A CLI11 validator accepts a value by returning an empty text; any other text
                    // is reported as the error.
                    if (chartFileOf(value) != ChartFile::Pdf)
                        return value + ": give a FILE.pdf";
                    return {};
                },
                ""))
            ->type_name("FILE.pdf");
        SharedOptions::dateRange(command, options_.from, options_.to);
        SharedOptions::units(command, options_.units);
        SharedOptions::paper(command, options_.paper, "the PDF's paper");
        SharedOptions::currency(command, options_.currency);
    }
    void check() const override { Subcommands::checkDates(options_.from, options_.to); }
    int run() override { return HistoryCommand::run(options_); }

private:
    HistoryOptions options_;
};

}  // namespace

const Subcommand HistoryCommand::descriptor{
    "history", "the vehicle's history as one PDF", "rpt1 history -C ~/logbook/ford -o ford-history.pdf", "",
    [](CLI::App& command) -> std::unique_ptr<Invocation> {
        // options_ is bound by address, and building the object on the heap keeps that address
        // when the pointer is returned.
        return std::make_unique<HistoryInvocation>(command);
    }};
