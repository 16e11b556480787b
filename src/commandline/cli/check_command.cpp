/*
 * Reads the control record and the two log files, has LogCheck judge them, and prints the problems
 * on standard output as lines or CSV, with an exit status of 1 if one is an error. CheckInvocation
 * holds the options the command line fills in and hands them to that run. A separate entry for the
 * reports goes through the log classes record by record instead, looks only at the order of the
 * dates, and warns on standard error.
 */
#include "cli/check_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/vehicle.h"
#include "logfiles/gas_log.h"
#include "logfiles/log_check.h"
#include "logfiles/maint_log.h"
#include "platform/dos_files.h"
#include "platform/file_bytes.h"
#include "platform/screen_buffer.h"

namespace {

// A log's bytes, read through a link if need be; a missing log is no file.
// Only a regular file is read, and none larger than any log.
LogFileBytes readLog(const ControlRecord& control, std::string_view extension) {
    LogFileBytes log;
    const std::string dosName = control.dataFileName(extension);
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    // The fallback drops the first two characters of the DOS name, so that a missing log still has
    // a name to report. value_or evaluates it even when the path was found, so the name needs at
    // least two characters either way, or substr throws.
    log.name = path.value_or(dosName.substr(2));
    if (path) log.backup = DosFiles::findExisting(*path + ".bak");
    if (!path) return log;
    std::optional<std::string> bytes = FileBytes::readWhole(*path, false, DosFiles::folder());
    // A log that resolves but yields no bytes leaves here with exists false, like a missing one,
    // though its name and any backup are already set.
    if (!bytes) return log;
    log.exists = true;
    log.bytes = std::move(*bytes);
    return log;
}

void print(const std::vector<LogProblem>& problems, bool csv) {
    std::string out;
    if (csv) out = "File,Record,Kind,Stored,Problem\r\n";
    for (const LogProblem& problem : problems) {
        if (csv) {
            Csv::appendField(out, problem.file);
            // A record of 0 or less stands for no particular record: the field stays empty but its
            // comma is kept, so the columns after it don't shift.
            out += ',' + (problem.record > 0 ? std::to_string(problem.record) : std::string()) + ',';
            out += problem.kind == LogProblem::Kind::Note ? "note" : "error";
            out += ',';
            Csv::appendField(out, Cp437::toUtf8(problem.stored));
            out += ',';
            Csv::appendField(out, problem.text);
            out += "\r\n";
            continue;
        }
        out += Failure::printable(problem.file);
        if (problem.record > 0) out += " record " + std::to_string(problem.record);
        if (!problem.stored.empty()) out += " \"" + Cp437::toUtf8(problem.stored) + "\"";
        out += ": " + problem.text + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

constexpr SharedOptions::Format kFormats[] = {{"text", ""}, {"csv", ""}};

class CheckInvocation final : public Invocation {
public:
    // Runs before the words are parsed, so the object must stay at its address until run() reads
    // options_.
    explicit CheckInvocation(CLI::App& command) {
        SharedOptions::folder(command, options_.folder);
        SharedOptions::vehicle(command, options_.vehicle);
        SharedOptions::format(command, options_.format, kFormats,
                              "text: a line a problem; csv: File,Record,Kind,Stored,Problem (default: text)");
    }
    int run() override { return CheckCommand::run(options_); }

private:
    CheckOptions options_;
};

}  // namespace

int CheckCommand::run(const CheckOptions& options) {
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile, options.vehicle);
    std::vector<LogProblem> problems = LogCheck::control(control, controlFile.name());
    // Even a note about the control record keeps the logs from being read, since the names of both
    // come from that record.
    if (problems.empty()) {
        for (LogProblem& problem : LogCheck::gas(readLog(control, "GAS"))) problems.push_back(std::move(problem));
        for (LogProblem& problem : LogCheck::maint(readLog(control, "MNT"))) problems.push_back(std::move(problem));
    }
    print(problems, options.format == "csv");
    for (const LogProblem& problem : problems)
        if (problem.kind == LogProblem::Kind::Error) return 1;
    return 0;
}

void CheckCommand::warnEarlyStop(const ControlRecord& control, bool maintenance, const std::string& fromDate,
                                 const std::string& toDate) {
    std::vector<DateKey> keys;
    std::string name;
    std::vector<std::string> dates;
    // Fills keys and dates in step, one entry a record, so record 5 is at index 4 of both; the
    // count has to be read before recordsHeld uses it.
    auto scan = [&](auto& log, int first) {
        log.open(control, false);
        log.readRecordCount();
        name = log.file.name();
        const int last = recordsHeld(log.file, log.RecordLength, log.recordCount);
        for (int number = 1; number <= last; ++number) {
            const auto record = log.readRecord(number == 1 ? first : number);
            dates.emplace_back(record.date());
            keys.push_back(DateKey::fromText(record.date()));
        }
    };
    if (maintenance) {
        MaintLog log;
        scan(log, 1);
    } else {
        GasLog log;
        scan(log, 2);  // record 1 takes record 2's date
    }
    const auto stop = LogOrder::earlyStop(keys, DateKey::fromText(fromDate), DateKey::fromText(toDate));
    if (!stop) return;
    std::fprintf(stderr, "rpt1: %s record %d (%s) is dated after %s and ends the report early: %d later %s not read (rpt1 check)\n",
                 Failure::printable(name).c_str(), stop->record,
                 Failure::printable(dates[static_cast<std::size_t>(stop->record - 1)]).c_str(), toDate.c_str(),
                 stop->notRead, stop->notRead == 1 ? "record is" : "records are");
}

const Subcommand CheckCommand::descriptor{
    "check", "the log book checked for what would cut its reports short",
    "rpt1 check -C ~/logbook/ford", "",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<CheckInvocation>(command); }};
