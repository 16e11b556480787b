#include "platform/failure.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <exception>

namespace {

// Every signal whose default action ends the program, SIGPIPE aside.
constexpr int kEnding[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                           SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGSTKFLT, SIGSYS};

std::vector<OpenFile*>& registered() {
    static std::vector<OpenFile*> files;
    return files;
}

void (*restoreHook)() = nullptr;
void (*signalRestoreHook)() = nullptr;
bool throwing = false;
bool oneLine = false;

// What the signal handler reaches: plain values, read with no allocation.
volatile sig_atomic_t runningJob = -1;
volatile sig_atomic_t pendingFolder = AT_FDCWD;
char pendingPath[4096] = {0};
char pendingNames[Failure::PendingNames][256] = {};
volatile sig_atomic_t pendingNameFolders[Failure::PendingNames] = {};
// Set once the reason for an abort is on standard error already.
volatile sig_atomic_t abortExplained = 0;
std::atomic<int> faulted{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The stack the fault handler runs on: a fault from a stack that has run out
// could not run a handler on that stack.
alignas(16) char faultStack[64 * 1024];

// What every ending signal does before the program ends: the terminal given
// back, a running print job ended and waited for, a file under construction
// removed. Async-signal-safe calls only.
void cleanUpFromSignal() {
    if (signalRestoreHook) signalRestoreHook();
    const pid_t child = runningJob;
    if (child > 0) {
        // Ended, and waited for a bounded time: an lp that ignores SIGTERM is
        // killed after 2 seconds, as the normal cancel does.
        kill(child, SIGTERM);
        bool ended = false;
        for (int waited = 0; waited < 200 && !ended; ++waited) {
            ended = waitpid(child, nullptr, WNOHANG) != 0;
            if (!ended) {
                const timespec pause{0, 10'000'000};
                nanosleep(&pause, nullptr);
            }
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    if (pendingPath[0] != '\0') unlinkat(pendingFolder, pendingPath, 0);
    for (int slot = 0; slot < Failure::PendingNames; ++slot)
        if (pendingNames[slot][0] != '\0') unlinkat(pendingNameFolders[slot], pendingNames[slot], 0);
}

// `text` into `slot` for the signal handler, which may read it meanwhile:
// its first byte goes last.
void storeForHandler(char* slot, std::size_t size, std::string_view text) {
    slot[0] = '\0';
    const std::size_t length = std::min(text.size(), size - 1);
    if (length == 0) return;
    std::memcpy(slot + 1, text.data() + 1, length - 1);
    slot[length] = '\0';
    slot[0] = text[0];
}

extern "C" void onEndingSignal(int signal) {
    cleanUpFromSignal();
    _exit(128 + signal);
}

void writeAll(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The one line a fault leaves: written with write(2), from constants.
std::string_view faultLine(int signal) {
    switch (signal) {
        case SIGSEGV: return "\nrpt1: ended by SIGSEGV (out of stack or memory, or a fault)\n";
        case SIGBUS: return "\nrpt1: ended by SIGBUS (a file in use was cut short, or a fault)\n";
        case SIGILL: return "\nrpt1: ended by SIGILL (a fault)\n";
        case SIGFPE: return "\nrpt1: ended by SIGFPE (a fault)\n";
        case SIGTRAP: return "\nrpt1: ended by SIGTRAP (a library stopped the program)\n";
        default: return "\nrpt1: ended by SIGABRT (a library stopped the program)\n";
    }
}

// The first thread to fault cleans up, says so and raises the signal again
// at its default: it stays blocked until the handler returns and then ends
// the program as the fault itself would have (a fault of the hardware
// happens again on return and ends it the same way). A thread that faults
// meanwhile waits for that end.
extern "C" void onFault(int signal) {
    if (faulted.exchange(1) != 0) {
        for (;;) pause();
    }
    cleanUpFromSignal();
    if (!(signal == SIGABRT && abortExplained)) writeAll(faultLine(signal));
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

void onTerminate() {
    Failure::restoreTerminal();
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "\nrpt1: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "\nrpt1: unexpected failure\n");
        }
        abortExplained = 1;
    }
    Failure::closeAllFiles();
    std::abort();
}

std::string_view phraseOf(int error) {
    switch (error) {
        case ENOSPC: return "no space left on the device";
        case EDQUOT: return "the disk quota is used up";
        case EFBIG: return "the file is too large";
        case EROFS: return "the file system is read-only";
        case ENOENT: return "no such file or folder";
        case ENOTDIR: return "a part of the path is not a folder";
        case EIO: return "input/output error";
        default: return {};
    }
}

}  // namespace

void Failure::registerFile(OpenFile* file) { registered().push_back(file); }

const std::vector<OpenFile*>& Failure::openFiles() { return registered(); }

void Failure::unregisterFile(OpenFile* file) {
    auto& files = registered();
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

void Failure::closeAllFiles() {
    // closeFile unregisters, so take them from the back until none is left.
    auto& files = registered();
    while (!files.empty()) {
        OpenFile* file = files.back();
        file->closeFile();
        Failure::unregisterFile(file);
    }
}

const OpenFile* Failure::openFileAt(dev_t device, ino_t inode) {
    for (const OpenFile* file : registered()) {
        struct stat info {};
        if (file->descriptor() >= 0 && fstat(file->descriptor(), &info) == 0 &&
            info.st_dev == device && info.st_ino == inode)
            return file;
    }
    return nullptr;
}

void Failure::throwInsteadOfExiting() { throwing = true; }

bool Failure::throwsInsteadOfExiting() { return throwing; }

void Failure::reportOnOneLine() { oneLine = true; }

void Failure::setTerminalRestore(void (*restore)(), void (*restoreFromSignal)()) {
    restoreHook = restore;
    signalRestoreHook = restoreFromSignal;
}

void Failure::restoreTerminal() {
    if (restoreHook) restoreHook();
}

Failure::EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : kEnding) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &saved_);
}

Failure::EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

void Failure::installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kEnding) sigaddset(&action.sa_mask, signal);
    for (int signal : kEnding) sigaction(signal, &action, nullptr);
    // A closed pipe (a vanished spooler, a reader of standard output that has
    // gone) shows as a failed write and is handled there; it never kills.
    ::signal(SIGPIPE, SIG_IGN);
    static constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
    stack_t alternate {};
    alternate.ss_sp = faultStack;
    alternate.ss_size = sizeof faultStack;
    const bool stackReady = sigaltstack(&alternate, nullptr) == 0;
    struct sigaction fault {};
    fault.sa_handler = onFault;
    fault.sa_flags = stackReady ? SA_ONSTACK : 0;
    sigemptyset(&fault.sa_mask);
    for (int signal : kEnding) sigaddset(&fault.sa_mask, signal);
    for (int signal : kFaults) sigaction(signal, &fault, nullptr);
    // A thread has no stack for the handler but its own, and takes the size
    // of the main stack's limit (a small `ulimit -s`) by default: the threads
    // the drawing libraries start get a sound stack instead.
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        static constexpr std::size_t kThreadStack = 2 * 1024 * 1024;
        std::size_t size = 0;
        if (pthread_attr_getstacksize(&defaults, &size) == 0 && size < kThreadStack &&
            pthread_attr_setstacksize(&defaults, kThreadStack) == 0)
            pthread_setattr_default_np(&defaults);
        pthread_attr_destroy(&defaults);
    }
    // An over-large write fails with EFBIG and takes the "Disk full" path.
    ::signal(SIGXFSZ, SIG_IGN);
    std::set_terminate(onTerminate);
}

void Failure::setRunningJob(pid_t child) { runningJob = child; }

void Failure::setPendingFile(std::string_view path) { setPendingFile(AT_FDCWD, path); }

void Failure::setPendingFile(int folder, std::string_view path) {
    // The folder first: the path it counts from is set after it.
    pendingPath[0] = '\0';
    pendingFolder = folder;
    storeForHandler(pendingPath, sizeof pendingPath, path);
}

int Failure::holdPendingName(int folder, std::string_view name) {
    if (name.empty() || name.size() >= sizeof pendingNames[0])
        throw std::logic_error("a pending name must be a file name");
    for (int slot = 0; slot < PendingNames; ++slot)
        if (pendingNames[slot][0] == '\0') {
            pendingNameFolders[slot] = folder;  // the folder first: the name counts from it
            storeForHandler(pendingNames[slot], sizeof pendingNames[slot], name);
            return slot;
        }
    throw std::logic_error("more pending names than slots");
}

void Failure::releasePendingName(int slot) {
    if (slot >= 0 && slot < PendingNames) pendingNames[slot][0] = '\0';
}

void Failure::end(std::string_view text, std::string_view detail) {
    static bool ending = false;
    if (ending && !throwing) std::_Exit(1);  // a failure while closing up after one
    if (throwing) {
        closeAllFiles();
        throw HeadlessExit{std::string(text), std::string(detail)};
    }
    ending = true;
    restoreTerminal();
    if (oneLine) {
        std::fprintf(stderr, "rpt1: %.*s", static_cast<int>(text.size()), text.data());
        if (!detail.empty())
            std::fprintf(stderr, ": %.*s", static_cast<int>(detail.size()), detail.data());
        std::fputc('\n', stderr);
    } else {
        std::fprintf(stderr, "\n%.*s\n", static_cast<int>(text.size()), text.data());
        if (!detail.empty())
            std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::fflush(stderr);
    closeAllFiles();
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

std::string Failure::printable(std::string_view name) {
    std::string out;
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 32 && byte < 127) {
            out += ch;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string Failure::describeErrno(int error, std::string_view action, std::string_view name) {
    const std::string shown = printable(name);
    // For a refused access, what was being done matters more than the name.
    if (error == EACCES || error == EPERM)
        return "permission denied (" + std::string(action) + " " + shown + ")";
    // A file written is never written through a link; a folder is opened
    // through links, and ELOOP there is links that lead round in a loop.
    if (error == ELOOP && action == "opening the folder") return shown + ": its symbolic links lead round in a loop";
    if (error == ELOOP) return shown + " is a symbolic link; links are not written through";
    if (error == EISDIR) return shown + " is a folder";
    return shown + ": " + errnoPhrase(error);
}

std::string Failure::errnoPhrase(int error) {
    const std::string_view phrase = phraseOf(error);
    std::string text = phrase.empty() ? std::string(std::strerror(error)) : std::string(phrase);
    if (phrase.empty() && !text.empty()) text[0] = static_cast<char>(std::tolower(text[0]));
    return text;
}

void Failure::endBrokenPipe() {
    if (throwing) {
        closeAllFiles();
        throw HeadlessExit{"", "", 128 + SIGPIPE};
    }
    restoreTerminal();
    closeAllFiles();
    std::_Exit(128 + SIGPIPE);
}

void Failure::endWithErrno(int error, std::string_view action, std::string_view name) {
    end(textOf(error), describeErrno(error, action, name));
}
