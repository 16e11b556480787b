/*
 * Takes one record out of a fuel or maintenance log. Each kind of log gets its own subcommand, and
 * each subcommand fills its own set of options while the command line is parsed. The invocation
 * then checks that a record was named and hands the parsed subcommand's options to
 * RemoveCommand::run. There the log is opened as a change, the record leaves the change's image,
 * the outcome is printed, and the status of the commit is returned. A Refused thrown on the way
 * becomes the exit status instead.
 */
#include "cli/remove_command.h"

#include <cstdio>
#include <deque>

#include "changes/change_texts.h"
#include "changes/log_change.h"
#include "changes/record_edits.h"
#include "changes/refused.h"
#include "cli/shared_options.h"
#include "cli/vehicle_change.h"
#include "cli/write_options_cli.h"
#include "logfiles/gas_log.h"

namespace {

int remove(const RemoveOptions& options) {
    LogChange change = VehicleChange::open(options.write, options.maintenance ? LogKind::Maint : LogKind::Gas);
    // With --last on an empty log the number is 0; the range test below keeps that, and a number
    // past the end, away from line().
    const int number = options.last ? change.image.size() : options.record;
    // The record as it stood, shown once the log has taken its removal.
    const std::string removed = number >= 1 && number <= change.image.size() ? change.line(number) : "";
    // From here on `number` names the record that followed the removed one, which is why the text
    // was copied first.
    RecordEdits::remove(change, number);
    std::printf("removing %s\n", removed.c_str());
    // The next full fill-up's MPG counts the removed one no more.
    if (const int full = RecordEdits::nextFullFillUp(change.image, number))
        std::printf("%s  (MPG recomputed)\n", change.line(full).c_str());
    // The size is already the reduced one: removing record 3 of 5 leaves 4, so old records 4 to 5
    // are told as moved. Removing record 5 leaves 4 as well, and no move is told.
    std::string done = "record " + std::to_string(number) + " removed";
    if (number <= change.image.size())
        done += ", " + movedText(number + 1, change.image.size() + 1, "down");
    done += "; the log holds " + recordsText(change.image.size());
    return change.commit(done);
}

struct RemoveKind {
    const char* name;
    const char* purpose;
    const char* example;
    bool maintenance;
};

constexpr RemoveKind kKinds[] = {
    {"gas", "a record of the fuel log (never record 1)", "rpt1 remove gas -C ~/logbook/ford --last", false},
    {"maint", "a record of the maintenance log", "rpt1 remove maint -C ~/logbook/ford --record 12 --dry-run", true},
};

class RemoveInvocation final : public Invocation {
public:
    explicit RemoveInvocation(CLI::App& command) {
        for (const RemoveKind& kind : kKinds) {
            Kind& added = kinds_.emplace_back();
            added.options.maintenance = kind.maintenance;
            CLI::App& sub = Subcommands::addKind(command, kind.name, kind.purpose, kind.example);
            added.command = &sub;
            SharedOptions::folder(sub, added.options.write.folder);
            SharedOptions::vehicle(sub, added.options.write.vehicle);
            CLI::Option* last = sub.add_flag("--last", added.options.last, "the log's last record");
            CLI::Option* record = sub.add_option("--record", added.options.record,
                                                 "the record of this number (as rpt1 check names it)")
                                      ->check(CLI::Range(1, 32767))
                                      ->type_name("N");
            // Both together are a parse error, so remove() never has to weigh a number against
            // --last.
            last->excludes(record);
            WriteOptionsCli::add(sub, added.options.write);
        }
    }
    void check() const override {
        // The range check starts at 1, so a record of 0 can only mean that --record was not given.
        for (const Kind& kind : kinds_)
            if (kind.command->parsed() && !kind.options.last && kind.options.record == 0)
                throw UsageProblem{"rpt1: say which record: --last or --record N"};
    }
    int run() override {
        for (const Kind& kind : kinds_)
            if (kind.command->parsed()) return RemoveCommand::run(kind.options);
        return 2;
    }

private:
    struct Kind {
        RemoveOptions options;
        CLI::App* command = nullptr;
    };
    // CLI11 writes into these options by address when it parses. A deque leaves its elements in
    // place as it grows, where a vector could move them and leave those addresses dangling.
    std::deque<Kind> kinds_;
};

}  // namespace

// Only Refused is turned into a status here; another exception passes on to the caller.
int RemoveCommand::run(const RemoveOptions& options) {
    try {
        return remove(options);
    } catch (const Refused& refused) {
        return refusedStatus(refused);
    }
}

const Subcommand RemoveCommand::descriptor{
    "remove", "a record taken out of its log", "rpt1 remove gas -C ~/logbook/ford --last", "log",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<RemoveInvocation>(command); }};
