#include "glance/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/screen_buffer.h"
#include "glance/fleet_summary.h"
#include "glance/summary_table.h"

namespace {


// "1,250" or "2.5": the digits a step needs, thousands grouped.
std::string numberLabel(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < 1e-12 ? 0.0 : value);
    return SummaryTable::grouped(text);
}

std::string utf8(std::string_view cp437) {
    while (!cp437.empty() && (cp437.back() == ' ' || cp437.back() == '\0')) cp437.remove_suffix(1);
    std::string out;
    Cp437::appendUtf8(out, cp437, Cp437::Controls::Glyphs);
    return out;
}

double periodStart(Grouping grouping, int key) {
    const CalendarDate date = grouping == Grouping::Year ? CalendarDate{key, 1, 1}
                                                         : CalendarDate{key / 12, key % 12 + 1, 1};
    return date.dayNumber();
}

// The x axis over days `first` to `last`, widened a little so that no point
// sits on its edge, with date ticks for the room the chart has.
Axis dateAxis(double first, double last) {
    const double pad = std::max((last - first) * 0.03, 15.0);
    Axis axis;
    axis.min = first - pad;
    axis.max = last + pad;
    axis.ticks = ChartScale::dateTicks(axis.min, axis.max, 10);
    for (const int most : {2, 4, 6, 10, 16, 24}) {
        Scale scale{axis.min, axis.max, ChartScale::dateTicks(axis.min, axis.max, most)};
        if (axis.scales.empty() || scale != axis.scales.back()) axis.scales.push_back(std::move(scale));
    }
    return axis;
}

Axis valueAxis(double low, double high, std::string title, std::string_view prefix = {}) {
    const ChartScale::Range range = ChartScale::roundRange(low, high, 7);
    Axis axis;
    axis.min = range.min;
    axis.max = range.max;
    axis.ticks = ChartScale::valueTicks(range, prefix);
    axis.title = std::move(title);
    for (const int most : {3, 5, 7, 11, 16}) {
        const ChartScale::Range other = ChartScale::roundRange(low, high, most);
        Scale scale{other.min, other.max, ChartScale::valueTicks(other, prefix)};
        if (axis.scales.empty() || scale != axis.scales.back()) axis.scales.push_back(std::move(scale));
    }
    return axis;
}

}  // namespace


ChartScale::Range ChartScale::roundRange(double low, double high, int most) {
    // A bound that is no number leaves the other alone, or the axis 0 to 1.
    if (!std::isfinite(low)) low = std::isfinite(high) ? high : 0;
    if (!std::isfinite(high)) high = low;
    if (high < low) std::swap(low, high);
    if (high == low) {
        const double around = std::fabs(low) > 0 ? std::fabs(low) * 0.1 : 1.0;
        low = std::max(low - (low == 0 ? 0 : around), -std::numeric_limits<double>::max());
        high = std::min(high + around, std::numeric_limits<double>::max());
    }
    most = std::max(most, 2);
    // Halves first, so that bounds near the largest double give a width that is a number.
    const double rough = (high / 2 - low / 2) / most * 2;
    double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    // The smallest round step that fits lies within a few powers of ten of the
    // rough one (some ten for two ticks around zero); the count bounds the search.
    for (int power = 0; power < 16 && std::isfinite(magnitude) && magnitude > 0; ++power, magnitude *= 10) {
        for (const double multiple : {1.0, 2.0, 5.0}) {
            const double step = multiple * magnitude;
            // A tiny allowance keeps a value that lies on a tick from adding one more.
            const double first = std::floor(low / step + 1e-9), last = std::ceil(high / step - 1e-9);
            if (last - first + 1 <= most && std::isfinite(first * step) && std::isfinite(last * step))
                return {first * step, last * step, step};
        }
    }
    // A range beyond the round steps' reach (a width near the largest or the
    // smallest double): the bounds themselves, one step apart.
    const double width = high - low;
    return {low, high, std::isfinite(width) ? width : high / 2 - low / 2};
}

std::vector<Tick> ChartScale::valueTicks(const Range& range, std::string_view prefix) {
    // The decimals a step needs, at most 12: a label has room for no more.
    const double places = range.step >= 1 ? 0 : std::ceil(-std::log10(range.step) - 1e-9);
    const int decimals = places < 12 ? static_cast<int>(places) : 12;
    std::vector<Tick> ticks;
    // The steps from the bottom to the top, at most a hundred; halves first, so
    // that bounds near the largest double give a count that is a number.
    const double steps = (range.max / 2 - range.min / 2) / range.step * 2;
    const long count = steps >= 0 && steps <= 100 ? std::lround(steps) : steps > 100 ? 100 : 0;
    for (long i = 0; i <= count; ++i) {
        double value = range.min + static_cast<double>(i) * range.step;
        // Rounded once, a tick between bounds of either sign near the largest double is one.
        if (!std::isfinite(value)) value = std::fma(static_cast<double>(i), range.step, range.min);
        ticks.push_back({value, std::string(prefix) + numberLabel(value, decimals)});
    }
    return ticks;
}

std::vector<Tick> ChartScale::dateTicks(double firstDay, double lastDay, int most) {
    const CalendarDate first = CalendarDate::fromDayNumber(static_cast<int>(std::ceil(firstDay)));
    const CalendarDate last = CalendarDate::fromDayNumber(static_cast<int>(std::floor(lastDay)));
    std::vector<Tick> ticks;
    constexpr int steps[] = {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200};
    for (const int step : steps) {
        ticks.clear();
        // The first month start on or after the first day that the step falls on.
        int month = first.monthNumber() + (first.day > 1 ? 1 : 0);
        while (month % step != 0) ++month;
        // A step that gives too many ticks is passed over before any label is made.
        const int count = month <= last.monthNumber() ? (last.monthNumber() - month) / step + 1 : 0;
        if (count > most && step != steps[std::size(steps) - 1]) continue;
        for (; month <= last.monthNumber(); month += step) {
            const CalendarDate start{month / 12, month % 12 + 1, 1};
            char label[16];
            if (step < 12)
                std::snprintf(label, sizeof label, "%04d-%02d", start.year, start.month);
            else
                std::snprintf(label, sizeof label, "%04d", start.year);
            ticks.push_back({static_cast<double>(start.dayNumber()), label});
        }
        if (static_cast<int>(ticks.size()) <= most) return ticks;
    }
    return ticks;
}

std::vector<double> ChartScale::stack(const std::vector<double>& values) {
    std::vector<double> tops;
    double sum = 0;
    for (const double value : values) tops.push_back(sum += value);
    return tops;
}

std::vector<std::pair<double, double>> ChartScale::rollingSums(const std::vector<double>& a,
                                                               const std::vector<double>& b,
                                                               std::size_t window) {
    std::vector<std::pair<double, double>> sums;
    double sumA = 0, sumB = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sumA += a[i];
        sumB += b[i];
        if (i >= window) {
            sumA -= a[i - window];
            sumB -= b[i - window];
        }
        sums.emplace_back(sumA, sumB);
    }
    return sums;
}

namespace {

// The title's vehicle and the subtitle's range, which every chart shows.
Chart titled(const Summary& summary, const ControlRecord& control, std::string_view what) {
    Chart chart;
    chart.title = utf8(control.fileNameStem()) + ": " + std::string(what);
    chart.subtitle = SummaryTable::rangeText(summary);
    return chart;
}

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
    double finish() {
        double high = 0;
        for (std::size_t p = 0; p < summary_.periods.size(); ++p) {
            std::vector<double> values;
            for (const auto& layerAmounts : amounts_) values.push_back(layerAmounts[p]);
            const double start = periodStart(summary_.grouping, summary_.periods[p].key);
            const double end = periodStart(summary_.grouping, summary_.periods[p].key + 1);
            const double gap = (end - start) * 0.12;
            chart_.bars.push_back({start + gap, end - gap, ChartScale::stack(values)});
            if (!values.empty()) high = std::max(high, chart_.bars.back().tops.back());
        }
        const auto& periods = summary_.periods;
        const double first = periods.empty() ? 0 : periodStart(summary_.grouping, periods.front().key);
        const double last = periods.empty() ? 0 : periodStart(summary_.grouping, periods.back().key + 1);
        chart_.x.min = first;
        chart_.x.max = std::max(last, first + 1);
        barTicks();
        return high;
    }

private:
    // A label under the middle of every bar, or of every second, third ...:
    // months as "2025-03", and where months do not fit, years under January's
    // bar. The default labels at most ten bars.
    void barTicks() {
        const bool years = summary_.grouping == Grouping::Year;
        const std::vector<int> steps = years ? std::vector<int>{1, 2, 5, 10, 20, 50, 100}
                                             : std::vector<int>{1, 2, 3, 6, 12, 24, 60, 120, 240, 600};
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            Scale scale{chart_.x.min, chart_.x.max, {}};
            for (std::size_t p = 0; p < summary_.periods.size(); ++p) {
                const int key = summary_.periods[p].key;
                if (key % *step != 0) continue;
                char label[16];
                if (years || *step >= 12)
                    std::snprintf(label, sizeof label, "%04d", years ? key : key / 12);
                else
                    std::snprintf(label, sizeof label, "%04d-%02d", key / 12, key % 12 + 1);
                const Bar& bar = chart_.bars[p];
                scale.ticks.push_back({(bar.from + bar.to) / 2, label});
            }
            if (scale.ticks.empty() || (!chart_.x.scales.empty() && scale == chart_.x.scales.back())) continue;
            if (scale.ticks.size() <= 10 || chart_.x.ticks.empty()) chart_.x.ticks = scale.ticks;
            chart_.x.scales.push_back(std::move(scale));
        }
    }

    Chart& chart_;
    const Summary& summary_;
    std::vector<std::vector<double>> amounts_;  // for each layer, each period's
};

std::string_view byWhat(const Summary& summary) { return summary.grouping == Grouping::Year ? "year" : "month"; }

const ChartKind kKinds[] = {
    {"economy", "fuel economy of each tank, the last five tanks and the whole range", "Fuel economy", true,
     Charts::economy},
    {"costs", "fuel, maintenance by code and loans, stacked by month or year", "Costs", true, Charts::costs},
    {"price", "the fuel price of each fill-up and of the last five", "Fuel price", true, Charts::price},
    {"distance", "the distance driven by month or year", "Distance", true, Charts::distance},
};

}  // namespace

std::span<const ChartKind> Charts::all() { return kKinds; }

const ChartKind* Charts::named(std::string_view name) {
    for (const ChartKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

std::string Charts::names(std::string_view between, std::string_view last) {
    std::string joined;
    const std::size_t count = std::size(kKinds);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) joined += i + 1 == count ? last : between;
        joined += kKinds[i].name;
    }
    return joined;
}

Grouping Charts::defaultGrouping(const Summary& summary) {
    if (!summary.first) return Grouping::Month;
    return summary.last->dayNumber() - summary.first->dayNumber() <= 3 * 366 ? Grouping::Month
                                                                             : Grouping::Year;
}

Chart Charts::economy(const Summary& summary, const Units& units, const ControlRecord& control,
                      std::string_view) {
    Chart chart = titled(summary, control, "fuel economy, tank to tank");
    Series points{Series::Kind::Points, "each tank", 4, {}};
    Series rolling{Series::Kind::Line, "the last five tanks", 5, {}};
    std::vector<double> distances, gallons;
    for (const TankInterval& interval : summary.intervals) {
        distances.push_back(interval.distance);
        gallons.push_back(interval.gallons);
    }
    const auto sums = ChartScale::rollingSums(distances, gallons, 5);
    for (std::size_t i = 0; i < summary.intervals.size(); ++i) {
        const double day = summary.intervals[i].end.dayNumber();
        if (const auto economy = units.economy(distances[i], gallons[i])) points.points.emplace_back(day, *economy);
        if (const auto economy = units.economy(sums[i].first, sums[i].second))
            rolling.points.emplace_back(day, *economy);
    }
    chart.series = {points, rolling};
    const auto whole = units.economy(summary.all.intervalDistance, summary.all.intervalGallons);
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
    if (whole) {
        chart.series.back().points = {{chart.x.min, *whole}, {chart.x.max, *whole}};
        low = any ? std::min(low, *whole) : *whole;
        high = any ? std::max(high, *whole) : *whole;
    }
    chart.y = valueAxis(low, high, std::string(units.economyName()));
    if (units.system == Units::Metric) chart.y.note = "lower is better";  // litres per distance
    return chart;
}

Chart Charts::price(const Summary& summary, const Units& units, const ControlRecord& control,
                    std::string_view currency) {
    const std::string money(currency);
    const std::string unit = money + "/" + std::string(units.volumeUnit());
    Chart chart = titled(summary, control, "fuel price, " + unit);
    Series points{Series::Kind::Points, "each fill-up", 1, {}};
    Series rolling{Series::Kind::Line, "the last five fill-ups", 5, {}};
    std::vector<double> costs, volumes;
    std::vector<double> days;
    for (const FuelEntry& fill : summary.fills) {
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
        rolling.points.emplace_back(days[i], sums[i].first / sums[i].second);
        low = i ? std::min(low, price) : price;
        high = i ? std::max(high, price) : price;
    }
    chart.series = {points, rolling};
    chart.x = dateAxis(days.empty() ? 0 : days.front(), days.empty() ? 0 : days.back());
    chart.y = valueAxis(low, high, unit, money);
    return chart;
}

Chart Charts::costs(const Summary& summary, const Units&, const ControlRecord& control,
                    std::string_view currency) {
    const std::string money(currency);
    Chart chart = titled(summary, control, "costs by " + std::string(byWhat(summary)));
    BarBuilder bars(chart, summary);
    bars.layer("Fuel", [](const PeriodFigures& f) { return f.fuelCost; });
    for (int code = 0; code < 8; ++code) {
        const char letter = static_cast<char>('G' + code);
        std::string description = utf8(control.describe(letter));
        if (description.empty()) description = std::string(1, letter);
        bars.layer(description, [code](const PeriodFigures& f) { return f.maintenance[code]; });
    }
    bars.layer("Other", [](const PeriodFigures& f) { return f.maintenance[8]; });
    bars.layer("Loans", [](const PeriodFigures& f) { return f.loans; });
    chart.y = valueAxis(0, bars.finish(), money, money);
    return chart;
}

Chart Charts::distance(const Summary& summary, const Units& units, const ControlRecord& control,
                       std::string_view) {
    Chart chart = titled(summary, control, "distance by " + std::string(byWhat(summary)));
    BarBuilder bars(chart, summary);
    bars.layer("Distance", 4, [&units](const PeriodFigures& f) { return units.distance(f.distance); });
    chart.y = valueAxis(0, bars.finish(), std::string(units.distanceName()));
    return chart;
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
    if (charts.front().bars.empty() && charts.front().layers.empty()) {
        // A line a vehicle: each one's line over its last tanks or fill-ups.
        double first = 0, last = 0, low = 0, high = 0;
        bool any = false;
        for (std::size_t i = 0; i < charts.size(); ++i) {
            for (const Series& series : charts[i].series) {
                if (series.kind != Series::Kind::Line) continue;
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
        chart.x = dateAxis(first, last);
        chart.y = valueAxis(low, high, charts.front().y.title);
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
    chart.x = charts.front().x;
    for (const Chart& each : charts) {
        chart.x.min = std::min(chart.x.min, each.x.min);
        chart.x.max = std::max(chart.x.max, each.x.max);
    }
    chart.x.ticks = ChartScale::dateTicks(chart.x.min, chart.x.max, 10);
    chart.x.scales.clear();
    for (const int most : {2, 4, 6, 10, 16, 24}) {
        Scale scale{chart.x.min, chart.x.max, ChartScale::dateTicks(chart.x.min, chart.x.max, most)};
        if (chart.x.scales.empty() || scale != chart.x.scales.back()) chart.x.scales.push_back(std::move(scale));
    }
    const bool money = kind.name == "costs";
    chart.y = valueAxis(0, highest, charts.front().y.title, money ? currency : std::string_view());
    return chart;
}
