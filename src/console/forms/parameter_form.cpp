/*
 * Draws and edits the fields that the parameter forms share. A form passes edit a ring of fields;
 * editField opens the editor at the field's place on the screen, and store puts a completed text
 * into ReportParameters. The same screen positions are used again where the values are shown, so a
 * field that moves must be changed in both places. Redrawing goes through the caller's showAll,
 * because the ring may hold fields that showValues does not draw.
 */
#include "forms/parameter_form.h"

#include "forms/date_field.h"
#include "reports/numeric_mask.h"

namespace {

using ParameterForm::Field;
using ParameterForm::FieldKind;

FieldResult editField(Console& console, MessageLine& messages, const Field& field) {
    switch (field.kind) {
        case FieldKind::From:
            return DateField::edit(console, messages, 7);
        case FieldKind::To:
            return DateField::edit(console, messages, 20);
        case FieldKind::Paid:
            // Index 0 to 5 gives rows 7 to 12, so index 3 is edited on row 10, beside its
            // description from drawPaidCodes.
            return CodeField::edit(console, messages, 7 + field.index, 14, CodeField::PaidCodes);
        case FieldKind::Maint:
            return CodeField::edit(console, messages, 7 + field.index, 50, CodeField::MaintCodes);
        case FieldKind::LoansAll:
            return CodeField::edit(console, messages, 7, 71, CodeField::LoansFilter);
        case FieldKind::LoansOnly:
            return CodeField::edit(console, messages, 9, 71, CodeField::LoansFilter);
        case FieldKind::NotLoans:
            return CodeField::edit(console, messages, 12, 71, CodeField::LoansFilter);
        case FieldKind::PageLength:
            return PageLengthField::edit(console, messages);
    }
    // Reached only by a kind outside the enum; edit then ends the form as for Esc.
    return {FieldExit::Escape, ""};
}

// A code selection takes only its own letter or a blank; any other letter is dropped.
void storeCode(char& selection, char own, char typed) {
    if (typed == own || typed == ' ') selection = typed;
}

void store(ReportParameters& params, const Field& field, const std::string& text) {
    const char typed = text[0];
    const auto index = static_cast<std::size_t>(field.index);
    switch (field.kind) {
        case FieldKind::From:
            params.fromDate = text;
            break;
        case FieldKind::To:
            params.toDate = text;
            break;
        case FieldKind::Paid:
            // The letters run from A by index: index 2 takes C or a blank and keeps its old value
            // on anything else.
            storeCode(params.paidCodes[index], static_cast<char>('A' + field.index), typed);
            break;
        case FieldKind::Maint:
            // Maintenance letters carry on after the paid codes, from G at index 0 to N at index
            // 7.
            storeCode(params.maintCodes[index], static_cast<char>('G' + field.index), typed);
            break;
        case FieldKind::LoansAll:
            params.loansAll = typed;
            // At most one loans field stays set. Typing a blank therefore leaves all three blank
            // until settleLoans runs at the next display.
            params.loansOnly = params.notLoans = ' ';
            break;
        case FieldKind::LoansOnly:
            params.loansOnly = typed;
            params.loansAll = params.notLoans = ' ';
            break;
        case FieldKind::NotLoans:
            params.notLoans = typed;
            params.loansAll = params.loansOnly = ' ';
            break;
        case FieldKind::PageLength:
            // std::stoi throws when the text holds no number, so a completed page length must
            // contain digits.
            params.pageLength = std::stoi(text);
            break;
    }
}

}  // namespace

void ParameterForm::writeAt(Console& console, int row, int column, int color,
                            std::string_view text) {
    console.setColor(color);
    console.locate(row, column);
    console.writeLine(text);
}

void ParameterForm::drawFrame(Console& console, int titleColumn, std::string_view title) {
    // Clearing comes first, since it blanks rows 3 and 4, where the labels below go.
    Screen::clearWorkArea(console);
    Screen::clearHelpArea(console);
    KeyHelp::draw(console);
    writeAt(console, 1, titleColumn, Colors::LightRed, title);
    writeAt(console, 3, 62, Colors::BrightWhite, "PAGE-LENGTH: ");
    writeAt(console, 4, 1, Colors::BrightWhite, "FROM: ");
    writeAt(console, 4, 16, Colors::BrightWhite, "TO: ");
}

void ParameterForm::drawPaidCodes(Console& console, const ControlRecord& control) {
    // The 17-character label ends just before the description in column 18 and blanks column 14,
    // so showValues must come after it.
    writeAt(console, 7, 1, Colors::BrightWhite, "PAID CODES:    = ");
    for (int row = 8; row <= 12; ++row)
        writeAt(console, row, 1, Colors::BrightWhite, "               = ");
    for (int i = 0; i < 6; ++i)
        writeAt(console, 7 + i, 18, Colors::BrightWhite, control.paidCode(i));
}

bool ParameterForm::edit(Console& console, MessageLine& messageLine, ReportParameters& params,
                         std::span<const Field> ring, const std::function<void()>& showAll) {
    // Index of the last field, not a length in lines. The ring needs at least two fields, or the
    // subtractions here and below wrap around. With 20 fields this is 19: going forward from 18
    // redraws and returns to 0, Home from 0 goes to 19, and going forward from 19 returns to 0
    // without a redraw.
    const std::size_t pageLength = ring.size() - 1;
    std::size_t field = 0;
    for (;;) {
        const FieldResult result = editField(console, messageLine, ring[field]);
        // Enter, Home and Esc are handled before store, so only a Completed result changes params.
        if (result.exit == FieldExit::Enter) return true;
        if (result.exit == FieldExit::Home) {
            field = field == 0 ? pageLength : field - 1;
            continue;
        }
        if (result.exit == FieldExit::Escape) return false;
        if (result.exit == FieldExit::Completed) store(params, ring[field], result.text);
        if (field == pageLength - 1) showAll();
        field = field >= pageLength - 1 ? 0 : field + 1;
    }
}

void ParameterForm::showValues(Console& console, const ReportParameters& params) {
    writeAt(console, 3, 75, Colors::Green, Masks::PageLength.format(params.pageLength));
    writeAt(console, 4, 7, Colors::Green, params.fromDate);
    writeAt(console, 4, 20, Colors::Green, params.toDate);
    for (int i = 0; i < 6; ++i)
        writeAt(console, 7 + i, 14, Colors::Green,
                std::string(1, params.paidCodes[static_cast<std::size_t>(i)]));
}
