// The vehicle a subcommand reads: its folder, its control record read and
// never written, and its two logs.
#pragma once
#include <string>

#include "logfiles/control_record.h"
#include "glance/summary.h"
#include "platform/record_file.h"

namespace Vehicle {
// Makes `folder` the current folder and reads record 1 of its VEHICLE.CTL
// through `file`; a folder without one ends with "File not found".
ControlRecord enter(const std::string& folder, RecordFile& file);
// Both logs of the vehicle, read whole; a missing log ends with "Bad record
// number", an empty one holds no records. Records without a valid date are
// warned of on standard error.
LogBookEntries readLogs(const ControlRecord& control);
}  // namespace Vehicle
