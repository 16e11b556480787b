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
    bool toStandardOutput() const { return path_.empty(); }
    // The descriptor to write to: standard output, or a temporary file beside
    // the output file, after the checks of every file the program writes.
    int open();
    // The name failures give it.
    std::string name() const { return path_.empty() ? "standard output" : shown_; }
    // The written file takes the output file's place.
    void commit() { replacing_.commit(); }

private:
    std::string path_;
    std::string shown_;
    ReplacingFile replacing_;
};
