// What the chart kinds build their pictures with: the scale's arithmetic
// (round value ticks, date ticks that read as months or years, stacked bars,
// rolling sums), the axes of dates and of values, the title and range every
// chart shows, and stacked bars a period.
#pragma once
#include <string>
#include <string_view>
#include <utility>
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

namespace ChartParts {
// The first day (since 1970-01-01) of a period of the grouping.
double periodStart(Grouping grouping, int key);
// The x axis over days `first` to `last`, widened a little so that no point
// sits on its edge, with date ticks for the room the chart has.
Axis dateAxis(double first, double last);
// A y axis of round ticks from `low` to `high`, each label after `prefix`
// (the currency), for the room the chart has.
Axis valueAxis(double low, double high, std::string title, std::string_view prefix = {});
// A chart titled with the vehicle and `what`, its subtitle the summary's range.
Chart titled(const Summary& summary, const ControlRecord& control, std::string_view what);
// "year" or "month": what a bar of the summary's grouping stands for.
std::string_view byWhat(const Summary& summary);

// Stacked bars, one a period, from the layers that hold anything in the range
// (bottom first): `value` gives a layer's figure for a period.
class BarBuilder {
public:
    BarBuilder(Chart& chart, const Summary& summary) : chart_(chart), summary_(summary) {}

    // A layer in the next colour of the palette.
    template <typename Value>
    void layer(std::string name, Value value) {
        layer(std::move(name), static_cast<int>(chart_.layers.size()), value);
    }
    template <typename Value>
    void layer(std::string name, int colour, Value value) {
        std::vector<double> values;
        bool any = false;
        for (const PeriodFigures& figures : summary_.periods) {
            values.push_back(value(figures));
            any = any || values.back() != 0;
        }
        if (!any) return;
        chart_.layers.push_back({std::move(name), colour});
        amounts_.push_back(std::move(values));
    }

    // The bars and the date axis over the periods; the highest bar's top.
    double finish();

private:
    // A label under the middle of every bar, or of every second, third ...:
    // months as "2025-03", and where months do not fit, years under January's
    // bar. The default labels at most ten bars.
    void barTicks();

    Chart& chart_;
    const Summary& summary_;
    std::vector<std::vector<double>> amounts_;  // for each layer, each period's
};
}  // namespace ChartParts
