// The keyboard field editors of the parameter forms. Every editor reads keys
// until the field is full or one of Home, End, Enter and Esc ends it; a wrong
// key beeps and shows the field's message on row 18, and any next key takes a
// message away again before it is looked at.
#pragma once
#include <string>

#include "forms/screen_helpers.h"
#include "platform/console.h"

enum class FieldExit { Completed, Enter, Escape, Home, End };

struct FieldResult {
    FieldExit exit;
    std::string text;  // the full field on Completed, else empty
};

// What an editor does with the keys the common handling leaves to it.
class FieldRules {
public:
    virtual ~FieldRules() = default;
    virtual int width() const = 0;
    // Cursor to the first cell, text empty: on entry and on every start-over.
    virtual void start(Console& console) = 0;
    // Backspace; false when the field takes it as a candidate character.
    virtual bool backspace(Console& console, std::string& text) = 0;
    virtual bool accepts(char ch) const = 0;
    virtual void refuse(Console& console, MessageLine& messageLine) = 0;
    // The character as it is stored and echoed (a blank may become "0").
    virtual char stored(char ch) const { return ch; }
    // After the character was echoed; false when the field started over.
    virtual bool afterEcho(Console& console, MessageLine& messageLine, std::string& text) = 0;
};

// Fields of digits, where a blank counts as "0" and Backspace takes back the
// last digit, leaving a shaded cell with the cursor on it.
class DigitFieldRules : public FieldRules {
public:
    bool backspace(Console& console, std::string& text) override;
    bool accepts(char ch) const override { return ch == ' ' || (ch >= '0' && ch <= '9'); }
    char stored(char ch) const override { return ch == ' ' ? '0' : ch; }
};

namespace FieldEditor {
FieldResult edit(Console& console, MessageLine& messageLine, FieldRules& rules);
// One beep and the message at row 18.
void refuse(Console& console, MessageLine& messageLine, int column, std::string_view text);
// The cell left of the cursor becomes a shaded cell, with the cursor on it.
void shadeBack(Console& console, int columns);
}  // namespace FieldEditor

namespace CodeField {
// The letters a code field takes, besides a blank.
struct Letters {
    char first, last;
};
inline constexpr Letters PaidCodes{'A', 'F'};
inline constexpr Letters MaintCodes{'G', 'N'};
inline constexpr Letters LoansFilter{'Y', 'Y'};
// The one-character code at (row, column): one of its letters or a blank.
FieldResult edit(Console& console, MessageLine& messageLine, int row, int column, Letters letters);
}

namespace PageLengthField {
// Three digits at row 3, columns 75-77; a blank counts as "0"; below 22 starts over.
FieldResult edit(Console& console, MessageLine& messageLine);
}

namespace KeyHelp {
void draw(Console& console);
}

inline constexpr std::string_view kInvalidCharacter = "* INVALID CHARACTER *";
