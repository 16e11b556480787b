#include "frame/control_file.h"

#include <cstring>

std::string_view ControlRecord::fileNameStem() const {
    std::string_view name = defaultFileName();
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

std::string ControlRecord::dataFileName(std::string_view extension) const {
    std::string name;
    name += defaultDrive();
    name += ':';
    name += fileNameStem();
    name += '.';
    name += extension;
    return name;
}

void ControlFile::load() {
    file.open(Name, ControlRecord::Length);
    file.read(1, record.bytes.data());
}

std::string ControlFile::takeCommand() {
    std::string command(record.command());
    std::memcpy(record.bytes.data() + 227, "  ", 2);
    file.write(1, std::string_view(record.bytes.data(), record.bytes.size()));
    return command;
}
