// The 25x80 text screen as the program sees it: code-page-437 characters with
// a foreground (0-15) and background (0-7) colour each, and the cursor.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

struct ScreenBuffer {
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    std::array<Cell, Rows * Columns> cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = true;

    // Rows and columns count from 1.
    Cell& at(int row, int column) { return cells[(row - 1) * Columns + (column - 1)]; }
    const Cell& at(int row, int column) const {
        return cells[(row - 1) * Columns + (column - 1)];
    }
    // The characters of `length` cells from (row, column), as raw bytes.
    std::string text(int row, int column, int length) const;
    // The whole screen, one line per row, in Unicode glyphs (for failure messages).
    std::string dump() const;
    bool operator==(const ScreenBuffer&) const = default;
};

// The Unicode code point of a code-page-437 character; 0 shows as a blank.
char32_t cp437ToUnicode(std::uint8_t ch);
// UTF-8 of a code-page-437 character.
std::string cp437ToUtf8(std::uint8_t ch);

namespace Cp437 {
// What becomes of the codes 0-31 and 127: the glyphs the screen shows for them,
// or the bytes unchanged (line ends and what a channel does with them).
enum class Controls { Glyphs, Raw };
// Appends the UTF-8 of code-page-437 text; bytes 32-126 stay as they are.
void appendUtf8(std::string& out, std::string_view bytes, Controls controls);
// The same written into `out`, room for MaxUtf8 bytes for each byte of text; its length.
inline constexpr std::size_t MaxUtf8 = 3;
std::size_t writeUtf8(char* out, std::string_view bytes, Controls controls);
// Code-page-437 text as UTF-8, its controls as glyphs.
std::string toUtf8(std::string_view bytes);
// A stored text field as UTF-8: the blanks and NULs that fill it at the end cut.
std::string fieldToUtf8(std::string_view field);
// Whether every byte of `bytes` is 32-126, which stays as it is in UTF-8
// whatever the controls: text that needs no converting.
bool isPlain(std::string_view bytes);
}  // namespace Cp437
