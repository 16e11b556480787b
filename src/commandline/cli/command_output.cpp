/*
 * Settles where output may go: one part hands out the descriptor a subcommand writes to, the other
 * decides at the start whether the standard streams may be used at all. The constructor notes the
 * current folder, open() creates the file relative to it, and the folder stays open until the
 * object is destroyed, so it outlasts commit().
 */
#include "cli/command_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "platform/dos_files.h"

CommandOutput::CommandOutput(const std::string& path) {
    if (path == "-") return;
    standard_ = false;
    path_ = path;
    // Held open rather than made absolute: a path counts from here at any depth.
    if (path_.empty() || path_[0] != '/') {
        base_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Kept for open() to report, so that merely naming an output ends nothing.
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

namespace {

// The folder a word names, if it names one: the word itself, else the folder
// of the file it names.
void guardNamedFolder(std::string_view word) {
    if (word.empty()) return;
    const std::string path(word);
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        DosFiles::guardFolder(path);
        return;
    }
    const std::size_t slash = path.rfind('/');
    // /out.csv guards /, and logs/out.csv guards logs; a bare name has no slash and needs none, as
    // the caller has guarded the current folder already.
    if (slash != std::string::npos) DosFiles::guardFolder(slash == 0 ? "/" : path.substr(0, slash));
}

}  // namespace

std::optional<int> StandardStreams::refusedAtStart(int argc, char** argv) {
    DosFiles::guardFolder(".");
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        guardNamedFolder(word);
        if (word.size() > 2 && word[0] == '-' && word[1] != '-') guardNamedFolder(word.substr(2));  // -CDIR
        // A short option with an = is tried both ways: -Ca=b gives a=b above and b here.
        if (word.size() > 2 && word[0] == '-') {
            const std::size_t equals = word.find('=');
            if (equals != std::string_view::npos) guardNamedFolder(word.substr(equals + 1));  // --folder=DIR
        }
    }
    // Asked only after the loop, because the refusal is judged against the folders guarded so far.
    const std::optional<DosFiles::RefusedStream> refused = DosFiles::refusedStandardStream();
    if (!refused) return std::nullopt;
    if (refused->fd != STDERR_FILENO) 
        std::fprintf(stderr, "rpt1: %s: %s\n", FailureText::BadFileName.data(), refused->detail.c_str());
    return 1;
}
