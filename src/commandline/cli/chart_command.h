// `rpt1 chart KIND`: one chart of the log book, of a kind of the table of
// charts (glance/chart.h), as a PNG, SVG or PDF file, by the output's extension.
#pragma once
#include <string>
#include <vector>

#include "cli/subcommand.h"

struct ChartOptions {
    std::string kind;    // a name of the table of charts
    std::vector<std::string> folders;  // none: the current folder
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    std::string output;
    std::string from, to;  // MM-DD-YY, empty for the log's own ends
    std::string units = "us";
    std::string by;  // year or month; empty: months for three years or less, else years
    std::string currency = "$";
    std::string size;  // WxH as given
    int width = 1200, height = 700;
};

namespace ChartCommand {
extern const Subcommand descriptor;
int run(const ChartOptions& options);
}
