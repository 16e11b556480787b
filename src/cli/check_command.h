// `rpt1 check`: VEHICLE.CTL and both logs read, and every problem that would
// cut the reports short or make them wrong listed, one line each.
#pragma once
#include <string>

#include "cli/subcommand.h"

struct CheckOptions {
    std::string folder;
    std::string format = "text";
};

namespace CheckCommand {
extern const Subcommand descriptor;
// 0 when no problem is an error (notes alone keep 0), else 1.
int run(const CheckOptions& options);
}  // namespace CheckCommand
