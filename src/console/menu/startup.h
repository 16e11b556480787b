// Start-up: the console prepared, record 1 of VEHICLE.CTL loaded and its
// hand-off command consumed, the banner and, unless a command came in, the menu.
#pragma once
#include <string_view>

#include "menu/frame.h"

namespace Startup {
void run(Frame& frame);
// The selection a hand-off command asks for: exactly "F1" or "F2", upper case only.
PendingSelection selectionFor(std::string_view command);
}  // namespace Startup
