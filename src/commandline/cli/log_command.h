// `rpt1 log`: the log book at the console, in the vehicle's folder. The
// console is no part of the command line: the program's main gives the
// command line the way to start it.
#pragma once
#include <string>

#include "cli/subcommand.h"

namespace LogCommand {
extern const Subcommand descriptor;
// What starts the console's log book in the current folder; its status.
using Start = int (*)();
void setStart(Start start);
}  // namespace LogCommand
