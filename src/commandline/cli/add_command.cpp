#include "cli/add_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>

#include "changes/change_texts.h"
#include "changes/input_units.h"
#include "changes/log_change.h"
#include "changes/refused.h"
#include "changes/text_option.h"
#include "cli/shared_options.h"
#include "cli/vehicle_change.h"
#include "cli/write_options_cli.h"
#include "logfiles/gas_log.h"

namespace {

char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

}  // namespace

const CLI::Validator& CommandValues::date() {
    static const CLI::Validator validator(
        [](std::string& value) -> std::string {
            if (RecordText::parseDate(value)) return {};
            return value + " is no calendar date (MM-DD-YY or YYYY-MM-DD)";
        },
        "");
    return validator;
}

std::optional<double> CommandValues::parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

const CLI::Validator& CommandValues::number() {
    static const CLI::Validator validator(
        [](std::string& value) -> std::string {
            if (parse(value)) return {};
            return value + " is no number (digits with at most one point)";
        },
        "");
    return validator;
}

CLI::Validator CommandValues::code(char first, char last) {
    return CLI::Validator(
        [first, last](std::string& value) -> std::string {
            if (value.size() == 1 && upper(value[0]) >= first && upper(value[0]) <= last) return {};
            return value + " is no code: one letter " + first + " to " + last + " (either case)";
        },
        "");
}

std::string CommandValues::optionOf(const std::string& refusal) {
    for (const char* name : {"odometer", "gallons", "cost", "tax", "total"})
        if (refusal.find(std::string("the ") + name + " field") != std::string::npos) return std::string("--") + name;
    return "--date";
}

namespace {

CalendarDate dateOf(const std::string& text) { return *RecordText::parseDate(text); }

// The fill-up or expense placed in its log, then shown and written.
void place(LogChange& change, const LogRecordBytes& record, int unmapped) {
    const int before = change.image.size();
    const EditResult result = LogEdit::insert(change.image, {record});
    if (!result.refusal.empty())
        throw Refused{(result.refusal.rfind("the odometer", 0) == 0 ? "--odometer: " : "") + result.refusal +
                      "; nothing was written"};
    const int number = result.added.at(0).number;
    change.show(number);
    // An insert changes the tank-to-tank figure of the next full fill-up.
    if (change.image.kind == LogKind::Gas)
        for (int k = number + 1; k <= change.image.size(); ++k)
            if (filledUp(change.image.records[static_cast<std::size_t>(k - 1)][29])) {
                std::printf("%s  (MPG recomputed)\n", change.line(k).c_str());
                break;
            }
    std::string done = "record " + std::to_string(number) + " added";
    if (number <= before) done += ", " + movedText(number + 1, change.image.size(), "up");
    done += "; the log holds " + recordsText(change.image.size());
    if (unmapped > 0) done += "; " + std::to_string(unmapped) + " characters without a code-page-437 form written as ?";
    change.commit(done);
}

Encoded checked(Encoded encoded) {
    if (!encoded.refusal.empty())
        throw Refused{CommandValues::optionOf(encoded.refusal) + ": " + encoded.refusal + "; nothing was written"};
    return encoded;
}

int addGas(const AddOptions& options) {
    const InputUnits units = InputUnits::named(options.units);
    NewFuelRecord entry;
    entry.date = dateOf(options.date);
    entry.odometer = units.miles(*CommandValues::parse(options.odometer));
    entry.gallons = units.usGallons(*CommandValues::parse(options.gallons));
    entry.cost = *CommandValues::parse(options.cost);
    if (!(entry.gallons > 0)) throw Refused{"--gallons: a fill-up buys more than 0; nothing was written"};
    if (entry.odometer < 0) throw Refused{"--odometer: a reading is 0 or more; nothing was written"};
    entry.full = !options.partial;
    entry.paid = upper(options.paid[0]);
    int unmapped = 0;
    entry.note = TextOption::field(options.text, 18, options.cut, "--note", unmapped);
    const Encoded encoded = checked(LogEncoding::gas(entry));
    LogChange change = VehicleChange::open(options.write, LogKind::Gas);
    if (!change.existed())
        throw Refused{change.name() + " is missing: a fuel log opens with its first reading (rpt1 new); nothing was written"};
    if (change.image.size() == 0)
        throw Refused{change.name() + " holds no opening record (rpt1 new writes one); nothing was written"};
    place(change, encoded.bytes, unmapped);
    return 0;
}

int addMaint(const AddOptions& options) {
    const InputUnits units = InputUnits::named(options.units);
    NewMaintRecord entry;
    entry.date = dateOf(options.date);
    if (const auto odometer = CommandValues::parse(options.odometer)) entry.odometer = units.miles(*odometer);
    if (entry.odometer && *entry.odometer < 0) throw Refused{"--odometer: a reading is 0 or more; nothing was written"};
    entry.cost = *CommandValues::parse(options.cost);
    entry.tax = CommandValues::parse(options.tax);
    entry.total = CommandValues::parse(options.total).value_or(entry.cost + entry.tax.value_or(0));
    entry.paid = upper(options.paid[0]);
    entry.code = upper(options.code[0]);
    entry.loan = options.loan == "open" ? '#' : options.loan == "paid" ? '*' : ' ';
    entry.blankLine = options.blankLine;
    int unmapped = 0;
    entry.description = TextOption::field(options.text, 24, options.cut, "--description", unmapped);
    const Encoded encoded = checked(LogEncoding::maint(entry));
    LogChange change = VehicleChange::open(options.write, LogKind::Maint);
    place(change, encoded.bytes, unmapped);
    return 0;
}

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
    std::deque<Kind> kinds_;  // CLI11 holds the addresses of the options
};

}  // namespace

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
