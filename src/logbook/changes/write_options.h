// What a change of a log is asked besides its records: the vehicle's folder
// and name, and whether it writes at all and keeps the earlier log.
#pragma once
#include <string>

struct WriteOptions {
    std::string folder;
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    bool dryRun = false;
    bool noBackup = false;
    // Another writer holding the lock past this many seconds refuses the
    // change (`Refused`) instead of ending the program; 0: the writer's own wait.
    int refuseLockedAfter = 0;
};
