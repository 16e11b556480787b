/*
 * Converts stored miles and US gallons on demand, taking factors and names from the UnitSystem
 * entry of the chosen system, so that no converted figure is ever kept. `electric` changes only
 * the volume side: amounts pass through unconverted as kWh, while distances still follow the
 * system.
 */
#include "glance/units.h"

#include <cmath>

std::optional<Units> Units::named(std::string_view name) {
    // Only the system is set from the name; `electric` stays false.
    if (const std::optional<UnitSystem::Id> id = UnitSystem::named(name)) return Units{*id};
    return std::nullopt;
}

double Units::distance(double miles) const { return miles * UnitSystem::of(system).perMile; }

double Units::volume(double usGallons) const {
    return electric ? usGallons : usGallons * UnitSystem::of(system).perUsGallon;
}

std::optional<double> Units::economy(double miles, double usGallons) const {
    if (miles <= 0 || usGallons <= 0) return std::nullopt;
    // Systems that count per 100 km turn the ratio over: 30 kWh over 200 km is 100 * 30 / 200 =
    // 15.
    const double economy = UnitSystem::of(system).per100Km ? 100.0 * volume(usGallons) / distance(miles)
                                                     : distance(miles) / volume(usGallons);
    // A ratio too large for a double is no figure either.
    if (!std::isfinite(economy)) return std::nullopt;
    return economy;
}

std::string_view Units::distanceName() const { return UnitSystem::of(system).distanceName; }
std::string_view Units::volumeName() const { return electric ? "kWh" : UnitSystem::of(system).volumeName; }
std::string_view Units::economyName() const {
    if (electric) return UnitSystem::of(system).per100Km ? "kWh/100 km" : "mi/kWh";
    return UnitSystem::of(system).economyName;
}
std::string_view Units::distanceUnit() const { return UnitSystem::of(system).distanceUnit; }
std::string_view Units::volumeUnit() const { return electric ? "kWh" : UnitSystem::of(system).volumeUnit; }
