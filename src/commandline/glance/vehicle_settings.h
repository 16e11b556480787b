// The owner's settings of the vehicles in a folder, kept in rpt1.toml beside
// VEHICLE.CTL and only ever read: the service intervals of the maintenance
// codes G-N, for the folder's own vehicle ([due]) and for the other vehicles
// kept in the same folder ([due.NAME]), and what counts as DUE for each; and
// what each vehicle runs on (energy at the top for the folder's own vehicle,
// in [vehicle.NAME] for another).
#pragma once
#include <fcntl.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "logfiles/unit_systems.h"

// The interval the owner gives a maintenance code: a distance (kept in
// miles), a number of months, or both; or the code left out of what is due.
struct ServiceInterval {
    bool leftOut = false;
    std::optional<double> miles;
    std::optional<int> months;
};

// What counts as DUE: a due date within this many days, or a due odometer
// within this distance (kept in miles); empty where the file does not say.
struct DueWindow {
    std::optional<int> days;
    std::optional<double> miles;
};

// One entry a code G-N (index 0-7), empty where the file has no line for it,
// and the vehicle's window of DUE.
struct OwnerIntervals {
    std::array<std::optional<ServiceInterval>, 8> codes;
    DueWindow within;

    std::optional<ServiceInterval>& operator[](std::size_t code) { return codes[code]; }
    const std::optional<ServiceInterval>& operator[](std::size_t code) const { return codes[code]; }
};

namespace VehicleSettings {
inline constexpr std::string_view FileName = "rpt1.toml";
inline constexpr double MilesPerKm = 1 / UnitFactors::KmPerMile;
// The largest window of DUE a file or an option may give.
inline constexpr int MostWithinDays = 3650;
inline constexpr double MostWithinMiles = 1'000'000;

// What is wrong with a file, and on which line (0 where no line applies).
struct Problem {
    int line = 0;
    std::string text;
};

// The intervals of `vehicle` from the text of a settings file: [due] when
// `ownVehicle`, else [due.VEHICLE] (names compared as DOS compares them,
// without regard to case). Every section is checked, whichever is taken.
std::variant<OwnerIntervals, Problem> parse(std::string_view text, std::string_view vehicle,
                                            bool ownVehicle);

// The file `path` (from the open folder `folder`; AT_FDCWD: the current one):
// no file is no intervals; one that cannot be read, or holds a problem, is a
// Problem.
std::variant<OwnerIntervals, Problem> read(const std::string& path, std::string_view vehicle,
                                           bool ownVehicle, int folder = AT_FDCWD);

// What a vehicle runs on: fuel bought by volume (the logs' gallons), or
// electricity bought in kWh (energy = "kWh": the logs' gallons hold kWh).
enum class Energy { Fuel, Electricity };
// The energy of `vehicle`, chosen as `parse` chooses its intervals; every
// section checked. No file, or no line for the vehicle, is fuel.
std::variant<Energy, Problem> energyOf(std::string_view text, std::string_view vehicle, bool ownVehicle);
std::variant<Energy, Problem> readEnergy(const std::string& path, std::string_view vehicle, bool ownVehicle,
                                         int folder = AT_FDCWD);
}  // namespace VehicleSettings
