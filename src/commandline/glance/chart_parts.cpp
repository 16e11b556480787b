#include "glance/chart_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/screen_buffer.h"
#include "glance/summary_table.h"

namespace {

// "1,250" or "2.5": the digits a step needs, thousands grouped.
std::string numberLabel(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < 1e-12 ? 0.0 : value);
    return SummaryTable::grouped(text);
}

}  // namespace

double ChartParts::periodStart(Grouping grouping, int key) {
    const CalendarDate date = grouping == Grouping::Year ? CalendarDate{key, 1, 1}
                                                         : CalendarDate{key / 12, key % 12 + 1, 1};
    return date.dayNumber();
}

Axis ChartParts::dateAxis(double first, double last) {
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

Axis ChartParts::valueAxis(double low, double high, std::string title, std::string_view prefix) {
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

Chart ChartParts::titled(const Summary& summary, const ControlRecord& control, std::string_view what) {
    Chart chart;
    chart.title = Cp437::fieldToUtf8(control.fileNameStem()) + ": " + std::string(what);
    chart.subtitle = SummaryTable::rangeText(summary);
    return chart;
}

std::string_view ChartParts::byWhat(const Summary& summary) {
    return summary.grouping == Grouping::Year ? "year" : "month";
}

double ChartParts::BarBuilder::finish() {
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

void ChartParts::BarBuilder::barTicks() {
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
