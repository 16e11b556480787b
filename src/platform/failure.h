// The failure path: a device or file failure ends the program. The terminal
// is given back first, then the failure's text goes on a new line to standard
// error, every open file is closed and the program ends with status 1.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace FailureText {
inline constexpr std::string_view DeviceTimeout = "Device Timeout";
inline constexpr std::string_view DeviceFault = "Device Fault";
inline constexpr std::string_view OutOfPaper = "Out of Paper";
inline constexpr std::string_view DeviceIoError = "Device I/O Error";
inline constexpr std::string_view DiskFull = "Disk full";
inline constexpr std::string_view DiskWriteProtect = "Disk Write Protect";
inline constexpr std::string_view DiskNotReady = "Disk not Ready";
inline constexpr std::string_view DiskMediaError = "Disk Media Error";
inline constexpr std::string_view BadRecordNumber = "Bad record number";
inline constexpr std::string_view BadFileName = "Bad file name";
inline constexpr std::string_view FileNotFound = "File not found";
}  // namespace FailureText

// Thrown instead of ending the process when the program runs headless (tests):
// the failure path and the hand-off record their text here.
struct HeadlessExit : std::runtime_error {
    explicit HeadlessExit(std::string text_) : std::runtime_error(text_), text(std::move(text_)) {}
    std::string text;
};

// A file that the failure path and the hand-off close. Files register while open.
class OpenFile {
public:
    virtual void closeFile() = 0;

protected:
    ~OpenFile() = default;
};

namespace Failure {
[[noreturn]] void end(std::string_view text);
// The text of a failed system call's errno.
std::string_view textOf(int error);
[[noreturn]] void endWithErrno(int error);

void registerFile(OpenFile* file);
void unregisterFile(OpenFile* file);
// Closes every registered file (a report file gets its end-of-file byte).
void closeAllFiles();
const std::vector<OpenFile*>& openFiles();

// The real program gives the terminal back through this hook and ends the
// process; without it (tests) Failure::end throws HeadlessExit.
void installProcessExit(void (*restoreTerminal)());
void restoreTerminal();
}  // namespace Failure
