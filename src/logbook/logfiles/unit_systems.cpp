/*
 * Holds the unit systems in one constant table, reached by id or by name.
 */
#include "logfiles/unit_systems.h"

namespace {

using namespace UnitFactors;

// In the order of UnitSystem::Id.
constexpr UnitSystem kSystems[] = {
    {UnitSystem::Us, "us", 1, 1, false, "miles", "US gal", "mpg", "mile", "gal"},
    {UnitSystem::Uk, "uk", 1, LitresPerUsGallon / LitresPerImperialGallon, false, "miles", "imp gal",
     "mpg (imp)", "mile", "imp gal"},
    {UnitSystem::Metric, "metric", KmPerMile, LitresPerUsGallon, true, "km", "litres", "L/100 km", "km",
     "litre"},
};

}  // namespace

// The id is the row index, so table and enumeration must keep one order: Metric, 2, is the third
// row.
const UnitSystem& UnitSystem::of(Id id) { return kSystems[id]; }

// Case counts: "UK" gives nullopt.
std::optional<UnitSystem::Id> UnitSystem::named(std::string_view name) {
    for (const UnitSystem& system : kSystems)
        if (system.name == name) return system.id;
    return std::nullopt;
}
