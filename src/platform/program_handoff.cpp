/*
 * Hands control to another program in the current folder. ExecHandoff replaces this process, while
 * RecordingHandoff notes the name and leaves by throwing HeadlessExit.
 */
#include "platform/program_handoff.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/failure.h"

std::string withProgramExtension(std::string_view programFile) {
    std::string name(programFile);
    // "FUEL" becomes "FUEL.EXE"; a name with a dot anywhere stays as it is.
    if (name.find('.') == std::string::npos) name += ".EXE";
    return name;
}

void ExecHandoff::run(std::string_view programFile) {
    const std::string name = withProgramExtension(programFile);
    // A successful execv runs no destructors, so the terminal and the buffered files must be dealt
    // with before it.
    Failure::restoreTerminal();
    Failure::closeAllFiles();
    const std::optional<std::string> path =
        DosFiles::isPlainName(name) ? DosFiles::findExisting(name) : std::nullopt;
    if (!path) Failure::end(FailureText::FileNotFound);
    const std::string local = "./" + *path;
    char* argv[] = {const_cast<char*>(local.c_str()), nullptr};
    signal(SIGPIPE, SIG_DFL);  // an ignored signal would stay ignored in the next program
    execv(local.c_str(), argv);
    // Reached only when execv failed, since success does not return.
    Failure::end(errno == ENOENT ? FailureText::FileNotFound : FailureText::DeviceIoError);
}

void RecordingHandoff::run(std::string_view programFile) {
    Failure::closeAllFiles();
    started.push_back(withProgramExtension(programFile));
    throw HeadlessExit{"handoff " + started.back()};
}
