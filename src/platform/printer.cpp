/*
 * Feeds each report to its own `lp` process through a pipe. The first write of a job starts the
 * process, full chunks are passed on as they collect, and endJob sends the rest, closes the pipe
 * and judges the exit status. child_ being negative means that no job is running.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"

extern char** environ;

namespace {
constexpr std::size_t kChunk = 16 * 1024;
}

SpoolerPrinter::~SpoolerPrinter() {
    // The pipe is closed before the wait, since `lp` reads until its input ends and would
    // otherwise never finish.
    if (pipe_ >= 0) ::close(pipe_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
}

void SpoolerPrinter::start() {
    int fds[2];
    // Close-on-exec keeps the write end out of `lp`; if it held a copy, it would never see the end
    // of its input. The copy made on standard input below does not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) Failure::end(FailureText::DeviceTimeout);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // lp's own chatter ("request id is ...") must not reach the screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // lp starts with SIGPIPE at its default, although this program ignores it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char name[] = "lp";
    char* argv[] = {name, nullptr};
    pid_t pid = -1;
    // The error comes back as the return value, not through errno.
    const int error = posix_spawnp(&pid, "lp", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    if (error != 0) {
        ::close(fds[1]);
        Failure::end(FailureText::DeviceTimeout);
    }
    child_ = pid;
    pipe_ = fds[1];
}

void SpoolerPrinter::write(std::string_view bytes) {
    if (child_ < 0) start();
    pending_ += bytes;
    if (pending_.size() >= kChunk) flush();
}

void SpoolerPrinter::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(pipe_, pending_.data() + done, pending_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // lp went away before it took the report: its status says why.
            const bool clean = finish();
            // Status 0 with part of the report unread is an I/O error; any other ending is a
            // device fault.
            Failure::end(clean ? FailureText::DeviceIoError : FailureText::DeviceFault);
        }
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
}

bool SpoolerPrinter::finish() {
    // Closing is what tells `lp` that the report is complete, so it must come before waitpid.
    if (pipe_ >= 0) {
        ::close(pipe_);
        pipe_ = -1;
    }
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // Lets the next write start a new process for the next job.
    child_ = -1;
    // An `lp` killed by a signal counts as failed, like a non-zero status.
    return waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SpoolerPrinter::endJob() {
    // A job without any bytes never started `lp`, so there is nothing to hand over.
    if (child_ < 0) return;
    flush();
    if (!finish()) Failure::end(FailureText::DeviceFault);
}
