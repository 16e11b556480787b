#include "glance/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>


namespace {

int periodKey(Grouping grouping, const CalendarDate& date) {
    return grouping == Grouping::Year ? date.year : date.monthNumber();
}

}  // namespace

double PeriodFigures::maintenanceTotal() const {
    return std::accumulate(maintenance.begin(), maintenance.end(), 0.0);
}

PeriodFigures& PeriodFigures::operator+=(const PeriodFigures& other) {
    fills += other.fills;
    distance += other.distance;
    gallons += other.gallons;
    fuelCost += other.fuelCost;
    intervalDistance += other.intervalDistance;
    intervalGallons += other.intervalGallons;
    for (std::size_t code = 0; code < maintenance.size(); ++code) maintenance[code] += other.maintenance[code];
    loans += other.loans;
    return *this;
}

Summary Summary::of(const LogBookEntries& entries, Grouping grouping,
                    std::optional<CalendarDate> from, std::optional<CalendarDate> to) {
    Summary summary;
    summary.grouping = grouping;
    auto inRange = [&](const CalendarDate& date) {
        return (!from || date >= *from) && (!to || date <= *to);
    };
    std::map<int, PeriodFigures> periods;
    // Records come in date order, so most fall in the period of the one before:
    // that period is kept at hand (a map's elements never move).
    PeriodFigures* lastPeriod = nullptr;
    auto period = [&](const CalendarDate& date) -> PeriodFigures& {
        const int key = periodKey(grouping, date);
        if (!lastPeriod || lastPeriod->key != key) {
            lastPeriod = &periods[key];
            lastPeriod->key = key;
        }
        PeriodFigures& figures = *lastPeriod;
        if (!summary.first || date < *summary.first) summary.first = date;
        if (!summary.last || date > *summary.last) summary.last = date;
        return figures;
    };

    // Fuel: fills, distance from the last fuel record before each period, and
    // the tank-to-tank intervals, which belong to the period of their end.
    std::optional<double> before;  // the odometer of the last fuel record before the period at hand
    int beforeKey = 0;
    std::optional<double> periodLast;
    double carried = 0;  // the period's distance before a distance left out
    const FuelEntry* intervalStart = nullptr;
    double intervalGallons = 0;
    for (const FuelEntry& entry : entries.fuel) {
        const bool opening = entry.record == 1;
        if (!opening && intervalStart) {
            intervalGallons += entry.gallons;
            if (entry.full) {
                const TankInterval interval{entry.date, entry.odometer - intervalStart->odometer,
                                            intervalGallons};
                if (entry.economyCounts && inRange(entry.date)) {
                    PeriodFigures& figures = period(entry.date);
                    figures.intervalDistance += interval.distance;
                    figures.intervalGallons += interval.gallons;
                    summary.intervals.push_back(interval);
                }
            }
        }
        if (opening || entry.full) {
            intervalStart = &entry;
            intervalGallons = 0;
        }
        if (!inRange(entry.date)) {
            if (!to || entry.date <= *to) before = entry.odometer;  // before --from
            continue;
        }
        PeriodFigures& figures = period(entry.date);
        const int key = figures.key;
        if (periodLast && key != beforeKey) {
            before = periodLast;  // the previous period's last fuel record
            periodLast.reset();
            carried = 0;
        }
        if (!before && !periodLast) before = entry.odometer;  // record 1, or the first in range
        if (!entry.distanceCounts) {
            // The distance to this record is left out: the period's distance so
            // far is kept, and the next ones count from here.
            carried = periodLast ? figures.distance : 0;
            before = entry.odometer;
        }
        beforeKey = key;
        periodLast = entry.odometer;
        figures.distance = carried + (entry.odometer - *before);
        if (opening) continue;
        ++figures.fills;
        figures.gallons += entry.gallons;
        figures.fuelCost += entry.cost;
        summary.fills.push_back(entry);
    }
    for (const MaintEntry& entry : entries.maint) {
        if (!inRange(entry.date)) continue;
        PeriodFigures& figures = period(entry.date);
        if (entry.loan)
            figures.loans += entry.total;
        else
            figures.maintenance[static_cast<std::size_t>(entry.code)] += entry.total;
    }

    if (periods.empty()) return summary;
    for (int key = periods.begin()->first; key <= periods.rbegin()->first; ++key) {
        auto found = periods.find(key);
        PeriodFigures figures = found != periods.end() ? found->second : PeriodFigures{};
        figures.key = key;
        summary.periods.push_back(figures);
        summary.all += figures;
    }
    return summary;
}

std::string Summary::periodName(Grouping grouping, int key) {
    if (grouping == Grouping::Year) return std::to_string(key);
    const int month = key % 12 + 1;
    return std::to_string(key / 12) + (month < 10 ? "-0" : "-") + std::to_string(month);
}
