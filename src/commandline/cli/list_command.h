// `rpt1 list gas|maint`: the records of a log numbered as the log holds them
// (record 1 first), each as the report prints its line: the numbers `edit
// --record` and `remove --record` take.
#pragma once
#include <string>

#include "cli/subcommand.h"

struct ListOptions {
    bool maintenance = false;
    std::string folder, vehicle;
    std::string from, to;  // MM-DD-YY; empty: no bound
    std::string format = "text";
};

namespace ListCommand {
extern const Subcommand descriptor;
int run(const ListOptions& options);
}  // namespace ListCommand
