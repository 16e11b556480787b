// The charts of the log book built from a summary: the ranges of their axes
// with round value ticks and date ticks that read as months or years, bars
// stacked from the bottom, and the legend, as a chart picture for the drawing.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/chart_picture.h"
#include "glance/summary.h"

namespace ChartScale {
// Round ticks from below `low` to above `high`: a step of 1, 2 or 5 times a
// power of ten, at most `most` ticks, the axis running from the first tick to
// the last. An empty range is widened around its value.
struct Range {
    double min, max, step;
};
Range roundRange(double low, double high, int most = 8);
std::vector<Tick> valueTicks(const Range& range, std::string_view prefix = {});
// Ticks at the starts of months ("2025-03") or of years ("2025") between two
// days (since 1970-01-01), the step of 1, 2, 3 or 6 months or 1, 2, 5, 10 ...
// years that gives at most `most` of them.
std::vector<Tick> dateTicks(double firstDay, double lastDay, int most = 10);
// Stacked bars: for each bar the running sums of its values, bottom first.
std::vector<double> stack(const std::vector<double>& values);
// For each entry, the sums of `a` and of `b` over it and the `window - 1`
// entries before it (fewer at the start): the pooled figures of a rolling line.
std::vector<std::pair<double, double>> rollingSums(const std::vector<double>& a,
                                                   const std::vector<double>& b, std::size_t window);
}  // namespace ChartScale

// A chart the command line draws and the history may hold, as one row of the
// table of kinds: `rpt1 chart NAME`, its line in the help, the history's
// outline entry for its page, and the function that builds it from a summary
// grouped as the chart shows its periods.
struct ChartKind {
    std::string_view name;
    std::string_view purpose;
    std::string_view outline;
    bool inHistory;
    Chart (*build)(const Summary& summary, const Units& units, const ControlRecord& control,
                   std::string_view currency);
};

namespace Charts {
// Every chart, in the order of the help and of the history's pages.
std::span<const ChartKind> all();
// The chart of that name; none for another.
const ChartKind* named(std::string_view name);
// The names joined: "economy, costs, price or distance" (`last` before the last).
std::string names(std::string_view between = ", ", std::string_view last = " or ");
// The grouping the costs and distance charts use by default for a range
// (months for a range of three years or less, else years).
Grouping defaultGrouping(const Summary& summary);

// The kinds' builders.
Chart economy(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
Chart costs(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
Chart price(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
Chart distance(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
// The chart of `kind` for several vehicles, from their summaries of one
// grouping and their names: a line a vehicle for economy and price (each one's
// line over its last five), for costs and distance a group of bars a period,
// a bar a vehicle.
Chart fleet(const ChartKind& kind, const std::vector<Summary>& summaries, const std::vector<std::string>& labels,
            const Units& units, const ControlRecord& control, std::string_view currency);
}  // namespace Charts
