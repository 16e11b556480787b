// The vehicle a subcommand reads: its folder, its control record read and
// never written, and its two logs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logfiles/control_record.h"
#include "glance/summary.h"
#include "glance/units.h"
#include "glance/vehicle_settings.h"
#include "platform/record_file.h"

namespace Vehicle {
// Makes `folder` the one the log book's files are found in (openFolder) and
// reads record 1 of its VEHICLE.CTL through `file`; a folder without one ends
// with "File not found". A `vehicle` name (a plain DOS name, checked by the
// caller) takes the place of the one VEHICLE.CTL names, in capitals, whose
// code descriptions stay; a name with neither log in the folder ends with
// "File not found".
ControlRecord enter(const std::string& folder, RecordFile& file, const std::string& vehicle = {});
// Makes `folder` (counted from where the program started; empty: that folder
// itself) the one the log book's files are found in (DosFiles::openFolder),
// the current folder unchanged; one that cannot be opened ends the program.
void openFolder(const std::string& folder);
// The control record as read, naming `vehicle`'s logs in capitals instead.
ControlRecord chosen(ControlRecord control, const std::string& vehicle);
// No file the program writes may be VEHICLE.CTL or the logs of either vehicle:
// the one VEHICLE.CTL names and the one read.
void guard(const ControlRecord& asRead, const ControlRecord& control);
// Whether `name` may name a vehicle's logs: 1 to 8 characters of a plain DOS
// file name, without an extension.
bool isVehicleName(std::string_view name);
// Both logs of the vehicle, read whole; a missing fuel log ends with "Bad
// record number", a missing maintenance log is warned of and read as an empty
// one, and an empty log holds no records. Records without a valid date are
// warned of on standard error; neither warning unless `warn`.
LogBookEntries readLogs(const ControlRecord& control, bool warn = true);
// The length of the vehicle's log with `extension` ("GAS", "MNT"), found as
// the logs are found; none when it does not exist, -1 when it cannot be told
// (the log's opening then says why).
std::optional<std::int64_t> logLength(const ControlRecord& control, std::string_view extension);
// The vehicle's name as shown: the file name VEHICLE.CTL (or --vehicle) gives, UTF-8.
std::string nameOf(const ControlRecord& control);
// What the vehicle runs on, from rpt1.toml in the log book's folder (the
// vehicle's own): `ownVehicle` is the one VEHICLE.CTL names, else --vehicle's.
// A file with a problem is warned of, naming its line, and the vehicle taken
// to run on fuel.
VehicleSettings::Energy energy(const ControlRecord& control, bool ownVehicle);
// The units of the glance for a vehicle of that energy.
Units unitsFor(Units units, VehicleSettings::Energy energy);
}  // namespace Vehicle

// How several vehicles are told apart: each by its name, and a name that two
// share by the folder's name after it ("FORD (ford-2)").
std::vector<std::string> vehicleLabels(const std::vector<std::string>& names,
                                       const std::vector<std::string>& folders);
