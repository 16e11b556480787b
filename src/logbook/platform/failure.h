// The failure path: a device or file failure ends the program. The terminal
// is given back first, then the failure's text goes on a new line to standard
// error, followed by one line that says what failed; every open file is
// closed, a print job that did not end is cancelled, and the program ends
// with status 1. The ending signals take the same road with status 128 + n.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <signal.h>
#include <sys/types.h>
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

// Thrown instead of ending the process once a test rig has asked for it: the
// failure path and the hand-off record their text here.
struct HeadlessExit : std::runtime_error {
    explicit HeadlessExit(std::string text_, std::string detail_ = {}, int status_ = 1)
        : std::runtime_error(text_), text(std::move(text_)), detail(std::move(detail_)), status(status_) {}
    std::string text;
    std::string detail;  // the line that says what failed
    int status;          // the status the program would have ended with
};

// Something the failure path closes: a file, or a print job that is cancelled.
// Each registers while it is open.
class OpenFile {
public:
    virtual void closeFile() = 0;
    // The open descriptor of a file on disk, or -1.
    virtual int descriptor() const { return -1; }
    // What the file is to the user ("the fuel log"), for the failure's detail line.
    virtual std::string_view role() const { return {}; }

protected:
    ~OpenFile() = default;
};

namespace Failure {
[[noreturn]] void end(std::string_view text, std::string_view detail = {});
// The text of a failed system call's errno.
std::string_view textOf(int error);
// The failure of a system call on the file `name` ("reading", "writing", ...).
[[noreturn]] void endWithErrno(int error, std::string_view action, std::string_view name);
// A pipeline's reader went away: every open file is closed (a file under
// construction removed) and the program ends with 141, the status of a filter
// ended by SIGPIPE, without a word.
[[noreturn]] void endBrokenPipe();
// The detail line of that failure: "REPORT.GAS: no space left on the device",
// "permission denied (reading FORD.GAS)".
std::string describeErrno(int error, std::string_view action, std::string_view name);
// What a failed system call's errno says: "no space left on the device".
std::string errnoPhrase(int error);
// A name as it may be shown: bytes outside printable ASCII as \xNN.
std::string printable(std::string_view name);

void registerFile(OpenFile* file);
void unregisterFile(OpenFile* file);
// Closes every registered file (a report file gets its end-of-file byte).
void closeAllFiles();
const std::vector<OpenFile*>& openFiles();
// The open file that is the file of `path` (same device and inode), or null.
const OpenFile* openFileAt(dev_t device, ino_t inode);

// Tests: Failure::end throws HeadlessExit instead of ending the process.
void throwInsteadOfExiting();
bool throwsInsteadOfExiting();
// The command line's form: one line "rpt1: TEXT: DETAIL" instead of two.
void reportOnOneLine();
// The terminal backend's way of giving the terminal back: `restore` for the
// failure path, `restoreFromSignal` (async-signal-safe calls only) for the
// ending signals. Either may be null.
void setTerminalRestore(void (*restore)(), void (*restoreFromSignal)());
void restoreTerminal();
// Every signal whose default action ends the program (HUP, INT, QUIT, TERM,
// USR1, USR2, ALRM, VTALRM, PROF, XCPU, PWR, STKFLT, SYS) ends it with status
// 128 + n, the terminal given back, a running print job cancelled and a file
// under construction removed; an uncaught exception gives the terminal back
// before the program aborts. SIGPIPE and SIGXFSZ are ignored. The faults
// (SEGV, BUS, ILL, FPE) and the aborts (ABRT, TRAP) are caught on a stack of
// their own, so that running out of stack is caught too: the same clean-up,
// one "rpt1:" line naming the signal, and the signal raised again at its
// default, so that the status and a core dump are the fault's own.
void installSignalHandlers();
// The spooler child that a signal must end before the program exits (-1: none).
void setRunningJob(pid_t child);
// A file under construction that a signal removes (empty: none): `name` in
// the folder `folder` (AT_FDCWD: the current one). The descriptor must stay
// open while the name is pending.
void setPendingFile(std::string_view path);
void setPendingFile(int folder, std::string_view name);
// Names that an ending signal removes besides the pending file: the files a
// change of the log book has under way (each taken before the file exists, so
// that no signal can leave it behind). `hold` gives the slot of `name` in the
// open folder `folder` (AT_FDCWD: the current one; the descriptor stays open
// while the name is held), at most PendingNames at once, each NAME_MAX long at
// most; `release` gives the slot up, the file kept.
inline constexpr int PendingNames = 8;
// The ending signals held back while it lives: what is done meanwhile is one
// step for a signal, done whole or not begun.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t saved_;
};
int holdPendingName(int folder, std::string_view name);
void releasePendingName(int slot);
}  // namespace Failure
