// Amounts given in other units, turned into what the logs store.
#pragma once
#include <string_view>

struct InputUnits {
    bool kilometres = false;
    double usGallonsPerUnit = 1;  // litres: 1 / 3.785411784; imperial gallons: 1.20095042
    // "us", "uk" or "metric".
    static InputUnits named(std::string_view name);
    double miles(double distance) const { return kilometres ? distance / 1.609344 : distance; }
    double usGallons(double volume) const { return volume * usGallonsPerUnit; }
};
