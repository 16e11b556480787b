#pragma once
#include <optional>
#include <string_view>

#include "logfiles/unit_systems.h"

// The units figures are shown in: as stored (miles, US gallons), UK (miles,
// imperial gallons) or metric (km, litres, litres per 100 km). For a vehicle
// that runs on electricity the logs' gallons hold kWh, shown as they are,
// with miles per kWh or, in metric, kWh per 100 km.
struct Units {
    using System = UnitSystem::Id;
    static constexpr System Us = UnitSystem::Us, Uk = UnitSystem::Uk, Metric = UnitSystem::Metric;
    System system = Us;
    bool electric = false;

    static std::optional<Units> named(std::string_view name);
    double distance(double miles) const;
    double volume(double usGallons) const;
    // Distance per volume, or litres per 100 km in metric; empty without both,
    // or for a ratio beyond what a double holds.
    std::optional<double> economy(double miles, double usGallons) const;
    std::string_view distanceName() const;  // "miles", "km"
    std::string_view volumeName() const;    // "US gal", "imp gal", "litres", "kWh"
    std::string_view economyName() const;   // "mpg", "mpg (imp)", "L/100 km", "mi/kWh", "kWh/100 km"
    std::string_view distanceUnit() const;  // "mile", "km"
    std::string_view volumeUnit() const;    // "gal", "imp gal", "litre", "kWh"
};
