/*
 * Fixes a subcommand's destination at construction as an absolute path, so a later change of
 * folder cannot move it.
 */
#include "cli/command_output.h"

#include <unistd.h>

#include <filesystem>

CommandOutput::CommandOutput(const std::string& path) {
    if (path == "-") return;
    shown_ = path;
    std::error_code ignored;
    path_ = std::filesystem::absolute(path, ignored).lexically_normal().string();
}

int CommandOutput::open() {
    if (path_.empty()) return STDOUT_FILENO;
    return replacing_.open(path_);
}
