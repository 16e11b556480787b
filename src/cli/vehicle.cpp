#include "cli/vehicle.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

ControlRecord Vehicle::enter(const std::string& folder, RecordFile& file) {
    if (chdir(folder.c_str()) != 0) Failure::endWithErrno(errno, "opening the folder", folder);
    file.open("VEHICLE.CTL", ControlRecord::Length, "the control file", FailureText::FileNotFound);
    ControlRecord control;
    file.read(1, control.bytes.data());
    return control;
}

CommandOutput::CommandOutput(const std::string& path) {
    if (path == "-") return;
    shown_ = path;
    std::error_code ignored;
    path_ = std::filesystem::absolute(path, ignored).lexically_normal().string();
}

int CommandOutput::open() {
    if (path_.empty()) return STDOUT_FILENO;
    return replacing_.open(path_);
}
