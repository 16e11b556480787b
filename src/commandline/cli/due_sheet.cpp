/*
 * Lays out what is due as a page per vehicle and delivers the pages as a PDF or a print job. of()
 * fills a ServiceSheet with finished strings, write() draws one such sheet for each vehicle into a
 * document whose bytes go to a sink, and print() makes the printer that sink. Where the printer
 * takes text, print() sends the caller's text instead and no sheet is built.
 */
#include "cli/due_sheet.h"

#include "glance/summary_table.h"
#include "logfiles/log_writer.h"

namespace {

std::string withUnit(const Units& units, double miles) {
    return DueCommand::distanceText(units, miles) + " " + std::string(units.distanceName());
}

// Names every vehicle, even one with nothing due, since each gets a page; it serves as both the
// document's title and the print job's.
std::string title(const std::vector<DueVehicle>& vehicles) {
    std::string names;
    for (const DueVehicle& vehicle : vehicles) names += (names.empty() ? "" : ", ") + vehicle.label;
    return "What is due: " + names;
}

}  // namespace

ServiceSheet DueSheet::of(const DueVehicle& vehicle, const Units& units, const CalendarDate& made) {
    const DueList& list = vehicle.list;
    ServiceSheet sheet;
    sheet.title = vehicle.label;
    if (list.odometerOn) {
        std::string line = "Odometer about " + withUnit(units, *list.odometerOn) + " on " + DueCommand::iso(list.on);
        if (list.rate.milesPerDay)
            line += ", driven " + SummaryTable::fixed(units.distance(*list.rate.milesPerDay), 1) + " " +
                    std::string(units.distanceName()) + " a day";
        sheet.facts.push_back(line);
    } else {
        sheet.facts.push_back("No fuel record: the odometer is not known on " + DueCommand::iso(list.on));
    }
    // Reads lastFuel without a test, so a list marked fuelStale has to carry that date.
    if (list.fuelStale) sheet.facts.push_back("No fuel record since " + DueCommand::iso(*list.rate.lastFuel));
    sheet.facts.push_back("Sheet made " + DueCommand::iso(made));
    const std::string unit(units.distanceName());
    sheet.heads = {"Code", "Service", "Last done", "at " + unit, "Due by", "or at " + unit, "Left", "Days", "State"};
    // One letter for each of the nine heads above; a column added or removed must change the
    // heads, this string and the cells of each row together.
    sheet.align = "llrrrrrrl";
    for (const DueItem& item : list.items) {
        if (item.code > 7) continue;  // the other codes are in the CSV only
        // With no interval by distance, days or months there is nothing to judge the state by, so
        // the last cell says so instead of showing the state's name.
        const bool known = item.intervalMiles || item.intervalDays || item.intervalMonths;
        sheet.rows.push_back({std::string(1, static_cast<char>('G' + item.code)),
                              DueCommand::codeName(vehicle.control, item.code), DueCommand::iso(item.lastDate),
                              item.lastOdometer > 0 ? DueCommand::distanceText(units, item.lastOdometer) : "-",
                              item.dueDate ? DueCommand::iso(*item.dueDate) : "-",
                              item.dueOdometer ? DueCommand::distanceText(units, *item.dueOdometer) : "-",
                              item.milesLeft ? DueCommand::distanceText(units, *item.milesLeft) : "-",
                              item.daysLeft ? std::to_string(*item.daysLeft) : "-",
                              known ? std::string(DueCommand::stateName(item.state)) : "no interval known"});
        // Pushed once per row, after the same `continue`, so that marked[i] belongs to rows[i].
        sheet.marked.push_back(item.state == DueState::Overdue || item.state == DueState::Due);
    }
    if (sheet.rows.empty()) sheet.notes.push_back("No maintenance record of the codes G to N.");
    else
        sheet.notes.push_back("Due by whichever comes first, the date or the odometer; "
                              "OVERDUE and DUE in bold.");
    sheet.ruledHeading = "Services done";
    sheet.ruledHeads = {"Date", "Odometer", "Code", "What was done", "Cost"};
    // Shares of the ruled table's width, one for each head; they add up to 1, so widening one
    // column means narrowing another.
    sheet.ruledWidths = {0.14, 0.17, 0.08, 0.47, 0.14};
    sheet.foot = "Written into the log book, each service counts for the next sheet. rpt1 " RPT1_VERSION;
    return sheet;
}

// Each outline entry is added just before its vehicle's page, and finish() comes once, after the
// last page.
void DueSheet::write(const std::vector<DueVehicle>& vehicles, const Units& units, const CalendarDate& made,
                     const Paper& paper, const PdfDocument::Sink& sink) {
    const std::unique_ptr<PdfDocument> document =
        DrawingModule::get().document(sink, paper, title(vehicles), "rpt1 " RPT1_VERSION);
    for (const DueVehicle& vehicle : vehicles) {
        document->addOutline(vehicle.label);
        document->serviceSheetPage(of(vehicle, units, made));
    }
    document->finish();
}

// `text` is used only in the first branch, and `units`, `made` and `paper` only in the second.
// Both begin the job before writing to it and share the endJob() below.
void DueSheet::print(Printer& printer, const std::vector<DueVehicle>& vehicles, const Units& units,
                     const CalendarDate& made, const Paper& paper, const std::string& text) {
    if (SpoolerPrinter::takesText()) {
        // The printer converts code page 437 as it does a report's text; every
        // character of the list is the log book's own.
        int unmapped = 0;
        printer.beginJob(title(vehicles), Printer::Content::Text);
        printer.write(RecordText::fromUtf8(text, unmapped));
    } else {
        DrawingModule::get();  // a job only once the module that draws it is there
        printer.beginJob(title(vehicles), Printer::Content::Document);
        // The sink captures the printer by reference, which holds because the document is finished
        // and destroyed before write() returns.
        write(vehicles, units, made, paper, [&printer](std::string_view bytes) { printer.write(bytes); });
    }
    printer.endJob();
}
