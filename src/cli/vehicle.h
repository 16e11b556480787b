// The vehicle a subcommand reads: its folder, its control record read and
// never written, and its two logs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logfiles/control_record.h"
#include "glance/summary.h"
#include "platform/record_file.h"

namespace Vehicle {
// Makes `folder` the current folder and reads record 1 of its VEHICLE.CTL
// through `file`; a folder without one ends with "File not found".
ControlRecord enter(const std::string& folder, RecordFile& file);
// Both logs of the vehicle, read whole; a missing fuel log ends with "Bad
// record number", a missing maintenance log is warned of and read as an empty
// one, and an empty log holds no records. Records without a valid date are
// warned of on standard error.
LogBookEntries readLogs(const ControlRecord& control);
// The length of the vehicle's log with `extension` ("GAS", "MNT"), found as
// the logs are found; none when it does not exist, -1 when it cannot be told
// (the log's opening then says why).
std::optional<std::int64_t> logLength(const ControlRecord& control, std::string_view extension);
}  // namespace Vehicle
