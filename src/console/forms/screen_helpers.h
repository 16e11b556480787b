// The shared screen areas: the work area (rows 3-18, prompts on row 16,
// messages on row 18) and the key-help area (rows 21-24), the message line and
// the one-cell input box.
#pragma once
#include <string_view>

#include "platform/console.h"

inline constexpr char kShade = static_cast<char>(177);

struct MessageLine {
    bool shown = false;
    // Row 18 blanked in the current colours; the cursor stays where it was.
    void clear(Console& console);
    // The text at row 18 from `column` in light magenta; the cursor stays where it was.
    void show(Console& console, int column, std::string_view text);
};

namespace Screen {
void clearWorkArea(Console& console);
// Rows 21-24 up to column 79; column 80 and row 25 are left alone and nothing scrolls.
void clearHelpArea(Console& console);
void clearRow16(Console& console);
// `width` shaded cells in brown at the cursor.
void drawInputBox(Console& console, int width);
}  // namespace Screen
