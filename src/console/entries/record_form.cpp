/*
 * Holds the entry form for one log record as a list of fields, each with its place, width, kind,
 * value and a mark for whether it was changed. A form starts either fresh, with defaults and every
 * field marked, or from an existing record's bytes with none marked. Editing walks the fields in a
 * ring until the user submits or escapes, and the values are then handed out with unchanged fields
 * left empty. Fields are known by their position in the list, so the two lists, the code that
 * fills them and the code that reads them must keep the same order.
 */
#include "entries/record_form.h"

#include "forms/date_field.h"
#include "forms/field_editor.h"
#include "platform/ascii.h"

namespace {

using Field = RecordForm::Field;
using Kind = RecordForm::Kind;

constexpr int kValueColumn = 15;

// The fields of each log: where they lie on the form and how wide they are,
// as wide as their field in the record.
std::vector<Field> fuelFields() {
    // Position counts: 0 date, 1 odometer, 2 gallons, 3 cost, 4 full tank, 5 paid code, 6 note.
    return {{"DATE: ", 4, 7, 8, Kind::Date},
            {"ODOMETER:", 6, kValueColumn, 8, Kind::Number},
            {"GALLONS:", 7, kValueColumn, 8, Kind::Number},
            {"COST:", 8, kValueColumn, 8, Kind::Number},
            {"FULL TANK:", 9, kValueColumn, 1, Kind::Code, "YN"},
            {"PAID CODE:", 10, kValueColumn, 1, Kind::Code, "ABCDEF"},
            {"NOTE:", 11, kValueColumn, 18, Kind::Text}};
}

std::vector<Field> expenseFields() {
    // Here 4 is the tax, 5 the paid code, 6 the maintenance code and 7 the loan mark, whose
    // letters include a blank, so that "no loan mark" can be typed too.
    return {{"DATE: ", 4, 7, 8, Kind::Date},
            {"ODOMETER:", 6, kValueColumn, 6, Kind::Number},
            {"DESCRIPTION:", 7, kValueColumn, 24, Kind::Text},
            {"COST:", 8, kValueColumn, 9, Kind::Number},
            {"TAX:", 9, kValueColumn, 7, Kind::Number},
            {"PAID CODE:", 10, kValueColumn, 1, Kind::Code, "ABCDEF"},
            {"MAINT CODE:", 11, kValueColumn, 1, Kind::Code, "GHIJKLMN"},
            {"LOAN:", 12, kValueColumn, 1, Kind::Code, " #*"}};
}

// Strips blanks from both ends, as record fields are padded to their width; a field of blanks
// alone gives an empty string.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// A number or a text: what is typed replaces the old value, and Enter, End
// or Home take what was typed so far.
class TypedRules final : public FieldRules {
public:
    explicit TypedRules(const Field& field) : field_(field) {}
    int width() const override { return field_.width; }
    void start(Console& console) override { console.locate(field_.row, field_.column); }
    bool backspace(Console& console, std::string& text) override {
        if (text.empty()) {
            console.beep();
        } else {
            text.pop_back();
            // Kept even when the text becomes empty: typing a character and deleting it blanks the
            // field, while a backspace with nothing typed only beeps and leaves the old value.
            typed = text;
            FieldEditor::shadeBack(console, 1);
        }
        return true;
    }
    // Digits and the point are the only characters a number takes, so no sign and no comma; a text
    // takes printable ASCII.
    bool accepts(char ch) const override {
        if (field_.kind == Kind::Number) return (ch >= '0' && ch <= '9') || ch == '.';
        return ch >= ' ' && ch <= '~';
    }
    void refuse(Console& console, MessageLine& messageLine) override {
        FieldEditor::refuse(console, messageLine, 29, kInvalidCharacter);
    }
    bool afterEcho(Console& console, MessageLine&, std::string& text) override {
        // Only the first character does this. In a field 8 wide it shades the other 7 places, then
        // puts the cursor back after that character.
        if (text.size() == 1) {
            // The old value goes: the rest of the field shaded.
            console.setColor(Colors::Brown);
            console.write(std::string(static_cast<std::size_t>(field_.width - 1), kShade));
            console.locate(field_.row, field_.column + 1);
        }
        typed = text;
        return true;
    }
    // Unset until something is typed, which tells an untouched field from one that was emptied.
    std::optional<std::string> typed;

private:
    const Field& field_;
};

// A one-letter code of its own letters (either case).
class CodeRules final : public FieldRules {
public:
    explicit CodeRules(const Field& field) : field_(field) {}
    int width() const override { return 1; }
    void start(Console& console) override { console.locate(field_.row, field_.column); }
    bool backspace(Console&, std::string&) override { return false; }
    bool accepts(char ch) const override { return std::string_view(field_.letters).find(Ascii::upper(ch)) != std::string_view::npos; }
    // Stored in upper case, so a typed "n" becomes "N", the form the full tank test below compares
    // with.
    char stored(char ch) const override { return Ascii::upper(ch); }
    void refuse(Console& console, MessageLine& messageLine) override {
        FieldEditor::refuse(console, messageLine, 29, kInvalidCharacter);
    }
    bool afterEcho(Console&, MessageLine&, std::string&) override { return true; }

private:
    const Field& field_;
};

void writeAt(Console& console, int row, int column, int color, std::string_view text) {
    console.setColor(color);
    console.locate(row, column);
    console.write(text);
}

}  // namespace

// The leading :: picks the lists above; without it the names would mean the member functions of
// the same name.
RecordForm::RecordForm(LogKind kind, int number)
    : kind_(kind), number_(number), fields_(kind == LogKind::Gas ? ::fuelFields() : ::expenseFields()) {}

// Number 0 marks the form as a new record. Fields without a default, such as the cost, stay empty.
RecordForm RecordForm::fresh(LogKind kind, const std::string& date, const std::string& odometer) {
    RecordForm form(kind, 0);
    form.fields_[0].value = date;
    form.fields_[1].value = odometer;
    if (kind == LogKind::Gas) {
        form.fields_[4].value = "Y";
        form.fields_[5].value = "A";
    } else {
        form.fields_[5].value = "A";
        form.fields_[6].value = "G";
        form.fields_[7].value = " ";
    }
    // Marks the defaults and the empty fields too, so every field of a new record is handed on,
    // even one the user never visits.
    for (Field& field : form.fields_) field.changed = true;
    return form;
}

// Cuts the record's fixed-width bytes into fields; the fuel log's odometer, for example, is the 8
// bytes from offset 13. No field is marked as changed. The number must be from 1 to the size of
// the log, else the checked access throws.
RecordForm RecordForm::of(const LogImage& image, int number) {
    RecordForm form(image.kind, number);
    const LogRecordBytes& record = image.records.at(static_cast<std::size_t>(number - 1));
    auto at = [&](int offset, int width) { return std::string_view(record.data() + offset, static_cast<std::size_t>(width)); };
    std::vector<Field>& f = form.fields_;
    f[0].value = std::string(at(5, 8));
    if (image.kind == LogKind::Gas) {
        f[1].value = trimmed(at(13, 8));
        f[2].value = trimmed(at(21, 8));
        f[3].value = trimmed(at(38, 8));
        // Any byte other than N or n shows as "Y". That is for display alone: an untouched field
        // is not handed back.
        f[4].value = (record[29] == 'N' || record[29] == 'n') ? "N" : "Y";
        f[5].value = std::string(1, record[46]);
        f[6].value = trimmed(at(47, 18));
    } else {
        f[1].value = trimmed(at(13, 6));
        f[2].value = trimmed(at(19, 24));
        f[3].value = trimmed(at(43, 9));
        f[4].value = trimmed(at(52, 7));
        // Codes are taken as single bytes and not trimmed, since a blank is a value of its own for
        // the loan mark.
        f[5].value = std::string(1, record[68]);
        f[6].value = std::string(1, record[69]);
        f[7].value = std::string(1, record[70]);
    }
    return form;
}

// Cuts or pads a copy to the field's width, so a short value also covers the shading or longer
// text left there: "45.2" in 8 places is followed by 4 blanks. The stored value keeps its length.
void RecordForm::showValue(Console& console, std::size_t index) const {
    const Field& field = fields_[index];
    std::string shown = field.value.substr(0, static_cast<std::size_t>(field.width));
    shown.resize(static_cast<std::size_t>(field.width), ' ');
    writeAt(console, field.row, field.column, Colors::Green, shown);
}

void RecordForm::draw(Console& console, const ControlRecord& control) const {
    Screen::clearWorkArea(console);
    Screen::clearHelpArea(console);
    writeAt(console, 1, 60, Colors::LightRed, number_ == 0 ? "   NEW RECORD    " : "  CHANGE RECORD  ");
    writeAt(console, 3, 29, Colors::LightGrey,
            std::string(kind_ == LogKind::Gas ? "**  GAS-LOG  **" : "**  MAINT/ACCESS/MISC-LOG  **"));
    if (number_ != 0) writeAt(console, 4, 62, Colors::BrightWhite, "RECORD " + std::to_string(number_));
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        writeAt(console, fields_[i].row, 1, Colors::BrightWhite, fields_[i].label);
        showValue(console, i);
    }
    // The codes' descriptions beside the form.
    const int paidColumn = kind_ == LogKind::Gas ? 45 : 40;
    // Letters and descriptions run in step, from A for index 0 to F for 5, and below from G for 0
    // to N for 7. They must agree with the letters the code fields accept.
    for (int i = 0; i < 6; ++i)
        writeAt(console, 6 + i, paidColumn, Colors::BrightWhite,
                std::string(1, static_cast<char>('A' + i)) + " = " + std::string(control.paidCode(i)));
    if (kind_ == LogKind::Maint) {
        for (int i = 0; i < 8; ++i)
            writeAt(console, 6 + i, 62, Colors::BrightWhite,
                    std::string(1, static_cast<char>('G' + i)) + " = " + std::string(control.maintCode(i)));
        writeAt(console, 12, 18, Colors::Cyan, "# = OPEN  * = PAID OFF");
    } else {
        writeAt(console, 9, 18, Colors::Cyan, "Y OR N");
    }
    console.setColor(Colors::LightCyan);
    const struct {
        int row, column;
        const char* text;
    } help[] = {{21, 2, "Esc   = BACK TO THE LOG"},
                {22, 2, "Enter = WRITE THE RECORD"},
                {21, 59, "Home = PREVIOUS FIELD"},
                {22, 59, "End  = NEXT FIELD"}};
    for (const auto& line : help) writeAt(console, line.row, line.column, Colors::LightCyan, line.text);
}

// Returns true on Enter and false on Esc. The current field is kept between calls, so after a
// refused write editing resumes where Enter was pressed.
bool RecordForm::edit(Console& console, MessageLine& messageLine) {
    for (;;) {
        Field& field = fields_[current_];
        FieldResult result{FieldExit::Escape, ""};
        std::optional<std::string> typed;
        if (field.kind == Kind::Date) {
            result = DateField::edit(console, messageLine, field.column);
        } else if (field.kind == Kind::Code) {
            CodeRules rules(field);
            result = FieldEditor::edit(console, messageLine, rules);
        } else {
            TypedRules rules(field);
            result = FieldEditor::edit(console, messageLine, rules);
            typed = rules.typed;
        }
        console.setCursorVisible(false);
        // A completed entry brings its own text. Without one, a number or text field still keeps
        // what was typed so far, but a half-typed date is dropped and the old date stays.
        if (result.exit == FieldExit::Completed) typed = result.text;
        if (typed && result.exit != FieldExit::Escape) {
            field.value = *typed;
            field.changed = true;
        }
        // Painted after every exit, so that what was left on the screen by a dropped entry gives
        // way to the stored value.
        showValue(console, current_);
        switch (result.exit) {
            case FieldExit::Escape: return false;
            case FieldExit::Enter: return true;
            // Both directions wrap: Home on the first field goes to the last, and in the fuel
            // form's 7 fields End on index 6 gives 7 % 7 = 0.
            case FieldExit::Home: current_ = current_ == 0 ? fields_.size() - 1 : current_ - 1; break;
            case FieldExit::End:
            case FieldExit::Completed: current_ = (current_ + 1) % fields_.size(); break;
        }
    }
}

// An empty optional means the user left the field alone; an empty string means it was blanked.
std::optional<std::string> RecordForm::given(std::size_t index) const {
    const Field& field = fields_.at(index);
    if (!field.changed) return std::nullopt;
    return field.value;
}

FuelFields RecordForm::fuelFields() const {
    FuelFields out;
    out.date = given(0);
    out.odometer = given(1);
    out.gallons = given(2);
    out.cost = given(3);
    // Stays unset if the field was not changed, so an old record's mark is not restated as a
    // choice of the user.
    if (const auto full = given(4)) out.full = *full != "N";
    if (const auto paid = given(5)) out.paid = (*paid)[0];
    out.note = given(6);
    return out;
}

ExpenseFields RecordForm::expenseFields() const {
    ExpenseFields out;
    out.date = given(0);
    out.odometer = given(1);
    out.description = given(2);
    out.cost = given(3);
    out.tax = given(4);
    // Taking the first character relies on changed codes being one letter long, as the defaults
    // and the one-character code fields make them.
    if (const auto paid = given(5)) out.paid = (*paid)[0];
    if (const auto code = given(6)) out.code = (*code)[0];
    if (const auto loan = given(7)) out.loan = (*loan)[0];
    return out;
}
