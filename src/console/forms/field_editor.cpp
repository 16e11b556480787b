/*
 * Reads one form field key by key and returns how it ended, with the text only when the field is
 * full. One loop handles the ending keys and the echo, and asks a FieldRules object for the width,
 * the first cell, the accepted characters and what follows an echo. The text typed so far belongs
 * to the loop and is passed to the rules by reference, so they may shorten or extend it. The
 * screen cursor marks where the next character goes and must stay in step with that text.
 */
#include "forms/field_editor.h"

#include <string>

namespace {

constexpr std::string_view kPageLengthTooShort = "* PAGE LENGTH MUST BE LONGER THAN 21 *";

class CodeRules final : public FieldRules {
public:
    CodeRules(int row, int column, CodeField::Letters letters) : row_(row), column_(column), letters_(letters) {}
    int width() const override { return 1; }
    void start(Console& console) override { console.locate(row_, column_); }
    // A code has no earlier character to take back, so the key goes on to accepts, where it falls
    // outside the letters and is refused.
    bool backspace(Console&, std::string&) override { return false; }
    bool accepts(char ch) const override {
        return ch == ' ' || (ch >= letters_.first && ch <= letters_.last);
    }
    void refuse(Console& console, MessageLine& messageLine) override {
        FieldEditor::refuse(console, messageLine, 29, kInvalidCharacter);
    }
    bool afterEcho(Console&, MessageLine&, std::string&) override { return true; }

private:
    int row_;
    int column_;
    CodeField::Letters letters_;
};

class PageLengthRules final : public DigitFieldRules {
public:
    int width() const override { return 3; }
    void start(Console& console) override { console.locate(3, 75); }
    void refuse(Console& console, MessageLine& messageLine) override {
        FieldEditor::refuse(console, messageLine, 29, kInvalidCharacter);
    }
    bool afterEcho(Console& console, MessageLine& messageLine, std::string& text) override {
        if (text.size() == 1) {
            console.setColor(Colors::Brown);
            console.locate(3, 76);
            console.write(std::string(2, kShade));
            console.locate(3, 76);
        }
        // A blank is stored as 0, so a blank, 6 and 0 give 060 and pass as 60, while 021 is
        // refused. Only digits reach the text, so stoi cannot fail on three of them.
        if (text.size() == 3 && std::stoi(text) < 22) {
            text.clear();
            FieldEditor::refuse(console, messageLine, 21, kPageLengthTooShort);
            return false;  // the digits stay on the screen until typed over
        }
        return true;
    }
};

}  // namespace

bool DigitFieldRules::backspace(Console& console, std::string& text) {
    if (text.empty()) {
        console.beep();
    } else {
        text.pop_back();
        FieldEditor::shadeBack(console, 1);
    }
    return true;
}

void FieldEditor::refuse(Console& console, MessageLine& messageLine, int column,
                         std::string_view text) {
    console.beep();
    messageLine.show(console, column, text);
}

// Only one cell is shaded, however far the cursor goes back. After 12- in the date field, going
// back 2 columns shades the cell of the 2 and leaves the dash beside it standing.
void FieldEditor::shadeBack(Console& console, int columns) {
    const int row = console.cursorRow();
    const int column = console.cursorColumn() - columns;
    console.locate(row, column);
    console.setColor(Colors::Brown);
    console.write(std::string(1, kShade));
    console.locate(row, column);
}

FieldResult FieldEditor::edit(Console& console, MessageLine& messageLine, FieldRules& rules) {
    std::string text;
    rules.start(console);
    console.setCursorVisible(true);
    for (;;) {
        console.setColor(Colors::BrightWhite);
        const Key key = console.readKey();
        if (messageLine.shown) messageLine.clear(console);
        const bool extended = Keys::isExtended(key);
        const char ch = key[0];
        // Escape, Enter, Home and End drop a partly typed field: the result's text is empty, and
        // the cursor stays visible.
        if (!extended && ch == Keys::Esc) return {FieldExit::Escape, ""};
        if (!extended && ch == Keys::Enter) return {FieldExit::Enter, ""};
        if (!extended && ch == Keys::Backspace && rules.backspace(console, text)) continue;
        if (extended && key[1] == Keys::ScanHome) return {FieldExit::Home, ""};
        if (extended && key[1] == Keys::ScanEnd) return {FieldExit::End, ""};
        // Every other key is a candidate; an extended key's NUL is never accepted.
        if (extended || !rules.accepts(ch)) {
            rules.refuse(console, messageLine);
            continue;
        }
        const char stored = rules.stored(ch);
        text += stored;
        console.setColor(Colors::BrightWhite);
        console.write(std::string(1, stored));
        // The rules may turn down the whole text here. Clearing it and going back to the first
        // cell keeps text and cursor together, while the refused characters can stay on the
        // screen.
        if (!rules.afterEcho(console, messageLine, text)) {
            text.clear();
            rules.start(console);
            continue;
        }
        // Characters the rules append count too: a date reaches its width of 8 with six digits and
        // two dashes.
        if (static_cast<int>(text.size()) == rules.width()) {
            console.setCursorVisible(false);
            return {FieldExit::Completed, text};
        }
    }
}

FieldResult CodeField::edit(Console& console, MessageLine& messageLine, int row, int column, Letters letters) {
    CodeRules rules(row, column, letters);
    return FieldEditor::edit(console, messageLine, rules);
}

FieldResult PageLengthField::edit(Console& console, MessageLine& messageLine) {
    PageLengthRules rules;
    return FieldEditor::edit(console, messageLine, rules);
}

void KeyHelp::draw(Console& console) {
    console.setColor(Colors::LightCyan);
    const struct {
        int row, column;
        const char* text;
    } lines[] = {{21, 59, "Home = PREVIOUS FIELD"},
                 {22, 59, "End  = NEXT FIELD"},
                 {22, 2, "Enter = CONTINUE REPORT"},
                 {21, 2, "Esc   = RETURN TO REPORT MENU"}};
    for (const auto& line : lines) {
        console.locate(line.row, line.column);
        console.writeLine(line.text);
    }
}
