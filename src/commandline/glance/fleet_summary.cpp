#include "glance/fleet_summary.h"

#include <algorithm>
#include <map>

Summary FleetSummary::merged(const std::vector<Summary>& summaries) {
    Summary fleet;
    std::map<int, PeriodFigures> periods;
    for (const Summary& summary : summaries) {
        fleet.grouping = summary.grouping;
        for (const PeriodFigures& figures : summary.periods) {
            PeriodFigures& sum = periods[figures.key];
            sum.key = figures.key;
            sum += figures;
        }
        fleet.all += summary.all;
        fleet.intervals.insert(fleet.intervals.end(), summary.intervals.begin(), summary.intervals.end());
        fleet.fills.insert(fleet.fills.end(), summary.fills.begin(), summary.fills.end());
        if (summary.first && (!fleet.first || *summary.first < *fleet.first)) fleet.first = summary.first;
        if (summary.last && (!fleet.last || *summary.last > *fleet.last)) fleet.last = summary.last;
    }
    // One vehicle's intervals and fills are already in date order; sorting them
    // again would copy every fill for nothing.
    const auto byEnd = [](const TankInterval& a, const TankInterval& b) { return a.end < b.end; };
    if (!std::is_sorted(fleet.intervals.begin(), fleet.intervals.end(), byEnd))
        std::stable_sort(fleet.intervals.begin(), fleet.intervals.end(), byEnd);
    const auto byDate = [](const FuelEntry& a, const FuelEntry& b) { return a.date < b.date; };
    if (!std::is_sorted(fleet.fills.begin(), fleet.fills.end(), byDate))
        std::stable_sort(fleet.fills.begin(), fleet.fills.end(), byDate);
    if (periods.empty()) return fleet;
    for (int key = periods.begin()->first; key <= periods.rbegin()->first; ++key) {
        auto found = periods.find(key);
        PeriodFigures figures = found != periods.end() ? found->second : PeriodFigures{};
        figures.key = key;
        fleet.periods.push_back(figures);
    }
    return fleet;
}
