// Changing a log book's files, which are the owner's only copy: one writer at
// a time (an exclusive lock on the vehicle's folder itself), and each new file
// built whole under a temporary name in the same folder, synced, and renamed
// over the earlier one, the folder synced after. A failure or a kill at any
// moment leaves the earlier file or the new one, and the name exists at every
// instant. The earlier log is kept as NAME.bak (one generation), and the
// backup moves only after the log did: a kill leaves the old log and the old
// .bak, the new log and the old .bak (with the earlier log under a temporary
// name, which the next writer moves over the .bak), or both new.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An exclusive flock on the log book's folder (DosFiles::folder, opened
// O_DIRECTORY), held for its lifetime. Every writer of the folder's log book
// takes it first; once it is held, the temporaries a killed writer left are
// cleared away (LogReplacement::tidy).
class WriterLock {
public:
    static constexpr int WaitSeconds = 10;
    WriterLock() = default;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock();
    // Waits up to WaitSeconds for the lock, then ends with "Device Timeout"
    // and a line saying another writer holds it. `shown` is the folder as the
    // user named it.
    void take(const std::string& shown);
    // The same wait, up to `seconds`; false when another writer still holds it.
    bool takeWithin(const std::string& shown, int seconds);

private:
    int fd_ = -1;
};

namespace LogReplacement {
// A file `publish` makes: its name in the log book's folder and its bytes.
struct NewFile {
    std::string name;
    std::string bytes;
};

// What a killed writer may have left in the log book's folder, put right (only
// under the lock): the temporaries of the log book's files
// (".NAME.GAS.rpt1-*", ".NAME.MNT.rpt1-*", ".VEHICLE.CTL.rpt1-*",
// ".rpt1.toml.rpt1-*") removed; an earlier log under its temporary name
// (".NAME.GAS.bak.rpt1-*") removed when it is the log itself (the same file,
// or the same bytes: the log was never replaced), else renamed over the .bak.
void tidy();
// Ends with "Disk Write Protect" unless the log book's folder may be written:
// a write permission bit set (root included) and writable by this process.
// `shown` names the folder to the user.
void checkFolderWritable(const std::string& shown);
// The bytes of the log at `path` in the log book's folder, or empty when it is
// missing, after the checks of a file a change may replace: a regular file,
// no symbolic link, not `controlPath`, no hard link but to its own .bak
// ("Bad file name"), with a write permission bit and writable, in a folder
// that is too ("Disk Write Protect").
std::optional<std::string> readForChange(const std::string& path, const std::string& controlPath);
// `bytes` take the place of the log at `path`. With `backup` (and a log
// there), the earlier log is linked to a temporary name first (copied and
// synced where the file system refuses links), and that name is renamed over
// the .bak once the new log is in place. Returns the name the earlier log is
// kept under (the .bak as it is written on disk), empty for none. A failure
// before the log's rename leaves log and .bak as they were; one after it says
// that the log was changed and where the earlier log is.
std::string replace(const std::string& path, std::string_view bytes, bool backup);
// New files, written and synced under temporary names, then published in the
// order given, none taking the place of anything there ("Bad file name" when
// a name is taken). A failure or a catchable signal before the last is
// published removes those published; `made` says what was made ("VEHICLE.CTL,
// VAN.GAS and VAN.MNT were written") when only the folder's sync fails after.
void publish(const std::vector<NewFile>& files, std::string_view made);

// Whether `name` in the log book's folder is a regular file (no symbolic
// link) that holds exactly `bytes`.
bool holdsExactly(const std::string& name, std::string_view bytes);

// Tests: true makes every hard link fail as a FAT file system refuses them.
void refuseLinks(bool refused);
}  // namespace LogReplacement
