// What ends the program from outside its own checks: a fault, an abort, a trap.
#include "platform/failure.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/headless_rig.h"

namespace {

volatile bool keepGoing = true;

// Deeper until the stack runs out.
int deeper(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (keepGoing) return deeper(depth + 1) + frame[0];
    return frame[0];
}

struct Ending {
    int signal = 0;
    std::string err;
};

// Runs `body` in a child that has the program's handlers and a half-written
// file pending, with its standard error caught.
Ending endingOf(void (*body)()) {
    int errors[2];
    EXPECT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};  // the faults are meant: no core files
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        Failure::installSignalHandlers();
        Failure::setPendingFile(".out.txt.rpt1-abcdef");
        body();
        _exit(0);
    }
    ::close(errors[1]);
    Ending ending;
    char buffer[512];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) ending.err.append(buffer, static_cast<std::size_t>(n));
    ::close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
    return ending;
}

}  // namespace

TEST(Failure, AFaultOrAbortRemovesTheFileSaysOneLineAndEndsByItsSignal) {
    const struct {
        const char* name;
        void (*body)();
        int signal;
        const char* line;
    } cases[] = {
        {"out of stack",
         [] {
             const rlimit small{256 * 1024, 256 * 1024};
             setrlimit(RLIMIT_STACK, &small);
             deeper(0);
         },
         SIGSEGV, "rpt1: ended by SIGSEGV (out of stack or memory, or a fault)\n"},
        {"an abort", [] { std::abort(); }, SIGABRT,
         "rpt1: ended by SIGABRT (a library stopped the program)\n"},
        {"a trap", [] { raise(SIGTRAP); }, SIGTRAP,
         "rpt1: ended by SIGTRAP (a library stopped the program)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.writeFile(".out.txt.rpt1-abcdef", "half a report");
        const Ending ending = endingOf(c.body);
        EXPECT_EQ(ending.signal, c.signal);
        EXPECT_EQ(ending.err, std::string("\n") + c.line);
        EXPECT_FALSE(std::filesystem::exists(".out.txt.rpt1-abcdef"));
    }
}
