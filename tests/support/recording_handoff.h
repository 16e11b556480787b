// A hand-off for tests: the program's name is recorded instead of started.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_handoff.h"

// Records the name and throws HeadlessExit.
class RecordingHandoff final : public ProgramHandoff {
public:
    [[noreturn]] void run(std::string_view programFile) override;
    // Records "rpt1".
    [[noreturn]] void runReportMenu() override;
    std::vector<std::string> started;
};
