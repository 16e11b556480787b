// `rpt1 history`: the vehicle's story as one PDF — a cover with the whole
// range's figures, the summary by year, the charts of the table of kinds, then the
// MAINT/ACCESS/MISC-LOG and GAS-LOG reports — with an outline entry for each part.
#pragma once
#include <string>

#include "cli/subcommand.h"

struct HistoryOptions {
    std::string folder;  // empty: the current folder
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    std::string output;
    std::string from, to;  // MM-DD-YY, empty for the log's own ends
    std::string units = "us";
    std::string paper;  // letter or a4; empty: the system's
    std::string currency = "$";
};

namespace HistoryCommand {
extern const Subcommand descriptor;
int run(const HistoryOptions& options);
}
