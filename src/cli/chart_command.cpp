/*
 * Draws one chart of a vehicle into a file: the logs become entries, the entries a summary, and
 * the summary a chart whose bytes go to the output, which is committed last.
 */
#include "cli/chart_command.h"

#include "cli/vehicle.h"
#include "drawing/chart_drawing.h"
#include "glance/chart.h"

int ChartCommand::run(const ChartOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile);
    const LogBookEntries entries = Vehicle::readLogs(control);
    const auto from = CalendarDate::fromText(options.from), to = CalendarDate::fromText(options.to);
    // Summarised by month first, because the default grouping is chosen from a summary. It is
    // built again only if years win.
    Summary summary = Summary::of(entries, Grouping::Month, from, to);
    const Grouping grouping = options.by == "year"    ? Grouping::Year
                              : options.by == "month" ? Grouping::Month
                                                      : Charts::defaultGrouping(summary);
    if (grouping != Grouping::Month) summary = Summary::of(entries, grouping, from, to);
    // The kind and the output's extension must be known ones, since both lookups are dereferenced
    // unchecked; the command line's validators refuse others.
    const Chart chart = Charts::build(*Charts::named(options.kind), summary,
                                      Units::named(options.units).value_or(Units{}), control, options.currency);
    OutputFile out;
    out.attach(output.open(), output.name(), "the chart");
    ChartDrawing::write(chart, *ChartDrawing::kindOf(options.output), options.width, options.height,
                        [&out](std::string_view bytes) { out.write(bytes); });
    out.close();
    output.commit();
    return 0;
}
