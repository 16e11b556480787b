/*
 * Plots what a unit of fuel cost over time, as a point for each fill-up and a line that pools
 * several. The first loop keeps the usable fill-ups in three parallel vectors, and all that
 * follows relies on their sharing one index. Costs and volumes are summed before dividing, so a
 * large fill-up weighs more than a small one.
 */
#include "glance/price_chart.h"

#include <cmath>

#include "glance/chart_parts.h"

using ChartParts::titled, ChartParts::valueAxis, ChartParts::dateAxis;

Chart PriceChart::build(const Summary& summary, const Units& units, const ControlRecord& control,
                        std::string_view currency) {
    const std::string money(currency);
    const std::string unit = money + "/" + std::string(units.volumeUnit());
    Chart chart = titled(summary, control, "fuel price, " + unit);
    Series points{Series::Kind::Points, "each fill-up", 1, {}};
    Series rolling{Series::Kind::Line, "the last five fill-ups", 5, {}};
    std::vector<double> costs, volumes;
    std::vector<double> days;
    for (const FuelEntry& fill : summary.fills) {
        // A fill-up without a finite price is dropped before the first push, which keeps the three
        // vectors equally long.
        if (fill.gallons <= 0 || !std::isfinite(fill.cost / units.volume(fill.gallons))) continue;
        costs.push_back(fill.cost);
        volumes.push_back(units.volume(fill.gallons));
        days.push_back(fill.date.dayNumber());
    }
    const auto sums = ChartScale::rollingSums(costs, volumes, 5);
    double low = 0, high = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const double price = costs[i] / volumes[i];
        points.points.emplace_back(days[i], price);
        // 10 units for 30 pooled with 40 units for 160 give 190 / 50 = 3.80, not the 3.50 midway
        // between their prices.
        rolling.points.emplace_back(days[i], sums[i].first / sums[i].second);
        // The first price replaces the starting 0, which would otherwise stretch the axis down to
        // zero.
        low = i ? std::min(low, price) : price;
        high = i ? std::max(high, price) : price;
    }
    chart.series = {points, rolling};
    chart.x = dateAxis(days.empty() ? 0 : days.front(), days.empty() ? 0 : days.back());
    chart.y = valueAxis(low, high, unit, money);
    return chart;
}

constinit const ChartKind PriceChart::kind{
    .name = "price",
    .purpose = "the fuel price of each fill-up and of the last five",
    .byHelp = {},
    .shape = ChartShape::Lines,
    .money = true,
    .outline = "Fuel price",
    .historyPlace = 3,
    .build = build,
};
