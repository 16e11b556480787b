// `rpt1 due`: what service is due next for each maintenance code, from the
// log's own history or the owner's intervals in rpt1.toml, for one vehicle or
// several; the status tells a cron job whether anything is due.
#pragma once
#include <string>
#include <vector>

#include "cli/subcommand.h"
#include "glance/due.h"
#include "logfiles/control_record.h"

struct DueOptions {
    std::vector<std::string> folders;  // empty: the current folder
    std::string vehicle;               // empty: the one VEHICLE.CTL names
    std::string on;                    // MM-DD-YY; empty: today
    int within = 30;
    std::string units = "us";
    bool quiet = false;
    std::string format = "text";
    bool init = false;
};

namespace DueCommand {
extern const Subcommand descriptor;
// 0 when nothing is overdue or due, 1 when something is, 2 for a bad rpt1.toml.
int run(const DueOptions& options);
// The text block of one vehicle; `quiet` keeps only the OVERDUE and DUE lines.
std::vector<std::string> lines(const DueList& list, const ControlRecord& control, const Units& units,
                               const std::string& label, bool quiet);
// The CSV rows of one vehicle (the header apart), CR LF.
std::string csvRows(const DueList& list, const ControlRecord& control, const Units& units,
                    const std::string& label);
inline constexpr std::string_view CsvHeader =
    "Vehicle,Code,Description,Services,LastDate,LastOdometer,LastDescription,Interval,"
    "IntervalDistance,IntervalMonths,IntervalDays,DueDate,DueOdometer,DistanceLeft,DaysLeft,State";
// The commented rpt1.toml of the estimated intervals, for the owner to edit.
std::string settingsFile(const DueList& list, const ControlRecord& control, const Units& units,
                         const std::string& section);
}  // namespace DueCommand
