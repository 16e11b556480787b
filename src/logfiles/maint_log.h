// The maintenance log: 128-byte records of maintenance, accessory and
// miscellaneous expenses, read front to back for the maintenance report.
// A record marked "D" stands for an empty line of the report.
#pragma once
#include <string>

#include "logfiles/report_parameters.h"
#include "logfiles/control_record.h"
#include "platform/record_file.h"

// "g" to "n" read as "G" to "N"; every other character unchanged.
char normalizeMaintCode(char code);

enum class MaintFetch { Selected, BlankLine, NoRecord };

struct MaintLine {
    std::string date;
    double odometer = 0;
    std::string description;
    double cost = 0, tax = 0, total = 0;
    std::string codes;  // paid code, maintenance code, loan mark, as stored
};

struct MaintTotals {
    double costSum = 0, taxSum = 0, totalSum = 0;
    void reset() { *this = MaintTotals{}; }
};

struct MaintLog {
    static constexpr int RecordLength = 128;
    static constexpr std::string_view Role = "the maintenance log";
    RecordFile file;
    int nextRecord = 1;
    int recordCount = 0;

    // Opens the log of the vehicle; a missing log is created empty, as the log
    // book's other programs expect, unless `createMissing` is false (it ends
    // with "Bad record number" then).
    void open(const ControlRecord& control, bool createMissing = true);
    std::string readRecordCount();  // the last record: the count, and the default TO date
    std::string readFirstDate();    // record 1: the default FROM date
    // The next report line: an entry that passed every test (taken into the
    // sums), a blank-line record, or none because the scan ended in this call.
    MaintFetch fetchNext(const ReportParameters& params, MaintTotals& totals, MaintLine& line);
    bool finished() const { return nextRecord > recordCount; }
    void close() { file.close(); }
};

// What one maintenance run owns: its parameters, the open log and its scan, the sums.
struct MaintRun {
    ReportParameters params;
    MaintLog log;
    MaintTotals totals;
};
