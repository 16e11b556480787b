#include "menu/control_file.h"

#include <cstring>

void ControlFile::load() {
    // A folder without one is no log book: nothing is created there.
    file.open(Name, ControlRecord::Length, "the control file", FailureText::FileNotFound,
              "no VEHICLE.CTL in this folder: start rpt1 in the folder of the vehicle's log book");
    file.read(1, record.bytes.data());
    record.guardLogBookFiles();
}

std::string ControlFile::takeCommand() {
    std::string command(record.command());
    std::memcpy(record.bytes.data() + 227, "  ", 2);
    // Written only when that changes the file: a read-only VEHICLE.CTL whose
    // command is blank already (an archive, read-only media) still works.
    if (command != "  " || file.length() < ControlRecord::Length)
        file.write(1, std::string_view(record.bytes.data(), record.bytes.size()));
    return command;
}
