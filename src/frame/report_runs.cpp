/*
 * Carries a report from its parameter form through the choice of destination to the output, then
 * back to the menu. One template serves both reports: the form fills a run, and the report is
 * built from that run and the control record.
 */
#include "frame/report_runs.h"

#include "entry/destination_prompt.h"
#include "entry/gas_parameter_form.h"
#include "entry/maint_parameter_form.h"
#include "frame/report_menu.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"

namespace {

template <typename Report>
void produce(Frame& frame, Report& report, OutputChannel::Kind channel) {
    switch (channel) {
        case OutputChannel::Printer: report.toPrinter(frame.printer, frame.printerColumn); break;
        case OutputChannel::Screen: report.toScreen(frame.console); break;
        case OutputChannel::File: report.toFile(frame.reportFile); break;
    }
    // Cleared for each channel, so the menu's return starts from an empty screen even after a
    // printed or filed report.
    frame.console.clear();
}

// The form accepted, the destination asked and the report produced; whatever
// happens on the way, the run ends through the menu's return.
template <typename Run, typename Report>
void runReport(Frame& frame, ReportKind kind,
               FormResult (*form)(Console&, MessageLine&, const ControlRecord&, Run&)) {
    // Declared outside the branches, because its log file goes to the menu's return on every path,
    // a form that was not accepted included.
    Run run;
    const ControlRecord& control = frame.control.record;
    if (form(frame.console, frame.messageLine, control, run) == FormResult::Accepted) {
        const auto channel = DestinationPrompt::run(frame.console, frame.messageLine, kind,
                                                    control.defaultDrive(), frame.reportFile);
        if (channel != DestinationPrompt::BackToMenu) {
            // Built only once form and destination are settled; leaving at either constructs no
            // report.
            Report report(control, run);
            produce(frame, report, *channel);
        }
    }
    ReportMenu::returnFromReport(frame, run.log.file);
}

}  // namespace

void runGasLogReport(Frame& frame) {
    runReport<GasRun, GasLogReport>(frame, ReportKind::GasLog, &GasParameterForm::run);
}

void runMaintLogReport(Frame& frame) {
    runReport<MaintRun, MaintLogReport>(frame, ReportKind::MaintLog, &MaintParameterForm::run);
}
