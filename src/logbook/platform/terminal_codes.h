// What a terminal backend turns into keys and cells, kept apart from the
// terminal library so that each table is tested on its own: the special keys
// with their scan characters and script names, the escape sequences that
// terminals send for them, the colour pairs, and the ASCII stand-ins for a
// locale that cannot show code page 437.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

enum class SpecialKey {
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
};

enum class ColorMode { Sixteen, EightBold, None };

// A cell's colour pair and whether it is drawn bold.
struct CellLook {
    short pair = 0;
    bool bold = false;
};

// A colour pair to define: its number, a palette foreground (0-15) and background (0-7).
struct PairDefinition {
    short pair;
    int foreground;
    int background;
};

// A character the locale cannot show: an ASCII character, or a line-drawing one.
enum class LineDrawing { None, Shade, Block, HorizontalLine, VerticalLine };
struct StandIn {
    char ascii = ' ';
    LineDrawing drawing = LineDrawing::None;
};

namespace TerminalCodes {
// The key as the program reads it: NUL and the key's scan character.
Key keyFor(SpecialKey key);
// The special key a script names ("Home", "F10", "PgUp", ...).
std::optional<SpecialKey> named(std::string_view name);

struct EscapeSequence {
    std::string_view bytes;
    SpecialKey key;
};
// Both cursor-key modes, the Home and End of vt220, rxvt and tmux, the
// function keys of xterm, the linux console and rxvt, and Alt+1 .. Alt+0 for
// F1 .. F10.
std::span<const EscapeSequence> escapeSequences();

ColorMode colorModeFor(int colors, int colorPairs, bool noColor);
std::span<const PairDefinition> pairsFor(ColorMode mode);
CellLook look(ColorMode mode, int foreground, int background);

StandIn asciiStandIn(std::uint8_t ch);

// The notice on a terminal smaller than 80x25: the size needed, the size it
// has and how to quit, wrapped into lines of at most `width` characters.
std::vector<std::string> tooSmallNotice(int width, int height);
}  // namespace TerminalCodes
