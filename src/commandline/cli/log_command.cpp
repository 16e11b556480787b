/*
 * Starts the console's log book through a function pointer that setStart() must have filled before
 * run(); without it the command prints a message and ends with status 2.
 */
#include "cli/log_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/shared_options.h"
#include "platform/failure.h"

namespace {

LogCommand::Start started = nullptr;

class LogInvocation final : public Invocation {
public:
    explicit LogInvocation(CLI::App& command) { SharedOptions::folder(command, folder_); }
    int run() override {
        if (!started) {
            std::fprintf(stderr, "rpt1: this rpt1 has no console\n");
            return 2;
        }
        // The start function takes no arguments, so the folder reaches it as the working
        // directory. Without a folder option the current directory stays.
        if (!folder_.empty() && chdir(folder_.c_str()) != 0) Failure::endWithErrno(errno, "opening the folder", folder_);
        return started();
    }

private:
    std::string folder_;
};

}  // namespace

void LogCommand::setStart(Start start) { started = start; }

const Subcommand LogCommand::descriptor{
    "log", "the log book at the console: the records of both logs, added, changed and removed",
    "rpt1 log -C ~/logbook/ford", "",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<LogInvocation>(command); }};
