// The log book's reports as a table of kinds: `rpt1 report NAME`, its help,
// its options, and the history's report pages are made from it. A report
// plugs in as its file reports/NAME_report.cpp, a ColumnReport over its log's
// run (a GasRun, a MaintRun), and one row here; the registration test holds
// the files, the rows, the README's examples and rpt1(1)'s entries together.
#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "logfiles/control_record.h"
#include "logfiles/report_parameters.h"
#include "reports/report_writer.h"

struct ReportKind {
    std::string_view name;     // `rpt1 report NAME`
    std::string_view purpose;  // its line in the help
    std::string_view example;
    // The form holds the maintenance codes and the loans (--maint, --loans).
    bool maintenanceCodes;
    // The history's outline entry for its pages, and its place among the
    // history's reports (first 1); 0 for a report the history leaves out.
    std::string_view outline;
    int historyPlace;
    // The extension of the log it reports ("GAS"): the history has no report
    // of a log that is missing or holds no byte.
    std::string_view log;
    // The report with the form's defaults, `fillIn` on its fields, accepted;
    // `write` gets the report ready to write into a sink of its choosing.
    // True when a record dated after the range stopped the scan before the
    // log's last record (a log out of date order may end a report early).
    bool (*produce)(const ControlRecord& control, const std::function<void(ReportParameters&)>& fillIn,
                    const std::function<void(ReportWriter&)>& write);
};

namespace ReportKinds {
// Every report, in the order of the help.
std::span<const ReportKind> all();
// The reports of the history, in the order of its pages.
std::vector<const ReportKind*> inHistory();
}  // namespace ReportKinds
