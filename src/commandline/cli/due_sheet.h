// What is due as a sheet for the glovebox: a page for each vehicle with its
// odometer, the day the sheet was made, each code's last service, when it is
// due by distance and by date and its state, and ruled lines to write the
// next services on; as a PDF file, or as a print job (the PDF, or the list's
// text where the printer takes text).
#pragma once
#include <string>
#include <vector>

#include "cli/due_command.h"
#include "drawing/drawing.h"
#include "drawing/service_sheet.h"
#include "platform/printer.h"

namespace DueSheet {
// The sheet of one vehicle, made on `made`.
ServiceSheet of(const DueVehicle& vehicle, const Units& units, const CalendarDate& made);
// Every vehicle's sheet, a page each, as one PDF on `paper` to `sink`.
void write(const std::vector<DueVehicle>& vehicles, const Units& units, const CalendarDate& made,
           const Paper& paper, const PdfDocument::Sink& sink);
// One job through `printer`: the PDF, or `text` (UTF-8) where the printer
// takes text.
void print(Printer& printer, const std::vector<DueVehicle>& vehicles, const Units& units,
           const CalendarDate& made, const Paper& paper, const std::string& text);
}  // namespace DueSheet
