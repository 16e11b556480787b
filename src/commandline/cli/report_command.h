// `rpt1 report KIND`: one of the reports of cli/report_kinds.h without the
// screen, with the bytes the interactive report writes for the same field
// values: into a file or standard output, in the log book's format or as plain
// UTF-8 text, or as one job through the spooler.
#pragma once
#include <optional>
#include <string>

#include "cli/report_kinds.h"
#include "cli/subcommand.h"

struct ReportOptions {
    const ReportKind* kind = nullptr;
    std::string folder;  // empty: the current folder
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    std::string output = "-";
    // What is left empty takes the form's default.
    std::string from, to;
    int pageLength = 0;
    std::optional<std::string> paid, maint;
    std::string loans;   // "all", "only" or "not"
    std::string format;  // "dos", "text" or "pdf"; by default dos into a file, text on standard output
    std::string paper;   // "letter" or "a4" for a PDF; by default the system's paper
    bool printer = false;
};

namespace ReportCommand {
extern const Subcommand descriptor;
int run(const ReportOptions& options);
}  // namespace ReportCommand
