// The fuel log: 128-byte records, one per purchase, read front to back for
// the gas-log report. Record 1 opens the log: it takes record 2's date for the
// range test, prints no date, and is the base of the miles driven.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "logfiles/date_key.h"
#include "logfiles/log_records.h"
#include "logfiles/report_parameters.h"
#include "logfiles/control_record.h"
#include "platform/record_file.h"

// One 128-byte record of the fuel log, its fields as the logging program stored them.
struct GasRecord {
    static constexpr int Length = 128;
    std::array<char, Length> bytes{};

    std::string_view field(int offset, int width) const {
        return std::string_view(bytes.data() + offset, static_cast<std::size_t>(width));
    }
    int recordCount() const { return recordCountOf(bytes.data()); }
    std::string_view date() const { return field(5, 8); }
    std::string_view odometer() const { return field(13, 8); }
    std::string_view gallons() const { return field(21, 8); }
    char fullTank() const { return bytes[29]; }
    std::string_view milesPerGallon() const { return field(30, 8); }
    std::string_view cost() const { return field(38, 8); }
    char paidCode() const { return bytes[46]; }
    std::string_view comments() const { return field(47, 18); }
};

// "N" or "n": the tank was not filled up; any other character, a blank included: it was.
inline bool filledUp(char fullTank) { return fullTank != 'N' && fullTank != 'n'; }
// The full-tank flag of a full fill-up after fill-ups that were not recorded:
// full to the reports (anything but N is), no tank-to-tank MPG, and the
// glance's economy chain starts again there. The log book's own screens
// write Y or N only.
constexpr char kMissedFillUp = 'M';

struct GasLine {
    GasRecord stored;  // the record as stored: the report copies a number already in its printed form
    bool opening = false;
    double gallons = 0, cost = 0;  // read for the totals
    char fullTank = ' ', paidCode = ' ';  // as stored, not normalised

    // The line of a stored record: the numbers the totals take read, the rest
    // as stored; the opening record prints no date.
    void read(const GasRecord& record, bool opening);
    std::string_view printDate() const { return opening ? std::string_view("        ") : stored.date(); }
    // Read only where they are used.
    double odometer() const;
    double milesPerGallon() const;
    std::string_view comments() const { return stored.comments(); }
};

enum class AverageState { Empty, Started, NotComputable };

struct GasTotals {
    double totalGallons = 0, totalCost = 0;
    double averageGallons = 0, averageCost = 0;
    double firstOdometer = 0, lastOdometer = 0;  // the last read once the scan is done
    char firstFullTank = ' ', lastFullTank = ' ';
    std::array<char, 8> lastOdometerText{};  // as stored, for computeAverage
    double miles = 0, averageMilesPerGallon = 0;
    AverageState averageState = AverageState::Empty;

    void reset() { *this = GasTotals{}; }
    // After the scan: the miles between the first and last fill-up and the
    // average, or all of them 0 when no average can be made.
    void computeAverage();
    // Takes a selected record into the sums.
    void take(const GasLine& line);
};

struct GasLog : LogScan<GasRecord> {
    static constexpr std::string_view Role = "the fuel log";
    std::string openingDate = std::string(8, ' ');

    // Opens the log of the vehicle; a missing log is created empty, as the log
    // book's other programs expect, unless `createMissing` is false (it ends
    // with "Bad record number" then).
    void open(const ControlRecord& control, bool createMissing = true);
    std::string readOpeningDate();  // record 2: the default FROM date
    // The next record within the dates that `selects(record, opening)` takes,
    // read into `line`; false when the scan ended in this call. Record 1, the
    // opening record, is dated by record 2.
    template <typename Selects>
    bool nextWithin(const ReportParameters& params, GasLine& line, Selects selects);
    // The next record within the dates and paid codes, taken into the totals;
    // false when this call selected none.
    bool fetchNext(const ReportParameters& params, GasTotals& totals, GasLine& line);
};

template <typename Selects>
bool GasLog::nextWithin(const ReportParameters& params, GasLine& line, Selects selects) {
    GasRecord& record = scanned;
    for (; nextRecord <= recordCount; ++nextRecord) {
        file.read(nextRecord, record.bytes.data());
        const bool opening = nextRecord == 1;
        const DateKey key = DateKey::fromText(opening ? std::string_view(openingDate) : record.date());
        if (key < params.fromKey) continue;
        if (key > params.toKey) {
            endScan();
            return false;
        }
        if (!selects(record, opening)) continue;
        line.read(record, opening);
        ++nextRecord;
        return true;
    }
    return false;
}

// What one gas-log run owns: its parameters, the open fuel log and its scan, the totals.
struct GasRun {
    ReportParameters params;
    GasLog log;
    GasTotals totals;

    // The form's defaults: totals reset, the log opened, FROM from record 2
    // and TO from the last record.
    void begin(const ControlRecord& control, bool createMissing = true);
    // The parameters as accepted: their date keys, no opening record and no
    // average once a paid code is cleared, and the scan from record 1.
    void accept();
};
