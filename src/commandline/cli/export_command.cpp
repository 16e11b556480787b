/*
 * Writes a vehicle's fuel or maintenance log as CSV, either in the program's own columns or
 * through PeerExport for another tracker. ExportInvocation binds the command line to one
 * ExportOptions per log kind, check() turns down combinations that do not go together, and run()
 * hands the parsed kind to ExportCommand::run. That function enters the vehicle's folder, opens
 * the log, reads its count and only then opens the output and passes both to a writer. The writers
 * here share Row, which needs start(), the fields in header order, then end() for each record.
 */
#include "cli/export_command.h"

#include <cstdio>
#include <deque>

#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/command_output.h"
#include "cli/peer_export.h"
#include "cli/vehicle.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "logfiles/text_number.h"

namespace {

// writeGas() fills these ten columns by position, so a change here needs the same change in the
// order of its Row calls.
constexpr std::string_view kGasHeader =
    "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MilesPerGallon,PaidCode,PaidBy,Notes,MissedFuelUp";
// Eleven columns, matched by position in writeMaint(), whose branch for blank lines counts out its
// empty fields by this list.
constexpr std::string_view kMaintHeader =
    "Date,Odometer,Description,Cost,Tax,Total,PaidCode,PaidBy,MaintCode,MaintType,Loan";

// The MaintType of a blank line of the maintenance report.
constexpr std::string_view kBlankLine = "(blank line)";

// Standard error, because the CSV itself may be going to standard output, the default "-".
void warn(const std::string& text) { std::fprintf(stderr, "rpt1: %s\n", text.c_str()); }

// One row, built field by field in a buffer that every row of an export reuses.
class Row {
public:
    // Keeps a reference to the file for the name in warnings, so the file must outlive the Row.
    Row(const RecordFile& file, Csv::Guard guard) : file_(file), guard_(guard) {}
    void start() {
        text_.clear();
        fields_ = 0;
    }
    void date(int number, std::string_view stored) {
        comma();
        // The comma is already written, so a date that cannot be read leaves an empty field and
        // the later columns stay in place. The row is still exported.
        if (!Csv::appendDate(text_, stored))
            warn(Failure::printable(file_.name()) + " record " + std::to_string(number) +
                 ": no valid MM-DD-YY date (\"" + Failure::printable(stored) + "\"); its Date is empty");
    }
    void number(std::string_view stored) {
        comma();
        Csv::appendStoredNumber(text_, stored);
    }
    void text(std::string_view stored) {
        comma();
        Csv::appendText(text_, stored, guard_);
    }
    // A code letter is never a formula: written as stored.
    void code(char stored) {
        comma();
        Csv::appendText(text_, std::string_view(&stored, 1), Csv::Guard::Literal);
    }
    // Appended without quoting, so it is only for words that hold no comma, quote or line break,
    // such as TRUE or open.
    void word(std::string_view word) {
        comma();
        text_ += word;
    }
    void end(OutputFile& out) {
        text_ += "\r\n";
        out.write(text_);
    }

private:
    // Every field but the first follows a comma, an empty first one included.
    void comma() {
        // Fields are counted because an empty buffer does not prove that none was written: after
        // an empty Date fields_ is 1, so the odometer still gets its comma.
        if (fields_++ > 0) text_ += ',';
    }
    const RecordFile& file_;
    Csv::Guard guard_;
    std::string text_;
    int fields_ = 0;
};

}  // namespace

// A count of 120 in a file that holds 100 records warns and gives 100. A count of 80 is returned
// as it is, so records past the count are not exported.
int ExportCommand::lastRecord(const RecordFile& file, int recordLength, int count) {
    const int held = recordsHeld(file, recordLength, count);
    if (count <= held) return count;
    warn(Failure::printable(file.name()) + ": the count says " + std::to_string(count) +
         " records, the file holds " + std::to_string(held) + "; the export stops at its end");
    return held;
}

namespace {

// A code letter in its case as stored (import keeps it so), described as the
// log book reads it.
void storedCode(Row& row, char stored, char normal, const ControlRecord& control) {
    row.code(stored);
    row.text(control.describe(normal));
}

}  // namespace

// Needs recordCount and openingDate set beforehand, as run() does for a log that is not empty.
// With a count of 0 only the header is written.
void ExportCommand::writeGas(GasLog& log, OutputFile& out, const ControlRecord& control, Csv::Guard guard) {
    const int last = lastRecord(log.file, GasLog::RecordLength, log.recordCount);
    out.write(std::string(kGasHeader) + "\r\n");
    Row row(log.file, guard);
    for (int number = 1; number <= last; ++number) {
        const GasRecord record = log.readRecord(number);
        row.start();
        // The opening record carries the opening date, as the report's date test does.
        row.date(number, number == 1 ? std::string_view(log.openingDate) : record.date());
        row.number(record.odometer());
        row.number(record.gallons());
        row.number(record.cost());
        row.word(filledUp(record.fullTank()) ? "TRUE" : "FALSE");
        row.number(record.milesPerGallon());
        storedCode(row, record.paidCode(), normalizePaidCode(record.paidCode()), control);
        row.text(record.comments());
        // The same stored mark feeds two columns: IsFillToFull above by filledUp(), and here a
        // test for the missed mark alone.
        row.word(record.fullTank() == kMissedFillUp ? "TRUE" : "FALSE");
        row.end(out);
    }
}

namespace {

void loan(Row& row, char mark) {
    if (mark == '*') return row.word("paid-off");
    if (mark == '#') return row.word("open");
    row.code(mark);  // blank for no loan; any other mark as it stands
}

}  // namespace

void ExportCommand::writeMaint(MaintLog& log, OutputFile& out, const ControlRecord& control,
                               Csv::Guard guard) {
    const int last = lastRecord(log.file, MaintLog::RecordLength, log.recordCount);
    out.write(std::string(kMaintHeader) + "\r\n");
    Row row(log.file, guard);
    for (int number = 1; number <= last; ++number) {
        const MaintRecord record = log.readRecord(number);
        row.start();
        if (record.isBlankLine()) {  // the report's empty lines: the date and the mark
            row.date(number, record.date());
            // Eight empty fields stand for Odometer to MaintCode, so the mark lands under
            // MaintType; with the date before and the empty Loan after it, the row has the
            // header's eleven fields.
            for (int field = 0; field < 8; ++field) row.word("");
            row.word(kBlankLine);
            row.word("");
            row.end(out);
            continue;
        }
        // Three letters by position: the paid code, the maintenance code and the loan mark.
        const std::string_view codes = record.codes();
        row.date(number, record.date());
        row.number(record.odometer());
        row.text(record.description());
        row.number(record.cost());
        row.number(record.tax());
        row.number(record.total());
        storedCode(row, codes[0], normalizePaidCode(codes[0]), control);
        storedCode(row, codes[1], normalizeMaintCode(codes[1]), control);
        loan(row, codes[2]);
        row.end(out);
    }
}

int ExportCommand::run(const ExportOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile, options.vehicle);
    // The log is opened and read before the output exists: a log that cannot be
    // read creates nothing, and the output may never be the log itself.
    OutputFile out;
    const Csv::Guard guard = options.literalText ? Csv::Guard::Literal : Csv::Guard::Formulas;
    // Null for the program's own format, which selects the writers in this file instead of
    // PeerExport.
    const PeerExport::Peer* peer = PeerExport::named(options.to);
    // The LubeLogger fallback only fills the field when there is no peer; format is read only in
    // the branches that test peer. Units left empty fall through to US amounts.
    PeerExport::Format format{.peer = peer ? *peer : PeerExport::Peer::LubeLogger,
                              .amounts = options.units == "metric" ? PeerExport::Amounts::Metric
                                         : options.units == "uk"   ? PeerExport::Amounts::Uk
                                                                   : PeerExport::Amounts::Us,
                              .guard = guard};
    if (options.maintenance) {
        MaintLog log;
        log.open(control, false);
        if (log.file.length() > 0) log.readRecordCount();  // an empty log: the header alone
        out.attach(output.open(), output.name(), "the export");
        if (peer) PeerExport::writeMaint(log, out, control, format);
        else writeMaint(log, out, control, guard);
    } else {
        GasLog log;
        log.open(control, false);
        if (log.file.length() > 0) {  // an empty log: the header alone
            log.readOpeningDate();
            log.readRecordCount();
            // A log of the opening record alone has no record 2 to date it by: it carries its own date.
            if (recordsHeld(log.file, GasLog::RecordLength, log.recordCount) < 2)
                log.openingDate = std::string(log.readRecord(1).date());
        }
        out.attach(output.open(), output.name(), "the export");
        if (peer) PeerExport::writeGas(log, out, control, format);
        else writeGas(log, out, control, guard);
    }
    // Closing comes first, so nothing more is written to the output once it is committed. An
    // exception thrown before this point leaves commit() uncalled.
    out.close();
    output.commit();
    return 0;
}

namespace {

// The logs an export takes.
const struct ExportKind {
    std::string_view name, purpose, example;
    bool maintenance;
} kLogs[] = {
    {"gas", "the fuel log", "rpt1 export gas -C ~/logbook/ford -o ford-fuel.csv", false},
    {"maint", "the maintenance log", "rpt1 export maint -C ~/logbook/ford -o ford-maint.csv", true},
};

class ExportInvocation final : public Invocation {
public:
    explicit ExportInvocation(CLI::App& command) {
        for (const ExportKind& log : kLogs) {
            // Placed in the deque before anything is bound to it: emplace_back leaves earlier
            // elements where they are, so the first kind's bound options stay valid when the
            // second is added.
            Log& added = logs_.emplace_back();
            added.options.maintenance = log.maintenance;
            added.command = &Subcommands::addKind(command, log.name, log.purpose, log.example);
            SharedOptions::folder(*added.command, added.options.folder);
            SharedOptions::vehicle(*added.command, added.options.vehicle);
            SharedOptions::output(*added.command, added.options.output);
            added.command->add_flag("--literal-text", added.options.literalText,
                                    "every text exactly as stored (default: a text that starts with = + - @ "
                                    "gets a leading ' so that a spreadsheet shows it as text)");
            added.command
                ->add_option("--to", added.options.to,
                             "the columns: rpt1 (its own), or the import format of lubelogger or fuelly "
                             "(default: rpt1)")
                ->check(CLI::IsMember({"rpt1", "lubelogger", "fuelly"}).description(""))
                ->type_name("rpt1|lubelogger|fuelly");
            // No default is bound, so the text stays empty unless --units is given. check() relies
            // on this to refuse even --units us with the rpt1 format.
            added.command
                ->add_option("--units", added.options.units,
                             "the amounts of a tracker's file (--to): us: miles, US gallons; uk: miles, "
                             "imperial gallons; metric: km, litres (default: us)")
                ->check(CLI::IsMember({"us", "uk", "metric"}).description(""))
                ->type_name("us|uk|metric");
        }
    }
    void check() const override {
        for (const Log& log : logs_) {
            // Both kinds are registered whichever one the user names, so the options of a kind
            // that was not parsed are passed over.
            if (!log.command->parsed()) continue;
            const PeerExport::Peer* peer = PeerExport::named(log.options.to);
            if (!peer && !log.options.units.empty())
                throw UsageProblem{"rpt1: --units: rpt1's own export keeps the log's units (miles, US gallons); "
                                   "--units goes with --to lubelogger or fuelly"};
            if (peer) {
                const PeerExport::Amounts amounts = log.options.units == "uk" ? PeerExport::Amounts::Uk
                                                                              : PeerExport::Amounts::Us;
                // An empty refusal means that this tracker takes these amounts; otherwise its text
                // becomes the usage message.
                if (const std::string_view refusal = PeerExport::refusal(*peer, amounts); !refusal.empty())
                    throw UsageProblem{"rpt1: " + std::string(refusal)};
            }
        }
    }
    int run() override {
        for (const Log& log : logs_)
            if (log.command->parsed()) return ExportCommand::run(log.options);
        return 2;
    }

private:
    struct Log {
        ExportOptions options;
        CLI::App* command;
    };
    std::deque<Log> logs_;  // CLI11 holds the addresses of the options
};

}  // namespace

const Subcommand ExportCommand::descriptor{
    "export", "a log as CSV", "rpt1 export gas -C ~/logbook/ford -o ford-fuel.csv", "log",
    [](CLI::App& command) -> std::unique_ptr<Invocation> {
        return std::make_unique<ExportInvocation>(command);
    }};
