// What the subcommands that change a log share: the vehicle's folder entered,
// the writer's lock on VEHICLE.CTL taken for the whole change, the log read
// whole, the records written shown as the report prints them, and the new
// log put in place of the old (or, on a dry run, nothing written). A refusal
// is one line and status 1, with every file as it was.
#pragma once
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logfiles/control_record.h"
#include "logfiles/log_writer.h"
#include "platform/log_replacement.h"
#include "platform/record_file.h"

// Thrown where a change is refused; the subcommand's run prints it, status 1.
struct Refused {
    std::string text;
};

// The options of every writing subcommand.
struct WriteOptions {
    std::string folder;
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    bool dryRun = false;
    bool noBackup = false;
};

// Amounts given in other units, turned into what the logs store.
struct InputUnits {
    bool kilometres = false;
    double usGallonsPerUnit = 1;  // litres: 1 / 3.785411784; imperial gallons: 1.20095042
    static InputUnits named(std::string_view name);
    double miles(double distance) const { return kilometres ? distance / 1.609344 : distance; }
    double usGallons(double volume) const { return volume * usGallonsPerUnit; }
};

namespace WriteOptionsCli {
// --dry-run and --no-backup.
void add(CLI::App& command, WriteOptions& options);
// --units us|uk|metric for the amounts given.
void units(CLI::App& command, std::string& units);
}  // namespace WriteOptionsCli

class LogChange {
public:
    // Enters the folder, takes the lock, and reads the log of `kind` (a missing
    // log is an empty one; `existed()` tells).
    LogChange(const WriteOptions& options, LogKind kind);
    LogImage image;
    const ControlRecord& control() const { return control_; }
    bool existed() const { return existed_; }
    // The log's name as found on disk.
    const std::string& name() const { return path_; }
    // "record N: " and the report's line of record `number` of the image.
    std::string line(int number) const { return recordLine(image, number); }
    static std::string recordLine(const LogImage& image, int number);
    void show(int number) const;
    // The image takes the log's place (a dry run writes nothing); then the
    // closing line `done` and where the earlier log is kept.
    void commit(const std::string& done);

private:
    WriteOptions options_;
    RecordFile controlFile_;
    ControlRecord control_;
    WriterLock lock_;
    std::string path_;
    bool existed_ = false;
};

namespace TextOption {
// A text given on the command line or in a CSV as code page 437 for a field of
// `width`: refused with control characters, or longer than the field unless
// `cut`; characters without a code-page-437 form become "?" and are counted.
std::string field(std::string_view utf8, int width, bool cut, std::string_view name, int& unmapped);
}  // namespace TextOption

// "1 record", "3 records".
std::string recordsText(int count);
// "record 4 moved up by one", "records 4-9 moved down by one".
std::string movedText(int first, int last, std::string_view way);

// One line on standard error for a refusal, status 1.
int refusedStatus(const Refused& refused);
