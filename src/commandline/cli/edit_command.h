// `rpt1 edit gas|maint --record N`: the fields given changed in one record,
// with the checks of `add`; the record stays in its place while its date
// allows, else moves to where its date puts it.
#pragma once
#include <string>

#include "changes/write_options.h"
#include "cli/subcommand.h"

struct EditOptions {
    bool maintenance = false;
    WriteOptions write;
    int record = 0;
    std::string units = "us";
    std::string date, odometer, gallons, cost, tax, total, text, paid, code, loan;  // empty: kept
    bool textGiven = false, full = false, partial = false, cut = false;
};

namespace EditCommand {
extern const Subcommand descriptor;
int run(const EditOptions& options);
}  // namespace EditCommand
