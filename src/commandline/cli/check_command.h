// `rpt1 check`: VEHICLE.CTL and both logs read, and every problem that would
// cut the reports short or make them wrong listed, one line each.
#pragma once
#include <string>

#include "cli/subcommand.h"
#include "logfiles/control_record.h"

struct CheckOptions {
    std::string folder;
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    std::string format = "text";
};

namespace CheckCommand {
extern const Subcommand descriptor;
// 0 when no problem is an error (notes alone keep 0), else 1.
int run(const CheckOptions& options);
// One warning line on standard error when a record dated after `toDate` ends
// the scan of a report from `fromDate` to `toDate` while later records fall
// within those dates; the report itself is left as it is.
void warnEarlyStop(const ControlRecord& control, bool maintenance, const std::string& fromDate,
                   const std::string& toDate);
}  // namespace CheckCommand
