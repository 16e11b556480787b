#include "cli/export_command.h"

#include <cstdio>
#include <initializer_list>

#include "cli/csv.h"
#include "cli/vehicle.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "logfiles/text_number.h"

namespace {

constexpr std::string_view kGasHeader =
    "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes";
constexpr std::string_view kMaintHeader =
    "Date,Odometer,Description,Cost,Tax,Total,PaidCode,PaidBy,MaintCode,MaintType,Loan";

void warn(const std::string& text) { std::fprintf(stderr, "rpt1: %s\n", text.c_str()); }

// The records to export: 1 to the count, or to the file's end when the count
// claims more records than the file holds.
int lastToExport(const RecordFile& file, int count) {
    const int held = lastRecordNumber(file.length(), GasRecord::Length);
    if (count <= held) return count;
    warn(Failure::printable(file.name()) + ": the count says " + std::to_string(count) +
         " records, the file holds " + std::to_string(held) + "; the export stops at its end");
    return held;
}

std::string dateOf(const RecordFile& file, int number, std::string_view stored) {
    std::string iso = Csv::date(stored);
    if (iso.empty())
        warn(Failure::printable(file.name()) + " record " + std::to_string(number) +
             ": no valid MM-DD-YY date (\"" + Failure::printable(stored) + "\"); its Date is empty");
    return iso;
}

std::string numberOf(std::string_view stored) { return Csv::number(textToNumber(stored)); }

std::string code(char stored) { return Csv::text(std::string_view(&stored, 1)); }

void writeRow(OutputFile& out, std::initializer_list<std::string> fields) {
    std::string row;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) row += ',';
        first = false;
        Csv::appendField(row, field);
    }
    row += "\r\n";
    out.write(row);
}

// The fuel log, opened and its count read, into `out`.
void exportGas(GasLog& log, OutputFile& out, const ControlRecord& control) {
    const int last = lastToExport(log.file, log.recordCount);
    out.write(std::string(kGasHeader) + "\r\n");
    for (int number = 1; number <= last; ++number) {
        const GasRecord record = log.readRecord(number);
        // The opening record carries the opening date, as the report's date test does.
        const std::string_view date = number == 1 ? std::string_view(log.openingDate) : record.date();
        const char paid = normalizePaidCode(record.paidCode());
        writeRow(out, {dateOf(log.file, number, date), numberOf(record.odometer()),
                       numberOf(record.gallons()), numberOf(record.cost()),
                       filledUp(record.fullTank()) ? "TRUE" : "FALSE",
                       numberOf(record.milesPerGallon()), code(paid),
                       Csv::text(control.describe(paid)), Csv::text(record.comments())});
    }
}

std::string loanOf(char mark) {
    if (mark == '*') return "paid-off";
    if (mark == '#') return "open";
    return code(mark);  // blank for no loan; any other mark as it stands
}

void exportMaint(MaintLog& log, OutputFile& out, const ControlRecord& control) {
    const int last = lastToExport(log.file, log.recordCount);
    out.write(std::string(kMaintHeader) + "\r\n");
    for (int number = 1; number <= last; ++number) {
        const MaintRecord record = log.readRecord(number);
        if (record.isBlankLine()) continue;  // the report's empty lines
        const std::string_view codes = record.codes();
        const char paid = normalizePaidCode(codes[0]);
        const char maint = normalizeMaintCode(codes[1]);
        writeRow(out, {dateOf(log.file, number, record.date()), numberOf(record.odometer()),
                       Csv::text(record.description()), numberOf(record.cost()),
                       numberOf(record.tax()), numberOf(record.total()), code(paid),
                       Csv::text(control.describe(paid)), code(maint),
                       Csv::text(control.describe(maint)), loanOf(codes[2])});
    }
}

}  // namespace

int ExportCommand::run(const ExportOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    Vehicle::enter(options.folder);
    RecordFile controlFile;
    const ControlRecord control = Vehicle::readControl(controlFile);
    // The log is opened and read before the output exists: an empty log creates
    // nothing, and the output may never be the log itself.
    OutputFile out;
    if (options.maintenance) {
        MaintLog log;
        log.open(control, false);
        log.readRecordCount();
        out.attach(output.open(), output.name(), "the export");
        exportMaint(log, out, control);
    } else {
        GasLog log;
        log.open(control, false);
        log.readOpeningDate();
        log.readRecordCount();
        out.attach(output.open(), output.name(), "the export");
        exportGas(log, out, control);
    }
    out.close();
    output.commit();
    return 0;
}
