/*
 * Builds one PDF of a vehicle's history: a cover, a yearly summary table, four charts, then the
 * maintenance and fuel reports. The logs are read once into entries, from which the cover, table
 * and charts draw their summaries; the two reports go back to the logs through their own run
 * objects. The pages share one PdfDocument, whose bytes stream into the output, which is committed
 * only after the document is finished and the output closed.
 */
#include "cli/history_command.h"

#include "cli/vehicle.h"
#include "glance/chart.h"
#include "reports/gas_report.h"
#include "glance/history.h"
#include "reports/maint_report.h"
#include "drawing/pdf_document.h"
#include "reports/page_sink.h"
#include "glance/summary_table.h"

namespace {

// A report's pages into the document, with the history's dates; a log that
// holds no record has no report.
template <typename Report, typename Run>
void reportPages(PdfDocument& document, const ControlRecord& control, const HistoryOptions& options,
                 std::string_view outline) {
    {
        // The probing log has a scope of its own, so it is destroyed before the run begins.
        decltype(Run::log) log;
        log.open(control, false);
        // Returning here, before addOutline, leaves no outline entry for a report without pages.
        if (log.file.length() == 0) return;
    }
    Run run;
    run.begin(control, false);
    // An empty date option keeps the date the run already holds after begin.
    if (!options.from.empty()) run.params.fromDate = options.from;
    if (!options.to.empty()) run.params.toDate = options.to;
    run.accept();
    document.addOutline(outline);
    PdfSink pages(document, run.params.pageLength);
    Report(control, run).writeTo(pages);
}

}  // namespace

int HistoryCommand::run(const HistoryOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile);
    const LogBookEntries entries = Vehicle::readLogs(control);
    const auto from = CalendarDate::fromText(options.from), to = CalendarDate::fromText(options.to);
    const Units units = Units::named(options.units).value_or(Units{});
    const Summary yearly = Summary::of(entries, Grouping::Year, from, to);

    OutputFile out;
    // Opened only after the control record and logs are read, so a failure to read them creates no
    // output.
    out.attach(output.open(), output.name(), "the history");
    std::string vehicle;
    Cp437::appendUtf8(vehicle, control.fileNameStem(), Cp437::Controls::Glyphs);
    // The lambda keeps a reference to out, so out must stay open until finish has run.
    PdfDocument document([&out](std::string_view bytes) { out.write(bytes); },
                         Paper::named(options.paper).value_or(Paper::systemDefault()),
                         "History of " + vehicle, "rpt1 " RPT1_VERSION);

    document.addOutline("Cover");
    History::drawCover(document, yearly, units, control, options.currency);
    document.addOutline("Summary by year");
    document.beginTextPages(66);
    for (const std::string& line : SummaryTable::lines(yearly, units, control, options.currency))
        document.textLineUtf8(line);
    document.endTextPage();

    // Charts go by year or by month: any default grouping other than Year gives months.
    const Summary periods = Charts::defaultGrouping(yearly) == Grouping::Year
                                ? yearly
                                : Summary::of(entries, Grouping::Month, from, to);
    const struct {
        Charts::Kind kind;
        const char* outline;
    } charts[] = {{Charts::Kind::Economy, "Fuel economy"},
                  {Charts::Kind::Costs, "Costs"},
                  {Charts::Kind::Price, "Fuel price"},
                  {Charts::Kind::Distance, "Distance"}};
    for (const auto& chart : charts) {
        document.addOutline(chart.outline);
        History::drawChartPage(document, Charts::build(chart.kind, periods, units, control, options.currency));
    }
    reportPages<MaintLogReport, MaintRun>(document, control, options, "MAINT/ACCESS/MISC-LOG report");
    reportPages<GasLogReport, GasRun>(document, control, options, "GAS-LOG report");
    document.finish();
    out.close();
    output.commit();
    return 0;
}
