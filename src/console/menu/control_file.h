// VEHICLE.CTL, the log book's control file: 256-byte records, of which only
// record 1 is read, at every start-up, and written back with the hand-off
// command blanked. The file is never created. A VEHICLE.CTL that is a symbolic
// link is read through it and written back only to the regular file it points
// to in the same folder; a link elsewhere is refused with its name.
#pragma once
#include <string>
#include <string_view>

#include "logfiles/control_record.h"
#include "platform/record_file.h"

struct ControlFile {
    static constexpr std::string_view Name = "VEHICLE.CTL";
    RecordFile file;
    ControlRecord record;

    // Opens VEHICLE.CTL and reads record 1; a folder without one ends with
    // "File not found".
    void load();
    // The command as read, after blanking it and writing record 1 back in place
    // when that changes the file (a command, or a file shorter than one record).
    std::string takeCommand();
};
