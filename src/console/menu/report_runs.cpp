#include "menu/report_runs.h"

#include <memory>

#include "forms/destination_prompt.h"
#include "forms/gas_parameter_form.h"
#include "forms/maint_parameter_form.h"
#include "menu/report_menu.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"
#include "reports/file_sink.h"
#include "reports/screen_sink.h"

namespace {

// The sink of the user's answer: the printer takes the report's pages on the
// system's paper, the file the open report file.
std::unique_ptr<PageSink> sinkFor(Frame& frame, Destination destination,
                                  const ReportWriter& report) {
    switch (destination) {
        case Destination::Printer:
            return PageSink::forPrinter(
                frame.printer, frame.printerColumn,
                {Paper::systemDefault(), report.jobTitle(), report.pageLength()});
        case Destination::Screen: return std::make_unique<ScreenSink>(frame.console);
        case Destination::File: break;
    }
    return std::make_unique<FileSink>(frame.reportFile, report.pageLength());
}

// The form accepted, the destination asked and the report produced; whatever
// happens on the way, the run ends through the menu's return.
template <typename Run, typename Report>
void runReport(Frame& frame, DestinationPrompt::Report kind,
               FormResult (*form)(Console&, MessageLine&, const ControlRecord&, Run&)) {
    Run run;
    const ControlRecord& control = frame.control.record;
    if (form(frame.console, frame.messageLine, control, run) == FormResult::Accepted) {
        const auto destination = DestinationPrompt::run(frame.console, frame.messageLine, kind,
                                                        control.defaultDrive(), frame.reportFile);
        if (destination != DestinationPrompt::BackToMenu) {
            Report report(control, run);
            report.writeTo(*sinkFor(frame, *destination, report));
            frame.console.clear();
        }
    }
    ReportMenu::returnFromReport(frame, run.log.file);
}

}  // namespace

void runGasLogReport(Frame& frame) {
    runReport<GasRun, GasLogReport>(frame, DestinationPrompt::Report::GasLog, &GasParameterForm::run);
}

void runMaintLogReport(Frame& frame) {
    runReport<MaintRun, MaintLogReport>(frame, DestinationPrompt::Report::MaintLog, &MaintParameterForm::run);
}
