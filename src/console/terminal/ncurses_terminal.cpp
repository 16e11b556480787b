#include "terminal/ncurses_terminal.h"

#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/failure.h"
#include "platform/terminal_codes.h"

// Last: terminfo's names are macros that would clash with ordinary words above.
#include <term.h>

namespace {

ColorMode colorMode = ColorMode::None;
bool utf8 = true;
bool active = false;
struct termios savedTermios;
bool haveSavedTermios = false;
// The escape strings that give the terminal back, ready for a signal handler.
char restoreBytes[512];
size_t restoreLength = 0;
// Where the alternate screen is missing, the program's screen stays: the
// cursor goes to the start of a fresh line below it.
char freshLineBytes[64];
size_t freshLineLength = 0;
volatile sig_atomic_t resumed = 0;
// The self-pipe that wakes a wait for a key: SIGCONT and SIGWINCH each write
// a byte to it, so a signal that comes just before the wait still ends it.
int wakeRead = -1;
int wakeWrite = -1;
struct sigaction cursesWinch {};

constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The terminfo key codes of the special keys, both ways: decoding and define_key.
struct CursesKey {
    int code;
    SpecialKey key;
};
constexpr CursesKey kCursesKeys[] = {
    {KEY_UP, SpecialKey::Up},        {KEY_DOWN, SpecialKey::Down},    {KEY_LEFT, SpecialKey::Left},
    {KEY_RIGHT, SpecialKey::Right},  {KEY_HOME, SpecialKey::Home},    {KEY_END, SpecialKey::End},
    {KEY_PPAGE, SpecialKey::PageUp}, {KEY_NPAGE, SpecialKey::PageDown}, {KEY_IC, SpecialKey::Insert},
    {KEY_DC, SpecialKey::Delete},    {KEY_F(1), SpecialKey::F1},      {KEY_F(2), SpecialKey::F2},
    {KEY_F(3), SpecialKey::F3},      {KEY_F(4), SpecialKey::F4},      {KEY_F(5), SpecialKey::F5},
    {KEY_F(6), SpecialKey::F6},      {KEY_F(7), SpecialKey::F7},      {KEY_F(8), SpecialKey::F8},
    {KEY_F(9), SpecialKey::F9},      {KEY_F(10), SpecialKey::F10},
};

int cursesCodeOf(SpecialKey key) {
    for (const CursesKey& entry : kCursesKeys)
        if (entry.key == key) return entry.code;
    return 0;
}

// Appends a terminfo string without its padding ("$<5>"), which only tputs
// would understand: these bytes go straight to the terminal.
bool appendTo(char* buffer, size_t size, size_t& length, const char* value) {
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return false;
    for (const char* at = value; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            const char* close = strchr(at, '>');
            if (close != nullptr) {
                at = close;
                continue;
            }
        }
        if (length + 1 >= size) return false;
        buffer[length++] = *at;
    }
    return true;
}

bool appendCapability(const char* name) {
    return appendTo(restoreBytes, sizeof restoreBytes, restoreLength,
                    tigetstr(const_cast<char*>(name)));
}

// Only async-signal-safe calls: the saved terminal state and the escape strings.
void restoreFromSignal() {
    if (!active) return;
    ssize_t ignored = ::write(STDOUT_FILENO, restoreBytes, restoreLength);
    ignored = ::write(STDOUT_FILENO, freshLineBytes, freshLineLength);
    (void)ignored;
    if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}

void wake() {
    const int saved = errno;
    const char byte = 0;
    ssize_t ignored = ::write(wakeWrite, &byte, 1);  // a full pipe is woken already
    (void)ignored;
    errno = saved;
}

extern "C" void onContinue(int) {
    resumed = 1;
    wake();
}

// ncurses' own resize handling first, then the wake-up.
extern "C" void onResize(int signal) {
    if ((cursesWinch.sa_flags & SA_SIGINFO) != 0) {
        if (cursesWinch.sa_sigaction != nullptr) cursesWinch.sa_sigaction(signal, nullptr, nullptr);
    } else if (cursesWinch.sa_handler != SIG_DFL && cursesWinch.sa_handler != SIG_IGN &&
               cursesWinch.sa_handler != nullptr) {
        cursesWinch.sa_handler(signal);
    }
    wake();
}

// Empties the self-pipe: whether a signal came since the last look.
bool drainWakeups() {
    bool woken = false;
    char bytes[64];
    while (::read(wakeRead, bytes, sizeof bytes) > 0) woken = true;
    return woken;
}

// Sleeps, with no timeout, until the keyboard has a byte or a signal comes.
void sleepUntilInputOrSignal() {
    struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    ::poll(watched, 2, -1);  // EINTR: a signal came, which is a wake-up too
}

void setUpWakeups() {
    int ends[2];
    if (wakeRead < 0 && ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    struct sigaction action {};
    action.sa_handler = onContinue;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, nullptr);
    // initscr has installed ncurses' handler, which stays and runs first.
    struct sigaction current {};
    sigaction(SIGWINCH, nullptr, &current);
    if (current.sa_handler != onResize) cursesWinch = current;
    action.sa_handler = onResize;
    action.sa_flags = 0;  // as ncurses' own: a read in progress ends, so the resize is seen
    sigaction(SIGWINCH, &action, nullptr);
}

void defineSequences() {
    for (const TerminalCodes::EscapeSequence& sequence : TerminalCodes::escapeSequences())
        define_key(std::string(sequence.bytes).c_str(), cursesCodeOf(sequence.key));
}

void setUpColors() {
    const char* noColor = std::getenv("NO_COLOR");
    colorMode = ColorMode::None;
    if (!has_colors() || (noColor != nullptr && noColor[0] != '\0')) return;
    start_color();
    colorMode = TerminalCodes::colorModeFor(COLORS, COLOR_PAIRS, false);
    for (const PairDefinition& pair : TerminalCodes::pairsFor(colorMode))
        init_pair(pair.pair,
                  static_cast<short>(kCursesColor[pair.foreground & 7] +
                                     (pair.foreground >= 8 ? 8 : 0)),
                  kCursesColor[pair.background]);
}

chtype asciiStandIn(std::uint8_t ch) {
    const StandIn standIn = TerminalCodes::asciiStandIn(ch);
    switch (standIn.drawing) {
        case LineDrawing::Shade: return ACS_CKBOARD;
        case LineDrawing::Block: return ACS_BLOCK;
        case LineDrawing::HorizontalLine: return ACS_HLINE;
        case LineDrawing::VerticalLine: return ACS_VLINE;
        case LineDrawing::None: break;
    }
    return static_cast<unsigned char>(standIn.ascii);
}

// The bytes that put the cursor at the start of the line below row 25.
void prepareFreshLine() {
    freshLineLength = 0;
    const char* alternate = tigetstr(const_cast<char*>("smcup"));
    if (alternate != nullptr && alternate != reinterpret_cast<char*>(-1) && alternate[0] != '\0')
        return;
    const char* address = tigetstr(const_cast<char*>("cup"));
    if (address == nullptr || address == reinterpret_cast<char*>(-1)) return;
    appendTo(freshLineBytes, sizeof freshLineBytes, freshLineLength,
             tiparm(address, ScreenBuffer::Rows - 1, 0));
    appendTo(freshLineBytes, sizeof freshLineBytes, freshLineLength, "\r\n");
}

}  // namespace

std::optional<std::string> NcursesTerminal::whyUnusable() {
    const char* term = std::getenv("TERM");
    const std::string message = "rpt1: this terminal (TERM=" + Failure::printable(term ? term : "") +
                                ") cannot show a full screen; use an xterm-compatible terminal";
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return message;
    const char* address = tigetstr(const_cast<char*>("cup"));
    const bool addressable = address != nullptr && address != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    cur_term = nullptr;
    if (!addressable) return message;
    return std::nullopt;
}

NcursesTerminal::NcursesTerminal() {
    if (tcgetattr(STDIN_FILENO, &savedTermios) == 0) haveSavedTermios = true;
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset != nullptr && strcmp(codeset, "UTF-8") == 0;
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    initscr();
    active = true;
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    wtimeout(stdscr, 0);  // a read never blocks: waitKey sleeps on the keyboard instead
    defineSequences();
    setUpColors();
    appendCapability("sgr0");
    appendCapability("cnorm");
    appendCapability("rmkx");
    appendCapability("rmcup");
    prepareFreshLine();
    Failure::setTerminalRestore(&NcursesTerminal::restore, &restoreFromSignal);
    setUpWakeups();
}

NcursesTerminal::~NcursesTerminal() { restore(); }

void NcursesTerminal::restore() {
    if (!active) return;
    active = false;
    curs_set(1);
    endwin();
    if (freshLineLength > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, freshLineBytes, freshLineLength);
        (void)ignored;
    }
}

void NcursesTerminal::drawCell(int row, int column, const Cell& cell) {
    const CellLook look = TerminalCodes::look(colorMode, cell.fg, cell.bg);
    const attr_t attributes = look.bold ? A_BOLD : A_NORMAL;
    const short pair = look.pair;
    if (utf8) {
        const wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
        cchar_t wide;
        setcchar(&wide, glyph, attributes, pair, nullptr);
        mvadd_wch(row - 1, column - 1, &wide);
    } else {
        mvaddch(row - 1, column - 1, asciiStandIn(cell.ch) | attributes | COLOR_PAIR(pair));
    }
}

void NcursesTerminal::drawAll(const ScreenBuffer& screen) {
    for (int row = 1; row <= ScreenBuffer::Rows; ++row)
        for (int column = 1; column <= ScreenBuffer::Columns; ++column)
            drawCell(row, column, screen.at(row, column));
}

void NcursesTerminal::waitUntilLargeEnough() {
    while (LINES < ScreenBuffer::Rows || COLS < ScreenBuffer::Columns) {
        erase();
        int row = 0;
        for (const std::string& line : TerminalCodes::tooSmallNotice(COLS, LINES))
            if (row < LINES) mvaddnstr(row++, 0, line.c_str(), COLS);
        refresh();
        // A resize arrives as KEY_RESIZE and updates LINES and COLS; keys are dropped.
        wint_t code = 0;
        while (wget_wch(stdscr, &code) == ERR) {
            if (!drainWakeups()) sleepUntilInputOrSignal();
            if (LINES >= ScreenBuffer::Rows && COLS >= ScreenBuffer::Columns) break;
        }
        drawn_ = false;
    }
}

void NcursesTerminal::present(const ScreenBuffer& screen) {
    if (resumed) {
        resumed = 0;
        clearok(curscr, TRUE);
        drawn_ = false;
    }
    waitUntilLargeEnough();
    if (!drawn_) {
        erase();
        drawAll(screen);
        drawn_ = true;
    } else {
        for (int row = 1; row <= ScreenBuffer::Rows; ++row)
            for (int column = 1; column <= ScreenBuffer::Columns; ++column)
                if (!(screen.at(row, column) == last_.at(row, column)))
                    drawCell(row, column, screen.at(row, column));
    }
    last_ = screen;
    const int wanted = screen.cursorVisible ? 1 : 0;
    if (wanted != cursorState_) {
        curs_set(wanted);
        cursorState_ = wanted;
    }
    move(screen.cursorRow - 1, screen.cursorColumn - 1);
    refresh();
}

std::optional<Key> NcursesTerminal::decode(int status, unsigned int code) {
    if (status == OK) {
        if (code == '\r' || code == '\n') return Key{Keys::Enter};
        if (code == 127 || code == 8) return Key{Keys::Backspace};
        if (code < 128) return Key{static_cast<char>(code)};
        for (int ch = 128; ch < 256; ++ch)
            if (cp437ToUnicode(static_cast<std::uint8_t>(ch)) == code)
                return Key{static_cast<char>(ch)};
        return Keys::extended(Keys::ScanNone);  // a character the program has no code for
    }
    switch (code) {
        case KEY_ENTER: return Key{Keys::Enter};
        case KEY_BACKSPACE: return Key{Keys::Backspace};
        case KEY_RESIZE:
            drawn_ = false;
            return std::nullopt;
        default: break;
    }
    for (const CursesKey& entry : kCursesKeys)
        if (static_cast<unsigned int>(entry.code) == code) return TerminalCodes::keyFor(entry.key);
    return Keys::extended(Keys::ScanNone);  // a special key nothing accepts
}

std::optional<Key> NcursesTerminal::nextKey() {
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) return std::nullopt;
    return decode(status, static_cast<unsigned int>(code));
}

// A key ncurses holds already (the rest of a sequence it did not know) comes
// before any sleep; a lone Esc still waits only the escape delay, inside wget_wch.
std::optional<Key> NcursesTerminal::waitKey() {
    for (;;) {
        wint_t code = 0;
        const int status = wget_wch(stdscr, &code);
        if (status != ERR) return decode(status, static_cast<unsigned int>(code));
        if (drainWakeups()) return std::nullopt;  // a resize or a resume: shown again first
        sleepUntilInputOrSignal();
    }
}

void NcursesTerminal::discardTypedKeys() { flushinp(); }

void NcursesTerminal::beep() { ::beep(); }

void NcursesTerminal::pause(std::chrono::milliseconds length) {
    refresh();
    std::this_thread::sleep_for(length);
}
