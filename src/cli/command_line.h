// The command line: rpt1 with arguments makes the reports without the screen
// and exports the logs as CSV. Usage errors end with status 2 and nothing
// written; file and printer failures with their failure text and status 1.
#pragma once

namespace CommandLine {
int run(int argc, char** argv);
}
