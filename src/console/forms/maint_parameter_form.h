// The maintenance parameter form: the gas-log form's fields plus the eight
// maintenance-code selections and the three-way loans filter.
#pragma once
#include "forms/parameter_form.h"
#include "logfiles/maint_log.h"

namespace MaintParameterForm {
FormResult run(Console& console, MessageLine& messageLine, const ControlRecord& control,
               MaintRun& run);
// Page length, FROM, TO and the maintenance-code selections in green.
void showMaintValues(Console& console, const ReportParameters& params);
// An all-blank loans filter becomes ALL; then the three loans fields in green.
void showLoanValues(Console& console, ReportParameters& params);
}  // namespace MaintParameterForm
