/*
 * Prints a fuel or maintenance log as numbered lines or as CSV. ListInvocation declares one
 * subcommand per row of kKinds and binds its options to a Kind. After parsing, check() looks at
 * the dates given and run() hands the parsed kind's options to ListCommand::run. That calls
 * list(), which reads the log, filters it by date and collects the whole text before it opens the
 * output. A Refused thrown on the way becomes an exit status through refusedStatus.
 */
#include "cli/list_command.h"

#include <cstdio>
#include <deque>

#include "changes/log_change.h"
#include "changes/log_reading.h"
#include "changes/refused.h"
#include "cli/command_output.h"
#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/vehicle.h"
#include "platform/output_file.h"
#include "platform/record_file.h"
#include "platform/screen_buffer.h"

namespace {

constexpr SharedOptions::Format kFormats[] = {{"text", ""}, {"csv", "csv"}};

// Both bounds are inclusive: a record dated exactly `from` or `to` is listed. The date is the 8
// characters at offset 5 of the record, and an empty bound is not tested.
bool inRange(const LogImage& image, int index, const ListOptions& options) {
    const std::string_view date(image.records[static_cast<std::size_t>(index)].data() + 5, 8);
    const DateKey key = DateKey::fromText(date);
    if (!options.from.empty() && key < DateKey::fromText(options.from)) return false;
    if (!options.to.empty() && DateKey::fromText(options.to) < key) return false;
    return true;
}

int list(const ListOptions& options) {
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile, options.vehicle);
    const LogRead read = LogReading::read(control, options.maintenance ? LogKind::Maint : LogKind::Gas);
    // A missing maintenance log lists as an empty one; only a missing fuel log is refused.
    if (!read.existed && !options.maintenance)
        throw Refused{Failure::printable(read.name) + " is missing: a fuel log opens with its first reading (rpt1 new)"};
    const bool csv = options.format == "csv";
    std::string out;
    if (csv) out = "Record,Line\n";
    // The number is the record's place in the whole log, taken before the date filter. If only
    // records 7 and 9 are in range they print as 7 and 9, not 1 and 2, so the numbers stay valid
    // for edit and remove.
    for (int k = 0; k < read.image.size(); ++k) {
        if (!inRange(read.image, k, options)) continue;
        std::string line;
        Cp437::appendUtf8(line, LogChange::reportLine(read.image, k + 1), Cp437::Controls::Glyphs);
        if (csv) {
            out += std::to_string(k + 1) + ",";
            Csv::appendField(out, line);
            out += "\n";
        } else {
            char number[16];
            std::snprintf(number, sizeof number, "%5d ", k + 1);
            out += number + line + "\n";
        }
    }
    // Written as every subcommand writes its standard output: a reader that
    // goes away early ends the run as a pipeline's filter ends.
    CommandOutput output("-");
    OutputFile file;
    file.attach(output.open(), output.name(), "the list");
    file.write(out);
    file.close();
    output.commit();
    return 0;
}

struct ListKind {
    const char* name;
    const char* purpose;
    const char* example;
    bool maintenance;
};

constexpr ListKind kKinds[] = {
    {"gas", "the fuel log's records, numbered", "rpt1 list gas -C ~/logbook/ford --from 2026-01-01", false},
    {"maint", "the maintenance log's records, numbered", "rpt1 list maint -C ~/logbook/ford --format csv", true},
};

class ListInvocation final : public Invocation {
public:
    explicit ListInvocation(CLI::App& command) {
        for (const ListKind& kind : kKinds) {
            // The options stay bound to the strings inside this Kind, so its address must not
            // change. A deque's emplace_back leaves earlier elements where they are; a vector
            // could move them.
            Kind& added = kinds_.emplace_back();
            ListOptions& o = added.options;
            o.maintenance = kind.maintenance;
            CLI::App& sub = Subcommands::addKind(command, kind.name, kind.purpose, kind.example);
            added.command = &sub;
            SharedOptions::folder(sub, o.folder);
            SharedOptions::vehicle(sub, o.vehicle);
            SharedOptions::dateRange(sub, o.from, o.to);
            SharedOptions::format(sub, o.format, kFormats, "text: a numbered line each (default); csv: Record,Line");
        }
    }
    void check() const override {
        // Only the kind that was parsed has its dates checked.
        for (const Kind& kind : kinds_)
            if (kind.command->parsed()) Subcommands::checkDates(kind.options.from, kind.options.to);
    }
    int run() override {
        for (const Kind& kind : kinds_)
            if (kind.command->parsed()) return ListCommand::run(kind.options);
        // Reached only if neither kind was parsed.
        return 2;
    }

private:
    struct Kind {
        ListOptions options;
        CLI::App* command = nullptr;
    };
    std::deque<Kind> kinds_;
};

}  // namespace

int ListCommand::run(const ListOptions& options) {
    try {
        return list(options);
    } catch (const Refused& refused) {
        return refusedStatus(refused);
    }
}

const Subcommand ListCommand::descriptor{
    "list", "a log's records, numbered as edit and remove take them", "rpt1 list gas -C ~/logbook/ford", "log",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<ListInvocation>(command); }};
