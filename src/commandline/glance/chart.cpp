/*
 * Keeps the table of chart kinds and merges the charts of several vehicles into one.
 * FleetChart::add has the kind build a vehicle's own chart and keeps from it only the lines or the
 * bar heights, with the extent of the axes so far; result then draws these over common axes. The
 * kind's shape decides which part of that state is filled. result moves collected data out, so it
 * is to be called once, after the last add.
 */
#include "glance/chart.h"

#include <algorithm>
#include <map>

#include "glance/chart_parts.h"
#include "glance/costs_chart.h"
#include "glance/distance_chart.h"
#include "glance/economy_chart.h"
#include "glance/price_chart.h"
#include "glance/summary_table.h"

namespace {

// The table of kinds, in the order of the help.
const ChartKind* const kKinds[] = {&EconomyChart::kind, &CostsChart::kind, &PriceChart::kind, &DistanceChart::kind};

}  // namespace

std::span<const ChartKind* const> Charts::all() { return kKinds; }

std::vector<const ChartKind*> Charts::inHistory() {
    std::vector<const ChartKind*> kinds;
    // A place of 0 or below keeps a kind out of the history; kinds with equal places stay in the
    // table's order.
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

// With ", " and " or ", four names a to d give "a, b, c or d".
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
    // Without a first date there is no span to measure; with one, the last date is taken to be
    // there too.
    if (!summary.first) return Grouping::Month;
    // Up to 1098 days go by month. 01-01-20 to 01-01-23 is 1096 days and goes by month; to
    // 01-04-23 it is 1099 and goes by year.
    return summary.last->dayNumber() - summary.first->dayNumber() <= 3 * 366 ? Grouping::Month
                                                                             : Grouping::Year;
}

bool Charts::showsAnything(const Chart& chart) {
    const bool points = std::any_of(chart.series.begin(), chart.series.end(),
                                    [](const Series& series) { return !series.points.empty(); });
    // Bars whose tops are all 0 show nothing; a negative top counts as something to show.
    return points || std::any_of(chart.bars.begin(), chart.bars.end(), [](const Bar& bar) {
               return std::any_of(bar.tops.begin(), bar.tops.end(), [](double top) { return top != 0; });
           });
}

Chart Charts::fleet(const ChartKind& kind, const std::vector<Summary>& summaries,
                    const std::vector<std::string>& labels, const Units& units, const ControlRecord& control,
                    std::string_view currency) {
    FleetChart fleet(kind, units, control, currency);
    // labels needs an entry for each summary, in the same order.
    for (std::size_t i = 0; i < summaries.size(); ++i) fleet.add(summaries[i], labels[i]);
    return fleet.result();
}

Charts::FleetChart::FleetChart(const ChartKind& kind, const Units& units, const ControlRecord& control,
                               std::string_view currency)
    : kind_(kind), units_(units), control_(control), currency_(currency) {}

void Charts::FleetChart::add(const Summary& summary, const std::string& label) {
    Chart each = kind_.build(summary, units_, control_, currency_);
    // Counted even when the vehicle has nothing to draw, so the number stays its place in the
    // fleet and the title counts it.
    const std::size_t i = count_++;
    // The first vehicle's title and axis texts serve the whole fleet.
    if (i == 0) {
        title_ = each.title;
        firstX_ = each.x;
        firstY_ = each.y;
    }
    if (summary.first && (!range_.first || *summary.first < *range_.first)) range_.first = summary.first;
    if (summary.last && (!range_.last || *summary.last > *range_.last)) range_.last = summary.last;
    if (kind_.shape == ChartShape::Lines) {
        // A line a vehicle: each one's line over its last tanks or fill-ups.
        for (Series& series : each.series) {
            // Series of other kinds are dropped; only the line of each vehicle is carried over.
            if (series.kind != Series::Kind::Line || series.points.empty()) continue;
            for (const auto& [x, y] : series.points) {
                // Until any_ is set the first point itself gives all four limits, so no starting
                // value gets into the axes.
                first_ = any_ ? std::min(first_, x) : x;
                last_ = any_ ? std::max(last_, x) : x;
                low_ = any_ ? std::min(low_, y) : y;
                high_ = any_ ? std::max(high_, y) : y;
                any_ = true;
            }
            lines_.push_back({Series::Kind::Line, label, static_cast<int>(i), std::move(series.points)});
        }
        return;
    }
    // Bars a period: of each stacked bar only its whole height.
    std::vector<Top>& tops = tops_.emplace_back();
    for (const Bar& bar : each.bars) {
        periods_.emplace(bar.from, bar.to);
        // The tops of a stacked bar are running heights, so the last one is the height of the
        // whole stack.
        if (!bar.tops.empty()) tops.push_back({bar.from, bar.tops.back()});
    }
    // Added even for a vehicle without bars, as its entry in tops_ is, so that both can be indexed
    // by the vehicle's number in result.
    labels_.push_back(label);
    // The axis over the periods of the vehicles that have any (one without is
    // no reason to start it in 1970).
    if (each.bars.empty()) return;
    spanX_.min = spanned_ ? std::min(spanX_.min, each.x.min) : each.x.min;
    spanX_.max = spanned_ ? std::max(spanX_.max, each.x.max) : each.x.max;
    spanned_ = true;
}

Chart Charts::FleetChart::result() {
    Chart chart;
    // The first vehicle's title loses its part up to the first colon: "FORD: Costs" with three
    // vehicles becomes "3 vehicles: Costs". A title without one is kept whole.
    const std::size_t colon = title_.find(": ");
    chart.title = std::to_string(count_) + " vehicles: " + (colon == std::string::npos ? title_ : title_.substr(colon + 2));
    chart.subtitle = SummaryTable::rangeText(range_);
    if (kind_.shape == ChartShape::Lines) {
        chart.series = std::move(lines_);
        chart.x = ChartParts::dateAxis(first_, last_);
        chart.y = ChartParts::valueAxis(low_, high_, firstY_.title, kind_.money ? currency_ : std::string_view());
        chart.y.note = firstY_.note;
        return chart;
    }
    // Bars a period, side by side, one a vehicle: its whole height.
    const std::size_t count = count_;
    for (std::size_t i = 0; i < count; ++i) chart.layers.push_back({labels_[i], static_cast<int>(i)});
    double highest = 0;
    for (const auto& [from, to] : periods_) {
        // The period is shared out evenly: a period from 0 to 90 with three vehicles gives bars 30
        // wide, the second from 30 to 60.
        const double width = (to - from) / static_cast<double>(count);
        for (std::size_t i = 0; i < count; ++i) {
            // A vehicle without this period keeps its slot with height 0, so the others do not
            // shift. The starts are compared exactly, so a period must begin at the same x for
            // every vehicle.
            double height = 0;
            for (const Top& top : tops_[i])
                if (top.from == from) height = top.height;
            std::vector<double> tops(count, 0);
            // Each vehicle is a layer of its own, and tops are running heights. For the second of
            // three with height 50 they are 0, 50, 50: the first layer is empty, the second
            // reaches from 0 to 50 and the third adds nothing.
            for (std::size_t k = i; k < count; ++k) tops[k] = height;
            chart.bars.push_back({from + width * static_cast<double>(i), from + width * static_cast<double>(i + 1), tops});
            highest = std::max(highest, height);
        }
    }
    // When no vehicle has a bar, the first one's axis is used.
    chart.x = spanned_ ? std::move(spanX_) : std::move(firstX_);
    chart.x.ticks = ChartScale::dateTicks(chart.x.min, chart.x.max, 10);
    chart.x.scales.clear();
    // From few ticks to many; a limit that gives the same ticks as the one before adds no scale.
    for (const int most : {2, 4, 6, 10, 16, 24}) {
        Scale scale{chart.x.min, chart.x.max, ChartScale::dateTicks(chart.x.min, chart.x.max, most)};
        if (chart.x.scales.empty() || scale != chart.x.scales.back()) chart.x.scales.push_back(std::move(scale));
    }
    chart.y = ChartParts::valueAxis(0, highest, firstY_.title, kind_.money ? currency_ : std::string_view());
    return chart;
}
