/*
 * Stacks a vehicle's costs into one bar a period, fuel at the bottom, then maintenance by code,
 * then loans. Every layer is added before finish(), which makes the bars and returns the highest
 * top for the money axis.
 */
#include "glance/costs_chart.h"

#include "glance/chart_parts.h"
#include "platform/screen_buffer.h"

using ChartParts::titled, ChartParts::valueAxis, ChartParts::byWhat, ChartParts::BarBuilder;

Chart CostsChart::build(const Summary& summary, const Units&, const ControlRecord& control,
                        std::string_view currency) {
    const std::string money(currency);
    Chart chart = titled(summary, control, "costs by " + std::string(byWhat(summary)));
    BarBuilder bars(chart, summary);
    // A layer that is zero in every period is dropped, and the next one kept takes its colour.
    bars.layer("Fuel", [](const PeriodFigures& f) { return f.fuelCost; });
    // Codes 0 to 7 become the letters G to N, so code 2 is I, the name used when its description
    // is empty.
    for (int code = 0; code < 8; ++code) {
        const char letter = static_cast<char>('G' + code);
        std::string description = Cp437::fieldToUtf8(control.describe(letter));
        if (description.empty()) description = std::string(1, letter);
        bars.layer(description, [code](const PeriodFigures& f) { return f.maintenance[code]; });
    }
    bars.layer("Other", [](const PeriodFigures& f) { return f.maintenance[8]; });
    bars.layer("Loans", [](const PeriodFigures& f) { return f.loans; });
    chart.y = valueAxis(0, bars.finish(), money, money);
    return chart;
}

constinit const ChartKind CostsChart::kind{
    .name = "costs",
    .purpose = "fuel, maintenance by code and loans, stacked by month or year",
    .byHelp = "a bar for each year or month",
    .shape = ChartShape::Bars,
    .money = true,
    .outline = "Costs",
    .historyPlace = 2,
    .build = build,
};
