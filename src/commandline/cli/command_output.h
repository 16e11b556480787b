// Where a subcommand's bytes go: standard output, or a file that is replaced
// only once it is complete, after the checks of every file the program writes.
#pragma once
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
