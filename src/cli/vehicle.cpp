/*
 * Opens the vehicle that a subcommand reads. enter() moves the whole process into the vehicle's
 * folder and reads the control record there; readLogs() takes that record to find both logs and
 * read them. enter() therefore comes first, and relative paths used after it count from the new
 * folder.
 */
#include "cli/vehicle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/dos_files.h"

ControlRecord Vehicle::enter(const std::string& folder, RecordFile& file) {
    const bool given = !folder.empty();
    if (given && chdir(folder.c_str()) != 0)
        Failure::endWithErrno(errno, "opening the folder", folder);
    std::error_code ignored;
    std::string missing = "no VEHICLE.CTL in " + Failure::printable(std::filesystem::current_path(ignored).string());
    if (!given) missing += " (give the vehicle's folder with -C DIR)";
    file.open("VEHICLE.CTL", ControlRecord::Length, "the control file", FailureText::FileNotFound,
              missing);
    ControlRecord control;
    file.read(1, control.bytes.data());
    control.guardLogBookFiles();
    return control;
}

LogBookEntries Vehicle::readLogs(const ControlRecord& control) {
    GasLog gas;
    MaintLog maint;
    gas.open(control, false);
    // No maintenance log is a vehicle without expenses yet, as an empty one is.
    if (logLength(control, "MNT")) {
        // The test asks whether a length exists, not whether it is above zero: 0 and -1 also lead
        // here, so open() meets the empty or unreachable file itself.
        maint.open(control, false);
    } else {
        const std::string name = control.dataFileName("MNT");
        // Drops a drive prefix: C:FORD.MNT is shown as FORD.MNT. Without a colon, npos + 1 wraps
        // to 0 and the whole name stays.
        std::fprintf(stderr, "rpt1: %s does not exist; the maintenance log is taken as empty\n",
                     Failure::printable(name.substr(name.find(':') + 1)).c_str());
        maint.file.openBytes({}, MaintLog::RecordLength);
    }
    if (gas.file.length() > 0) {
        gas.readOpeningDate();
        gas.readRecordCount();
    }
    if (maint.file.length() > 0) maint.readRecordCount();
    return LogBookEntries::read(gas, maint, [](const std::string& warning) {
        std::fprintf(stderr, "rpt1: %s\n", warning.c_str());
    });
}

std::optional<std::int64_t> Vehicle::logLength(const ControlRecord& control, std::string_view extension) {
    const std::optional<std::string> path = DosFiles::resolve(control.dataFileName(extension));
    struct stat info {};
    if (path && stat(path->c_str(), &info) == 0) return info.st_size;
    // errno is looked at only when stat() was called and failed; without a path the first test
    // decides.
    if (!path || errno == ENOENT) return std::nullopt;
    return -1;
}
