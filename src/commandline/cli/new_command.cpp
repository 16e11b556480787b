/*
 * Starts a new log book by building its three files in memory and then publishing them together.
 * NewInvocation gathers the options as text, and start() checks and encodes them before it touches
 * the disk. It then opens the folder, takes the lock and compares what is already there with what
 * it would write. Files missing from the folder are published, matching logs are kept, and a
 * differing file ends the run with Refused. A dry run goes through the same encoding and, where
 * the folder exists, the same comparison, but creates nothing.
 */
#include "cli/new_command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <cerrno>

#include "changes/input_units.h"
#include "changes/log_change.h"
#include "changes/refused.h"
#include "changes/text_option.h"
#include "cli/add_command.h"
#include "cli/shared_options.h"
#include "cli/vehicle.h"
#include "cli/write_options_cli.h"
#include "logfiles/control_record.h"
#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "platform/log_replacement.h"

namespace {

// The position gives the code: index 0 is A and index 5 is F. The count must match the loop and
// the describe() call in controlRecord().
constexpr const char* kPaidCodes[] = {"CASH", "VISA", "MASTERCARD", "CHECK", "COMPANY ACCT", "FLEET CARD"};
// These are codes G to N in order, so BRAKES at index 2 is I.
constexpr const char* kMaintCodes[] = {"OIL & LUBE", "TIRES",     "BRAKES",    "TUNE-UP",
                                       "ACCESSORIES", "REPAIRS", "INSURANCE", "REGISTRATION"};
constexpr std::string_view kOpeningNote = "OPENING READING";

// "X=TEXT" into the description of code X (`first` to `first + count - 1`),
// the field `description(index)` of the control record.
void describe(ControlRecord& control, const std::vector<std::string>& given, char first, int count,
              ControlRecord::Field (*description)(int), const char* option) {
    for (const std::string& item : given) {
        // An item without "=" in second place gets code 0, which lies below every valid code and
        // is refused by the same test. For --paid, "b=AMEX" becomes code B, index 1, with the text
        // "AMEX"; "G=AMEX" is refused because G is A + 6.
        const char code = item.size() >= 2 && item[1] == '=' ? Ascii::upper(item[0]) : 0;
        if (code < first || code >= first + count)
            throw Refused{std::string(option) + " " + item + ": give CODE=TEXT, the code " + first + " to " +
                          static_cast<char>(first + count - 1)};
        int unmapped = 0;
        const ControlRecord::Field field = description(code - first);
        // new cuts no text: a description too long is given again.
        control.set(field, TextOption::field(item.substr(2), field.width, false, std::string(option) + " " + code,
                                             unmapped, ""));
    }
}

// The standard descriptions go in first, so the user's own overwrite only the codes they name.
std::string controlRecord(const NewOptions& options, const std::string& name) {
    ControlRecord control = ControlRecord::blank();
    control.set(ControlRecord::Drive, "A");
    control.set(ControlRecord::FileName, name);
    for (int i = 0; i < 6; ++i) control.set(ControlRecord::PaidCode(i), kPaidCodes[i]);
    for (int i = 0; i < 8; ++i) control.set(ControlRecord::MaintCode(i), kMaintCodes[i]);
    describe(control, options.paid, 'A', 6, ControlRecord::PaidCode, "--paid");
    describe(control, options.maint, 'G', 8, ControlRecord::MaintCode, "--maint");
    return std::string(control.bytes.begin(), control.bytes.end());
}

int start(const NewOptions& options) {
    // nameProblem() accepts capitals only, so the name is raised first: "van" passes as VAN, and
    // the files are named after that form.
    const std::string name = Ascii::uppered(options.name);
    if (const std::string problem = NewCommand::nameProblem(name); !problem.empty())
        throw Refused{"--name " + options.name + ": " + problem};
    const std::string control = controlRecord(options, name);
    NewFuelRecord opening;
    // The date and the odometer are dereferenced without a test, relying on the validators
    // attached to their options. Any other caller of NewCommand::run must pass texts that parse.
    opening.date = *RecordText::parseDate(options.date);
    // The reading is stored in miles: 2011.68 with metric units becomes 1250.
    opening.odometer = InputUnits::named(options.units).miles(*CommandValues::parse(options.odometer));
    if (opening.odometer < 0) throw Refused{"--odometer: a reading is 0 or more; nothing was written"};
    opening.note = kOpeningNote;
    Encoded record = LogEncoding::gas(opening, true);
    if (!record.refusal.empty())
        throw Refused{CommandValues::optionOf(record.refusal) + ": " + record.refusal + "; nothing was written"};
    // The count is kept in the opening record's own bytes, so it has to be set before they are
    // copied into the image below.
    LogEncoding::setCount(record.bytes, 1);

    const std::string folder = options.write.folder.empty() ? "." : options.write.folder;
    std::error_code error;
    // The overload with an error code does not throw; a missing folder simply gives false.
    const bool there = std::filesystem::is_directory(folder, error);
    // A folder that another new made in the meantime is no fault: the lock
    // below decides which of them starts the log book.
    if (!there && !options.write.dryRun && !std::filesystem::create_directories(folder, error) && error)
        Failure::endWithErrno(error.value(), "creating the folder", folder);
    // A dry run for a folder that does not exist has nothing to open, and skips the comparison
    // below as well.
    if (there || !options.write.dryRun) Vehicle::openFolder(folder);
    LogImage fuel;
    fuel.records.push_back(record.bytes);
    const std::vector<LogReplacement::NewFile> files = {
        {name + ".GAS", fuel.bytes()}, {name + ".MNT", ""}, {"VEHICLE.CTL", control}};
    // One writer at a time, and what is there looked at under the lock: of
    // several at once, one starts the log book and the others find it.
    WriterLock lock;
    if (!options.write.dryRun) lock.take(folder);
    // A run that ended before VEHICLE.CTL leaves logs that are exactly what
    // this one writes: those are taken as they are, anything else is refused.
    std::vector<LogReplacement::NewFile> missing;
    // A dry run in an existing folder makes this comparison too, so it meets the same refusal for
    // files already there, though it holds no lock.
    if (there || !options.write.dryRun) {
        auto refuse = [&folder](const std::string& found) {
            throw Refused{found + " is there already: " + folder + " holds a log book; nothing was written"};
        };
        // An existing VEHICLE.CTL is refused whatever it holds, so past this line the loop finds
        // at most the two logs.
        if (const std::optional<std::string> found = DosFiles::findExisting("VEHICLE.CTL")) refuse(*found);
        for (const LogReplacement::NewFile& file : files) {
            // If an earlier run left only a matching VAN.GAS, `missing` becomes VAN.MNT and
            // VEHICLE.CTL. With another date or odometer the fuel log's bytes differ and the run
            // is refused, as it is when the name on disk is spelled differently.
            const std::optional<std::string> found = DosFiles::findExisting(file.name);
            if (!found) {
                missing.push_back(file);
            } else if (*found != file.name || !LogReplacement::holdsExactly(*found, file.bytes)) {
                refuse(*found);
            }
        }
    }
    std::printf("%s\n", LogChange::recordLine(fuel, 1).c_str());
    if (options.write.dryRun) {
        std::printf("%s: VEHICLE.CTL, %s.GAS and %s.MNT (dry run: nothing was written)\n", folder.c_str(),
                    name.c_str(), name.c_str());
        return 0;
    }
    // Checked before the first file is published, so that a folder that cannot be written stops
    // the run before any of them appears.
    LogReplacement::checkFolderWritable(folder);
    // VEHICLE.CTL last: the folder is a log book only once both logs are there.
    LogReplacement::publish(missing, "the log book of " + name + " in " + Failure::printable(folder) + " was started");
    std::printf("%s: the log book of %s started: VEHICLE.CTL, %s.GAS (record 1, the opening reading) and an empty %s.MNT\n",
                folder.c_str(), name.c_str(), name.c_str(), name.c_str());
    return 0;
}

class NewInvocation final : public Invocation {
public:
    explicit NewInvocation(CLI::App& command) {
        SharedOptions::folder(command, options_.write.folder)->description(
            "the folder of the new log book, created if missing (default: the current one)");
        command.add_option("--name", options_.name, "the vehicle's name: 1-8 characters of a DOS file name")
            ->required()
            ->type_name("NAME");
        command.add_option("--date", options_.date, "the date of the opening reading, MM-DD-YY or YYYY-MM-DD")
            ->required()
            ->check(CommandValues::date())
            ->type_name("DATE");
        // Kept as text until start(), because the unit it is in is known only once all options are
        // parsed; --units may follow --odometer.
        command.add_option("--odometer", options_.odometer, "the opening reading")
            ->required()
            ->check(CommandValues::number())
            ->type_name("MILES");
        command.add_option("--paid", options_.paid, "a paid code's description, 15 characters (default: CASH, VISA, MASTERCARD, CHECK, COMPANY ACCT, FLEET CARD)")
            ->type_name("A=TEXT");
        command.add_option("--maint", options_.maint,
                           "a maintenance code's description, 13 characters (default: OIL & LUBE, TIRES, BRAKES, "
                           "TUNE-UP, ACCESSORIES, REPAIRS, INSURANCE, REGISTRATION)")
            ->type_name("G=TEXT");
        WriteOptionsCli::units(command, options_.units);
        // Only --dry-run is declared, not the pair from WriteOptionsCli::add: this command
        // replaces no log, so there is no earlier one to back up.
        command.add_flag("--dry-run", options_.write.dryRun, "show what would be written and write nothing");
    }
    int run() override { return NewCommand::run(options_); }

private:
    NewOptions options_;
};

}  // namespace

// Expects a name already in capitals; a lower-case letter counts as a character that is not
// allowed. "MY VAN" passes, while "A B C" fails for its two blanks. The first problem found is the
// one returned.
std::string NewCommand::nameProblem(const std::string& name) {
    if (name.empty() || name.size() > 8) return "a name is 1 to 8 characters";
    if (name.front() == ' ' || name.back() == ' ') return "a blank may stand only inside the name";
    int blanks = 0;
    for (const char ch : name) {
        const bool allowed = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                             std::string_view("_-$!#%&()@^{}~").find(ch) != std::string_view::npos;
        if (ch == ' ') {
            ++blanks;
            continue;
        }
        // The cast matters where char is signed: a byte above 127 would otherwise be negative and
        // be reported as a control character.
        if (!allowed) return std::string("a DOS file name holds no ") + (static_cast<unsigned char>(ch) < 32 ? "control character" : std::string("\"") + ch + "\"");
    }
    if (blanks > 1) return "one blank inside the name at most";
    // The test is for the exact name; REPORT1 is accepted.
    if (name == "REPORT") return "the logs of REPORT would be the report files REPORT.GAS and REPORT.MNT";
    return {};
}

int NewCommand::run(const NewOptions& options) {
    try {
        return start(options);
    } catch (const Refused& refused) {
        return refusedStatus(refused);
    }
}

const Subcommand NewCommand::descriptor{
    "new", "a log book started: VEHICLE.CTL, the fuel log's opening reading, an empty maintenance log",
    "rpt1 new -C ~/logbook/van --name VAN --date 2026-12-01 --odometer 1250", "",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<NewInvocation>(command); }};
