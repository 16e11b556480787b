/*
 * Turns a screen into text and compares that text with a kept golden file. screenSnapshot writes
 * the character rows, then the two colour maps, each under a heading line, then the cursor.
 * matchesGolden compares the whole text first and splits it into lines only when it differs, with
 * placeOf naming each line from its index alone. The layout and the arithmetic in placeOf must
 * therefore change together.
 */
#include "support/screen_snapshot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Only the low four bits count, so every cell takes exactly one digit and columns stay aligned.
char hexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Which part of the file its line `index` (from 0) is: a row of the text or of
// a colour map, or the cursor.
std::string placeOf(std::size_t index) {
    // With 25 rows, indexes 0 to 24 are text, 25 is a heading, 26 to 50 foreground, 51 a heading,
    // 52 to 76 background and 77 the cursor. Index 52 gives background row 52 - 50 - 1 = 1;
    // headings and cursor fall through to a plain line number.
    const std::size_t rows = ScreenBuffer::Rows;
    if (index < rows) return "row " + std::to_string(index + 1);
    if (index > rows && index <= 2 * rows) return "foreground, row " + std::to_string(index - rows);
    if (index > 2 * rows + 1 && index <= 3 * rows + 1)
        return "background, row " + std::to_string(index - 2 * rows - 1);
    return "line " + std::to_string(index + 1);
}

std::string goldenPath(std::string_view name) {
    return std::string(RPT1_GOLDEN_DIR) + "/" + std::string(name) + ".screen";
}

}  // namespace

std::string screenSnapshot(const ScreenBuffer& screen) {
    std::string out;
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) {
        for (int column = 1; column <= ScreenBuffer::Columns; ++column)
            out += cp437ToUtf8(screen.at(row, column).ch);
        out += "|\n";
    }
    out += "foreground\n";
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) {
        for (int column = 1; column <= ScreenBuffer::Columns; ++column)
            out += hexDigit(screen.at(row, column).fg);
        out += '\n';
    }
    out += "background\n";
    for (int row = 1; row <= ScreenBuffer::Rows; ++row) {
        for (int column = 1; column <= ScreenBuffer::Columns; ++column)
            out += hexDigit(screen.at(row, column).bg);
        out += '\n';
    }
    out += "cursor " + std::to_string(screen.cursorRow) + "," + std::to_string(screen.cursorColumn) +
           (screen.cursorVisible ? " shown" : " hidden") + "\n";
    return out;
}

::testing::AssertionResult matchesGolden(const ScreenBuffer& screen, std::string_view name) {
    const std::string path = goldenPath(name);
    const std::string drawn = screenSnapshot(screen);
    const char* update = std::getenv("RPT1_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the file, and the screen then passes without being
    // compared.
    if (update != nullptr && std::string_view(update) == "1") {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << drawn;
        if (!out) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "no golden screen " << path;
    std::ostringstream kept;
    kept << in.rdbuf();
    if (kept.str() == drawn) return ::testing::AssertionSuccess();

    const std::vector<std::string> expected = linesOf(kept.str());
    const std::vector<std::string> actual = linesOf(drawn);
    auto failure = ::testing::AssertionFailure();
    failure << "the screen differs from " << path << "\n";
    int shown = 0;
    // Runs to the longer of the two texts, so missing or extra lines are reported too, and stops
    // after 12 differences to keep the message readable.
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()) && shown < 12; ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(no line)";
        const std::string got = i < actual.size() ? actual[i] : "(no line)";
        if (want == got) continue;
        failure << placeOf(i) << "\n  golden: " << want << "\n  drawn:  " << got << "\n";
        ++shown;
    }
    return failure << "the whole screen:\n" << screen.dump();
}
