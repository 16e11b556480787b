#include "changes/input_units.h"

InputUnits InputUnits::named(std::string_view name) {
    if (name == "metric") return {true, 1 / 3.785411784};
    if (name == "uk") return {false, 4.54609 / 3.785411784};
    return {};
}
