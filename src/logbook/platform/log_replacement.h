// Changing a log book's files, which are the owner's only copy: one writer at
// a time (an exclusive lock on VEHICLE.CTL, which is never replaced), and each
// new file built whole under a temporary name in the same folder, synced, and
// renamed over the earlier one, the folder synced after. A failure or a kill at
// any moment leaves the earlier file or the new one, and the name exists at
// every instant. The earlier file is kept as NAME.bak (one generation).
#pragma once
#include <optional>
#include <string>
#include <string_view>

// An exclusive flock held for its lifetime.
class WriterLock {
public:
    static constexpr int WaitSeconds = 10;
    WriterLock() = default;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock();
    // Waits up to WaitSeconds for the lock on `path`, then ends with "Device
    // Timeout" and a line saying another writer holds it.
    void take(const std::string& path);
    // The same wait, up to `seconds`; false when another writer still holds it.
    bool takeWithin(const std::string& path, int seconds);

private:
    int fd_ = -1;
};

namespace LogReplacement {
// The bytes of the log at `path` in the current folder, or empty when it is
// missing, after the checks of a file a change may replace: a regular file,
// no symbolic link, not `controlPath`, no hard link but to its own .bak
// ("Bad file name"), and writable ("Disk Write Protect").
std::optional<std::string> readForChange(const std::string& path, const std::string& controlPath);
// `bytes` take the place of the log at `path`; with `backup`, the earlier log
// is kept as PATH.bak first (linked to a temporary name that is renamed over
// the .bak, so that the log's name never goes missing).
void replace(const std::string& path, std::string_view bytes, bool backup);
// A new file `path` holding `bytes`, synced; "Bad file name" when the name is
// already taken (by a file, a link or anything else).
void create(const std::string& path, std::string_view bytes);
}  // namespace LogReplacement
