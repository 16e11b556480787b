/*
 * Pools vehicles' summaries into one: add folds the figures into running totals and appends the
 * tank intervals and fills, then result puts those lists in date order and lays the periods out
 * without gaps. Until then the periods wait in a map by key, since vehicles may cover different
 * ones. result moves the totals out, so it is called once, after the last add.
 */
#include "glance/fleet_summary.h"

#include <algorithm>
#include <utility>

void FleetSummary::Sum::add(const Summary& summary) {
    fleet_.grouping = summary.grouping;
    for (const PeriodFigures& figures : summary.periods) {
        PeriodFigures& sum = periods_[figures.key];
        sum.key = figures.key;
        sum += figures;
    }
    fleet_.all += summary.all;
    fleet_.intervals.insert(fleet_.intervals.end(), summary.intervals.begin(), summary.intervals.end());
    fleet_.fills.insert(fleet_.fills.end(), summary.fills.begin(), summary.fills.end());
    // A summary without dates leaves the range as it is.
    if (summary.first && (!fleet_.first || *summary.first < *fleet_.first)) fleet_.first = summary.first;
    if (summary.last && (!fleet_.last || *summary.last > *fleet_.last)) fleet_.last = summary.last;
}

Summary FleetSummary::Sum::result() {
    Summary fleet = std::move(fleet_);
    // One vehicle's intervals and fills are already in date order; sorting them
    // again would copy every fill for nothing.
    const auto byEnd = [](const TankInterval& a, const TankInterval& b) { return a.end < b.end; };
    // The stable sort keeps tanks that end on the same day in the order their vehicles were added.
    if (!std::is_sorted(fleet.intervals.begin(), fleet.intervals.end(), byEnd))
        std::stable_sort(fleet.intervals.begin(), fleet.intervals.end(), byEnd);
    const auto byDate = [](const FuelEntry& a, const FuelEntry& b) { return a.date < b.date; };
    if (!std::is_sorted(fleet.fills.begin(), fleet.fills.end(), byDate))
        std::stable_sort(fleet.fills.begin(), fleet.fills.end(), byDate);
    if (periods_.empty()) return fleet;
    // Periods no vehicle holds are filled in: keys 3 and 6 alone give 3, 4, 5 and 6, with default
    // figures in 4 and 5.
    for (int key = periods_.begin()->first; key <= periods_.rbegin()->first; ++key) {
        auto found = periods_.find(key);
        PeriodFigures figures = found != periods_.end() ? found->second : PeriodFigures{};
        figures.key = key;
        fleet.periods.push_back(figures);
    }
    return fleet;
}

Summary FleetSummary::merged(const std::vector<Summary>& summaries) {
    Sum sum;
    for (const Summary& summary : summaries) sum.add(summary);
    return sum.result();
}
