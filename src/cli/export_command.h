// `rpt1 export gas|maint`: a log as CSV, one row per record in file order,
// with header names that spreadsheets and vehicle trackers read.
#pragma once
#include <string>

struct ExportOptions {
    bool maintenance = false;
    std::string folder;  // empty: the current folder
    std::string output = "-";
    bool literalText = false;  // texts exactly as stored, no formula guard
};

namespace ExportCommand {
int run(const ExportOptions& options);
}
