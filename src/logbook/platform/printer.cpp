/*
 * Holds a print job whole in an unnamed file, then hands it to lp and watches how it gets on.
 * Bytes gather in pending_, move to job_ in chunks, and reach lp only when endJob rewinds that
 * file and starts the child with it as standard input. endJob then polls for the child's exit, its
 * error text and the file offset the two processes share. Once lp runs, a failure goes through
 * cancel, which stops the child before the descriptors are closed. A negative job_, errors_ or
 * child_ means there is none.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/screen_buffer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::size_t kChunk = 16 * 1024;
constexpr std::size_t kErrorTextKept = 4096;
constexpr auto kCancelGrace = std::chrono::seconds(2);

// Never negative, because poll takes a negative timeout as "wait for ever". Less than a
// millisecond left counts as 0.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// "30 seconds", or "300 ms" for a limit that is no whole number of seconds.
std::string spanOf(std::chrono::milliseconds length) {
    if (length.count() % 1000 == 0) return std::to_string(length.count() / 1000) + " seconds";
    return std::to_string(length.count()) + " ms";
}

bool rawCharset() {
    const char* charset = std::getenv("RPT1_PRINTER_CHARSET");
    return charset != nullptr && (std::strcmp(charset, "cp437") == 0 || std::strcmp(charset, "CP437") == 0);
}

}  // namespace

bool SpoolerPrinter::takesText() {
    const char* format = std::getenv("RPT1_PRINTER_FORMAT");
    return format != nullptr && (std::strcmp(format, "text") == 0 || std::strcmp(format, "TEXT") == 0);
}

// The character set is read once, here; a later change of the environment does not affect this
// printer.
SpoolerPrinter::SpoolerPrinter(std::chrono::milliseconds timeout)
    : timeout_(timeout), convert_(!rawCharset()) {}

// A job that endJob has not finished is dropped; if lp was never started, it sees nothing of it.
SpoolerPrinter::~SpoolerPrinter() { cancel(); }

// Moves pending_ to the end of the held file. A write may take only part of the bytes, so the loop
// goes on from `done`, and pending_ is emptied only when all of it is out.
void SpoolerPrinter::holdPending() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(job_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is kept before release, whose close calls may change it. A write of 0 bytes is
            // reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            release();
            Failure::endWithErrno(error, "holding", "the print job");
        }
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
}

void SpoolerPrinter::write(std::string_view bytes) {
    if (job_ < 0) {
        // The whole job is held in an unnamed file until the report is complete:
        // whatever ends the program before that, the spooler has seen nothing.
        job_ = memfd_create("rpt1-print-job", MFD_CLOEXEC);
        // Where memfd_create fails, a nameless file in /tmp does the same work; O_EXCL keeps it
        // from being given a name later.
        if (job_ < 0) job_ = ::open("/tmp", O_RDWR | O_TMPFILE | O_EXCL | O_CLOEXEC, 0600);
        if (job_ < 0) Failure::endWithErrno(errno, "holding", "the print job");
        Failure::registerFile(this);
    }
    // The content kind at the moment of this call decides, so text and other content can follow
    // each other in one job.
    if (convert_ && content_ == Content::Text)
        Cp437::appendUtf8(pending_, bytes, Cp437::Controls::Raw);
    else
        pending_ += bytes;
    if (pending_.size() >= kChunk) holdPending();
}

void SpoolerPrinter::start() {
    // Both ends close on exec, so lp keeps only the copy made as its standard error. The parent
    // closes its own writing end after the spawn; otherwise readErrors would never see the end of
    // the pipe.
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) Failure::end(FailureText::DeviceTimeout, std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // lp reads the held job from its start; the parent watches how far it has read.
    posix_spawn_file_actions_adddup2(&actions, job_, STDIN_FILENO);
    // lp's own chatter ("request id is ...") must not reach the screen; its
    // errors are kept for the failure's detail line.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    // lp starts with SIGPIPE at its default, although this program ignores it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag the signal set above has no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string name = "lp", option = "-t";
    char* argv[] = {name.data(), option.data(), title_.data(), nullptr};
    pid_t pid = -1;
    // posix_spawnp returns the error number itself and does not report through errno.
    const int error = posix_spawnp(&pid, "lp", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(errors[1]);
    if (error != 0) {
        ::close(errors[0]);
        release();
        Failure::end(FailureText::DeviceTimeout,
                     error == ENOENT ? "no lp command on PATH: is the print spooler installed?"
                                     : "lp could not be started: " + std::string(std::strerror(error)));
    }
    child_ = pid;
    errors_ = errors[0];
    // readErrors reads until nothing is left; a blocking read there would hold up the deadlines.
    fcntl(errors_, F_SETFL, O_NONBLOCK);
    errorText_.clear();
    Failure::setRunningJob(child_);
}

void SpoolerPrinter::readErrors() {
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(errors_, buffer, sizeof buffer);
        if (n > 0) {
            errorText_.append(buffer, static_cast<std::size_t>(n));
            // Only the tail is kept, as the last line is what gets shown: 4096 bytes held and 1000
            // more read drop the oldest 1000.
            if (errorText_.size() > kErrorTextKept)
                errorText_.erase(0, errorText_.size() - kErrorTextKept);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // lp closed its standard error
            ::close(errors_);
            errors_ = -1;
        }
        return;
    }
}

// Gives lp's wait status, or nothing once the deadline has passed. The child is checked before the
// clock, so a deadline already past still gets one look.
std::optional<int> SpoolerPrinter::waitForExit(Clock::time_point deadline) {
    for (;;) {
        int status = 0;
        const pid_t waited = waitpid(child_, &status, WNOHANG);
        if (waited == child_) {
            if (errors_ >= 0) readErrors();  // what it wrote last, before it ended
            child_ = -1;
            Failure::setRunningJob(-1);
            return status;
        }
        if (waited < 0 && errno != EINTR) {
            // No child is left to wait for, so its number is forgotten and cancel cannot signal
            // it.
            child_ = -1;
            Failure::setRunningJob(-1);
            return -1;
        }
        // At most 50 ms at a time: poll wakes for error text, not for the child's exit, which only
        // the next waitpid finds.
        const int waitFor = std::min(millisecondsUntil(deadline), 50);
        if (waitFor == 0) return std::nullopt;
        pollfd fds[1] = {{errors_, POLLIN, 0}};
        if (errors_ >= 0 && poll(fds, 1, waitFor) > 0)
            readErrors();
        else if (errors_ < 0)
            poll(nullptr, 0, waitFor);
    }
}

// Sends the held job to lp and returns once lp has ended with status 0. If nothing was ever
// written, lp is not started.
void SpoolerPrinter::endJob() {
    if (job_ < 0) return;
    holdPending();
    const off_t jobBytes = lseek(job_, 0, SEEK_CUR);  // all of the job is written
    if (jobBytes < 0 || lseek(job_, 0, SEEK_SET) != 0) Failure::endWithErrno(errno, "holding", "the print job");
    start();
    // lp shares the job's file offset: while it reads, the offset moves on.
    off_t taken = 0;
    // The limit is on standing still, not on the whole job: with 30 seconds, an lp that reads a
    // little every 20 seconds may go on for minutes.
    Clock::time_point deadline = Clock::now() + timeout_;
    for (;;) {
        // Short waits, so that the offset below is looked at again about every 50 ms.
        const std::optional<int> status = waitForExit(std::min(deadline, Clock::now() + 50ms));
        if (status) {
            if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
                const std::string otherwise =
                    WIFEXITED(*status) ? "lp ended with status " + std::to_string(WEXITSTATUS(*status))
                                       : "lp was ended by signal " + std::to_string(WTERMSIG(*status));
                fail(FailureText::DeviceFault, lastErrorLine(otherwise));
            }
            break;
        }
        const off_t offset = lseek(job_, 0, SEEK_CUR);
        if (offset > taken) {
            taken = offset;
            deadline = Clock::now() + timeout_;
        }
        if (Clock::now() < deadline) continue;
        if (taken == 0)
            fail(FailureText::DeviceTimeout, "lp took nothing for " + spanOf(timeout_) +
                                                 ": is the print queue stopped? (lpstat -p)");
        // With 40000 bytes held and the offset stuck at 16384, the line says "after 16384 bytes
        // (of 40000)". Past this test, lp has read everything but has not exited.
        if (taken < jobBytes)
            fail(FailureText::DeviceTimeout,
                 "lp stopped taking the job after " + std::to_string(taken) + " bytes (of " +
                     std::to_string(jobBytes) + ") for " + spanOf(timeout_) +
                     ": is the print queue stopped? (lpstat -p)");
        fail(FailureText::DeviceTimeout, "lp did not finish within " + spanOf(timeout_) +
                                             " of the report's end: is the print queue stopped? (lpstat -p)");
    }
    release();
}

void SpoolerPrinter::cancel() {
    if (child_ > 0) {
        // Ended before its input is closed: lp must not print what it got so far.
        kill(child_, SIGTERM);
        // SIGTERM gets two seconds to work; SIGKILL cannot be ignored, so the wait after it needs
        // no limit. Either way the child is reaped.
        if (!waitForExit(Clock::now() + kCancelGrace)) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
            child_ = -1;
            Failure::setRunningJob(-1);
        }
    }
    release();
}

// Descriptors are set to -1 after closing, so a second call, such as the destructor's after
// endJob, closes nothing twice.
void SpoolerPrinter::release() {
    if (job_ >= 0) ::close(job_);
    if (errors_ >= 0) ::close(errors_);
    job_ = errors_ = -1;
    pending_.clear();
    Failure::unregisterFile(this);
}

void SpoolerPrinter::fail(std::string_view text, std::string detail) {
    cancel();
    Failure::end(text, detail);
}

// The last line of lp's error text, trailing blanks and line ends removed: "lp: one\nlp: two\n"
// gives "lp: two". `otherwise` stands in when nothing is left.
std::string SpoolerPrinter::lastErrorLine(std::string_view otherwise) const {
    std::string_view text = errorText_;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    const std::size_t start = text.rfind('\n');
    if (start != std::string_view::npos) text.remove_prefix(start + 1);
    return text.empty() ? std::string(otherwise) : Failure::printable(text);
}
