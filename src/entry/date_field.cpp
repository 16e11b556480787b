/*
 * Edits a date typed as MM-DD-YY on row 4, checking month and day while they are being typed.
 * FieldEditor runs the field and calls the rules here: after a digit is echoed, afterEcho clears
 * the old value, tests what has been typed so far and adds a dash where one is due. Backspace
 * takes such a dash away with its digit, so the text and the screen stay in step.
 */
#include "entry/date_field.h"

#include <string>


namespace {

constexpr std::string_view kInvalidDate = "* INVALID DATE *";

class DateRules final : public DigitFieldRules {
public:
    explicit DateRules(int c) : c_(c) {}
    int width() const override { return 8; }
    void start(Console& console) override { console.locate(4, c_); }
    bool backspace(Console& console, std::string& text) override {
        // At these lengths the text ends in a dash: "12-" becomes "1", and two columns are shaded
        // again.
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
        if (!valid(text)) {
            refuse(console, messageLine);
            return false;  // what was typed stays visible until the next first digit
        }
        // The dash goes into the text and the cursor steps over it: after "12" the text has three
        // characters and the next digit goes to column c + 3.
        if (text.size() == 2 || text.size() == 5) {
            text += '-';  // already on the screen
            console.locate(4, c_ + static_cast<int>(text.size()));
        }
        return true;
    }

private:
    // The old value goes: the rest of the field shaded, with its two dashes.
    void wipe(Console& console) {
        // Runs after the first digit has been echoed, so it starts one column further and puts the
        // cursor back there.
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

    // Judges the text by its length, as each digit arrives. Comparing as strings works because
    // both sides have two digits: "13" and "00" are refused as months.
    static bool valid(const std::string& text) {
        switch (text.size()) {
            case 1: return text[0] <= '1';
            case 2: return text >= "01" && text <= "12";
            case 4: return text[3] <= '3';
            case 5: {
                const std::string month = text.substr(0, 2);
                const std::string day = text.substr(3, 2);
                if (day < "01" || day > "31") return false;
                if ((month == "04" || month == "06" || month == "09" || month == "11") &&
                    day > "30")
                    return false;
                // The year is not typed yet, so 02-29 passes for any year, while 02-30 is refused.
                return !(month == "02" && day > "29");
            }
            default: return true;
        }
    }

    int c_;
};

}  // namespace

FieldResult DateField::edit(Console& console, MessageLine& messageLine, int c) {
    DateRules rules(c);
    return FieldEditor::edit(console, messageLine, rules);
}
