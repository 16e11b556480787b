/*
 * Edits the fixed fields of the settings record in place and builds the names of the vehicle's
 * files from them. The text fields are handed out as views into the record's bytes, so they change
 * with `set` and last no longer than the record. File names are built only after namesVehicle has
 * found a name.
 */
#include "logfiles/control_record.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/failure.h"

// The blanks are written first, so `text` must not be a view of the same field.
void ControlRecord::set(Field at, std::string_view text) {
    char* start = bytes.data() + at.position - 1;
    const auto width = static_cast<std::size_t>(at.width);
    std::fill_n(start, width, ' ');
    std::copy_n(text.data(), std::min(text.size(), width), start);
}

ControlRecord ControlRecord::blank() {
    ControlRecord record;
    record.bytes.fill(' ');
    return record;
}

std::string_view ControlRecord::fileNameStem() const {
    std::string_view name = defaultFileName();
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

bool ControlRecord::namesVehicle() const {
    // The explicit length keeps the NUL in the set; read as a C string the literal would be empty.
    return defaultFileName().find_first_not_of(std::string_view("\0 ", 2)) != std::string_view::npos;
}

std::string_view ControlRecord::describe(char code) const {
    if (code >= 'A' && code <= 'F') return paidCode(code - 'A');
    if (code >= 'G' && code <= 'N') return maintCode(code - 'G');
    return {};
}

std::string ControlRecord::dataFileName(std::string_view extension) const {
    if (!namesVehicle())
        Failure::end(FailureText::BadFileName, "VEHICLE.CTL names no vehicle (its file name is empty)");
    std::string name;
    name += defaultDrive();
    name += ':';
    name += fileNameStem();
    name += '.';
    name += extension;
    return name;
}

void ControlRecord::guardLogBookFiles() const {
    std::vector<std::pair<std::string, std::string>> files{{"VEHICLE.CTL", "the control file"}};
    // Asked here because dataFileName would end the program for a record without a vehicle.
    if (namesVehicle()) {
        const std::string stem = std::string(1, defaultDrive()) + ":" + std::string(fileNameStem());
        files.emplace_back(stem + ".GAS", "the fuel log");
        files.emplace_back(stem + ".MNT", "the maintenance log");
    }
    DosFiles::guardLogBook(std::move(files));
}
