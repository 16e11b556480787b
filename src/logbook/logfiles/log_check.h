// What would cut a log book's reports short or make them wrong: each problem
// of VEHICLE.CTL and the two logs, naming the file, the record and the stored
// text; and the date order the scans rely on, for the warnings of the
// command line.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logfiles/control_record.h"
#include "logfiles/date_key.h"

struct LogProblem {
    enum class Kind { Error, Note };
    Kind kind = Kind::Error;
    std::string file;
    int record = 0;  // 0: the file as a whole
    std::string stored;  // the stored text the problem is about
    std::string text;
};

// One log's bytes as found, for the check.
struct LogFileBytes {
    std::string name;  // as found on disk
    std::string bytes;
    bool exists = false;
    std::optional<std::string> backup;  // the name of its .bak, where one exists
};

namespace LogCheck {
std::vector<LogProblem> control(const ControlRecord& control, std::string_view name);
std::vector<LogProblem> gas(const LogFileBytes& log);
std::vector<LogProblem> maint(const LogFileBytes& log);
}  // namespace LogCheck

namespace LogOrder {
// A record dated after the last record's date ends a scan that runs to that
// date: where a record of the range comes after it, the records after it that
// are not read.
struct EarlyStop {
    int record = 0;  // the record that ends the scan
    int notRead = 0;  // the records after it within the range
};
// `keys` of records 1..n in file order (record 1 of the fuel log as it is
// scanned); the scan reads from..to.
std::optional<EarlyStop> earlyStop(const std::vector<DateKey>& keys, DateKey from, DateKey to);
// Which records break the date order: the fewest to leave out so that the
// rest is in order (the rest is a longest run in order, ties kept in file order).
std::vector<bool> outOfOrder(const std::vector<DateKey>& keys);
}  // namespace LogOrder
