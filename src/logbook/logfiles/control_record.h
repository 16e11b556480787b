// Record 1 of VEHICLE.CTL, the log book's settings: the default drive and file
// name of the vehicle's data files (the name doubles as the vehicle's name),
// the descriptions of the paid codes A-F and maintenance codes G-N, and the
// hand-off command.
#pragma once
#include <array>
#include <string>
#include <string_view>

struct ControlRecord {
    static constexpr int Length = 256;
    std::array<char, Length> bytes{};

    // A field's place, counted from 1 as in the log book's layout, and its width.
    struct Field {
        int position, width;
    };
    static constexpr Field Drive{5, 1}, FileName{6, 8}, Command{228, 2};
    // The descriptions of paid codes A-F (index 0-5) and maintenance codes G-N (0-7).
    static constexpr Field PaidCode(int index) { return {14 + 15 * index, 15}; }
    static constexpr Field MaintCode(int index) { return {104 + 13 * index, 13}; }

    std::string_view field(Field at) const {
        return std::string_view(bytes.data() + at.position - 1, static_cast<std::size_t>(at.width));
    }
    // The field set to `text`, filled with blanks to its width; `text` is cut to it.
    void set(Field at, std::string_view text);
    // A record of blanks, as a new log book's starts.
    static ControlRecord blank();

    char defaultDrive() const { return field(Drive)[0]; }
    std::string_view defaultFileName() const { return field(FileName); }
    // The name part of the data file names: the file name without its filling blanks.
    std::string_view fileNameStem() const;
    // False for a file name of only NULs or blanks: the record names no vehicle.
    bool namesVehicle() const;
    std::string_view paidCode(int index) const { return field(PaidCode(index)); }
    std::string_view maintCode(int index) const { return field(MaintCode(index)); }
    // The description of a paid code "A"-"F" or a maintenance code "G"-"N";
    // empty for any other character.
    std::string_view describe(char code) const;
    std::string_view command() const { return field(Command); }
    // "X:NAME.EXT" for a file of this vehicle with the given extension; a file
    // name of only NULs or blanks names no vehicle and ends with "Bad file name".
    std::string dataFileName(std::string_view extension) const;
    // Makes VEHICLE.CTL and the vehicle's two logs files that no report or
    // export may overwrite, whether they are open or not.
    void guardLogBookFiles() const;
};
