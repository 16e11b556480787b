// A writing subcommand's change of a log: the vehicle's folder entered and its
// VEHICLE.CTL read as every subcommand reads it, then the log's change begun.
#pragma once
#include "changes/log_change.h"
#include "changes/write_options.h"

namespace VehicleChange {
LogChange open(const WriteOptions& options, LogKind kind);
}  // namespace VehicleChange
