#include "cli/command_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

CommandOutput::CommandOutput(const std::string& path) {
    if (path == "-") return;
    standard_ = false;
    path_ = path;
    // Held open rather than made absolute: a path counts from here at any depth.
    if (path_.empty() || path_[0] != '/') {
        base_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (base_ < 0) baseError_ = errno;
    }
}

CommandOutput::~CommandOutput() {
    if (base_ >= 0) ::close(base_);
}

int CommandOutput::open() {
    if (standard_) return STDOUT_FILENO;
    const bool absolute = !path_.empty() && path_[0] == '/';
    if (!absolute && base_ < 0) Failure::endWithErrno(baseError_, "creating", path_);
    return replacing_.open(path_, absolute ? AT_FDCWD : base_);
}
