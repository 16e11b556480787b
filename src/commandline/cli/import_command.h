// `rpt1 import gas|maint FILE.csv`: rows of a CSV merged into a log in date
// order: the CSV of rpt1's own export, or the fuel and service exports of
// other vehicle trackers. A row already in the log is skipped, so importing
// the same file twice adds nothing.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "changes/write_options.h"
#include "cli/subcommand.h"
#include "logfiles/date_key.h"

struct ImportOptions {
    bool maintenance = false;
    WriteOptions write;
    std::string file;
    std::string source = "rpt1";  // rpt1, lubelogger or fuelly
    std::string units = "us";
    std::string code = "L";  // the maintenance code of rows that give none
    bool skipBad = false, cut = false;
};

namespace ImportCommand {
extern const Subcommand descriptor;
int run(const ImportOptions& options);
// A date as the trackers' files hold it: 2024-01-03, 1/29/24, 5/8/2020 (month
// first), 01-29-24, each with an optional time after it.
std::optional<CalendarDate> dateOf(std::string_view text);
// A number cell: blanks around it and a leading currency sign allowed; empty
// for an empty cell or no number.
std::optional<double> numberOf(std::string_view text);
}  // namespace ImportCommand
