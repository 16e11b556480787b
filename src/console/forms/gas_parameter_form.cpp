/*
 * Takes a gas-log run from its starting values to accepted ones: the form is drawn, the fields are
 * edited along the ring, and the run is accepted only when the edit was not cancelled.
 */
#include "forms/gas_parameter_form.h"

namespace {

using ParameterForm::Field;
using ParameterForm::FieldKind;

constexpr Field kGasRing[] = {
    {FieldKind::From},    {FieldKind::To},      {FieldKind::Paid, 0}, {FieldKind::Paid, 1},
    {FieldKind::Paid, 2}, {FieldKind::Paid, 3}, {FieldKind::Paid, 4}, {FieldKind::Paid, 5},
    {FieldKind::PageLength},
};

}  // namespace

FormResult GasParameterForm::run(Console& console, MessageLine& messageLine,
                                 const ControlRecord& control, GasRun& run) {
    ReportParameters& params = run.params;
    ParameterForm::drawFrame(console, 60, "  PRINT GAS-LOG  ");
    // params refers into run, so the form shows and edits the run's own values; begin has to come
    // before the first showValues.
    run.begin(control);
    ParameterForm::drawPaidCodes(console, control);
    ParameterForm::showValues(console, params);

    if (!ParameterForm::edit(console, messageLine, params, kGasRing,
                             [&] { ParameterForm::showValues(console, params); }))
        return FormResult::Cancelled;
    ParameterForm::showValues(console, params);
    run.accept();
    Screen::clearHelpArea(console);
    return FormResult::Accepted;
}
