// The fields of a record as they are given for an add or an edit (the
// options of `add` and `edit`, the console's form): texts as typed, each
// empty when not given, and the record they make. A new record takes every
// field it needs; an edited one keeps the bytes of every field not given.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "changes/input_units.h"
#include "logfiles/log_writer.h"

struct FuelFields {
    std::optional<std::string> date, odometer, gallons, cost, note;
    std::optional<bool> full;
    std::optional<char> paid;
};

struct ExpenseFields {
    std::optional<std::string> date, odometer, description, cost, tax, total;
    std::optional<char> paid, code;
    std::optional<char> loan;  // ' ' none, '*' paid off, '#' open
    std::optional<bool> blankLine;
};

// How the texts are read: the units of the amounts, and whether a text longer
// than its field is cut instead of refused.
struct FieldReading {
    InputUnits units;
    bool cut = false;
};

struct MadeRecord {
    LogRecordBytes bytes{};
    int unmapped = 0;  // characters without a code-page-437 form, written as "?"
};

namespace GivenFields {
// A number as typed: digits with at most one point; empty for any other text.
std::optional<double> number(std::string_view text);
// The record of a fill-up: new (`old` null) or `old` with the given fields
// put in (its MPG as stored: the edit recomputes it). Refused (`Refused`) in
// the words of `add`, naming the option ("--gallons: a fill-up buys more than
// 0; nothing was written"). `opening`: record 1 of the fuel log.
MadeRecord fuel(const FuelFields& given, const LogRecordBytes* old, const FieldReading& reading, bool opening = false);
// The record of an expense; a cost or tax given without a total makes the
// total their sum, the other taken from `old`.
MadeRecord expense(const ExpenseFields& given, const LogRecordBytes* old, const FieldReading& reading);
// The option a refusal of the encoding is about ("--gallons").
std::string optionOf(const std::string& refusal);
}  // namespace GivenFields
