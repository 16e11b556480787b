// Both logs of a vehicle read whole into dated entries, the figures the
// glance counts, in the logs' own units (miles, US gallons, money as stored).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "logfiles/date_key.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"

// One fuel record with a valid date (record 1 its own where that is a date not
// after record 2's, else record 2's).
struct FuelEntry {
    int record = 0;  // its number in the log; 1 is the opening reading
    CalendarDate date;
    double odometer = 0, gallons = 0, cost = 0;
    bool full = true;
    // Whether the distance from the fuel record before it counts (no odometer
    // that goes back), and whether the tank it fills up counts for economy.
    bool distanceCounts = true, economyCounts = true;
    // A full fill-up after fill-ups that were not recorded: its tank holds
    // fuel the log does not know of, and is left out of the economy.
    bool missed = false;
};

// One expense of the maintenance log ("D" records are no expense).
struct MaintEntry {
    CalendarDate date;
    double total = 0;
    int code = 8;  // 0-7 for the maintenance codes G-N, 8 for any other
    bool loan = false;  // marked "*" (paid off) or "#" (not paid off)
    double odometer = 0;
    std::string description;  // as stored (code page 437), trailing blanks cut
};

struct LogBookEntries {
    std::vector<FuelEntry> fuel;
    std::vector<MaintEntry> maint;
    // Reads both logs, opened and their counts read: records 1 to the count
    // (or the file's end), in file order. A record without a valid date is
    // left out and said to `warn` (an undated record 1 alone is left out
    // unsaid: the log book holds nothing yet). Every figure is finite: a stored number
    // that is no finite number, or that would carry the sums of its kind past
    // what a double holds, counts as a blank one (0), said to `warn`; so does
    // a distance that goes back or is too large, and a tank with a fill-up of
    // no gallons or a distance below zero is left out of the economy.
    // The fewest records out of date order that leave the rest in order are
    // left out as well, said to `warn`.
    static LogBookEntries read(GasLog& gas, MaintLog& maint,
                               const std::function<void(const std::string&)>& warn);
};
