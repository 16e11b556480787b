// What a change of a log is asked besides its records: the vehicle's folder
// and name, and whether it writes at all and keeps the earlier log.
#pragma once
#include <string>

struct WriteOptions {
    std::string folder;
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    bool dryRun = false;
    bool noBackup = false;
};
