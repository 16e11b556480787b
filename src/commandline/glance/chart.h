// The charts of the log book as a table of kinds: `rpt1 chart NAME`, its help,
// and the history's chart pages are made from it. A kind plugs in as a file
// of its own (`NAME_chart.cpp`, built with the parts of glance/chart_parts.h)
// that defines its row, and that row's line in the table (chart.cpp).
#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/chart_picture.h"
#include "glance/summary.h"
#include "glance/units.h"

// How several vehicles share one chart of a kind: a line a vehicle (each one's
// line of its own chart), or bars a period side by side, a bar a vehicle (the
// whole height of each one's stacked bar).
enum class ChartShape { Lines, Bars };

// A chart the command line draws and the history may hold.
struct ChartKind {
    std::string_view name;     // `rpt1 chart NAME`
    std::string_view purpose;  // its line in the help
    // What `--by year|month` does to it ("a bar for each year or month");
    // empty for a chart that --by leaves as it is.
    std::string_view byHelp;
    ChartShape shape;
    bool money;  // its values are money: the labels of a fleet's axis take the currency
    // The history's outline entry for its page, and its place among the
    // history's charts (first 1); 0 for a chart the history leaves out.
    std::string_view outline;
    int historyPlace;
    // The chart of one vehicle from its summary, grouped as the chart shows
    // its periods.
    Chart (*build)(const Summary& summary, const Units& units, const ControlRecord& control,
                   std::string_view currency);
};

namespace Charts {
// Every chart, in the order of the help.
std::span<const ChartKind* const> all();
// The charts of the history, in the order of its pages.
std::vector<const ChartKind*> inHistory();
// The chart of that name; none for another.
const ChartKind* named(std::string_view name);
// The names joined: "economy, costs, price or distance" (`last` before the last).
std::string names(std::string_view between = ", ", std::string_view last = " or ");
// The grouping the costs and distance charts use by default for a range
// (months for a range of three years or less, else years).
Grouping defaultGrouping(const Summary& summary);

// Whether a chart holds a point or a bar of any height.
bool showsAnything(const Chart& chart);

// The chart of `kind` for several vehicles, from their summaries of one
// grouping and their names, in the kind's shape: a line a vehicle (each one's
// line over its last five), or a group of bars a period, a bar a vehicle.
Chart fleet(const ChartKind& kind, const std::vector<Summary>& summaries, const std::vector<std::string>& labels,
            const Units& units, const ControlRecord& control, std::string_view currency);

// The same chart built one vehicle at a time, in the order of the fleet: of
// each vehicle's chart only what the fleet's shows is kept as it is added
// (a line's points, 16 bytes a point; a bar's whole height a period), so that
// its summary and logs may be dropped before the next vehicle is read.
class FleetChart {
public:
    FleetChart(const ChartKind& kind, const Units& units, const ControlRecord& control, std::string_view currency);
    void add(const Summary& summary, const std::string& label);
    // The range of the summaries added: their first and last dated records.
    const Summary& range() const { return range_; }
    // The fleet's chart; the FleetChart is spent.
    Chart result();

private:
    struct Top {
        double from, height;
    };
    const ChartKind& kind_;
    Units units_;
    ControlRecord control_;
    std::string currency_;
    std::size_t count_ = 0;
    std::string title_;
    Axis firstX_, firstY_;
    Axis spanX_;  // bars: the span of the vehicles that have periods
    bool spanned_ = false;
    Summary range_;
    // Lines: the vehicles' lines and their extent.
    std::vector<Series> lines_;
    double first_ = 0, last_ = 0, low_ = 0, high_ = 0;
    bool any_ = false;
    // Bars: every period (from -> to), and each vehicle's name and stacked bars' tops.
    std::map<double, double> periods_;
    std::vector<std::string> labels_;
    std::vector<std::vector<Top>> tops_;
};
}  // namespace Charts
