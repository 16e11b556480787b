/*
 * Replaces the running process by exec, so a successful start never comes back and code after
 * `execv` runs only on failure. Both ways in first restore the terminal and close the files
 * through `Failure`, and each path that cannot start the program ends there too.
 */
#include "platform/program_handoff.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/failure.h"

std::string withProgramExtension(std::string_view programFile) {
    std::string name(programFile);
    // Any dot counts as an extension: "FUEL" becomes "FUEL.EXE", while "FUEL." and "A.B" stay as
    // they are.
    if (name.find('.') == std::string::npos) name += ".EXE";
    return name;
}

namespace {

// A program of the log book's own system starts with "MZ": it cannot run here.
bool isDosProgram(const std::string& path) {
    char magic[2] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as no DOS program, which leaves it to `execv` to report
    // the real reason.
    if (fd < 0) return false;
    const bool dos = ::read(fd, magic, 2) == 2 && magic[0] == 'M' && magic[1] == 'Z';
    ::close(fd);
    return dos;
}

}  // namespace

void ExecHandoff::run(std::string_view programFile) {
    const std::string name = withProgramExtension(programFile);
    Failure::restoreTerminal();
    Failure::closeAllFiles();
    const std::optional<std::string> path =
        DosFiles::isPlainName(name) ? DosFiles::findExisting(name) : std::nullopt;
    if (!path) Failure::end(FailureText::FileNotFound, "no " + name + " in this folder");
    if (isDosProgram(*path))
        Failure::end(FailureText::DeviceIoError,
                     Failure::printable(*path) + " is a DOS program; it cannot be started here");
    const std::string local = "./" + *path;
    char* argv[] = {const_cast<char*>(local.c_str()), nullptr};
    signal(SIGPIPE, SIG_DFL);  // an ignored signal would stay ignored in the next program
    execv(local.c_str(), argv);
    // ENOENT can still come after the lookup succeeded, when the file was removed in between.
    if (errno == ENOENT) Failure::end(FailureText::FileNotFound, "no " + name + " in this folder");
    if (errno == ENOEXEC)
        Failure::end(FailureText::DeviceIoError,
                     Failure::printable(*path) + " is not a program this system can run");
    Failure::end(FailureText::DeviceIoError, Failure::describeErrno(errno, "starting", *path));
}

void ExecHandoff::runReportMenu() {
    Failure::restoreTerminal();
    Failure::closeAllFiles();
    char name[] = "rpt1";
    char* argv[] = {name, nullptr};
    signal(SIGPIPE, SIG_DFL);
    // This link names the running executable itself, so the restart depends neither on PATH nor on
    // the current folder.
    execv("/proc/self/exe", argv);
    Failure::end(FailureText::DeviceIoError, Failure::describeErrno(errno, "starting", "rpt1"));
}
