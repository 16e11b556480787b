/*
 * Runs the maintenance log's parameter form on the shared ParameterForm code, adding the
 * maintenance codes and the loans filter. Labels are drawn first and values over them; then
 * ParameterForm::edit walks kMaintRing and changes run.params in place. Showing the loans values
 * also settles them, so the redraw after Enter must come before run.accept(). Esc returns
 * Cancelled without accepting the run.
 */
#include "forms/maint_parameter_form.h"


namespace {

using ParameterForm::Field;
using ParameterForm::FieldKind;
using ParameterForm::writeAt;

// The order is the walking order. PageLength must stay last, because ParameterForm::edit takes the
// last entry as the one the forward walk skips: after NotLoans, entry 18, it wraps to From, entry
// 0.
constexpr Field kMaintRing[] = {
    {FieldKind::From},     {FieldKind::To},        {FieldKind::Paid, 0},   {FieldKind::Paid, 1},
    {FieldKind::Paid, 2},  {FieldKind::Paid, 3},   {FieldKind::Paid, 4},   {FieldKind::Paid, 5},
    {FieldKind::Maint, 0}, {FieldKind::Maint, 1},  {FieldKind::Maint, 2},  {FieldKind::Maint, 3},
    {FieldKind::Maint, 4}, {FieldKind::Maint, 5},  {FieldKind::Maint, 6},  {FieldKind::Maint, 7},
    {FieldKind::LoansAll}, {FieldKind::LoansOnly}, {FieldKind::NotLoans},  {FieldKind::PageLength},
};

void drawMaintCodes(Console& console, const ControlRecord& control) {
    // The 18-character label from column 36 blanks column 50, where the selection stands, so
    // labels must be drawn before showMaintValues.
    writeAt(console, 7, 36, Colors::BrightWhite, "MAINT CODES:    = ");
    for (int row = 8; row <= 14; ++row)
        writeAt(console, row, 36, Colors::BrightWhite, "                = ");
    for (int i = 0; i < 8; ++i) writeAt(console, 7 + i, 54, Colors::BrightWhite, control.maintCode(i));
}

void drawLoanLabels(Console& console) {
    writeAt(console, 7, 73, Colors::BrightWhite, "= ALL");
    writeAt(console, 9, 73, Colors::BrightWhite, "= LOANS");
    writeAt(console, 10, 75, Colors::BrightWhite, "ONLY");
    writeAt(console, 12, 73, Colors::BrightWhite, "=  NOT");
    writeAt(console, 13, 75, Colors::BrightWhite, "LOANS");
}

void showAll(Console& console, ReportParameters& params) {
    ParameterForm::showValues(console, params);
    MaintParameterForm::showMaintValues(console, params);
    MaintParameterForm::showLoanValues(console, params);
}

}  // namespace

void MaintParameterForm::showMaintValues(Console& console, const ReportParameters& params) {
    ParameterForm::showValues(console, params);
    for (int i = 0; i < 8; ++i)
        writeAt(console, 7 + i, 50, Colors::Green,
                std::string(1, params.maintCodes[static_cast<std::size_t>(i)]));
}

void MaintParameterForm::showLoanValues(Console& console, ReportParameters& params) {
    params.settleLoans();
    writeAt(console, 7, 71, Colors::Green, std::string(1, params.loansAll));
    writeAt(console, 9, 71, Colors::Green, std::string(1, params.loansOnly));
    writeAt(console, 12, 71, Colors::Green, std::string(1, params.notLoans));
}

FormResult MaintParameterForm::run(Console& console, MessageLine& messageLine,
                                   const ControlRecord& control, MaintRun& run) {
    ReportParameters& params = run.params;
    // Row 1 is not cleared by drawFrame. This 31-character title ends in column 76, just as the
    // menu's title from column 60 does, and so covers it.
    ParameterForm::drawFrame(console, 46, "  PRINT MAINT/ACCESS/MISC-LOG  ");
    run.begin(control);
    ParameterForm::drawPaidCodes(console, control);
    ParameterForm::showValues(console, params);
    drawMaintCodes(console, control);
    showMaintValues(console, params);
    drawLoanLabels(console);
    showLoanValues(console, params);

    if (!ParameterForm::edit(console, messageLine, params, kMaintRing,
                             [&] { showAll(console, params); }))
        return FormResult::Cancelled;
    showAll(console, params);
    run.accept();
    Screen::clearHelpArea(console);
    return FormResult::Accepted;
}
