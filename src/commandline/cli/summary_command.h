// `rpt1 summary`: the log book by year or month — fuel, distance, economy,
// maintenance by code, loans and the cost per unit of distance — as a text
// table or as CSV, in US, UK or metric units.
#pragma once
#include <string>
#include <vector>

#include "cli/subcommand.h"
#include "glance/summary.h"
#include "glance/units.h"

struct SummaryOptions {
    std::vector<std::string> folders;  // none: the current folder
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    std::string output = "-";
    std::string by = "year";
    std::string from, to;  // MM-DD-YY, empty for the log's own ends
    std::string units = "us";
    std::string currency = "$";
    std::string format;  // "text" or "csv"; empty: text
};

namespace SummaryCommand {
extern const Subcommand descriptor;
int run(const SummaryOptions& options);
// The CSV of a summary: the header, a row a period, the "All" row; CR LF.
std::string csv(const Summary& summary, const Units& units);
}  // namespace SummaryCommand
