/*
 * Reads both logs into dated entries and adds them up by year or month. `LogBookEntries::read`
 * turns record text into numbers in record order; `Summary::of` then walks the fuel and the
 * maintenance entries, collecting figures in a map of periods, and finally copies the map into a
 * list without gaps while summing the whole range. The sums stay in miles and US gallons; `Units`
 * converts them afterwards.
 */
#include "glance/summary.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "logfiles/text_number.h"
#include "platform/failure.h"

namespace {

void warnUndated(const std::function<void(const std::string&)>& warn, const RecordFile& file,
                 int number, std::string_view stored) {
    warn(Failure::printable(file.name()) + " record " + std::to_string(number) +
         ": no valid MM-DD-YY date (\"" + Failure::printable(stored) + "\"); the record is left out");
}

// Month keys count months straight through, as `periodName()` takes them apart again, so December
// and the following January differ by 1 and a loop over keys can cross a year's end.
int periodKey(Grouping grouping, const CalendarDate& date) {
    return grouping == Grouping::Year ? date.year : date.monthNumber();
}

}  // namespace

LogBookEntries LogBookEntries::read(GasLog& gas, MaintLog& maint,
                                    const std::function<void(const std::string&)>& warn) {
    LogBookEntries entries;
    const int lastGas = recordsHeld(gas.file, GasLog::RecordLength, gas.recordCount);
    // A negative count would become a huge size when cast, hence the floor of 0.
    entries.fuel.reserve(static_cast<std::size_t>(std::max(lastGas, 0)));
    for (int number = 1; number <= lastGas; ++number) {
        const GasRecord record = gas.readRecord(number);
        const std::string_view stored = number == 1 ? std::string_view(gas.openingDate) : record.date();
        const std::optional<CalendarDate> date = CalendarDate::fromText(stored);
        if (!date) {
            warnUndated(warn, gas.file, number, stored);
            continue;
        }
        // The record number is kept because `Summary::of` knows the opening record by number 1,
        // not by its place in the list: when record 1 is left out, record 2 does not become the
        // opening one.
        entries.fuel.push_back({number, *date, textToNumber(record.odometer()),
                                textToNumber(record.gallons()), textToNumber(record.cost()),
                                filledUp(record.fullTank())});
    }
    const int lastMaint = recordsHeld(maint.file, MaintLog::RecordLength, maint.recordCount);
    for (int number = 1; number <= lastMaint; ++number) {
        const MaintRecord record = maint.readRecord(number);
        if (record.isBlankLine()) continue;
        const std::optional<CalendarDate> date = CalendarDate::fromText(record.date());
        if (!date) {
            warnUndated(warn, maint.file, number, record.date());
            continue;
        }
        const char code = normalizeMaintCode(record.codes()[1]);
        const char loan = record.codes()[2];
        std::string_view description = record.description();
        // Blanks and NULs both count as filling; the empty test comes first because `back()` needs
        // a character.
        while (!description.empty() && (description.back() == ' ' || description.back() == '\0'))
            description.remove_suffix(1);
        // Codes G-N become slots 0-7 ("J" is 3) and whatever else goes to slot 8, so `Summary::of`
        // can use the value as an index directly.
        entries.maint.push_back({*date, textToNumber(record.total()),
                                 code >= 'G' && code <= 'N' ? code - 'G' : 8, loan == '*' || loan == '#',
                                 textToNumber(record.odometer()), std::string(description)});
    }
    return entries;
}

double PeriodFigures::maintenanceTotal() const {
    return std::accumulate(maintenance.begin(), maintenance.end(), 0.0);
}

Summary Summary::of(const LogBookEntries& entries, Grouping grouping,
                    std::optional<CalendarDate> from, std::optional<CalendarDate> to) {
    Summary summary;
    summary.grouping = grouping;
    // Both bounds are inclusive, and a missing bound leaves that side open.
    auto inRange = [&](const CalendarDate& date) {
        return (!from || date >= *from) && (!to || date <= *to);
    };
    std::map<int, PeriodFigures> periods;
    // Call this only for dates that passed `inRange`: the call itself creates the period and
    // widens `first` and `last`, so an outside date would show up in the result.
    auto period = [&](const CalendarDate& date) -> PeriodFigures& {
        const int key = periodKey(grouping, date);
        PeriodFigures& figures = periods[key];
        figures.key = key;
        if (!summary.first || date < *summary.first) summary.first = date;
        if (!summary.last || date > *summary.last) summary.last = date;
        return figures;
    };

    // Fuel: fills, distance from the last fuel record before each period, and
    // the tank-to-tank intervals, which belong to the period of their end.
    std::optional<double> before;  // the odometer of the last fuel record before the period at hand
    int beforeKey = 0;
    std::optional<double> periodLast;
    const FuelEntry* intervalStart = nullptr;
    double intervalGallons = 0;
    for (const FuelEntry& entry : entries.fuel) {
        const bool opening = entry.record == 1;
        // The fill that starts an interval adds no gallons to it, since that fuel replaced what
        // was burnt before. From a full tank at 1000, a partial fill of 5 gallons at 1150 and a
        // full one of 10 at 1300 give 300 miles on 15 gallons.
        if (!opening && intervalStart) {
            intervalGallons += entry.gallons;
            if (entry.full) {
                const TankInterval interval{entry.date, entry.odometer - intervalStart->odometer,
                                            intervalGallons};
                // Only the end date is tested, so an interval begun before the range counts in
                // full.
                if (inRange(entry.date)) {
                    PeriodFigures& figures = period(entry.date);
                    figures.intervalDistance += interval.distance;
                    figures.intervalGallons += interval.gallons;
                    summary.intervals.push_back(interval);
                }
            }
        }
        // The opening record starts an interval whether or not it is marked full. A partial fill
        // never does, as the fuel left in the tank is unknown.
        if (opening || entry.full) {
            intervalStart = &entry;
            intervalGallons = 0;
        }
        if (!inRange(entry.date)) {
            // The last reading ahead of the range becomes the baseline of the first period. A date
            // past `to` must not touch it.
            if (!to || entry.date <= *to) before = entry.odometer;  // before --from
            continue;
        }
        PeriodFigures& figures = period(entry.date);
        const int key = figures.key;
        // The baseline moves on only when the period changes. With last readings of 1000 in
        // January and 1900 in March and none in February, March gets 900 miles.
        if (periodLast && key != beforeKey) {
            before = periodLast;  // the previous period's last fuel record
            periodLast.reset();
        }
        // Without an earlier reading the entry is its own baseline and gives distance 0; this also
        // ensures that `before` holds a value when it is read below.
        if (!before && !periodLast) before = entry.odometer;  // record 1, or the first in range
        beforeKey = key;
        periodLast = entry.odometer;
        // Assigned, not added: each reading replaces the one before, so the period's last reading
        // decides.
        figures.distance = entry.odometer - *before;
        // The opening record supplies a starting odometer but is no purchase: its gallons and cost
        // stay out of the sums.
        if (opening) continue;
        ++figures.fills;
        figures.gallons += entry.gallons;
        figures.fuelCost += entry.cost;
        summary.fills.push_back(entry);
    }
    for (const MaintEntry& entry : entries.maint) {
        if (!inRange(entry.date)) continue;
        PeriodFigures& figures = period(entry.date);
        // Loan amounts are kept apart, so `maintenanceTotal()` does not include them.
        if (entry.loan)
            figures.loans += entry.total;
        else
            figures.maintenance[static_cast<std::size_t>(entry.code)] += entry.total;
    }

    // An empty map has no first or last key for the loop below to start from.
    if (periods.empty()) return summary;
    // Walks the keys, not the map, so a period without entries appears with zeros: January and
    // March alone give three months.
    for (int key = periods.begin()->first; key <= periods.rbegin()->first; ++key) {
        auto found = periods.find(key);
        PeriodFigures figures = found != periods.end() ? found->second : PeriodFigures{};
        figures.key = key;
        summary.periods.push_back(figures);
        PeriodFigures& all = summary.all;
        all.fills += figures.fills;
        all.distance += figures.distance;
        all.gallons += figures.gallons;
        all.fuelCost += figures.fuelCost;
        all.intervalDistance += figures.intervalDistance;
        all.intervalGallons += figures.intervalGallons;
        for (std::size_t code = 0; code < all.maintenance.size(); ++code)
            all.maintenance[code] += figures.maintenance[code];
        all.loans += figures.loans;
    }
    return summary;
}

std::string Summary::periodName(Grouping grouping, int key) {
    if (grouping == Grouping::Year) return std::to_string(key);
    // Key 24290 gives 24290 / 12 = 2024 and 24290 % 12 + 1 = 3, hence "2024-03".
    const int month = key % 12 + 1;
    return std::to_string(key / 12) + (month < 10 ? "-0" : "-") + std::to_string(month);
}

std::optional<Units> Units::named(std::string_view name) {
    if (name == "us") return Units{Us};
    if (name == "uk") return Units{Uk};
    if (name == "metric") return Units{Metric};
    return std::nullopt;
}

double Units::distance(double miles) const { return system == Metric ? miles * 1.609344 : miles; }

double Units::volume(double usGallons) const {
    switch (system) {
        case Us: return usGallons;
        case Uk: return usGallons * 0.83267418;
        case Metric: return usGallons * 3.785411784;
    }
    return usGallons;
}

// Metric turns the ratio round, so a lower figure is better there: 300 miles on 10 US gallons are
// 30 mpg, or 37.85 litres over 482.8 km, about 7.84 L/100 km. The guard also keeps either division
// from meeting a zero.
std::optional<double> Units::economy(double miles, double usGallons) const {
    if (miles <= 0 || usGallons <= 0) return std::nullopt;
    if (system == Metric) return 100.0 * volume(usGallons) / distance(miles);
    return distance(miles) / volume(usGallons);
}

std::string_view Units::distanceName() const { return system == Metric ? "km" : "miles"; }

std::string_view Units::volumeName() const {
    switch (system) {
        case Us: return "US gal";
        case Uk: return "imp gal";
        case Metric: return "litres";
    }
    return {};
}

std::string_view Units::economyName() const {
    switch (system) {
        case Us: return "mpg";
        case Uk: return "mpg (imp)";
        case Metric: return "L/100 km";
    }
    return {};
}

// The singular, for "per mile" labels; `distanceName()` gives the form that follows a number.
std::string_view Units::distanceUnit() const { return system == Metric ? "km" : "mile"; }

std::string_view Units::volumeUnit() const {
    switch (system) {
        case Us: return "gal";
        case Uk: return "imp gal";
        case Metric: return "litre";
    }
    return {};
}
