// What both parameter forms are made of: the ring of fields walked with the
// keys, each field's editor and where its value goes, the frame and the paid
// codes' descriptions.
#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "forms/field_editor.h"
#include "forms/screen_helpers.h"
#include "logfiles/control_record.h"
#include "logfiles/report_parameters.h"

enum class FormResult { Accepted, Cancelled };

// The parts both parameter forms are made of.
namespace ParameterForm {
enum class FieldKind { From, To, Paid, Maint, LoansAll, LoansOnly, NotLoans, PageLength };
struct Field {
    FieldKind kind;
    int index = 0;  // which paid or maintenance code
};

// Work and help areas cleared, key help, the title, the date and page-length labels.
void drawFrame(Console& console, int titleColumn, std::string_view title);
// The stored values both forms show, in green: page length, FROM, TO and the
// paid-code selections.
void showValues(Console& console, const ReportParameters& params);
// "PAID CODES:" with its six descriptions.
void drawPaidCodes(Console& console, const ControlRecord& control);
void writeAt(Console& console, int row, int column, int color, std::string_view text);
// Walks the ring of fields until Enter (true) or Esc (false). Going forward from
// the field before PAGE-LENGTH shows the values again and goes to FROM; PAGE-LENGTH
// is reached only by Home from FROM.
bool edit(Console& console, MessageLine& messageLine, ReportParameters& params, std::span<const Field> ring,
          const std::function<void()>& showAll);
}  // namespace ParameterForm
