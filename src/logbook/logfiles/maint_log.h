// The maintenance log: 128-byte records of maintenance, accessory and
// miscellaneous expenses, read front to back for the maintenance report.
// A record marked "D" stands for an empty line of the report.
#pragma once
#include <array>
#include <string>

#include "logfiles/date_key.h"
#include "logfiles/log_records.h"
#include "logfiles/report_parameters.h"
#include "logfiles/control_record.h"
#include "platform/record_file.h"

// "g" to "n" read as "G" to "N"; every other character unchanged.
char normalizeMaintCode(char code);

// One 128-byte record of the maintenance log, its fields as stored.
struct MaintRecord {
    static constexpr int Length = 128;
    std::array<char, Length> bytes{};

    std::string_view field(int offset, int width) const {
        return std::string_view(bytes.data() + offset, static_cast<std::size_t>(width));
    }
    // "D" (upper case only): the record stands for an empty line of the report.
    char mark() const { return bytes[0]; }
    bool isBlankLine() const { return mark() == 'D'; }
    int recordCount() const { return recordCountOf(bytes.data()); }
    std::string_view date() const { return field(5, 8); }
    std::string_view odometer() const { return field(13, 6); }
    std::string_view description() const { return field(19, 24); }
    std::string_view cost() const { return field(43, 9); }
    std::string_view tax() const { return field(52, 7); }
    std::string_view total() const { return field(59, 9); }
    // The paid code, the maintenance code and the loan mark.
    std::string_view codes() const { return field(68, 3); }
};

enum class MaintFetch { Selected, BlankLine, NoRecord };

struct MaintLine {
    MaintRecord stored;  // the record as stored: the report copies a number already in its printed form
    double cost = 0, tax = 0, total = 0;  // read for the totals

    // The line of a stored record: the numbers the totals take read, the rest as stored.
    void read(const MaintRecord& record);
    std::string_view date() const { return stored.date(); }
    // Read only where the report prints it.
    double odometer() const;
    std::string_view description() const { return stored.description(); }
    // The paid code, the maintenance code and the loan mark, as stored.
    std::string_view codes() const { return stored.codes(); }
};

struct MaintTotals {
    double costSum = 0, taxSum = 0, totalSum = 0;
    void reset() { *this = MaintTotals{}; }
};

struct MaintLog : LogScan<MaintRecord> {
    static constexpr std::string_view Role = "the maintenance log";

    // Opens the log of the vehicle; a missing log is created empty, as the log
    // book's other programs expect, unless `createMissing` is false (it ends
    // with "Bad record number" then).
    void open(const ControlRecord& control, bool createMissing = true);
    std::string readFirstDate();  // record 1: the default FROM date
    // The next report line within the dates: an entry that `selects(record)`
    // takes, read into `line`, a blank-line record, or none because the scan
    // ended in this call.
    template <typename Selects>
    MaintFetch nextWithin(const ReportParameters& params, MaintLine& line, Selects selects);
    // The next report line: an entry that passed every test (taken into the
    // sums), a blank-line record, or none because the scan ended in this call.
    MaintFetch fetchNext(const ReportParameters& params, MaintTotals& totals, MaintLine& line);
};

template <typename Selects>
MaintFetch MaintLog::nextWithin(const ReportParameters& params, MaintLine& line, Selects selects) {
    MaintRecord& record = scanned;
    for (; nextRecord <= recordCount; ++nextRecord) {
        file.read(nextRecord, record.bytes.data());
        const DateKey key = DateKey::fromText(record.date());
        if (key < params.fromKey) continue;
        if (key > params.toKey) {
            endScan();
            return MaintFetch::NoRecord;
        }
        if (record.isBlankLine()) {
            ++nextRecord;
            return MaintFetch::BlankLine;
        }
        if (!selects(record)) continue;
        line.read(record);
        ++nextRecord;
        return MaintFetch::Selected;
    }
    return MaintFetch::NoRecord;
}

// What one maintenance run owns: its parameters, the open log and its scan, the sums.
struct MaintRun {
    ReportParameters params;
    MaintLog log;
    MaintTotals totals;

    // The form's defaults: sums reset, the log opened, TO from the last record
    // and FROM from record 1.
    void begin(const ControlRecord& control, bool createMissing = true);
    // The parameters as accepted: an all-blank loans filter is ALL, the date
    // keys, and the scan from record 1.
    void accept();
};
