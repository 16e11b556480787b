// `rpt1 add gas|maint`: one fill-up or one expense added to its log in date
// order, stored as the log book's programs store it.
#pragma once
#include <optional>
#include <string>

#include "changes/write_options.h"
#include "cli/subcommand.h"

struct AddOptions {
    bool maintenance = false;
    WriteOptions write;
    std::string date, units = "us", paid = "A", text;
    std::string odometer, gallons, cost, tax, total;  // as given; empty: not given
    bool partial = false, cut = false, blankLine = false;
    std::string code, loan;
};

namespace AddCommand {
extern const Subcommand descriptor;
int run(const AddOptions& options);
}  // namespace AddCommand

namespace CommandValues {
// The validators the writing subcommands share: a date as MM-DD-YY or
// YYYY-MM-DD on the calendar, a plain decimal number, one code letter of a range.
const CLI::Validator& date();
const CLI::Validator& number();
CLI::Validator code(char first, char last);
// The option a refusal of the encoding is about ("--gallons: ...").
std::string optionOf(const std::string& refusal);
// A number as the validator took it; empty when not given.
std::optional<double> parse(const std::string& text);
}  // namespace CommandValues
