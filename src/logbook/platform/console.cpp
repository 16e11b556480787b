/*
 * Turns text into coloured cells of the screen buffer, moving the cursor and scrolling as it goes.
 * Writing changes the buffer alone; polling or waiting for a key, or pausing, hands it to the
 * terminal. New colours apply to cells written, cleared or scrolled in afterwards, not to those
 * already there.
 */
#include "platform/console.h"

#include <algorithm>

void Console::clear() {
    for (Cell& cell : screen_.cells) cell = Cell{' ', fg_, bg_};
    locate(1, 1);
}

void Console::locate(int row, int column) {
    screen_.cursorRow = std::clamp(row, 1, ScreenBuffer::Rows);
    screen_.cursorColumn = std::clamp(column, 1, ScreenBuffer::Columns);
}

// Masked into range: foreground 20 becomes 4, background 9 becomes 1. Without a background the
// current one stays.
void Console::setColor(int foreground, std::optional<int> background) {
    fg_ = static_cast<std::uint8_t>(foreground & 15);
    if (background) bg_ = static_cast<std::uint8_t>(*background & 7);
}

void Console::write(std::string_view text) {
    for (char ch : text) {
        screen_.at(screen_.cursorRow, screen_.cursorColumn) =
            Cell{static_cast<std::uint8_t>(ch), fg_, bg_};
        if (screen_.cursorColumn < ScreenBuffer::Columns)
            ++screen_.cursorColumn;
        else
            nextRow();
    }
}

// A full row has already wrapped before this move: 80 characters from (1, 1) leave the cursor on
// row 3.
void Console::writeLine(std::string_view text) {
    write(text);
    nextRow();
}

void Console::nextRow() {
    screen_.cursorColumn = 1;
    if (screen_.cursorRow < ScreenBuffer::Rows - 1)
        ++screen_.cursorRow;
    else if (screen_.cursorRow == ScreenBuffer::Rows - 1)
        scrollUp();  // the cursor stays on row 24
    // On row 25 the cursor stays where it is: row 25 never scrolls.
}

void Console::scrollUp() {
    constexpr int width = ScreenBuffer::Columns;
    auto& cells = screen_.cells;
    // Source and destination overlap; copying forwards works because the destination starts first.
    std::copy(cells.begin() + width, cells.begin() + 24 * width, cells.begin());
    std::fill(cells.begin() + 23 * width, cells.begin() + 24 * width, Cell{' ', fg_, bg_});
}

std::optional<Key> Console::pollKey() {
    terminal_.present(screen_);
    return terminal_.nextKey();
}

Key Console::readKey() {
    for (;;) {
        terminal_.present(screen_);
        if (std::optional<Key> key = terminal_.waitKey()) return *key;
    }
}

void Console::pause(std::chrono::milliseconds length) {
    terminal_.present(screen_);
    terminal_.pause(length);
}
