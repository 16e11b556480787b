#include "glance/chart.h"

#include <algorithm>
#include <map>

#include "glance/chart_parts.h"
#include "glance/costs_chart.h"
#include "glance/distance_chart.h"
#include "glance/economy_chart.h"
#include "glance/fleet_summary.h"
#include "glance/price_chart.h"
#include "glance/summary_table.h"

namespace {

// The table of kinds, in the order of the help.
const ChartKind* const kKinds[] = {&EconomyChart::kind, &CostsChart::kind, &PriceChart::kind, &DistanceChart::kind};

}  // namespace

std::span<const ChartKind* const> Charts::all() { return kKinds; }

std::vector<const ChartKind*> Charts::inHistory() {
    std::vector<const ChartKind*> kinds;
    for (const ChartKind* kind : kKinds)
        if (kind->historyPlace > 0) kinds.push_back(kind);
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const ChartKind* a, const ChartKind* b) { return a->historyPlace < b->historyPlace; });
    return kinds;
}

const ChartKind* Charts::named(std::string_view name) {
    for (const ChartKind* kind : kKinds)
        if (kind->name == name) return kind;
    return nullptr;
}

std::string Charts::names(std::string_view between, std::string_view last) {
    std::string joined;
    const std::size_t count = std::size(kKinds);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) joined += i + 1 == count ? last : between;
        joined += kKinds[i]->name;
    }
    return joined;
}

Grouping Charts::defaultGrouping(const Summary& summary) {
    if (!summary.first) return Grouping::Month;
    return summary.last->dayNumber() - summary.first->dayNumber() <= 3 * 366 ? Grouping::Month
                                                                             : Grouping::Year;
}

bool Charts::showsAnything(const Chart& chart) {
    const bool points = std::any_of(chart.series.begin(), chart.series.end(),
                                    [](const Series& series) { return !series.points.empty(); });
    return points || std::any_of(chart.bars.begin(), chart.bars.end(), [](const Bar& bar) {
               return std::any_of(bar.tops.begin(), bar.tops.end(), [](double top) { return top != 0; });
           });
}

Chart Charts::fleet(const ChartKind& kind, const std::vector<Summary>& summaries,
                    const std::vector<std::string>& labels, const Units& units, const ControlRecord& control,
                    std::string_view currency) {
    std::vector<Chart> charts;
    for (const Summary& summary : summaries) charts.push_back(kind.build(summary, units, control, currency));
    Chart chart;
    const std::string& single = charts.front().title;
    const std::size_t colon = single.find(": ");
    chart.title = std::to_string(summaries.size()) + " vehicles: " +
                  (colon == std::string::npos ? single : single.substr(colon + 2));
    chart.subtitle = SummaryTable::rangeText(FleetSummary::merged(summaries));
    if (kind.shape == ChartShape::Lines) {
        // A line a vehicle: each one's line over its last tanks or fill-ups.
        double first = 0, last = 0, low = 0, high = 0;
        bool any = false;
        for (std::size_t i = 0; i < charts.size(); ++i) {
            for (const Series& series : charts[i].series) {
                if (series.kind != Series::Kind::Line || series.points.empty()) continue;
                chart.series.push_back({Series::Kind::Line, labels[i], static_cast<int>(i), series.points});
                for (const auto& [x, y] : series.points) {
                    first = any ? std::min(first, x) : x;
                    last = any ? std::max(last, x) : x;
                    low = any ? std::min(low, y) : y;
                    high = any ? std::max(high, y) : y;
                    any = true;
                }
            }
        }
        chart.x = ChartParts::dateAxis(first, last);
        chart.y = ChartParts::valueAxis(low, high, charts.front().y.title, kind.money ? currency : std::string_view());
        chart.y.note = charts.front().y.note;
        return chart;
    }
    // Bars a period, side by side, one a vehicle: its whole height.
    std::map<double, double> periods;  // from -> to
    for (const Chart& each : charts)
        for (const Bar& bar : each.bars) periods.emplace(bar.from, bar.to);
    const std::size_t count = charts.size();
    for (std::size_t i = 0; i < count; ++i) chart.layers.push_back({labels[i], static_cast<int>(i)});
    double highest = 0;
    for (const auto& [from, to] : periods) {
        const double width = (to - from) / static_cast<double>(count);
        for (std::size_t i = 0; i < count; ++i) {
            double height = 0;
            for (const Bar& bar : charts[i].bars)
                if (bar.from == from && !bar.tops.empty()) height = bar.tops.back();
            std::vector<double> tops(count, 0);
            for (std::size_t k = i; k < count; ++k) tops[k] = height;
            chart.bars.push_back({from + width * static_cast<double>(i), from + width * static_cast<double>(i + 1), tops});
            highest = std::max(highest, height);
        }
    }
    // The axis over the periods of the vehicles that have any (one without is
    // no reason to start it in 1970).
    bool spanned = false;
    for (const Chart& each : charts) {
        if (each.bars.empty()) continue;
        chart.x.min = spanned ? std::min(chart.x.min, each.x.min) : each.x.min;
        chart.x.max = spanned ? std::max(chart.x.max, each.x.max) : each.x.max;
        spanned = true;
    }
    if (!spanned) chart.x = charts.front().x;
    chart.x.ticks = ChartScale::dateTicks(chart.x.min, chart.x.max, 10);
    chart.x.scales.clear();
    for (const int most : {2, 4, 6, 10, 16, 24}) {
        Scale scale{chart.x.min, chart.x.max, ChartScale::dateTicks(chart.x.min, chart.x.max, most)};
        if (chart.x.scales.empty() || scale != chart.x.scales.back()) chart.x.scales.push_back(std::move(scale));
    }
    chart.y = ChartParts::valueAxis(0, highest, charts.front().y.title, kind.money ? currency : std::string_view());
    return chart;
}
