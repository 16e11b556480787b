// `rpt1 remove gas|maint`: the last record of a log, or the record of a given
// number, taken out; the records after it move down.
#pragma once
#include "changes/write_options.h"
#include "cli/subcommand.h"

struct RemoveOptions {
    bool maintenance = false;
    WriteOptions write;
    bool last = false;
    int record = 0;  // 0: not given
};

namespace RemoveCommand {
extern const Subcommand descriptor;
int run(const RemoveOptions& options);
}  // namespace RemoveCommand
