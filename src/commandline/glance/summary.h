// The log book at a glance: both logs' dated entries (glance/log_book_entries.h)
// grouped by calendar year or month, with the fuel bought, the distance driven, the
// economy from tank to tank, maintenance by code, loans, and what it all cost.
// Figures are kept in the logs' own units (miles, US gallons, money as stored)
// and turned into the units asked for when they are shown.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glance/log_book_entries.h"
#include "logfiles/date_key.h"

// A tank-to-tank interval: from record 1 or a full fill-up to the next full
// fill-up, with the fuel of every fill-up after its start, partial ones included.
struct TankInterval {
    CalendarDate end;
    double distance = 0, gallons = 0;
};

enum class Grouping { Year, Month };

struct PeriodFigures {
    int key = 0;  // the year, or CalendarDate::monthNumber
    int fills = 0;
    double distance = 0, gallons = 0, fuelCost = 0;
    double intervalDistance = 0, intervalGallons = 0;  // the intervals that end in it
    std::array<double, 9> maintenance{};  // G-N, then every other code
    double loans = 0;

    double maintenanceTotal() const;
    double runningCost() const { return fuelCost + maintenanceTotal(); }
    double totalCost() const { return runningCost() + loans; }
    // Adds another period's counts and sums (the key stays).
    PeriodFigures& operator+=(const PeriodFigures& other);
};

struct Summary {
    Grouping grouping = Grouping::Year;
    std::vector<PeriodFigures> periods;  // every period from the first to the last that holds a record
    PeriodFigures all;                   // the whole range
    std::vector<TankInterval> intervals;  // those that end in range
    std::vector<FuelEntry> fills;         // the fill-ups in range, record 1 aside
    std::optional<CalendarDate> first, last;  // the range's first and last dated record

    // The figures of `entries` dated within `from` and `to` (either may be open).
    static Summary of(const LogBookEntries& entries, Grouping grouping,
                      std::optional<CalendarDate> from = std::nullopt,
                      std::optional<CalendarDate> to = std::nullopt);
    // "2025" or "2025-03".
    static std::string periodName(Grouping grouping, int key);
};
