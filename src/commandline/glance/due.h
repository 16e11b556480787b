// What is due next: for each maintenance code G-N, its last service, the
// interval between services (the owner's, or the medians of the log's own
// history), and when the next one falls due by distance and by time, the
// distance estimated from how far the vehicle is driven a day.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "glance/summary.h"
#include "glance/vehicle_settings.h"

// How far the vehicle goes: the fuel log's last record, and the miles a day
// over the 365 days that end at it (the whole log when it is shorter).
struct DrivingRate {
    std::optional<CalendarDate> lastFuel;
    double lastOdometer = 0;
    std::optional<double> milesPerDay;
};

enum class DueState { Overdue, Due, Ok, NoInterval };

struct DueItem {
    int code = 0;  // 0-7 for G-N, 8 for every other code
    int services = 0;  // records of one code on one date are one service
    CalendarDate lastDate;
    double lastOdometer = 0;
    std::string lastDescription;  // of the last record of the last service, as stored
    bool owners = false;  // the interval is the owner's, not the log's
    std::optional<double> intervalMiles;
    std::optional<int> intervalMonths, intervalDays;
    std::optional<double> dueOdometer;
    std::optional<CalendarDate> dueDate;  // whichever of distance and time comes first
    std::optional<double> milesLeft;
    std::optional<int> daysLeft;
    DueState state = DueState::NoInterval;
};

struct DueList {
    CalendarDate on;
    DrivingRate rate;
    std::optional<double> odometerOn;  // estimated for `on`; the last reading's when the fuel log is stale
    bool fuelStale = false;            // the fuel log's last record is more than 60 days before `on`
    std::vector<DueItem> items;        // G-N, the most urgent first; the other codes last
    // Whether anything is overdue or due.
    bool anythingDue() const;
};

namespace Due {
inline constexpr int StaleFuelDays = 60;
DrivingRate rateOf(const std::vector<FuelEntry>& fuel);
// The odometer on a day, from the fuel log: between two records along the
// line that joins them, after the last at the driving rate for up to
// StaleFuelDays days, past them the last record's (not extrapolated).
std::optional<double> odometerOn(const std::vector<FuelEntry>& fuel, const DrivingRate& rate,
                                 const CalendarDate& day);
// The date `months` after `date`, on the month's last day where it is shorter.
CalendarDate addMonths(const CalendarDate& date, int months);
// The median of a list of values (the mean of the middle two of an even count).
double median(std::vector<double> values);
// What is due on `on`, from the records dated on or before it: within
// `withinDays` days, or `withinMiles` of the due odometer, is DUE. Loans and
// codes the owner left out play no part.
DueList of(const LogBookEntries& entries, const OwnerIntervals& owner, const CalendarDate& on,
           int withinDays, std::optional<double> withinMiles = std::nullopt);
}  // namespace Due
