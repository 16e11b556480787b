/*
 * Adds one fill-up or one expense to its log from the command line. The invocation registers a
 * subcommand for each kind, each with options of its own, and run() passes on those of the one
 * that was parsed. addGas() or addMaint() turns the typed texts into record bytes, opens the log
 * as a change and leaves the rest to place(), which inserts, shows and commits. A Refused thrown
 * along the way is turned into the exit status in AddCommand::run(). The validators at the top
 * belong to CommandValues, for use by other commands too.
 */
#include "cli/add_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>

#include "changes/change_texts.h"
#include "changes/given_fields.h"
#include "changes/input_units.h"
#include "changes/log_change.h"
#include "changes/record_edits.h"
#include "changes/refused.h"
#include "cli/shared_options.h"
#include "cli/vehicle.h"
#include "cli/vehicle_change.h"
#include "cli/write_options_cli.h"
#include "logfiles/gas_log.h"
#include "platform/ascii.h"

namespace {

}  // namespace

// Only tests the date: the parsed result is dropped and the text stays as typed, so whoever reads
// the option has to accept both forms.
const CLI::Validator& CommandValues::date() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const CLI::Validator validator(
        [](std::string& value) -> std::string {
            if (RecordText::parseDate(value)) return {};
            return value + " is no calendar date (MM-DD-YY or YYYY-MM-DD)";
        },
        "");
    return validator;
}

// number() accepts exactly what this can read, so a text that passed the check yields a value here
// later.
std::optional<double> CommandValues::parse(const std::string& text) { return GivenFields::number(text); }

const CLI::Validator& CommandValues::number() {
    static const CLI::Validator validator(
        [](std::string& value) -> std::string {
            if (parse(value)) return {};
            return value + " is no number (digits with at most one point)";
        },
        "");
    return validator;
}

// Returned by value because each range needs a validator of its own. The bounds must be capitals,
// as the letter is compared in upper case: with G to N, "g" passes. The value itself stays "g", so
// the code that uses it has to raise it, as addGas() and addMaint() do.
CLI::Validator CommandValues::code(char first, char last) {
    return CLI::Validator(
        [first, last](std::string& value) -> std::string {
            // The size is tested first, so value[0] is not looked at for an empty text.
            if (value.size() == 1 && Ascii::upper(value[0]) >= first && Ascii::upper(value[0]) <= last) return {};
            return value + " is no code: one letter " + first + " to " + last + " (either case)";
        },
        "");
}

std::string CommandValues::optionOf(const std::string& refusal) { return GivenFields::optionOf(refusal); }

namespace {

// The fill-up or expense placed in its log, then shown and written.
int place(LogChange& change, const MadeRecord& made) {
    // Taken before the insert; afterwards it tells a record added at the end from one put between
    // others.
    const int before = change.image.size();
    const int number = RecordEdits::add(change, made.bytes);
    change.show(number);
    // An insert changes the tank-to-tank figure of the next full fill-up.
    if (const int full = RecordEdits::nextFullFillUp(change.image, number + 1))
        std::printf("%s  (MPG recomputed)\n", change.line(full).c_str());
    std::string done = "record " + std::to_string(number) + " added";
    // With 10 records before, a new record 4 pushes the old 4 to 10 up, so 5 to 11 are reported as
    // moved. A new record 11 is past the old end and moves nothing.
    if (number <= before) done += ", " + movedText(number + 1, change.image.size(), "up");
    done += "; the log holds " + recordsText(change.image.size());
    if (made.unmapped > 0)
        done += "; " + std::to_string(made.unmapped) + " characters without a code-page-437 form written as ?";
    // The summary line is handed to commit() rather than printed here, and the exit status is the
    // one commit() returns.
    return change.commit(done);
}

// Turns the empty text of an option left out into "no value", so that the record's maker can tell
// an omitted tax or total from one given as 0.
std::optional<std::string> given(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// paid must hold at least one character; the default "A" and the one-letter check see to that on
// the command line.
int addGas(const AddOptions& options) {
    FuelFields fields;
    fields.date = options.date;
    fields.odometer = options.odometer;
    fields.gallons = options.gallons;
    fields.cost = options.cost;
    fields.full = !options.partial;
    fields.paid = Ascii::upper(options.paid[0]);
    fields.note = options.text;
    InputUnits units = InputUnits::named(options.units);
    // Made before the log is opened, so a value refused here ends the command before the log is
    // touched. Only opening the log makes the control record available, which the energy test
    // below needs.
    MadeRecord made = GivenFields::fuel(fields, nullptr, {units, options.cut});
    LogChange change = VehicleChange::open(options.write, LogKind::Gas);
    // A vehicle that runs on electricity buys kWh: --units converts its distances alone.
    if (units.usGallonsPerUnit != 1 &&
        Vehicle::energy(change.control(), options.write.vehicle.empty()) == VehicleSettings::Energy::Electricity) {
        // The first record was made with the volume factor, so it is made again with a factor of
        // 1, which leaves the quantity as typed. The distance factor in units stays as it was.
        units.usGallonsPerUnit = 1;
        made = GivenFields::fuel(fields, nullptr, {units, options.cut});
    }
    return place(change, made);
}

// An odometer, tax or total left out is passed on as absent, while the cost is required and goes
// as text. code and paid are read by their first letter, so neither may be empty.
int addMaint(const AddOptions& options) {
    ExpenseFields fields;
    fields.date = options.date;
    fields.odometer = given(options.odometer);
    fields.cost = options.cost;
    fields.tax = given(options.tax);
    fields.total = given(options.total);
    fields.paid = Ascii::upper(options.paid[0]);
    fields.code = Ascii::upper(options.code[0]);
    // The loan is stored as one mark: # for open, * for paid off, and a blank when --loan is not
    // given.
    fields.loan = options.loan == "open" ? '#' : options.loan == "paid" ? '*' : ' ';
    fields.blankLine = options.blankLine;
    fields.description = options.text;
    const MadeRecord made = GivenFields::expense(fields, nullptr, {InputUnits::named(options.units), options.cut});
    LogChange change = VehicleChange::open(options.write, LogKind::Maint);
    return place(change, made);
}

// One row for each subcommand of add. The maintenance flag decides both which options the
// constructor registers and which of the two functions stores the record.
struct AddKind {
    const char* name;
    const char* purpose;
    const char* example;
    bool maintenance;
};

constexpr AddKind kKinds[] = {
    {"gas", "a fill-up, into the fuel log", "rpt1 add gas -C ~/logbook/ford --date 2026-11-27 --odometer 60871.4 --gallons 12.6 --cost 44.10", false},
    {"maint", "an expense, into the maintenance log",
     "rpt1 add maint -C ~/logbook/ford --date 11-30-26 --odometer 60900 --description 'OIL CHANGE' --cost 39.95 --tax 2.90 --code G",
     true},
};

class AddInvocation final : public Invocation {
public:
    explicit AddInvocation(CLI::App& command) {
        for (const AddKind& kind : kKinds) {
            Kind& added = kinds_.emplace_back();
            AddOptions& o = added.options;
            o.maintenance = kind.maintenance;
            CLI::App& sub = Subcommands::addKind(command, kind.name, kind.purpose, kind.example);
            added.command = &sub;
            SharedOptions::folder(sub, o.write.folder);
            SharedOptions::vehicle(sub, o.write.vehicle);
            sub.add_option("--date", o.date, "the date, MM-DD-YY or YYYY-MM-DD")
                ->required()
                ->check(CommandValues::date())
                ->type_name("DATE");
            // The pointer is kept because only a fill-up must have an odometer reading; an expense
            // may go without.
            CLI::Option* odometer = sub.add_option("--odometer", o.odometer, "the odometer reading")
                                        ->check(CommandValues::number())
                                        ->type_name("MILES");
            if (!kind.maintenance) {
                odometer->required();
                sub.add_option("--gallons", o.gallons, "the fuel bought")
                    ->required()
                    ->check(CommandValues::number())
                    ->type_name("N");
                sub.add_option("--cost", o.cost, "what it cost")->required()->check(CommandValues::number())->type_name("MONEY");
                sub.add_flag("--partial", o.partial, "the tank was not filled up (the MPG waits for the next full fill-up)");
                // The note shares the text field with the expense's --description; each subcommand
                // has its own AddOptions, so the two cannot collide.
                sub.add_option("--note", o.text, "the comments, 18 characters")->type_name("TEXT");
            } else {
                sub.add_option("--description", o.text, "what it was, 24 characters")->required()->type_name("TEXT");
                sub.add_option("--cost", o.cost, "the cost before tax")->required()->check(CommandValues::number())->type_name("MONEY");
                sub.add_option("--tax", o.tax, "the tax (default: none)")->check(CommandValues::number())->type_name("MONEY");
                sub.add_option("--total", o.total, "the total (default: cost + tax)")->check(CommandValues::number())->type_name("MONEY");
                sub.add_option("--code", o.code, "the maintenance code, G to N")->required()->check(CommandValues::code('G', 'N'))->type_name("G-N");
                sub.add_option("--loan", o.loan, "a loan: open (#) or paid off (*) (default: no loan)")
                    ->check(CLI::IsMember({"open", "paid"}).description(""))
                    ->type_name("open|paid");
                sub.add_flag("--blank-line", o.blankLine, "marked D: the report shows an empty line for it");
            }
            sub.add_option("--paid", o.paid, "the paid code, A to F (default: A)")->check(CommandValues::code('A', 'F'))->type_name("A-F");
            sub.add_flag("--cut", o.cut, "cut a text longer than its field instead of refusing it");
            WriteOptionsCli::units(sub, o.units);
            WriteOptionsCli::add(sub, o.write);
        }
    }
    // Each kind has its own options, so the parsed subcommand decides which set is used. Status 2
    // is left for the case where neither was parsed.
    int run() override {
        for (const Kind& kind : kinds_)
            if (kind.command->parsed()) return AddCommand::run(kind.options);
        return 2;
    }

private:
    struct Kind {
        AddOptions options;
        CLI::App* command = nullptr;
    };
    // A deque leaves its elements in place as emplace_back() adds more. A vector could move the
    // first kind's options when the second is added, and CLI11 would then write to freed memory.
    std::deque<Kind> kinds_;  // CLI11 holds the addresses of the options
};

}  // namespace

// Both paths run inside the try, so a refusal from making the record, opening the log or
// committing ends in the same way.
int AddCommand::run(const AddOptions& options) {
    try {
        return options.maintenance ? addMaint(options) : addGas(options);
    } catch (const Refused& refused) {
        return refusedStatus(refused);
    }
}

const Subcommand AddCommand::descriptor{
    "add", "a fill-up or an expense, added to its log in date order",
    "rpt1 add gas -C ~/logbook/ford --date 2026-11-27 --odometer 60871.4 --gallons 12.6 --cost 44.10", "log",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<AddInvocation>(command); }};
