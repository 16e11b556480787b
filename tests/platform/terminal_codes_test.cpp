#include "platform/terminal_codes.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/failure.h"
#include "platform/screen_buffer.h"

TEST(TerminalCodes, EscapeSequencesOfBothCursorModesAndTheCommonTerminals) {
    // One key can have several sequences: F1 has four here. An octal escape takes at most three
    // digits, so "\0331" is Escape followed by the digit 1, not a single character.
    const struct {
        std::string_view bytes;
        char scan;
    } cases[] = {
        {"\033[A", 'H'},  {"\033OA", 'H'},  {"\033[B", 'P'},  {"\033OB", 'P'},
        {"\033[D", 'K'},  {"\033OD", 'K'},  {"\033[C", 'M'},  {"\033OC", 'M'},
        {"\033[H", 'G'},  {"\033OH", 'G'},  {"\033[1~", 'G'}, {"\033[7~", 'G'},
        {"\033[F", 'O'},  {"\033OF", 'O'},  {"\033[4~", 'O'}, {"\033[8~", 'O'},
        {"\033OP", ';'},  {"\033[[A", ';'}, {"\033[11~", ';'}, {"\0331", ';'},
        {"\033OR", '='},  {"\033[[C", '='}, {"\033[13~", '='}, {"\0333", '='},
        {"\033[21~", 'D'}, {"\0330", 'D'},  {"\033[5~", 'I'},  {"\033[6~", 'Q'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Failure::printable(c.bytes));
        // The whole list is searched instead of stopping at the first match, because a sequence
        // listed twice would be ambiguous and must fail the count of 1.
        int found = 0;
        for (const TerminalCodes::EscapeSequence& sequence : TerminalCodes::escapeSequences()) {
            if (sequence.bytes != c.bytes) continue;
            ++found;
            EXPECT_EQ(TerminalCodes::keyFor(sequence.key), Keys::extended(c.scan));
        }
        EXPECT_EQ(found, 1);
    }
}

TEST(TerminalCodes, ScriptNamesGiveTheKeysTheProgramReads) {
    // Enter, BS and Esc are single characters, 13, 8 and 27; the others are a NUL and a scan code.
    const struct {
        const char* name;
        Key key;
    } cases[] = {
        {"Home", Keys::extended('G')}, {"End", Keys::extended('O')}, {"F1", Keys::extended(';')},
        {"F3", Keys::extended('=')},   {"F10", Keys::extended('D')}, {"Up", Keys::extended('H')},
        {"Down", Keys::extended('P')}, {"Enter", Key{13}},           {"BS", Key{8}},
        {"Esc", Key{27}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Keys::named(c.name), c.key);
    }
    // A name without a key gives nullopt and does not fail.
    EXPECT_EQ(Keys::named("F11"), std::nullopt);
    // The scan codes of the function keys run on: F1 is ';' (59), F2 '<' (60), F3 '=' (61).
    EXPECT_EQ(Keys::function(2), Keys::extended('<'));
}

TEST(TerminalCodes, ColourPairsForEveryKindOfTerminal) {
    // Colours and pairs both count. Sixteen colours need 129 pairs, so 256 colours with 64 pairs
    // fall back to EightBold, and 8 colours with 32 pairs to None. The noColor flag overrides any
    // number of either.
    const struct {
        int colors, pairs;
        bool noColor;
        ColorMode mode;
    } modes[] = {
        {256, 256, false, ColorMode::Sixteen}, {16, 129, false, ColorMode::Sixteen},
        {8, 64, false, ColorMode::EightBold},  {256, 64, false, ColorMode::EightBold},
        {8, 32, false, ColorMode::None},       {0, 0, false, ColorMode::None},
        {256, 256, true, ColorMode::None},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(std::to_string(m.colors) + " colours, " + std::to_string(m.pairs) + " pairs");
        EXPECT_EQ(TerminalCodes::colorModeFor(m.colors, m.pairs, m.noColor), m.mode);
    }
    // Light grey on black is the terminal's own pair 0 with 64 pairs; every
    // other combination has a defined pair of its own, below the limit.
    EXPECT_EQ(TerminalCodes::look(ColorMode::EightBold, 7, 0).pair, 0);
    // Colour 15 is 7 plus 8: it shares the pair of colour 7, and bold supplies the brightness.
    const CellLook brightWhite = TerminalCodes::look(ColorMode::EightBold, 15, 0);
    EXPECT_EQ(brightWhite.pair, 0);
    EXPECT_TRUE(brightWhite.bold);
    for (const ColorMode mode : {ColorMode::Sixteen, ColorMode::EightBold}) {
        std::set<short> defined;
        for (const PairDefinition& pair : TerminalCodes::pairsFor(mode)) {
            // insert reports false for a number already present, so this catches a pair defined
            // twice.
            EXPECT_TRUE(defined.insert(pair.pair).second);
            EXPECT_LT(pair.pair, mode == ColorMode::Sixteen ? 129 : 64);
            EXPECT_GT(pair.pair, 0);
            const CellLook look = TerminalCodes::look(mode, pair.foreground, pair.background);
            // Looking up the colours of a definition must lead back to the same pair, or a cell
            // would be drawn in other colours.
            EXPECT_EQ(look.pair, pair.pair);
        }
        // Sixteen foregrounds on eight backgrounds give 128 pairs; eight on eight give 64, less
        // the one left to pair 0. With the bounds above, the numbers run from 1 without a gap.
        EXPECT_EQ(defined.size(), mode == ColorMode::Sixteen ? 128u : 63u);
    }
    EXPECT_FALSE(TerminalCodes::look(ColorMode::None, 7, 0).bold);
    // Without colour, bold is what still sets the bright colours, such as 14, apart from 7.
    EXPECT_TRUE(TerminalCodes::look(ColorMode::None, 14, 0).bold);
}

TEST(TerminalCodes, AsciiStandInsNeverSendAControlCharacter) {
    // The drawing value is for terminals with line-drawing characters, with the ASCII character as
    // the fallback. Control codes and 127 become blanks; a byte without a likeness, such as 248,
    // becomes a question mark.
    const struct {
        int ch;
        char ascii;
        LineDrawing drawing;
    } cases[] = {
        {'A', 'A', LineDrawing::None},     {177, '#', LineDrawing::Shade},
        {219, '#', LineDrawing::Block},    {220, '_', LineDrawing::None},
        {223, '-', LineDrawing::None},     {205, '-', LineDrawing::HorizontalLine},
        {186, '|', LineDrawing::VerticalLine}, {0, ' ', LineDrawing::None},
        {27, ' ', LineDrawing::None},      {127, ' ', LineDrawing::None},
        {248, '?', LineDrawing::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        const StandIn standIn = TerminalCodes::asciiStandIn(static_cast<std::uint8_t>(c.ch));
        EXPECT_EQ(standIn.ascii, c.ascii);
        EXPECT_EQ(standIn.drawing, c.drawing);
    }
    // Covers the values the table leaves out: a raw control byte, such as Escape, could upset the
    // terminal's display.
    for (int ch = 0; ch < 256; ++ch) {
        const char ascii = TerminalCodes::asciiStandIn(static_cast<std::uint8_t>(ch)).ascii;
        ASSERT_TRUE(ascii >= 32 && ascii < 127) << ch;
    }
}

TEST(TerminalCodes, TheSizeNoticeFitsTheTerminalItIsShownOn) {
    for (const int width : {79, 40, 12}) {
        SCOPED_TRACE(width);
        const std::vector<std::string> lines = TerminalCodes::tooSmallNotice(width, 20);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(static_cast<int>(line.size()), width);
            // Joining the lines with single blanks must restore the sentence, so the text may be
            // broken only at blanks and no word may be lost.
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, "rpt1 needs a terminal of at least 80 columns and 25 rows; this one has " +
                              std::to_string(width) +
                              " columns and 20 rows. Make it larger, or press Ctrl-C to quit.");
    }
}

TEST(Cp437, TextAsUtf8WithTheScreensGlyphsOrTheControlBytesUnchanged) {
    std::string glyphs, raw;
    // The length 8 is given so that the closing NUL is part of the text.
    const std::string_view text("A\xB1\xF8\x01\r\n\x7F\0", 8);
    Cp437::appendUtf8(glyphs, text, Cp437::Controls::Glyphs);
    Cp437::appendUtf8(raw, text, Cp437::Controls::Raw);
    // As glyphs, the carriage return and line feed turn into visible characters and the NUL into a
    // blank.
    EXPECT_EQ(glyphs, "A\u2592\u00B0\u263A\u266A\u25D9\u2302 ");
    // Eleven bytes: one for A, three for the shade, two for the degree sign and five unchanged.
    EXPECT_EQ(raw, std::string("A\u2592\u00B0\x01\r\n\x7F\0", 11));
}

TEST(Cp437, EveryByteAtEveryPlaceOfALineConvertsAsOnItsOwnAppendedOrInPlace) {
    // Lines longer than the eight bytes read at a time, one byte of each value
    // at each place in plain text and beside a second special byte.
    for (const auto controls : {Cp437::Controls::Glyphs, Cp437::Controls::Raw}) {
        // The reference result for one byte. Plain bytes pass through, which in Raw mode means
        // everything below 128; the rest go through cp437ToUtf8.
        const auto alone = [controls](unsigned char code) {
            const bool plain = (code >= 32 && code < 127) || (controls == Cp437::Controls::Raw && code < 128);
            return plain ? std::string(1, static_cast<char>(code)) : cp437ToUtf8(code);
        };
        for (int ch = 0; ch < 256; ++ch) {
            for (std::size_t place = 0; place < 19; ++place) {
                for (const char beside : {'a', '\xB3'}) {
                    std::string line(18, 'a');
                    line.insert(place, 1, static_cast<char>(ch));
                    // Nine places further on, wrapping round the 19 bytes: from place 12 it is 21
                    // % 19 = 2. It cannot hit the tested byte itself. With 'a' the line has no
                    // second special byte.
                    line[(place + 9) % line.size()] = beside;
                    std::string expected, got;
                    for (const char byte : line) expected += alone(static_cast<unsigned char>(byte));
                    Cp437::appendUtf8(got, line, controls);
                    ASSERT_EQ(got, expected) << ch << " at " << place;
                    // Written in place, within its room.
                    std::string room(line.size() * Cp437::MaxUtf8, '\0');
                    // writeUtf8 returns the number of bytes written, and the room, sized for the
                    // longest conversion of each byte, is cut back to that.
                    room.resize(Cp437::writeUtf8(room.data(), line, controls));
                    ASSERT_EQ(room, expected) << ch << " at " << place;
                }
            }
        }
    }
}
