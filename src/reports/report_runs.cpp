// The gas-log and maintenance runs the menu starts: the form, the destination,
// and the report on the chosen channel. Every run ends through the menu's return.
#include "entry/destination_prompt.h"
#include "frame/report_menu.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"

namespace {

template <typename Report>
void produce(Report& report, OutputChannel::Kind channel) {
    switch (channel) {
        case OutputChannel::Printer: report.toPrinter(); break;
        case OutputChannel::Screen: report.toScreen(); break;
        case OutputChannel::File: report.toFile(); break;
    }
}

}  // namespace

void runGasLogReport(Frame& frame) {
    GasRun run;
    if (GasParameterForm::run(frame, run) == FormResult::Cancelled) return;
    const auto channel =
        DestinationPrompt::run(frame, ReportKind::GasLog, run.log.file);
    if (channel == DestinationPrompt::BackToMenu) return;
    GasLogReport report(frame, run);
    produce(report, *channel);
}

void runMaintLogReport(Frame& frame) {
    MaintRun run;
    if (MaintParameterForm::run(frame, run) == FormResult::Cancelled) return;
    const auto channel =
        DestinationPrompt::run(frame, ReportKind::MaintLog, run.log.file);
    if (channel == DestinationPrompt::BackToMenu) return;
    MaintLogReport report(frame, run);
    produce(report, *channel);
}
