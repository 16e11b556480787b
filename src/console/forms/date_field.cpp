#include "forms/date_field.h"

#include <string>

namespace {

constexpr std::string_view kInvalidDate = "* INVALID DATE *";

class DateRules final : public DigitFieldRules {
public:
    explicit DateRules(int c) : c_(c) {}
    int width() const override { return 8; }
    void start(Console& console) override { console.locate(4, c_); }
    bool backspace(Console& console, std::string& text) override {
        if (text.size() != 3 && text.size() != 6) return DigitFieldRules::backspace(console, text);
        // The dash the field added itself goes together with the digit before it.
        text.resize(text.size() - 2);
        FieldEditor::shadeBack(console, 2);
        return true;
    }
    void refuse(Console& console, MessageLine& messageLine) override {
        FieldEditor::refuse(console, messageLine, 32, kInvalidDate);
    }
    bool afterEcho(Console& console, MessageLine& messageLine, std::string& text) override {
        if (text.size() == 1) wipe(console);
        if (!DateText::acceptsSoFar(text)) {
            refuse(console, messageLine);
            return false;  // what was typed stays visible until the next first digit
        }
        if (text.size() == 2 || text.size() == 5) {
            text += '-';  // already on the screen
            console.locate(4, c_ + static_cast<int>(text.size()));
        }
        return true;
    }

private:
    // The old value goes: the rest of the field shaded, with its two dashes.
    void wipe(Console& console) {
        console.setColor(Colors::Brown);
        console.locate(4, c_ + 1);
        console.write(std::string(7, kShade));
        console.setColor(Colors::BrightWhite);
        console.locate(4, c_ + 2);
        console.write("-");
        console.locate(4, c_ + 5);
        console.write("-");
        console.locate(4, c_ + 1);
    }

    int c_;
};

}  // namespace

FieldResult DateField::edit(Console& console, MessageLine& messageLine, int c) {
    DateRules rules(c);
    return FieldEditor::edit(console, messageLine, rules);
}
