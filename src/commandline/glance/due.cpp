#include "glance/due.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRateDays = 365;

struct Reading {
    int day;
    double odometer;
};

// The fuel log's readings by date (an odometer of 0 is no reading).
std::vector<Reading> readings(const std::vector<FuelEntry>& fuel) {
    std::vector<Reading> out;
    for (const FuelEntry& entry : fuel)
        if (entry.odometer > 0) out.push_back({entry.date.dayNumber(), entry.odometer});
    std::stable_sort(out.begin(), out.end(), [](const Reading& a, const Reading& b) {
        return a.day != b.day ? a.day < b.day : a.odometer < b.odometer;
    });
    return out;
}

// Along the line between the readings around `day`; the first reading's before it.
double between(const std::vector<Reading>& read, double day) {
    if (day <= read.front().day) return read.front().odometer;
    for (std::size_t i = 1; i < read.size(); ++i) {
        const Reading& a = read[i - 1];
        const Reading& b = read[i];
        if (day > b.day) continue;
        if (b.day == a.day) return b.odometer;
        return a.odometer + (b.odometer - a.odometer) * (day - a.day) / (b.day - a.day);
    }
    return read.back().odometer;
}

// The fuel log's odometer on `day`: along the line between the readings
// around it, after the last at the driving rate for up to the days a fuel log
// stays fresh, past them the last reading's (the vehicle's use since is not
// known); the first reading's before it.
double odometerAt(const std::vector<Reading>& read, const DrivingRate& rate, int day) {
    const Reading& last = read.back();
    if (day <= last.day) return between(read, day);
    if (day - last.day > Due::StaleFuelDays) return last.odometer;
    return last.odometer + rate.milesPerDay.value_or(0) * (day - last.day);
}

// The day the odometer reaches `target`: between the readings that enclose
// it, else at the driving rate after the last reading unless `extrapolate` is
// false; empty when the vehicle is not driven. A whole number of days stays
// whole despite the rounding.
std::optional<int> dayReaching(const std::vector<Reading>& read, const DrivingRate& rate, double target,
                               bool extrapolate) {
    if (read.empty()) return std::nullopt;
    const Reading& last = read.back();
    if (target > last.odometer) {
        if (!extrapolate || !rate.milesPerDay || *rate.milesPerDay <= 0) return std::nullopt;
        const double days = (target - last.odometer) / *rate.milesPerDay;
        if (days > 1e6) return std::nullopt;
        return last.day + static_cast<int>(std::ceil(days - 1e-9));
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i].odometer < target) continue;
        if (i == 0 || read[i].odometer == read[i - 1].odometer) return read[i].day;
        const Reading& a = read[i - 1];
        const Reading& b = read[i];
        return a.day + static_cast<int>(std::ceil((target - a.odometer) / (b.odometer - a.odometer) *
                                                      (b.day - a.day) - 1e-9));
    }
    return last.day;
}

// The odometer of the last reading on or before `day`; none before the first.
std::optional<double> readBy(const std::vector<Reading>& read, int day) {
    std::optional<double> odometer;
    for (const Reading& reading : read) {
        if (reading.day > day) break;
        odometer = reading.odometer;
    }
    return odometer;
}

struct Service {
    CalendarDate date;
    double odometer = 0;
    std::string description;
};

// The services of one code: its records by date, those of one date one service.
std::vector<Service> servicesOf(const LogBookEntries& entries, int code) {
    std::vector<const MaintEntry*> records;
    for (const MaintEntry& entry : entries.maint)
        if (entry.code == code && !entry.loan) records.push_back(&entry);
    std::stable_sort(records.begin(), records.end(),
                     [](const MaintEntry* a, const MaintEntry* b) { return a->date < b->date; });
    std::vector<Service> services;
    for (const MaintEntry* record : records) {
        if (services.empty() || services.back().date != record->date)
            services.push_back({record->date, 0, {}});
        Service& service = services.back();
        service.odometer = std::max(service.odometer, record->odometer);
        service.description = record->description;
    }
    return services;
}

int rank(DueState state) { return static_cast<int>(state); }

}  // namespace

bool DueList::anythingDue() const {
    return std::any_of(items.begin(), items.end(), [](const DueItem& item) {
        return item.state == DueState::Overdue || item.state == DueState::Due;
    });
}

double Due::median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2;
}

CalendarDate Due::addMonths(const CalendarDate& date, int months) {
    const int number = date.monthNumber() + months;
    CalendarDate out{number / 12, number % 12 + 1, date.day};
    while (out.day > 28 && !out.exists()) --out.day;  // the month's last day where it is shorter
    return out;
}

DrivingRate Due::rateOf(const std::vector<FuelEntry>& fuel) {
    DrivingRate rate;
    const std::vector<Reading> read = readings(fuel);
    if (read.empty()) return rate;
    const Reading& last = read.back();
    rate.lastFuel = CalendarDate::fromDayNumber(last.day);
    rate.lastOdometer = last.odometer;
    const int start = last.day - kRateDays;
    if (read.front().day >= start) {
        const int days = last.day - read.front().day;
        if (days > 0) rate.milesPerDay = std::max(0.0, (last.odometer - read.front().odometer) / days);
    } else {
        rate.milesPerDay = std::max(0.0, (last.odometer - between(read, start)) / kRateDays);
    }
    return rate;
}

std::optional<double> Due::odometerOn(const std::vector<FuelEntry>& fuel, const DrivingRate& rate,
                                      const CalendarDate& day) {
    const std::vector<Reading> read = readings(fuel);
    if (read.empty()) return std::nullopt;
    return odometerAt(read, rate, day.dayNumber());
}

DueList Due::of(const LogBookEntries& logs, const OwnerIntervals& owner, const CalendarDate& on,
                int withinDays, std::optional<double> withinMiles) {
    // What the logs held on the day: a record dated after it is not yet made.
    LogBookEntries entries;
    for (const FuelEntry& entry : logs.fuel)
        if (entry.date <= on) entries.fuel.push_back(entry);
    for (const MaintEntry& entry : logs.maint)
        if (entry.date <= on) entries.maint.push_back(entry);
    DueList list;
    list.on = on;
    list.rate = rateOf(entries.fuel);
    list.odometerOn = odometerOn(entries.fuel, list.rate, on);
    list.fuelStale = list.rate.lastFuel && on.dayNumber() - list.rate.lastFuel->dayNumber() > StaleFuelDays;
    const std::vector<Reading> read = readings(entries.fuel);
    const int today = on.dayNumber();

    for (int code = 0; code <= 8; ++code) {
        const std::optional<ServiceInterval> given =
            code < 8 ? owner[static_cast<std::size_t>(code)] : std::nullopt;
        if (given && given->leftOut) continue;
        const std::vector<Service> services = servicesOf(entries, code);
        if (services.empty()) continue;
        DueItem item;
        item.code = code;
        item.services = static_cast<int>(services.size());
        item.lastDate = services.back().date;
        item.lastOdometer = services.back().odometer;
        item.lastDescription = services.back().description;
        if (code == 8) {
            list.items.push_back(item);
            continue;
        }
        if (given) {
            item.owners = true;
            item.intervalMiles = given->miles;
            item.intervalMonths = given->months;
        } else if (services.size() >= 3) {
            std::vector<double> distances, days;
            for (std::size_t i = 1; i < services.size(); ++i) {
                const Service& a = services[i - 1];
                const Service& b = services[i];
                days.push_back(b.date.dayNumber() - a.date.dayNumber());
                if (a.odometer > 0 && b.odometer >= a.odometer) distances.push_back(b.odometer - a.odometer);
            }
            if (distances.size() >= 2 && median(distances) > 0) item.intervalMiles = median(distances);
            item.intervalDays = static_cast<int>(std::lround(median(days)));
        }

        std::optional<int> byTime, byDistance;
        if (item.intervalMonths) byTime = addMonths(item.lastDate, *item.intervalMonths).dayNumber();
        if (item.intervalDays) byTime = item.lastDate.dayNumber() + *item.intervalDays;
        if (item.intervalMiles && item.lastOdometer > 0) {
            // The distance counts from the service's odometer; where that is
            // below a fuel record's on or before the service's day (the two
            // logs' odometers disagree), from the fuel log's on that day, so
            // that the distance due is the distance driven since the service.
            // Either way the service is never due before it was done. Past the
            // days a fuel log stays fresh the last reading is not extrapolated.
            const int serviceDay = item.lastDate.dayNumber();
            double from = item.lastOdometer;
            if (const std::optional<double> fuelBy = readBy(read, serviceDay); fuelBy && *fuelBy > from)
                from = odometerAt(read, list.rate, serviceDay);
            item.dueOdometer = from + *item.intervalMiles;
            byDistance = dayReaching(read, list.rate, *item.dueOdometer, !list.fuelStale);
            if (byDistance) byDistance = std::max(*byDistance, serviceDay);
            if (list.odometerOn) item.milesLeft = *item.dueOdometer - *list.odometerOn;
        }
        std::optional<int> due = byTime;
        if (byDistance && (!due || *byDistance < *due)) due = byDistance;
        if (due) {
            item.dueDate = CalendarDate::fromDayNumber(*due);
            item.daysLeft = *due - today;
        }
        if (item.daysLeft || item.milesLeft) {
            if ((item.daysLeft && *item.daysLeft < 0) || (item.milesLeft && *item.milesLeft < 0))
                item.state = DueState::Overdue;
            else if ((item.daysLeft && *item.daysLeft <= withinDays) ||
                     (withinMiles && item.milesLeft && *item.milesLeft <= *withinMiles))
                item.state = DueState::Due;
            else
                item.state = DueState::Ok;
        }
        list.items.push_back(item);
    }

    std::stable_sort(list.items.begin(), list.items.end(), [](const DueItem& a, const DueItem& b) {
        if ((a.code == 8) != (b.code == 8)) return b.code == 8;
        if (rank(a.state) != rank(b.state)) return rank(a.state) < rank(b.state);
        if (a.daysLeft.has_value() != b.daysLeft.has_value()) return a.daysLeft.has_value();
        if (a.daysLeft && *a.daysLeft != *b.daysLeft) return *a.daysLeft < *b.daysLeft;
        if (a.milesLeft.has_value() != b.milesLeft.has_value()) return a.milesLeft.has_value();
        if (a.milesLeft && *a.milesLeft != *b.milesLeft) return *a.milesLeft < *b.milesLeft;
        return a.code < b.code;
    });
    return list;
}
