/*
 * Plots fuel economy against date as three series: a point for each tank, a line that pools five
 * tanks at a time, and a flat level for the whole range. The summary's tank intervals supply
 * distance and gallons, and the units turn each pair into a figure or into none, which leaves that
 * point out. The axes are fitted last, to the points gathered.
 */
#include "glance/economy_chart.h"

#include "glance/chart_parts.h"

using ChartParts::titled, ChartParts::valueAxis, ChartParts::dateAxis;

Chart EconomyChart::build(const Summary& summary, const Units& units, const ControlRecord& control,
                          std::string_view) {
    Chart chart = titled(summary, control, "fuel economy, tank to tank");
    Series points{Series::Kind::Points, "each tank", 4, {}};
    Series rolling{Series::Kind::Line, "the last five tanks", 5, {}};
    std::vector<double> distances, gallons;
    for (const TankInterval& interval : summary.intervals) {
        distances.push_back(interval.distance);
        gallons.push_back(interval.gallons);
    }
    // Distances and gallons are summed before they are divided, so a long tank weighs more than a
    // short one: 300 miles on 10 gallons and 100 on 5 pool to 400 / 15 = 26.7, not to 25, the mean
    // of 30 and 20.
    const auto sums = ChartScale::rollingSums(distances, gallons, 5);
    for (std::size_t i = 0; i < summary.intervals.size(); ++i) {
        const double day = summary.intervals[i].end.dayNumber();
        if (const auto economy = units.economy(distances[i], gallons[i])) points.points.emplace_back(day, *economy);
        if (const auto economy = units.economy(sums[i].first, sums[i].second))
            rolling.points.emplace_back(day, *economy);
    }
    chart.series = {points, rolling};
    const auto whole = units.economy(summary.all.intervalDistance, summary.all.intervalGallons);
    // Must stay the last series pushed, since back() below fills it in; until then it has no
    // points and the loop passes over it.
    if (whole) chart.series.push_back({Series::Kind::Level, "the whole range", 7, {}});
    double low = 0, high = 0;
    bool any = false;
    for (const Series& series : chart.series)
        for (const auto& [x, y] : series.points) {
            low = any ? std::min(low, y) : y;
            high = any ? std::max(high, y) : y;
            any = true;
        }
    const double first = summary.intervals.empty() ? 0 : summary.intervals.front().end.dayNumber();
    const double last = summary.intervals.empty() ? 0 : summary.intervals.back().end.dayNumber();
    chart.x = dateAxis(first, last);
    // The level runs from end to end of the date axis, so it can be drawn only once that axis is
    // known; its value may still widen the y range.
    if (whole) {
        chart.series.back().points = {{chart.x.min, *whole}, {chart.x.max, *whole}};
        low = any ? std::min(low, *whole) : *whole;
        high = any ? std::max(high, *whole) : *whole;
    }
    chart.y = valueAxis(low, high, std::string(units.economyName()));
    if (units.system == Units::Metric) chart.y.note = "lower is better";  // litres per distance
    return chart;
}

constinit const ChartKind EconomyChart::kind{
    .name = "economy",
    .purpose = "fuel economy of each tank, the last five tanks and the whole range",
    .byHelp = {},
    .shape = ChartShape::Lines,
    .money = false,
    .outline = "Fuel economy",
    .historyPlace = 1,
    .build = build,
};
