// `rpt1 import gas|maint FILE.csv`: the rows of a file merged into a log in
// date order: rpt1's own export, or another vehicle tracker's (the sources'
// table, imports/source_table.h). A row already in the log is matched and
// skipped, so importing a tracker's grown export again adds its new rows only.
#pragma once
#include <string>

#include "changes/write_options.h"
#include "cli/subcommand.h"

struct ImportOptions {
    bool maintenance = false;
    WriteOptions write;
    std::string file;
    std::string source = "auto";  // auto, or a source of the table
    std::string units = "us";
    std::string code;   // the maintenance code of every row that gives none; empty: its kind's
    std::string dates;  // dmy or mdy; empty: from the file
    std::string car;    // the car of a file of several
    bool skipBad = false, cut = false, quiet = false;
};

namespace ImportCommand {
extern const Subcommand descriptor;
int run(const ImportOptions& options);
}  // namespace ImportCommand
