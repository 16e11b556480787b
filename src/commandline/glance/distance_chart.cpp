/*
 * Draws the distance driven as one bar a period, a stack of a single layer converted to the chosen
 * units before finish() measures the highest bar.
 */
#include "glance/distance_chart.h"

#include "glance/chart_parts.h"

using ChartParts::titled, ChartParts::valueAxis, ChartParts::byWhat, ChartParts::BarBuilder;

Chart DistanceChart::build(const Summary& summary, const Units& units, const ControlRecord& control,
                           std::string_view) {
    Chart chart = titled(summary, control, "distance by " + std::string(byWhat(summary)));
    BarBuilder bars(chart, summary);
    // Colour 4 is given outright; as the first layer it would otherwise take 0.
    bars.layer("Distance", 4, [&units](const PeriodFigures& f) { return units.distance(f.distance); });
    // Without any distance finish() returns 0, and the axis runs from 0 to 1.
    chart.y = valueAxis(0, bars.finish(), std::string(units.distanceName()));
    return chart;
}

constinit const ChartKind DistanceChart::kind{
    .name = "distance",
    .purpose = "the distance driven by month or year",
    .byHelp = "a bar for each year or month",
    .shape = ChartShape::Bars,
    .money = false,
    .outline = "Distance",
    .historyPlace = 4,
    .build = build,
};
