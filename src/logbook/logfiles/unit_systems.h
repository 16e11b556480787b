// The units the log book stores its figures in — miles and US gallons — and
// the systems they are given in and shown in: one table of them, with the
// factors from the stored units and the names of each system's units.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace UnitFactors {
inline constexpr double KmPerMile = 1.609344;
inline constexpr double LitresPerUsGallon = 3.785411784;
inline constexpr double LitresPerImperialGallon = 4.54609;
}  // namespace UnitFactors

struct UnitSystem {
    enum Id { Us, Uk, Metric };

    Id id;
    std::string_view name;  // as the options give it: "us", "uk", "metric"
    double perMile, perUsGallon;  // its units in one stored unit
    bool per100Km;                // economy as volume per 100 distance units
    std::string_view distanceName, volumeName, economyName, distanceUnit, volumeUnit;

    static const UnitSystem& of(Id id);
    // The system of that name; empty for another.
    static std::optional<Id> named(std::string_view name);
};
