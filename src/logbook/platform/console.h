// The colour text console: 25 rows of 80 columns, the cursor, and the
// keyboard. Console applies every rule of writing, wrapping, scrolling and
// clearing to its ScreenBuffer; the Terminal only shows it and reads keys.
#pragma once
#include <chrono>
#include <optional>
#include <string_view>

#include "platform/screen_buffer.h"
#include "platform/terminal.h"

// The text-mode palette: foreground 0-15, background 0-7.
namespace Colors {
inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
                     LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
                     LightRed = 12, LightMagenta = 13, Yellow = 14, BrightWhite = 15;
}

class Console {
public:
    explicit Console(Terminal& terminal) : terminal_(terminal) {}

    // All 25 rows become blanks in the current colours; cursor to (1, 1).
    void clear();
    void locate(int row, int column);
    void setCursorVisible(bool visible) { screen_.cursorVisible = visible; }
    void setColor(int foreground, std::optional<int> background = std::nullopt);
    // Writing into column 80 moves the cursor to column 1 of the next row; on
    // row 24 that move scrolls rows 1-24 up. Row 25 never scrolls.
    void write(std::string_view text);
    // As write, then the cursor moves to column 1 of the next row.
    void writeLine(std::string_view text);
    int cursorRow() const { return screen_.cursorRow; }
    int cursorColumn() const { return screen_.cursorColumn; }

    // The next key at once: empty when none is waiting.
    std::optional<Key> pollKey();
    // Waits for the next key, asleep until one comes; the screen is shown
    // first, and again after a resize or a signal.
    Key readKey();
    // Waits for one key; an extended key gives a single NUL and its scan
    // character is lost.
    char waitKey() { return readKey()[0]; }
    void flushKeyboard() { terminal_.discardTypedKeys(); }
    void beep() { terminal_.beep(); }
    // Row 25 carries no function-key legend here: it always belongs to the program.
    void hideKeyLegend() {}
    // A timed wait that reads no key (the screen reports' page pauses).
    void pause(std::chrono::milliseconds length);
    // Shows the buffer now (before the program leaves or hands off).
    void present() { terminal_.present(screen_); }

    const ScreenBuffer& screen() const { return screen_; }

private:
    void nextRow();
    void scrollUp();

    Terminal& terminal_;
    ScreenBuffer screen_;
    std::uint8_t fg_ = 7;
    std::uint8_t bg_ = 0;
};
