// The terminal backend on ncurses: draws the screen buffer in the top-left
// 80x25 cells, reads keys through terminfo plus the common escape sequences,
// and gives the terminal back on every way out.
#pragma once
#include <optional>
#include <string>

#include "platform/terminal.h"

class NcursesTerminal final : public Terminal {
public:
    // Why this terminal cannot show the screen (unknown to terminfo, or no
    // cursor addressing); empty when it can. Draws nothing.
    static std::optional<std::string> whyUnusable();

    NcursesTerminal();
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    void present(const ScreenBuffer& screen) override;
    std::optional<Key> nextKey() override;
    std::optional<Key> waitKey() override;
    void discardTypedKeys() override;
    void beep() override;
    void pause(std::chrono::milliseconds length) override;

    // Gives the terminal back, the cursor at the start of a fresh line below
    // the program's screen (safe to call more than once).
    static void restore();

private:
    void drawAll(const ScreenBuffer& screen);
    void drawCell(int row, int column, const Cell& cell);
    void waitUntilLargeEnough();
    std::optional<Key> decode(int status, unsigned int code);

    ScreenBuffer last_;
    bool drawn_ = false;
    int cursorState_ = -1;
};
