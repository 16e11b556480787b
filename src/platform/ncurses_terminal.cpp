/*
 * Shows a ScreenBuffer on a curses terminal and turns what curses reads into the program's Keys.
 * The constructor sets up modes, key sequences, colours and signal handlers; present then draws
 * the cells that differ from the last screen shown, and nextKey polls for input. drawn_ links the
 * two: a resize seen while reading keys, or a return from suspension, clears it, and the next
 * present draws everything again. The terminal's state is kept in file-level variables, because
 * the signal handlers have no object to work on. A normal end goes through restore, a terminating
 * signal through the saved bytes and modes.
 */
#include "platform/ncurses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/failure.h"

namespace {

// Sixteen has a pair for each of 16 foregrounds, EightBold shows foregrounds 8 to 15 as bold, and
// None uses bold alone.
enum class ColorMode { Sixteen, EightBold, None };

ColorMode colorMode = ColorMode::None;
bool utf8 = true;
bool active = false;
struct termios savedTermios;
bool haveSavedTermios = false;
// The escape strings that give the terminal back, ready for a signal handler.
char restoreBytes[256];
size_t restoreLength = 0;
// The handler sets just this flag; present does the redrawing, because curses calls are not
// allowed in a signal handler.
volatile sig_atomic_t resumed = 0;

// Indexed by the screen's colour number, whose order differs from that of curses: 1 is blue and 4
// is red here, while COLOR_RED is 1 and COLOR_BLUE is 4.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr char kTooSmall[] = "rpt1 needs a terminal of at least 80 columns and 25 rows";

void appendCapability(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
    // capability; both are skipped.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    const size_t length = strlen(value);
    // A string that does not fit is left out whole, as half an escape sequence would garble the
    // terminal.
    if (restoreLength + length >= sizeof restoreBytes) return;
    memcpy(restoreBytes + restoreLength, value, length);
    restoreLength += length;
}

// Only async-signal-safe calls: the saved terminal state and the escape strings.
extern "C" void onTerminatingSignal(int signal) {
    if (restoreLength > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, restoreBytes, restoreLength);
        (void)ignored;
    }
    if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
    // 128 plus the signal number is the status shells use for a death by signal: 130 for SIGINT.
    _exit(128 + signal);
}

extern "C" void onContinue(int) { resumed = 1; }

void defineSequences() {
    struct Sequence {
        const char* bytes;
        int key;
    };
    static const Sequence sequences[] = {
        {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},
        {"\033[D", KEY_LEFT},   {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},
        {"\033OC", KEY_RIGHT},  {"\033OD", KEY_LEFT},    {"\033[H", KEY_HOME},
        {"\033[F", KEY_END},    {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
        {"\033[1~", KEY_HOME},  {"\033[4~", KEY_END},    {"\033[7~", KEY_HOME},
        {"\033[8~", KEY_END},   {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},
        {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},  {"\033OP", KEY_F(1)},
        {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
        {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
        {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)},  {"\033[21~", KEY_F(10)},
        {"\033[[A", KEY_F(1)},  {"\033[[B", KEY_F(2)},   {"\033[[C", KEY_F(3)},
        {"\033[[D", KEY_F(4)},  {"\033[[E", KEY_F(5)},   {"\033[11~", KEY_F(1)},
        {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    };
    // Several sequences map to one key because terminals differ, and the terminal's own
    // description may not list the form it sends.
    for (const Sequence& sequence : sequences) define_key(sequence.bytes, sequence.key);
    // Alt+1 .. Alt+9 and Alt+0 stand in for F1 .. F10, which many terminals keep.
    for (int digit = 0; digit <= 9; ++digit) {
        const char bytes[] = {'\033', static_cast<char>('0' + digit), '\0'};
        define_key(bytes, KEY_F(digit == 0 ? 10 : digit));
    }
}

// The pair of an 8-colour foreground on a background. Pair 0 is the terminal's
// own light grey on black and cannot be redefined, so that combination takes it
// and black on black takes the slot it leaves free: 64 pairs are enough.
short eightColorPair(int fg, int bg) {
    // Bright red (12) on blue (1) gives 4 * 8 + 1 = 33; the brightness lost by `& 7` is added back
    // as bold in drawCell. Light grey on black is 56 and becomes 0, and black on black becomes 56.
    const int index = (fg & 7) * 8 + bg;
    return static_cast<short>(index == 56 ? 0 : index == 0 ? 56 : index);
}

void setUpColors() {
    const char* noColor = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set. Returning here leaves colorMode at None, as does a
    // terminal with fewer than 64 pairs.
    if (!has_colors() || (noColor != nullptr && noColor[0] != '\0')) return;
    start_color();
    // The highest pair is 1 + 15 * 8 + 7 = 128, so with pair 0 left alone 129 are needed.
    if (COLORS >= 16 && COLOR_PAIRS >= 129) {
        colorMode = ColorMode::Sixteen;
        for (int fg = 0; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                init_pair(static_cast<short>(1 + fg * 8 + bg),
                          static_cast<short>(kCursesColor[fg & 7] + (fg >= 8 ? 8 : 0)),
                          kCursesColor[bg]);
    } else if (COLOR_PAIRS >= 64) {
        colorMode = ColorMode::EightBold;
        for (int fg = 0; fg < 8; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                if (const short pair = eightColorPair(fg, bg); pair != 0)
                    init_pair(pair, kCursesColor[fg], kCursesColor[bg]);
    }
}

// A close ASCII or line-drawing stand-in where the locale cannot show the glyph.
chtype asciiStandIn(std::uint8_t ch) {
    // Printable ASCII passes unchanged; other codes get a similar shape, a space for control codes
    // or a question mark.
    if (ch >= 32 && ch < 127) return ch;
    switch (ch) {
        case 176: case 177: case 178: return ACS_CKBOARD;
        case 219: return ACS_BLOCK;
        case 220: return '_';
        case 223: return '-';
        case 196: case 205: return ACS_HLINE;
        case 179: case 186: return ACS_VLINE;
        default: return ch < 32 || ch == 127 ? ' ' : '?';
    }
}

}  // namespace

NcursesTerminal::NcursesTerminal() {
    // Must come before initscr, which changes the modes that the signal handler has to bring back.
    if (tcgetattr(STDIN_FILENO, &savedTermios) == 0) haveSavedTermios = true;
    // Reports the codeset of the locale in force, so setlocale has to have been called before this
    // object is made.
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset != nullptr && strcmp(codeset, "UTF-8") == 0;
    // Milliseconds curses waits after an Esc to see whether a key sequence follows; a value from
    // the user's environment wins.
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    initscr();
    active = true;
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    wtimeout(stdscr, 15);  // no key for 15 ms: report none, so the program idles
    defineSequences();
    setUpColors();
    // Looked up after initscr, which loads the terminal description, and before the handlers that
    // use them are installed. They are sent in this order: attributes off, cursor shown, keypad
    // mode off, alternate screen left.
    appendCapability("sgr0");
    appendCapability("cnorm");
    appendCapability("rmkx");
    appendCapability("rmcup");
    struct sigaction action {};
    action.sa_handler = onTerminatingSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    action.sa_handler = onContinue;
    // Lets an interrupted system call go on after a resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

NcursesTerminal::~NcursesTerminal() { restore(); }

void NcursesTerminal::restore() {
    // Makes a second call harmless, such as the destructor's after an explicit restore.
    if (!active) return;
    active = false;
    curs_set(1);
    endwin();
}

// Rows and columns count from 1, those of curses from 0, hence the - 1 below. The pair must be
// worked out just as setUpColors defined it: yellow (14) on blue (1) is 1 + 14 * 8 + 1 = 114 in
// Sixteen mode.
void NcursesTerminal::drawCell(int row, int column, const Cell& cell) {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    switch (colorMode) {
        case ColorMode::Sixteen:
            pair = static_cast<short>(1 + cell.fg * 8 + cell.bg);
            break;
        case ColorMode::EightBold:
            pair = eightColorPair(cell.fg, cell.bg);
            if (cell.fg >= 8) attributes |= A_BOLD;
            break;
        case ColorMode::None:
            if (cell.fg >= 8) attributes |= A_BOLD;
            break;
    }
    if (utf8) {
        // setcchar takes a string ended by a null, so the single glyph needs an array of two.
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
    // The 15 ms timeout of wgetch keeps this loop turning until the window is big enough; keys
    // typed meanwhile are dropped.
    while (LINES < ScreenBuffer::Rows || COLS < ScreenBuffer::Columns) {
        erase();
        // Cut to the window's width, so that the message does not wrap.
        mvaddnstr(0, 0, kTooSmall, COLS > 0 ? COLS : 1);
        refresh();
        wgetch(stdscr);  // a resize arrives as KEY_RESIZE and updates LINES and COLS
        drawn_ = false;
    }
}

void NcursesTerminal::present(const ScreenBuffer& screen) {
    if (resumed) {
        resumed = 0;
        // Makes the next refresh repaint the whole terminal, as another program may have written
        // on it during the suspension.
        clearok(curscr, TRUE);
        drawn_ = false;
    }
    // Comes before the test of drawn_, because showing the message clears that flag and erases the
    // screen.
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
    // Copied after the comparison above, as the basis for the next one.
    last_ = screen;
    const int wanted = screen.cursorVisible ? 1 : 0;
    // The cursor's visibility is changed only when it differs from the last state set.
    if (wanted != cursorState_) {
        curs_set(wanted);
        cursorState_ = wanted;
    }
    // Drawing a cell moves the curses cursor, so it is put in its place last.
    move(screen.cursorRow - 1, screen.cursorColumn - 1);
    refresh();
}

// `status` tells characters (OK) from special keys, whose codes are KEY_ values. An empty result
// means that no key was pressed, as after a resize.
std::optional<Key> NcursesTerminal::decode(int status, unsigned int code) {
    if (status == OK) {
        if (code == '\r' || code == '\n') return Key{Keys::Enter};
        if (code == 127 || code == 8) return Key{Keys::Backspace};
        if (code < 128) return Key{static_cast<char>(code)};
        // The CP437 table is searched backwards from Unicode: the first code from 128 to 255 that
        // shows this character becomes the key.
        for (int ch = 128; ch < 256; ++ch)
            if (cp437ToUnicode(static_cast<std::uint8_t>(ch)) == code)
                return Key{static_cast<char>(ch)};
        return Keys::extended('\x01');  // a character the program has no code for
    }
    if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10)))
        return Keys::function(static_cast<int>(code - KEY_F(0)));
    switch (code) {
        case KEY_HOME: return Keys::extended('G');
        case KEY_END: return Keys::extended('O');
        case KEY_UP: return Keys::extended('H');
        case KEY_DOWN: return Keys::extended('P');
        case KEY_LEFT: return Keys::extended('K');
        case KEY_RIGHT: return Keys::extended('M');
        case KEY_PPAGE: return Keys::extended('I');
        case KEY_NPAGE: return Keys::extended('Q');
        case KEY_IC: return Keys::extended('R');
        case KEY_DC: return Keys::extended('S');
        case KEY_ENTER: return Key{Keys::Enter};
        case KEY_BACKSPACE: return Key{Keys::Backspace};
        case KEY_RESIZE:
            drawn_ = false;
            return std::nullopt;
        default: return Keys::extended('\x01');  // a special key nothing accepts
    }
}

std::optional<Key> NcursesTerminal::nextKey() {
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    // ERR is the normal result when no key comes within the timeout set in the constructor.
    if (status == ERR) return std::nullopt;
    return decode(status, static_cast<unsigned int>(code));
}

void NcursesTerminal::discardTypedKeys() { flushinp(); }

void NcursesTerminal::beep() { ::beep(); }

void NcursesTerminal::pause(std::chrono::milliseconds length) {
    // Sends out what is drawn so far, so that it can be seen during the wait.
    refresh();
    std::this_thread::sleep_for(length);
}
