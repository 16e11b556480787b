// Amounts given in other units, turned into what the logs store.
#pragma once
#include <string_view>

struct InputUnits {
    bool kilometres = false;
    double usGallonsPerUnit = 1;  // of a litre or an imperial gallon (logfiles/unit_systems.h)
    // "us", "uk" or "metric".
    static InputUnits named(std::string_view name);
    double miles(double distance) const;
    double usGallons(double volume) const { return volume * usGallonsPerUnit; }
};
