// A log read whole to be shown, without the lock: what `list` prints and the
// console's log book shows between its changes.
#pragma once
#include <string>

#include "logfiles/control_record.h"
#include "logfiles/log_writer.h"

struct LogRead {
    LogImage image;
    std::string name;  // the log's name as found on disk
    bool existed = false;
};

namespace LogReading {
// The log of `kind` that `control` names, in the log book's folder; a missing log
// is an empty one. A log that is no whole number of records, or whose count
// differs from the records held, is refused (`Refused`).
LogRead read(const ControlRecord& control, LogKind kind);
}  // namespace LogReading
