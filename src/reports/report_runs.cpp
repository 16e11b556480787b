// The gas-log and maintenance runs the menu starts: form, destination, report.
#include "entry/destination_prompt.h"
#include "entry/gas_parameter_form.h"
#include "entry/maint_parameter_form.h"
#include "frame/report_menu.h"

void runGasLogReport(Frame& frame) {
    GasRun run;
    if (GasParameterForm::run(frame, run) == FormResult::Cancelled) return;
    if (DestinationPrompt::run(frame, ReportKind::GasLog, frame.reportFile, run.log.file) ==
        DestinationPrompt::BackToMenu)
        return;
    ReportMenu::returnFromReport(frame, run.log.file);
}

void runMaintLogReport(Frame& frame) {
    MaintRun run;
    if (MaintParameterForm::run(frame, run) == FormResult::Cancelled) return;
    if (DestinationPrompt::run(frame, ReportKind::MaintLog, frame.reportFile, run.log.file) ==
        DestinationPrompt::BackToMenu)
        return;
    ReportMenu::returnFromReport(frame, run.log.file);
}
