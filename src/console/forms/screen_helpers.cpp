/*
 * Blanks and writes fixed areas of the 80-column screen for the forms and the menu. The message
 * and prompt rows go through atRowKeepingCursor, so they can change while a field is being typed
 * in; the two area clears do not put the cursor back.
 */
#include "forms/screen_helpers.h"

#include <string>

namespace {

const std::string k80Blanks(80, ' ');
const std::string k79Blanks(79, ' ');

// Writes on `row` and moves the cursor back to where the caller was typing.
template <typename Write>
void atRowKeepingCursor(Console& console, int row, int column, Write write) {
    const int savedRow = console.cursorRow();
    const int savedColumn = console.cursorColumn();
    console.locate(row, column);
    write();
    console.locate(savedRow, savedColumn);
}

}  // namespace

void MessageLine::clear(Console& console) {
    atRowKeepingCursor(console, 18, 1, [&] { console.writeLine(k80Blanks); });
    shown = false;
}

void MessageLine::show(Console& console, int column, std::string_view text) {
    atRowKeepingCursor(console, 18, column, [&] {
        console.setColor(Colors::LightMagenta);
        console.writeLine(text);
    });
    shown = true;
}

void Screen::clearWorkArea(Console& console) {
    console.setColor(Colors::Black);
    for (int row = 3; row <= 18; ++row) {
        console.locate(row, 1);
        console.writeLine(k80Blanks);
    }
}

void Screen::clearHelpArea(Console& console) {
    for (int row = 21; row <= 23; ++row) {
        console.locate(row, 1);
        console.writeLine(k79Blanks);
    }
    // Row 24 takes write instead of writeLine, whose line end would scroll the screen.
    console.locate(24, 1);
    console.write(k79Blanks);
}

void Screen::clearRow16(Console& console) {
    atRowKeepingCursor(console, 16, 1, [&] { console.writeLine(k80Blanks); });
}

void Screen::drawInputBox(Console& console, int width) {
    console.setColor(Colors::Brown);
    // The width must not be negative: the cast would make it a huge length and std::string would
    // throw.
    console.writeLine(std::string(static_cast<std::size_t>(width), kShade));
}
