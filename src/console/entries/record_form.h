// The form of one record of the log book's screen: a new fill-up or expense,
// or the record under the cursor changed. Its fields are edited with the
// report forms' editors and date field, walked with Home and End; a number or
// a text takes what was typed when Enter or End leaves it, and the first
// character typed replaces the old value. Enter writes, Esc goes back.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "changes/given_fields.h"
#include "forms/screen_helpers.h"
#include "logfiles/control_record.h"
#include "logfiles/log_writer.h"
#include "platform/console.h"

class RecordForm {
public:
    enum class Kind { Date, Number, Text, Code };
    struct Field {
        const char* label;
        int row, column, width;
        Kind kind;
        const char* letters = "";  // a code's letters
        std::string value;         // as shown, code page 437
        bool changed = false;
    };

    // A new record: `date` (MM-DD-YY) and `odometer` shown, the codes' usual values.
    static RecordForm fresh(LogKind kind, const std::string& date, const std::string& odometer);
    // Record `number` of `image` as stored.
    static RecordForm of(const LogImage& image, int number);

    // Work and help areas drawn: the title, the labels, the values and the
    // codes' descriptions.
    void draw(Console& console, const ControlRecord& control) const;
    // Walks the fields until Enter (true) or Esc (false).
    bool edit(Console& console, MessageLine& messageLine);
    // The fields given: every one for a new record, the changed ones of a record.
    FuelFields fuelFields() const;
    ExpenseFields expenseFields() const;
    LogKind kind() const { return kind_; }
    int number() const { return number_; }
    const std::vector<Field>& fields() const { return fields_; }

private:
    RecordForm(LogKind kind, int number);
    std::optional<std::string> given(std::size_t index) const;
    void showValue(Console& console, std::size_t index) const;

    LogKind kind_;
    int number_;  // 0: a new record
    std::vector<Field> fields_;
    std::size_t current_ = 0;
};
