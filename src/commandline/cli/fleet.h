// Several vehicles read by one subcommand: each from its folder (given
// relative to where the program started), told apart by their names and, for
// a name two share, their folders' names; and an output that may be none of
// their log books' files.
#pragma once
#include <string>
#include <vector>

#include "glance/summary.h"
#include "logfiles/control_record.h"

struct FleetVehicle {
    std::string folder;
    std::string label;  // "FORD", or "FORD (ford-2)"
    ControlRecord asRead, control;  // control names the vehicle read (--vehicle)
    LogBookEntries entries;
};

namespace Fleet {
// Every vehicle of `folders` (none: the current folder), or the failure of
// the first folder that is no log book, naming it. The run is left in the
// last vehicle's folder, whose files are guarded.
std::vector<FleetVehicle> read(const std::vector<std::string>& folders, const std::string& vehicle,
                               bool warn = true);
// Ends with "Bad file name" when `output` (as given, "-" for standard
// output) is a file of any vehicle's log book, or standard output is one.
void checkOutput(const std::vector<FleetVehicle>& vehicles, const std::string& output);
}  // namespace Fleet
