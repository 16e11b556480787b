// Runs the command line in-process, as `rpt1 ARGS` would run, with its
// standard output and error caught and a failure's text kept.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/failure.h"

struct CliResult {
    int status = 0;
    std::string out, err;    // standard output and standard error
    std::string text, detail;  // a failure's text and detail (status 1)
};

inline std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

// Runs `rpt1 ARGS` in-process with standard output and error caught.
// With `terminal`, standard output is that descriptor instead (a pty's).
inline CliResult runCli(std::vector<std::string> args, int terminal = -1) {
    args.insert(args.begin(), "rpt1");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::filesystem::path cwd = std::filesystem::current_path();
    char outName[] = "/tmp/rpt1-cli-out-XXXXXX", errName[] = "/tmp/rpt1-cli-err-XXXXXX";
    const int out = mkstemp(outName), err = mkstemp(errName);
    const int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
    fflush(stdout);
    dup2(terminal >= 0 ? terminal : out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    CliResult result;
    try {
        result.status = CommandLine::run(static_cast<int>(args.size()), argv.data());
    } catch (const HeadlessExit& exit) {
        result.status = 1;
        result.text = exit.text;
        result.detail = exit.detail;
    }
    fflush(stdout);
    fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    result.out = readAll(out);
    result.err = readAll(err);
    ::close(out);
    ::close(err);
    unlink(outName);
    unlink(errName);
    signal(SIGPIPE, SIG_IGN);  // as the tests' printer runs need it
    std::filesystem::current_path(cwd);
    return result;
}
