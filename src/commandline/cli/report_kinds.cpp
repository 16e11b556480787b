/*
 * Ties each report's texts and log to the function that makes it, in one constant table. The rows
 * share a single template for that function, instantiated with a report type and the run type that
 * feeds it. Callers get the table as it stands or a sorted choice of pointers into it.
 */
#include "cli/report_kinds.h"

#include <algorithm>

#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"

namespace {

template <typename Report, typename Run>
bool produce(const ControlRecord& control, const std::function<void(ReportParameters&)>& fillIn,
             const std::function<void(ReportWriter&)>& write) {
    // The run and the report end with this call, so `write` must finish with the report before it
    // returns and keep no reference to it.
    Run run;
    run.begin(control, false);
    fillIn(run.params);
    run.accept();
    Report report(control, run);
    write(report);
    return run.log.stoppedAt != 0;
}

const ReportKind kKinds[] = {
    {"gas", "the GAS-LOG report", "rpt1 report gas -C ~/logbook/ford --from 01-01-25 -o ford-gas.txt", false,
     "GAS-LOG report", 2, "GAS", produce<GasLogReport, GasRun>},
    {"maint", "the MAINT/ACCESS/MISC-LOG report", "rpt1 report maint -C ~/logbook/ford --loans not | less",
     true, "MAINT/ACCESS/MISC-LOG report", 1, "MNT", produce<MaintLogReport, MaintRun>},
};

}  // namespace

std::span<const ReportKind> ReportKinds::all() { return kKinds; }

// Place 0 is left out and the rest is sorted by place: maint (1) comes before gas (2), although
// the table lists gas first.
std::vector<const ReportKind*> ReportKinds::inHistory() {
    std::vector<const ReportKind*> kinds;
    for (const ReportKind& kind : kKinds)
        if (kind.historyPlace > 0) kinds.push_back(&kind);
    std::sort(kinds.begin(), kinds.end(),
              [](const ReportKind* a, const ReportKind* b) { return a->historyPlace < b->historyPlace; });
    return kinds;
}
