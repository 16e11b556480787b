/*
 * Begins a change of one log, from the control record and file name that entering the vehicle's
 * folder gives.
 */
#include "cli/vehicle_change.h"

#include "cli/vehicle.h"
#include "platform/record_file.h"

LogChange VehicleChange::open(const WriteOptions& options, LogKind kind) {
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile, options.vehicle);
    return LogChange(control, controlFile.name(), kind, options);
}
