// A change of one log: the writer's lock on the vehicle's folder taken for
// the whole change, the log read whole, the records written shown as the report prints
// them, and the new log put in place of the old (or, on a dry run, nothing
// written). A refusal (`Refused`) leaves every file as it was.
#pragma once
#include <string>

#include "changes/write_options.h"
#include "logfiles/control_record.h"
#include "logfiles/log_writer.h"
#include "platform/log_replacement.h"

class LogChange {
public:
    // In the vehicle's folder, the current one: takes the lock on the folder
    // (`options.folder` names it to the user) and reads the log of `kind` that
    // `control` names (a missing log is an empty one; `existed()` tells).
    LogChange(const ControlRecord& control, const std::string& controlPath, LogKind kind, const WriteOptions& options);
    LogImage image;
    const ControlRecord& control() const { return control_; }
    bool existed() const { return existed_; }
    // The log's name as found on disk.
    const std::string& name() const { return path_; }
    // "record N: " and the report's line of record `number` of the image.
    std::string line(int number) const { return recordLine(image, number); }
    static std::string recordLine(const LogImage& image, int number);
    // The same line appended to `out` (a command's lines gathered for one write).
    static void appendRecordLine(std::string& out, const LogImage& image, int number);
    // The report's line of record `number` in code page 437, its trailing blanks cut;
    // a maintenance record marked as an empty line: "(an empty line of the report)".
    static std::string reportLine(const LogImage& image, int number);
    void show(int number) const;
    // The image takes the log's place (a dry run writes nothing); then the
    // closing line `done` and where the earlier log is kept. The status: 1
    // when standard output could not be written (the change is made, and a
    // line on standard error says so), else 0.
    int commit(const std::string& done);
    // The image takes the log's place without a word (a dry run writes
    // nothing); whether the earlier log is kept, as `keptAs()`.
    bool write();
    // The .bak the earlier log went to, as it is named on disk; empty for none.
    const std::string& keptAs() const { return kept_; }

private:
    WriteOptions options_;
    ControlRecord control_;
    WriterLock lock_;
    std::string path_;
    std::string kept_;
    bool existed_ = false;
};
