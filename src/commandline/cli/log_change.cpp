/*
 * Carries a change to a log from reading to replacement, with the helpers the writing subcommands
 * share. Constructing a LogChange enters the vehicle's folder, takes the lock and loads the log
 * into the public `image`; the caller edits that image in memory, and commit() puts it in place of
 * the file or, on a dry run, only reports. TextOption::field and InputUnits turn what the user
 * typed into what a record stores, and refusals travel as Refused until refusedStatus prints them.
 */
#include "cli/log_change.h"

#include <cstdio>

#include "cli/vehicle.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "platform/dos_files.h"
#include "platform/screen_buffer.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"

// The factor turns one unit into US gallons: 40 litres give 40 / 3.785411784, about 10.57, and 10
// imperial gallons about 12.01. An unknown name falls through to US units without an error, so the
// option's own check has to reject it first.
InputUnits InputUnits::named(std::string_view name) {
    if (name == "metric") return {true, 1 / 3.785411784};
    if (name == "uk") return {false, 4.54609 / 3.785411784};
    return {};
}

void WriteOptionsCli::add(CLI::App& command, WriteOptions& options) {
    command.add_flag("--dry-run", options.dryRun, "show what would be written and write nothing");
    command.add_flag("--no-backup", options.noBackup,
                     "keep no copy of the earlier log (default: NAME.GAS.bak or NAME.MNT.bak)");
}

void WriteOptionsCli::units(CLI::App& command, std::string& units) {
    command.add_option("--units", units,
                       "what the amounts given are in: us: miles, US gallons; uk: miles, imperial "
                       "gallons; metric: km, litres (default: us)")
        ->check(CLI::IsMember({"us", "uk", "metric"}).description(""))
        ->type_name("us|uk|metric");
}

LogChange::LogChange(const WriteOptions& options, LogKind kind) : options_(options) {
    image.kind = kind;
    control_ = Vehicle::enter(options.folder, controlFile_, options.vehicle);
    const std::string dosName = control_.dataFileName(kind == LogKind::Gas ? "GAS" : "MNT");
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path) Failure::end(FailureText::BadFileName, Failure::printable(dosName) + " is no plain DOS file name");
    path_ = *path;
    // The lock comes before the read, so the image cannot be based on a log that another holder of
    // the lock is still changing.
    lock_.take(controlFile_.name());
    const std::optional<std::string> bytes = LogReplacement::readForChange(path_, controlFile_.name());
    existed_ = bytes.has_value();
    // With no log on disk the image keeps its kind and no records, and existed_ stays false, so
    // commit() asks for no backup.
    if (!bytes) return;
    std::string refusal;
    std::optional<LogImage> read = LogImage::fromBytes(kind, *bytes, refusal);
    if (!read) throw Refused{Failure::printable(path_) + ": " + refusal + "; nothing was written"};
    image = std::move(*read);
}

// `number` counts from 1. A number outside the image, 0 included, makes at() throw
// std::out_of_range.
std::string LogChange::recordLine(const LogImage& image, int number) {
    const LogRecordBytes& bytes = image.records.at(static_cast<std::size_t>(number - 1));
    std::string cp437;
    if (image.kind == LogKind::Gas) {
        GasRecord record;
        record.bytes = bytes;
        GasLine line;
        // Record 1 of a fuel log is the opening reading, which the line has to be told.
        line.read(record, number == 1);
        cp437 = GasLogReport::formatLine(line);
    } else {
        MaintRecord record;
        record.bytes = bytes;
        if (record.isBlankLine()) return "record " + std::to_string(number) + ": (an empty line of the report)";
        MaintLine line;
        line.read(record);
        cp437 = MaintLogReport::formatLine(line);
    }
    while (!cp437.empty() && cp437.back() == ' ') cp437.pop_back();
    std::string out = "record " + std::to_string(number) + ":";
    Cp437::appendUtf8(out, cp437, Cp437::Controls::Glyphs);
    return out;
}

void LogChange::show(int number) const { std::printf("%s\n", line(number).c_str()); }

void LogChange::commit(const std::string& done) {
    const std::string shown = Failure::printable(path_);
    if (options_.dryRun) {
        std::printf("%s: %s (dry run: nothing was written)\n", shown.c_str(), done.c_str());
        return;
    }
    const bool backup = existed_ && !options_.noBackup;
    LogReplacement::replace(path_, image.view(), backup);
    // The joined backup text is a temporary that lives until the end of this printf statement; its
    // c_str() must not be kept in a variable.
    std::printf("%s: %s%s\n", shown.c_str(), done.c_str(),
                backup ? ("; the earlier log is kept as " + shown + ".bak").c_str() : "");
}

// The width is compared after conversion, so an é, two bytes in UTF-8, takes one place. `unmapped`
// is added to, not reset, and a refused text leaves it unchanged.
std::string TextOption::field(std::string_view utf8, int width, bool cut, std::string_view name, int& unmapped) {
    int missing = 0;
    std::string text = RecordText::fromUtf8(utf8, missing);
    if (RecordText::hasControl(text)) throw Refused{std::string(name) + " holds a control character"};
    if (static_cast<int>(text.size()) > width) {
        if (!cut)
            throw Refused{std::string(name) + " is " + std::to_string(text.size()) + " characters, its field " +
                          std::to_string(width) + " (--cut cuts it)"};
        text.resize(static_cast<std::size_t>(width));
    }
    unmapped += missing;
    return text;
}

int refusedStatus(const Refused& refused) {
    std::fprintf(stderr, "rpt1: %s\n", Failure::printable(refused.text).c_str());
    return 1;
}

std::string recordsText(int count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

std::string movedText(int first, int last, std::string_view way) {
    const std::string which = first == last ? "record " + std::to_string(first)
                                            : "records " + std::to_string(first) + "-" + std::to_string(last);
    return which + " moved " + std::string(way) + " by one";
}
