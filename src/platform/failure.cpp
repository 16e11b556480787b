/*
 * Ends the program after a failure and keeps the list of open files that must be closed on the way
 * out. Files add themselves while open; end then gives back the terminal, prints the text, closes
 * the files and exits. Until installProcessExit has been called, it closes the files and throws
 * HeadlessExit instead.
 */
#include "platform/failure.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A function-local static is built on first use, so a file may register at any point of start-up.
std::vector<OpenFile*>& registered() {
    static std::vector<OpenFile*> files;
    return files;
}

void (*restoreHook)() = nullptr;
bool exitsProcess = false;

}  // namespace

void Failure::registerFile(OpenFile* file) { registered().push_back(file); }

const std::vector<OpenFile*>& Failure::openFiles() { return registered(); }

void Failure::unregisterFile(OpenFile* file) {
    auto& files = registered();
    // Removing a file that is not listed changes nothing.
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

void Failure::closeAllFiles() {
    // closeFile unregisters, so take them from the back until none is left.
    auto& files = registered();
    while (!files.empty()) {
        OpenFile* file = files.back();
        file->closeFile();
        // Repeats what closeFile normally does, so the list shrinks even when closeFile returns
        // early without unregistering.
        Failure::unregisterFile(file);
    }
}

void Failure::installProcessExit(void (*restoreTerminal)()) {
    restoreHook = restoreTerminal;
    exitsProcess = true;
}

void Failure::restoreTerminal() {
    if (restoreHook) restoreHook();
}

void Failure::end(std::string_view text) {
    static bool ending = false;
    if (ending && exitsProcess) std::_Exit(1);  // a failure while closing up after one
    if (!exitsProcess) {
        closeAllFiles();
        throw HeadlessExit{std::string(text)};
    }
    ending = true;
    restoreTerminal();
    // The precision is needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "\n%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    closeAllFiles();
    // _Exit runs no destructors or exit handlers, so the files had to be closed above.
    std::_Exit(1);
}

std::string_view Failure::textOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FailureText::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return FailureText::DiskWriteProtect;
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case EISDIR:
        case EINVAL:
        case ELOOP:
            return FailureText::BadFileName;
        default:
            return FailureText::DeviceIoError;
    }
}

void Failure::endWithErrno(int error) { end(textOf(error)); }
