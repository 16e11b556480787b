// Ending this program and starting another program file in its place.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class ProgramHandoff {
public:
    virtual ~ProgramHandoff() = default;
    // Closes all open files and starts the named program file from the
    // current folder; does not return. A name without extension gets ".EXE".
    [[noreturn]] virtual void run(std::string_view programFile) = 0;
    // Closes all open files and starts this program again without arguments
    // (its report menu) in the current folder; does not return.
    [[noreturn]] virtual void runReportMenu() = 0;
};

// exec of the program file found case-insensitively in the current folder
// (never on PATH). Missing -> "File not found".
class ExecHandoff final : public ProgramHandoff {
public:
    [[noreturn]] void run(std::string_view programFile) override;
    [[noreturn]] void runReportMenu() override;
};


// The program file name with ".EXE" added when it has no extension.
std::string withProgramExtension(std::string_view programFile);
