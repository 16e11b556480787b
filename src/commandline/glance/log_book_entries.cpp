#include "glance/log_book_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>

#include "logfiles/log_check.h"
#include "logfiles/text_number.h"
#include "platform/failure.h"

namespace {

void warnUndated(const std::function<void(const std::string&)>& warn, const RecordFile& file,
                 int number, std::string_view stored) {
    warn(Failure::printable(file.name()) + " record " + std::to_string(number) +
         ": no valid MM-DD-YY date (\"" + Failure::printable(stored) + "\"); the record is left out");
}

// The most any sum of the summary's figures may reach: with the eleven kinds of
// cost added and the units turned, every figure stays well within a double.
constexpr double kMostCounted = std::numeric_limits<double>::max() / 64;
// Gallons below this many are too few to divide by.
constexpr double kFewestGallons = 1e-300;

std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string quoted(std::string_view stored) {
    while (!stored.empty() && stored.front() == ' ') stored.remove_prefix(1);
    while (!stored.empty() && (stored.back() == ' ' || stored.back() == '\0')) stored.remove_suffix(1);
    return "\"" + Failure::printable(stored) + "\"";
}

// Reads the stored numbers of one log's records, keeping every sum of a kind
// (its magnitudes added) within kMostCounted: a number that would carry it
// beyond counts as blank.
class FigureReader {
public:
    FigureReader(const RecordFile& file, const std::function<void(const std::string&)>& warn)
        : file_(file), warn_(warn) {}

    std::string records(int first, int second) const {
        return Failure::printable(file_.name()) + " records " + std::to_string(first) + " and " +
               std::to_string(second);
    }
    void warn(int number, const std::string& text) const {
        warn_(Failure::printable(file_.name()) + " record " + std::to_string(number) + ": " + text);
    }
    void warnPair(int first, int second, const std::string& text) const {
        warn_(records(first, second) + ": " + text);
    }

    // The number stored in `field` of record `number`, or 0.
    double read(int number, std::string_view field, std::string_view stored, double& sum) const {
        const double value = textToNumber(stored);
        if (!std::isfinite(value)) {
            warn(number, "the " + std::string(field) + " " + quoted(stored) +
                             " is no finite number; it counts as blank");
            return 0;
        }
        if (!(std::fabs(value) <= kMostCounted - sum)) {
            warn(number, "the " + std::string(field) + " " + quoted(stored) +
                             " is beyond what the sums can hold; it counts as blank");
            return 0;
        }
        sum += std::fabs(value);
        return value;
    }

private:
    const RecordFile& file_;
    const std::function<void(const std::string&)>& warn_;
};

// The distances between fuel records and the tanks of the economy, checked:
// an odometer that goes back gives no distance, nor a tank for the economy,
// and a tank with a fill-up of no gallons is left out of it.
void checkDistances(std::vector<FuelEntry>& fuel, const FigureReader& figures) {
    double distances = 0, tankDistances = 0;
    const FuelEntry* tankStart = nullptr;
    bool gallonsCount = true;
    for (std::size_t i = 0; i < fuel.size(); ++i) {
        FuelEntry& entry = fuel[i];
        if (i > 0) {
            const FuelEntry& before = fuel[i - 1];
            const double distance = entry.odometer - before.odometer;
            if (distance < 0) {
                entry.distanceCounts = false;
                figures.warnPair(before.record, entry.record,
                                 "the odometer goes back by " + figure(-distance) +
                                     "; the distance between them is left out");
            } else if (!(distance <= kMostCounted - distances)) {
                entry.distanceCounts = false;
                figures.warnPair(before.record, entry.record,
                                 "the distance between them is beyond what the sums can hold; it is "
                                 "left out");
            } else {
                distances += distance;
            }
        }
        const bool opening = entry.record == 1;
        if (!opening && tankStart) {
            if (entry.gallons <= 0 && gallonsCount) {
                gallonsCount = false;
                figures.warn(entry.record, "gallons of " + figure(entry.gallons) +
                                               ", none bought; the tank is left out of the economy");
            }
            if (entry.full && entry.missed) {
                entry.economyCounts = false;
            } else if (entry.full) {
                const double distance = entry.odometer - tankStart->odometer;
                if (distance < 0) {
                    entry.economyCounts = false;
                    figures.warnPair(tankStart->record, entry.record,
                                     "the odometer at the full tank goes back; the tank is left out of "
                                     "the economy");
                } else if (!(distance <= kMostCounted - tankDistances)) {
                    entry.economyCounts = false;
                    figures.warnPair(tankStart->record, entry.record,
                                     "the tank's distance is beyond what the sums can hold; the tank is "
                                     "left out of the economy");
                } else if (!gallonsCount) {
                    entry.economyCounts = false;
                } else {
                    tankDistances += distance;
                }
            }
        }
        if (opening || entry.full) {
            tankStart = &entry;
            gallonsCount = true;
        }
    }
}

// Records out of date order (the fewest that leave the rest in order) are left
// out and said to `warn`; `numbers` are their record numbers.
template <typename Entry>
void leaveOutOfOrder(std::vector<Entry>& entries, const std::vector<int>& numbers, const RecordFile& file,
                     const std::function<void(const std::string&)>& warn) {
    std::vector<DateKey> keys;
    keys.reserve(entries.size());
    for (const Entry& entry : entries) keys.push_back(DateKey{static_cast<float>(entry.date.dayNumber())});
    const std::vector<bool> out = LogOrder::outOfOrder(keys);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!out[i]) {
            // Never moved onto itself: a text moved onto itself is left empty.
            if (kept != i) entries[kept] = std::move(entries[i]);
            ++kept;
            continue;
        }
        std::string date;
        entries[i].date.appendIso(date);
        warn(Failure::printable(file.name()) + " record " + std::to_string(numbers[i]) + ": dated " + date +
             ", out of date order; the record is left out (rpt1 check)");
    }
    entries.resize(kept);
}

}  // namespace

LogBookEntries LogBookEntries::read(GasLog& gas, MaintLog& maint,
                                    const std::function<void(const std::string&)>& warn) {
    LogBookEntries entries;
    double money = 0, gallons = 0, odometers = 0;  // the magnitudes of each kind, added
    std::vector<int> numbers;
    const int lastGas = recordsHeld(gas.file, GasLog::RecordLength, gas.recordCount);
    entries.fuel.reserve(static_cast<std::size_t>(std::max(lastGas, 0)));
    const FigureReader gasFigures(gas.file, warn);
    // Record 1 opens the log on its own date where that is a date not after
    // record 2's (the date `rpt1 new` stores), else on record 2's.
    const std::string secondDate = lastGas >= 2 ? std::string(gas.readRecord(2).date()) : std::string();
    for (int number = 1; number <= lastGas; ++number) {
        const GasRecord record = gas.readRecord(number);
        std::string_view stored = record.date();
        std::optional<CalendarDate> date = CalendarDate::fromText(stored);
        if (number == 1) {
            const std::optional<CalendarDate> second = CalendarDate::fromText(secondDate);
            if (!date || (second && *second < *date)) {
                stored = secondDate;
                date = second;
            }
            // An opening record alone and undated: nothing to count, nothing to say.
            if (!date && lastGas < 2) continue;
        }
        if (!date) {
            warnUndated(warn, gas.file, number, stored);
            continue;
        }
        // Each odometer on its own: only differences of two are added up.
        odometers = 0;
        FuelEntry entry{number, *date, gasFigures.read(number, "odometer", record.odometer(), odometers),
                        gasFigures.read(number, "gallons", record.gallons(), gallons),
                        gasFigures.read(number, "cost", record.cost(), money), filledUp(record.fullTank())};
        entry.missed = record.fullTank() == kMissedFillUp;
        if (entry.gallons != 0 && std::fabs(entry.gallons) < kFewestGallons) {
            gasFigures.warn(number, "the gallons " + quoted(record.gallons()) +
                                        " are too few to divide by; they count as blank");
            entry.gallons = 0;
        }
        numbers.push_back(number);
        entries.fuel.push_back(entry);
    }
    leaveOutOfOrder(entries.fuel, numbers, gas.file, warn);
    numbers.clear();
    checkDistances(entries.fuel, gasFigures);
    const int lastMaint = recordsHeld(maint.file, MaintLog::RecordLength, maint.recordCount);
    const FigureReader maintFigures(maint.file, warn);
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
        while (!description.empty() && (description.back() == ' ' || description.back() == '\0'))
            description.remove_suffix(1);
        numbers.push_back(number);
        odometers = 0;
        entries.maint.push_back({*date, maintFigures.read(number, "total", record.total(), money),
                                 code >= 'G' && code <= 'N' ? code - 'G' : 8, loan == '*' || loan == '#',
                                 maintFigures.read(number, "odometer", record.odometer(), odometers),
                                 std::string(description)});
    }
    leaveOutOfOrder(entries.maint, numbers, maint.file, warn);
    return entries;
}
