// The command line: rpt1 with arguments runs one of the subcommands of its
// table (cli/subcommand.h). Usage errors end with status 2 and nothing
// written; file and printer failures with their failure text and status 1.
#pragma once

#include <span>

#include "cli/subcommand.h"

namespace CommandLine {
int run(int argc, char** argv);
// Every subcommand, in the order of the help.
std::span<const Subcommand* const> subcommands();
}  // namespace CommandLine
