// VEHICLE.CTL, the log book's control file: 256-byte records, of which only
// record 1 is read, at every start-up, and written back with the hand-off
// command blanked.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/record_file.h"

struct ControlRecord {
    static constexpr int Length = 256;
    std::array<char, Length> bytes{};

    // Positions count from 1, as in the log book's layout.
    std::string_view field(int position, int width) const {
        return std::string_view(bytes.data() + position - 1, static_cast<std::size_t>(width));
    }
    char defaultDrive() const { return bytes[4]; }
    std::string_view defaultFileName() const { return field(6, 8); }
    // The name part of the data file names: the file name without its filling blanks.
    std::string_view fileNameStem() const;
    // Descriptions of paid codes A-F (index 0-5) and maintenance codes G-N (0-7).
    std::string_view paidCode(int index) const { return field(14 + 15 * index, 15); }
    std::string_view maintCode(int index) const { return field(104 + 13 * index, 13); }
    // The description of a paid code "A"-"F" or a maintenance code "G"-"N".
    std::string_view describe(char code) const {
        return code <= 'F' ? paidCode(code - 'A') : maintCode(code - 'G');
    }
    std::string_view command() const { return field(228, 2); }
    // "X:NAME.EXT" for a file of this vehicle with the given extension.
    std::string dataFileName(std::string_view extension) const;
};

struct ControlFile {
    static constexpr std::string_view Name = "VEHICLE.CTL";
    RecordFile file;
    ControlRecord record;

    // Opens VEHICLE.CTL (created empty when missing) and reads record 1.
    void load();
    // The command as read, after blanking it and writing record 1 back in place.
    std::string takeCommand();
};
