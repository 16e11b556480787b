// What both subcommands share: the vehicle's folder, its control record read
// and never written, and where the bytes go (standard output, or a file that
// is replaced only once it is complete).
#pragma once
#include <string>

#include "logfiles/control_record.h"
#include "glance/summary.h"
#include "platform/output_file.h"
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

class CommandOutput {
public:
    // "-" is standard output; a relative path counts from the current folder
    // at the time of the call.
    explicit CommandOutput(const std::string& path);
    bool toStandardOutput() const { return path_.empty(); }
    // The descriptor to write to: standard output, or a temporary file beside
    // the output file, after the checks of every file the program writes.
    int open();
    // The name failures give it.
    std::string name() const { return path_.empty() ? "standard output" : shown_; }
    // The written file takes the output file's place.
    void commit() { replacing_.commit(); }

private:
    std::string path_;
    std::string shown_;
    ReplacingFile replacing_;
};
