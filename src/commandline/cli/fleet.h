// Several vehicles read by one subcommand: each from its folder (given
// relative to where the program started, which stays the current folder),
// told apart by their names and, for a name two share, their folders' names;
// and an output that may be none of their log books' files.
#pragma once
#include <string>
#include <vector>

#include "glance/summary.h"
#include "glance/vehicle_settings.h"
#include "logfiles/control_record.h"

struct FleetVehicle {
    std::string folder;
    std::string label;  // "FORD", or "FORD (ford-2)"
    ControlRecord asRead, control;  // control names the vehicle read (--vehicle)
    VehicleSettings::Energy energy = VehicleSettings::Energy::Fuel;  // from its folder's rpt1.toml
};

namespace Fleet {
// Every vehicle of `folders` (none: the current folder) by its VEHICLE.CTL
// alone, its logs not read yet, or the failure of the first folder that is no
// log book, naming it: what every vehicle is called is known before any log
// is read. The log book's folder is left the last vehicle's, whose files are
// guarded.
std::vector<FleetVehicle> open(const std::vector<std::string>& folders, const std::string& vehicle);
// The logs of one vehicle of `open`, read whole in its folder, which is left
// the log book's (its files guarded); a fleet's vehicles read one at a time,
// each dropped before the next, hold no more than the largest of them.
LogBookEntries readLogs(const FleetVehicle& vehicle, bool warn = true);
// The vehicles run on more than one energy: their fuel and kWh cannot be
// added into one fleet's figures. The text that says which, or empty.
std::string mixedEnergies(const std::vector<FleetVehicle>& vehicles);
// Ends with "Bad file name" when `output` (as given, "-" for standard
// output) is a file of any vehicle's log book, or standard output is one.
void checkOutput(const std::vector<FleetVehicle>& vehicles, const std::string& output);
}  // namespace Fleet
