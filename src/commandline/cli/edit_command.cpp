/*
 * Changes chosen fields of one existing record in the fuel or the maintenance log. EditInvocation
 * declares the options of both kinds and lets the parser fill an EditOptions for each; run()
 * passes on the one that was used. edit() opens the log, madeFor() combines the given fields with
 * the old record's bytes, and the result replaces the record, which may move if its date changed.
 * The record is printed before and after, and the change is committed last. A Refused thrown on
 * the way becomes the exit status.
 */
#include "cli/edit_command.h"

#include <cstdio>
#include <deque>

#include "changes/given_fields.h"
#include "changes/log_change.h"
#include "changes/record_edits.h"
#include "changes/refused.h"
#include "cli/add_command.h"
#include "cli/shared_options.h"
#include "cli/vehicle.h"
#include "cli/vehicle_change.h"
#include "cli/write_options_cli.h"
#include "platform/ascii.h"

namespace {

// An empty option means the field was not given and is to keep its old value. Blanking a field
// therefore needs another sign: the word none, or textGiven for the texts.
std::optional<std::string> given(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::optional<char> givenCode(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<char>(Ascii::upper(text[0]));
}

// `electric`: the vehicle buys kWh, which --units leaves as they are.
MadeRecord madeFor(const EditOptions& o, const LogRecordBytes& old, int number, bool electric) {
    FieldReading reading{InputUnits::named(o.units), o.cut};
    if (electric) reading.units.usGallonsPerUnit = 1;
    if (!o.maintenance) {
        FuelFields fields;
        fields.date = given(o.date);
        fields.odometer = given(o.odometer);
        fields.gallons = given(o.gallons);
        fields.cost = given(o.cost);
        // Tested by textGiven rather than by the text itself, so that --note "" counts as a given,
        // empty note.
        if (o.textGiven) fields.note = o.text;
        // With neither flag the old record's mark stands. The parser refuses both together, so
        // o.full alone tells which was given: --partial leaves it false.
        if (o.full || o.partial) fields.full = o.full;
        fields.paid = givenCode(o.paid);
        return GivenFields::fuel(fields, &old, reading, number == 1);
    }
    ExpenseFields fields;
    fields.date = given(o.date);
    // "none" becomes a present but empty string, a blank field, which differs from nullopt, a
    // field left alone. The tax below works the same way.
    if (!o.odometer.empty()) fields.odometer = o.odometer == "none" ? std::string() : o.odometer;
    fields.cost = given(o.cost);
    if (!o.tax.empty()) fields.tax = o.tax == "none" ? std::string() : o.tax;
    fields.total = given(o.total);
    if (o.textGiven) fields.description = o.text;
    fields.paid = givenCode(o.paid);
    fields.code = givenCode(o.code);
    // The parser admits only open, paid and none, so the final space stands for none.
    if (!o.loan.empty()) fields.loan = o.loan == "open" ? '#' : o.loan == "paid" ? '*' : ' ';
    return GivenFields::expense(fields, &old, reading);
}

int edit(const EditOptions& options) {
    LogChange change = VehicleChange::open(options.write, options.maintenance ? LogKind::Maint : LogKind::Gas);
    const int number = options.record;
    // Record numbers start at 1 and the vector at 0, hence number - 1 below. The parser's range
    // cannot know the length of this log, so the upper bound is checked here, before the record is
    // read.
    if (number < 1 || number > change.image.size())
        throw Refused{"there is no record " + std::to_string(number) + ": the log holds " +
                      std::to_string(change.image.size()) + "; nothing was written"};
    const LogRecordBytes old = change.image.records[static_cast<std::size_t>(number - 1)];
    const bool electric = !options.maintenance && Vehicle::energy(change.control(), options.write.vehicle.empty()) ==
                                                      VehicleSettings::Energy::Electricity;
    const MadeRecord made = madeFor(options, old, number, electric);
    // Has to be printed before RecordEdits::edit changes the record in the image.
    std::printf("before: %s\n", change.line(number).c_str());
    const RecordEdits::Edited edited = RecordEdits::edit(change, number, made.bytes);
    // A new date can move the record, so from here on `now` is its place and `number` only where
    // it used to be.
    const int now = edited.number;
    std::printf("after:  %s\n", change.line(now).c_str());
    // The search starts just after the edited record, as the next full fill-up is the one whose
    // MPG takes in the changed figures; 0 means that none follows.
    const int full = edited.figures ? RecordEdits::nextFullFillUp(change.image, now + 1) : 0;
    if (full != 0) std::printf("%s  (MPG recomputed)\n", change.line(full).c_str());
    // A move also affects the fill-up after the gap it left. Moving record 12 to 5 pushes 5 to 11
    // up by one and leaves 13 in place, so the search starts at number + 1; moving 5 to 12 slides
    // 6 down to 5, so it starts at `number`. If both searches find the same record, it is printed
    // once.
    if (now != number)
        if (const int left = RecordEdits::nextFullFillUp(change.image, now < number ? number + 1 : number);
            left != 0 && left != full)
            std::printf("%s  (MPG recomputed)\n", change.line(left).c_str());
    std::string done = "record " + std::to_string(number) + " changed";
    if (now != number) done += " and moved to record " + std::to_string(now) + " by its date";
    if (made.unmapped > 0)
        done += "; " + std::to_string(made.unmapped) + " characters without a code-page-437 form written as ?";
    return change.commit(done);
}

// One kind of log as a subcommand; `maintenance` selects both the options it offers and the log
// that is opened.
struct EditKind {
    const char* name;
    const char* purpose;
    const char* example;
    bool maintenance;
};

constexpr EditKind kKinds[] = {
    {"gas", "a record of the fuel log changed", "rpt1 edit gas -C ~/logbook/ford --record 12 --cost 44.10", false},
    {"maint", "a record of the maintenance log changed",
     "rpt1 edit maint -C ~/logbook/ford --record 7 --description 'OIL AND FILTER' --dry-run", true},
};

// Holds the parsed options of both subcommands. The constructor binds them, check() runs on what
// was parsed, and run() executes the kind that was named.
class EditInvocation final : public Invocation {
public:
    explicit EditInvocation(CLI::App& command) {
        for (const EditKind& kind : kKinds) {
            Kind& added = kinds_.emplace_back();
            EditOptions& o = added.options;
            o.maintenance = kind.maintenance;
            CLI::App& sub = Subcommands::addKind(command, kind.name, kind.purpose, kind.example);
            added.command = &sub;
            SharedOptions::folder(sub, o.write.folder);
            SharedOptions::vehicle(sub, o.write.vehicle);
            sub.add_option("--record", o.record, "the record of this number (as rpt1 list numbers it)")
                ->required()
                ->check(CLI::Range(1, 32767))
                ->type_name("N");
            sub.add_option("--date", o.date, "the date, MM-DD-YY or YYYY-MM-DD")->check(CommandValues::date())->type_name("DATE");
            // Either branch sets this to its own text option, --note or --description. It is kept
            // because only the option's count can tell an empty text from one not given.
            CLI::Option* text = nullptr;
            if (!kind.maintenance) {
                sub.add_option("--odometer", o.odometer, "the odometer reading")->check(CommandValues::number())->type_name("MILES");
                sub.add_option("--gallons", o.gallons, "the fuel bought")->check(CommandValues::number())->type_name("N");
                sub.add_option("--cost", o.cost, "what it cost")->check(CommandValues::number())->type_name("MONEY");
                CLI::Option* full = sub.add_flag("--full", o.full, "the tank was filled up");
                sub.add_flag("--partial", o.partial, "the tank was not filled up")->excludes(full);
                text = sub.add_option("--note", o.text, "the comments, 18 characters")->type_name("TEXT");
            } else {
                sub.add_option("--odometer", o.odometer, "the odometer reading, or none for a blank field")
                    ->check(CommandValues::number() | CLI::IsMember({"none"}))
                    ->type_name("MILES");
                text = sub.add_option("--description", o.text, "what it was, 24 characters")->type_name("TEXT");
                sub.add_option("--cost", o.cost, "the cost before tax (the total follows unless given)")
                    ->check(CommandValues::number())
                    ->type_name("MONEY");
                sub.add_option("--tax", o.tax, "the tax, or none for a blank field (the total follows unless given)")
                    ->check(CommandValues::number() | CLI::IsMember({"none"}))
                    ->type_name("MONEY");
                sub.add_option("--total", o.total, "the total")->check(CommandValues::number())->type_name("MONEY");
                sub.add_option("--code", o.code, "the maintenance code, G to N")->check(CommandValues::code('G', 'N'))->type_name("G-N");
                sub.add_option("--loan", o.loan, "a loan: open (#), paid off (*) or none")
                    ->check(CLI::IsMember({"open", "paid", "none"}).description(""))
                    ->type_name("open|paid|none");
            }
            sub.add_option("--paid", o.paid, "the paid code, A to F")->check(CommandValues::code('A', 'F'))->type_name("A-F");
            sub.add_flag("--cut", o.cut, "cut a text longer than its field instead of refusing it");
            WriteOptionsCli::units(sub, o.units);
            WriteOptionsCli::add(sub, o.write);
            added.text = text;
        }
    }
    // Looks only at the subcommand that was used. --cut and --units do not count, since they
    // change how fields are read but name none, while --note "" does count.
    void check() const override {
        for (const Kind& kind : kinds_) {
            if (!kind.command->parsed()) continue;
            const EditOptions& o = kind.options;
            const bool any = !o.date.empty() || !o.odometer.empty() || !o.gallons.empty() || !o.cost.empty() ||
                             !o.tax.empty() || !o.total.empty() || !o.paid.empty() || !o.code.empty() ||
                             !o.loan.empty() || o.full || o.partial || kind.text->count() > 0;
            if (!any) throw UsageProblem{"rpt1: say what to change: one option of a field at least"};
        }
    }
    int run() override {
        for (Kind& kind : kinds_)
            if (kind.command->parsed()) {
                // Filled in here because textGiven is not bound to an option; madeFor() would
                // otherwise ignore the text.
                kind.options.textGiven = kind.text->count() > 0;
                return EditCommand::run(kind.options);
            }
        return 2;
    }

private:
    struct Kind {
        EditOptions options;
        CLI::App* command = nullptr;
        CLI::Option* text = nullptr;
    };
    // The parser keeps references to the options inside each element. A deque leaves existing
    // elements where they are when another is appended; a vector could move them and leave those
    // references dangling.
    std::deque<Kind> kinds_;
};

}  // namespace

// Only Refused is turned into a status here; any other exception passes on to the caller.
int EditCommand::run(const EditOptions& options) {
    try {
        return edit(options);
    } catch (const Refused& refused) {
        return refusedStatus(refused);
    }
}

// The options declared on `command` refer to members of the invocation made here, so it must
// outlive the parsing.
const Subcommand EditCommand::descriptor{
    "edit", "the fields given changed in one record of its log",
    "rpt1 edit gas -C ~/logbook/ford --record 12 --cost 44.10", "log",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<EditInvocation>(command); }};
