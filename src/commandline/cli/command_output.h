// Where a subcommand's bytes go: standard output, or a file that is replaced
// only once it is complete, after the checks of every file the program writes.
#pragma once
#include <optional>
#include <string>

#include "platform/output_file.h"

class CommandOutput {
public:
    // "-" is standard output; a relative path counts from the current folder
    // at the time of the call.
    explicit CommandOutput(const std::string& path);
    ~CommandOutput();
    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;
    bool toStandardOutput() const { return standard_; }
    // The descriptor to write to: standard output, or a temporary file beside
    // the output file, after the checks of every file the program writes.
    int open();
    // The name failures give it.
    std::string name() const { return standard_ ? "standard output" : path_; }
    // The written file takes the output file's place.
    void commit() { replacing_.commit(); }

private:
    bool standard_ = true;
    std::string path_;
    int base_ = -1;  // the folder a relative path counts from
    int baseError_ = 0;
    ReplacingFile replacing_;
};

namespace StandardStreams {
// Before the program writes its first byte anywhere (a usage line and the
// help included): the current folder and every folder the words name (a word,
// the value after an option's "=" or "-C", or a file's folder) are guarded
// (DosFiles::guardFolder), and a standard output or error that is one of
// their log book's files, or a file named as one in a log book's folder, is
// refused. 1 when it is: with the reason on standard error, or with nothing
// written anywhere when standard error is the refused file; else none.
std::optional<int> refusedAtStart(int argc, char** argv);
}  // namespace StandardStreams
