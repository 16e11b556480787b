/*
 * Holds the fixed tables and rules that turn keys, colours and characters into what a terminal can
 * send or show. Colours go through two steps that must agree: `colorModeFor` picks a mode from the
 * terminal's limits, then `pairsFor` lists the pairs to define and `look` names the pair for a
 * cell by the same numbering. Keys go from an escape sequence or a script name to a `SpecialKey`,
 * and from there to a scan character. Nothing here talks to the terminal or changes state between
 * calls.
 */
#include "platform/terminal_codes.h"

#include <array>
#include <vector>

namespace {

struct SpecialKeyEntry {
    SpecialKey key;
    std::string_view scriptName;
    char scan;
};

// The one table of scan characters.
constexpr SpecialKeyEntry kSpecialKeys[] = {
    {SpecialKey::Up, "Up", 'H'},         {SpecialKey::Down, "Down", 'P'},
    {SpecialKey::Left, "Left", 'K'},     {SpecialKey::Right, "Right", 'M'},
    {SpecialKey::Home, "Home", Keys::ScanHome},     {SpecialKey::End, "End", Keys::ScanEnd},
    {SpecialKey::PageUp, "PgUp", 'I'},   {SpecialKey::PageDown, "PgDn", 'Q'},
    {SpecialKey::Insert, "Ins", 'R'},    {SpecialKey::Delete, "Del", 'S'},
    {SpecialKey::F1, "F1", Keys::ScanF1},         {SpecialKey::F2, "F2", '<'},
    {SpecialKey::F3, "F3", Keys::ScanF3},         {SpecialKey::F4, "F4", '>'},
    {SpecialKey::F5, "F5", '?'},         {SpecialKey::F6, "F6", '@'},
    {SpecialKey::F7, "F7", 'A'},         {SpecialKey::F8, "F8", 'B'},
    {SpecialKey::F9, "F9", 'C'},         {SpecialKey::F10, "F10", Keys::ScanF10},
};

// Terminals differ in what they send for one key, so a key may have several entries: Up is both
// ESC [ A and ESC O A. No entry is the beginning of another, so a complete match is never
// ambiguous; a new entry should keep that. An octal escape takes at most three digits, so "\0331"
// is ESC followed by the digit 1.
constexpr TerminalCodes::EscapeSequence kSequences[] = {
    {"\033[A", SpecialKey::Up},      {"\033[B", SpecialKey::Down},
    {"\033[C", SpecialKey::Right},   {"\033[D", SpecialKey::Left},
    {"\033OA", SpecialKey::Up},      {"\033OB", SpecialKey::Down},
    {"\033OC", SpecialKey::Right},   {"\033OD", SpecialKey::Left},
    {"\033[H", SpecialKey::Home},    {"\033[F", SpecialKey::End},
    {"\033OH", SpecialKey::Home},    {"\033OF", SpecialKey::End},
    {"\033[1~", SpecialKey::Home},   {"\033[4~", SpecialKey::End},
    {"\033[7~", SpecialKey::Home},   {"\033[8~", SpecialKey::End},
    {"\033[2~", SpecialKey::Insert}, {"\033[3~", SpecialKey::Delete},
    {"\033[5~", SpecialKey::PageUp}, {"\033[6~", SpecialKey::PageDown},
    {"\033OP", SpecialKey::F1},      {"\033OQ", SpecialKey::F2},
    {"\033OR", SpecialKey::F3},      {"\033OS", SpecialKey::F4},
    {"\033[15~", SpecialKey::F5},    {"\033[17~", SpecialKey::F6},
    {"\033[18~", SpecialKey::F7},    {"\033[19~", SpecialKey::F8},
    {"\033[20~", SpecialKey::F9},    {"\033[21~", SpecialKey::F10},
    {"\033[[A", SpecialKey::F1},     {"\033[[B", SpecialKey::F2},
    {"\033[[C", SpecialKey::F3},     {"\033[[D", SpecialKey::F4},
    {"\033[[E", SpecialKey::F5},     {"\033[11~", SpecialKey::F1},
    {"\033[12~", SpecialKey::F2},    {"\033[13~", SpecialKey::F3},
    {"\033[14~", SpecialKey::F4},
    // Many terminals keep F1 or F10 for themselves: Alt+digit stands in.
    {"\0331", SpecialKey::F1},       {"\0332", SpecialKey::F2},
    {"\0333", SpecialKey::F3},       {"\0334", SpecialKey::F4},
    {"\0335", SpecialKey::F5},       {"\0336", SpecialKey::F6},
    {"\0337", SpecialKey::F7},       {"\0338", SpecialKey::F8},
    {"\0339", SpecialKey::F9},       {"\0330", SpecialKey::F10},
};

// The pair of an 8-colour foreground on a background. Pair 0 is the terminal's
// own light grey on black and cannot be redefined, so that combination takes it
// and black on black takes the slot it leaves free: 64 pairs are enough.
short eightColorPair(int foreground, int background) {
    // Bright foregrounds fold onto their base colour, 12 onto 4 for example. Grey 7 on black gives
    // 7 * 8 + 0 = 56 and becomes pair 0, black on black gives 0 and becomes 56, and every other
    // combination keeps its index, so no two share a pair.
    const int index = (foreground & 7) * 8 + (background & 7);
    return static_cast<short>(index == 56 ? 0 : index == 0 ? 56 : index);
}

// With sixteen colours the pairs are 1 to 128, leaving pair 0 alone. With eight, the combination
// that falls on pair 0 is skipped, which leaves 63 definitions. Without colour the list is empty.
std::vector<PairDefinition> definitions(ColorMode mode) {
    std::vector<PairDefinition> pairs;
    if (mode == ColorMode::Sixteen) {
        for (int fg = 0; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg) pairs.push_back({static_cast<short>(1 + fg * 8 + bg), fg, bg});
    } else if (mode == ColorMode::EightBold) {
        for (int fg = 0; fg < 8; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                if (const short pair = eightColorPair(fg, bg); pair != 0) pairs.push_back({pair, fg, bg});
    }
    return pairs;
}

}  // namespace

Key TerminalCodes::keyFor(SpecialKey key) {
    for (const SpecialKeyEntry& entry : kSpecialKeys)
        if (entry.key == key) return Keys::extended(entry.scan);
    // A key missing from the table still gives an extended key, with the scan character for none.
    return Keys::extended(Keys::ScanNone);
}

// The name must match exactly, upper and lower case included: "PgUp" is found, "pgup" is not.
std::optional<SpecialKey> TerminalCodes::named(std::string_view name) {
    for (const SpecialKeyEntry& entry : kSpecialKeys)
        if (entry.scriptName == name) return entry.key;
    return std::nullopt;
}

std::span<const TerminalCodes::EscapeSequence> TerminalCodes::escapeSequences() {
    return kSequences;
}

ColorMode TerminalCodes::colorModeFor(int colors, int colorPairs, bool noColor) {
    if (noColor || colors < 8) return ColorMode::None;
    // Sixteen foregrounds on eight backgrounds take 128 pairs, and pair 0 makes 129. A terminal
    // with many colours but only 64 pairs falls through to the eight-colour mode.
    if (colors >= 16 && colorPairs >= 129) return ColorMode::Sixteen;
    if (colorPairs >= 64) return ColorMode::EightBold;
    return ColorMode::None;
}

std::span<const PairDefinition> TerminalCodes::pairsFor(ColorMode mode) {
    // Built on the first call and kept, so the returned spans stay valid. The mode's value is the
    // index, so the order here must follow that of the `ColorMode` enumerators.
    static const std::array<std::vector<PairDefinition>, 3> tables = {
        definitions(ColorMode::Sixteen), definitions(ColorMode::EightBold), definitions(ColorMode::None)};
    return tables[static_cast<std::size_t>(mode)];
}

CellLook TerminalCodes::look(ColorMode mode, int foreground, int background) {
    switch (mode) {
        // The same formula as in `definitions`; the two must change together. Yellow 14 on blue 1
        // is pair 1 + 112 + 1 = 114. The foreground must be 0-15 and the background 0-7 to stay
        // within the defined pairs.
        case ColorMode::Sixteen: return {static_cast<short>(1 + foreground * 8 + background), false};
        // Bold stands for the bright half of the colours: 12 on 1 is pair 33 in bold, and 15 on 0
        // is pair 0 in bold.
        case ColorMode::EightBold: return {eightColorPair(foreground, background), foreground >= 8};
        case ColorMode::None: return {0, foreground >= 8};
    }
    return {};
}

// The second value, where given, names the line-drawing shape the character stands for, beside the
// plain ASCII one. Controls turn into blanks, and codes from 128 up that are not listed into
// question marks.
StandIn TerminalCodes::asciiStandIn(std::uint8_t ch) {
    if (ch >= 32 && ch < 127) return {static_cast<char>(ch)};
    switch (ch) {
        case 176: case 177: case 178: return {'#', LineDrawing::Shade};
        case 219: return {'#', LineDrawing::Block};
        case 220: return {'_'};
        case 223: return {'-'};
        case 196: case 205: return {'-', LineDrawing::HorizontalLine};
        case 179: case 186: return {'|', LineDrawing::VerticalLine};
        default: return {ch < 32 || ch == 127 ? ' ' : '?'};
    }
}

// Breaks the text at blanks, putting as many words on each line as fit. The height appears only in
// the wording; it does not limit the number of lines returned.
std::vector<std::string> TerminalCodes::tooSmallNotice(int width, int height) {
    const std::string text = "rpt1 needs a terminal of at least 80 columns and 25 rows; this one has " +
                             std::to_string(width) + " columns and " + std::to_string(height) +
                             " rows. Make it larger, or press Ctrl-C to quit.";
    // At least one column is assumed, because with a width of 0 the cutting loop below would never
    // shorten the word.
    const auto lineWidth = static_cast<std::size_t>(width > 0 ? width : 1);
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        // Steps over the blank; after the last word this lies past the end of the text and stops
        // the loop.
        start = end + 1;
        while (word.size() > lineWidth) {  // a word longer than the line is cut
            // The line so far goes out first, to keep the words in order. At width 5 "terminal"
            // gives the line "termi", and "nal" goes on as an ordinary word.
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, lineWidth));
            word.erase(0, lineWidth);
        }
        // The 1 is the blank between the words. At width 20 "rpt1 needs a" has 12 characters, and
        // with "terminal" it would need 21, so a new line begins.
        if (!line.empty() && line.size() + 1 + word.size() > lineWidth) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}
