/*
 * Turns a unit name into factors for converting typed amounts; an unknown name falls back to US
 * units.
 */
#include "changes/input_units.h"

#include "logfiles/unit_systems.h"

InputUnits InputUnits::named(std::string_view name) {
    const UnitSystem& system = UnitSystem::of(UnitSystem::named(name).value_or(UnitSystem::Us));
    return {system.perMile != 1, 1 / system.perUsGallon};
}

double InputUnits::miles(double distance) const { return kilometres ? distance / UnitFactors::KmPerMile : distance; }
