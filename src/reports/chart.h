// The charts of the log book as plain values, before any pixel: their series,
// the ranges of their axes with round value ticks and date ticks that read as
// months or years, bars stacked from the bottom, and the legend. Built from a
// summary; drawn by chart_drawing.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/summary.h"

struct Tick {
    double value = 0;
    std::string label;
    auto operator<=>(const Tick&) const = default;
};

struct Axis {
    double min = 0, max = 1;
    std::vector<Tick> ticks;
    std::string title;  // with its unit: "mpg", "$"
};

// Colours that stay apart for colour-blind readers and in grey (Okabe-Ito,
// then three more of the same kind).
struct Rgb {
    double red, green, blue;
};
namespace Palette {
Rgb colour(int index);
}

struct Series {
    enum class Kind { Points, Line, Level };
    Kind kind = Kind::Points;
    std::string name;
    int colour = 0;
    std::vector<std::pair<double, double>> points;  // x (days since 1970-01-01), y
};

// One bar: its span on the x axis and its segments, bottom first, one per stack.
struct Bar {
    double from = 0, to = 0;
    std::vector<double> tops;  // the cumulative heights of the segments
};

struct StackLayer {
    std::string name;
    int colour = 0;
};

struct Chart {
    std::string title;     // "FORD: fuel economy"
    std::string subtitle;  // the date range
    Axis x, y;
    std::vector<Series> series;
    std::vector<StackLayer> layers;  // the bars' stacks, bottom first
    std::vector<Bar> bars;
    bool legend() const { return series.size() + layers.size() > 1; }
};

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

namespace Charts {
enum class Kind { Economy, Costs, Price, Distance };
std::optional<Kind> named(std::string_view name);
std::string_view nameOf(Kind kind);
// The chart of `kind` from a summary grouped as the chart shows its periods
// (the costs' default: months for a range of three years or less, else years).
Chart build(Kind kind, const Summary& summary, const Units& units, const ControlRecord& control,
            std::string_view currency);
// The grouping the costs and distance charts use by default for a range.
Grouping defaultGrouping(const Summary& summary);
}  // namespace Charts
