/*
 * Holds record 1 in memory: load must run first, since takeCommand rewrites the whole record from
 * it.
 */
#include "frame/control_file.h"

#include <cstring>

void ControlFile::load() {
    file.open(Name, ControlRecord::Length);
    file.read(1, record.bytes.data());
}

std::string ControlFile::takeCommand() {
    // Copied first, because command() is a view into the bytes blanked next.
    std::string command(record.command());
    std::memcpy(record.bytes.data() + 227, "  ", 2);
    file.write(1, std::string_view(record.bytes.data(), record.bytes.size()));
    return command;
}
