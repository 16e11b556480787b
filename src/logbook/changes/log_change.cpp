/*
 * Carries one change of a log from reading to replacement. The constructor resolves the name,
 * takes the folder's lock and only then reads the log into `image`, so another writer using the
 * lock cannot change the file in between. Callers alter `image` and finish with `commit()`, or
 * with `write()` when nothing is to be printed. Record lines come from the report's own
 * formatting.
 */
#include "changes/log_change.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "changes/refused.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "platform/dos_files.h"
#include "platform/screen_buffer.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"

LogChange::LogChange(const ControlRecord& control, const std::string& controlPath, LogKind kind,
                     const WriteOptions& options)
    : options_(options), control_(control) {
    image.kind = kind;
    const std::string dosName = control_.dataFileName(kind == LogKind::Gas ? "GAS" : "MNT");
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path) Failure::end(FailureText::BadFileName, Failure::printable(dosName) + " is no plain DOS file name");
    path_ = *path;
    const std::string folder = options.folder.empty() ? "." : options.folder;
    // 0 selects the call without a limit; another value is passed on as the limit, after which the
    // change is refused.
    if (options.refuseLockedAfter == 0)
        lock_.take(folder);
    else if (!lock_.takeWithin(folder, options.refuseLockedAfter))
        throw Refused{"another rpt1 is changing this log book; nothing was written"};
    const std::optional<std::string> bytes = LogReplacement::readForChange(path_, controlPath);
    // A missing log is no error: `image` keeps just its kind, and `write()` later asks for no
    // backup.
    existed_ = bytes.has_value();
    if (!bytes) return;
    std::string refusal;
    std::optional<LogImage> read = LogImage::fromBytes(kind, *bytes, refusal);
    if (!read) throw Refused{Failure::printable(path_) + ": " + refusal + "; nothing was written"};
    image = std::move(*read);
}

std::string LogChange::recordLine(const LogImage& image, int number) {
    std::string out;
    appendRecordLine(out, image, number);
    return out;
}

void LogChange::appendRecordLine(std::string& out, const LogImage& image, int number) {
    const std::string line = reportLine(image, number);
    char digits[16];
    const std::to_chars_result shown = std::to_chars(digits, digits + sizeof digits, number);
    out += "record ";
    out.append(digits, shown.ptr);
    out += ':';
    if (!line.empty() && line.front() == '(') out += ' ';
    Cp437::appendUtf8(out, line, Cp437::Controls::Glyphs);
}

std::string LogChange::reportLine(const LogImage& image, int number) {
    // Records count from 1. `at()` throws for 0 or a number past the end, because 0 - 1 becomes a
    // huge index.
    const LogRecordBytes& bytes = image.records.at(static_cast<std::size_t>(number - 1));
    std::string cp437;
    if (image.kind == LogKind::Gas) {
        GasRecord record;
        record.bytes = bytes;
        GasLine line;
        line.read(record, number == 1);
        cp437 = GasLogReport::formatLine(line);
    } else {
        MaintRecord record;
        record.bytes = bytes;
        // Tested before the fields are read, since a record marked this way is shown by a fixed
        // text instead of its contents.
        if (record.isBlankLine()) return "(an empty line of the report)";
        MaintLine line;
        line.read(record);
        cp437 = MaintLogReport::formatLine(line);
    }
    while (!cp437.empty() && cp437.back() == ' ') cp437.pop_back();
    return cp437;
}

void LogChange::show(int number) const { std::printf("%s\n", line(number).c_str()); }

int LogChange::commit(const std::string& done) {
    const std::string shown = Failure::printable(path_);
    if (options_.dryRun) {
        std::printf("%s: %s (dry run: nothing was written)\n", shown.c_str(), done.c_str());
        return 0;
    }
    // The file is replaced before the closing line is printed, so the line reports a change
    // already made.
    write();
    std::printf("%s: %s%s\n", shown.c_str(), done.c_str(),
                kept_.empty() ? "" : ("; the earlier log is kept as " + Failure::printable(kept_)).c_str());
    // The change is made: a standard output that failed must not pass for a
    // change refused, or the change would be made again.
    errno = 0;
    // The flush brings out errors still hidden by buffering, and `ferror` catches those of earlier
    // prints. In the latter case `errno` may still be 0, and the message then leaves out the
    // reason.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "rpt1: %s was changed (%s); standard output could not be written%s%s\n", shown.c_str(),
                     done.c_str(), error != 0 ? ": " : "", error != 0 ? Failure::errnoPhrase(error).c_str() : "");
        // Clears the error mark so that a later check of standard output does not report this
        // failure again.
        std::clearerr(stdout);
        return 1;
    }
    return 0;
}

bool LogChange::write() {
    if (options_.dryRun) return false;
    // A backup is requested only if there was a log to keep and the options allow it; an empty
    // `kept_` means none was made.
    kept_ = LogReplacement::replace(path_, image.view(), existed_ && !options_.noBackup);
    return !kept_.empty();
}
