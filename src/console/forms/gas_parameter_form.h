// The gas-log parameter form: FROM and TO dates, page length and the six
// paid-code selections, with the defaults read from the fuel log.
#pragma once
#include "forms/parameter_form.h"
#include "forms/screen_helpers.h"
#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "logfiles/report_parameters.h"

namespace GasParameterForm {
// Accepted: the run's parameters and keys are set and its scan starts at record 1.
// Cancelled (Esc): the caller ends the run through the menu's return.
FormResult run(Console& console, MessageLine& messageLine, const ControlRecord& control,
               GasRun& run);
}  // namespace GasParameterForm
