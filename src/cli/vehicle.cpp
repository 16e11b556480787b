#include "cli/vehicle.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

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
    maint.open(control, false);
    if (gas.file.length() > 0) {
        gas.readOpeningDate();
        gas.readRecordCount();
    }
    if (maint.file.length() > 0) maint.readRecordCount();
    return LogBookEntries::read(gas, maint, [](const std::string& warning) {
        std::fprintf(stderr, "rpt1: %s\n", warning.c_str());
    });
}
