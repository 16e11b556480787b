#include "platform/log_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>

#include "platform/dos_files.h"
#include "platform/failure.h"
#include "platform/file_bytes.h"

namespace {

constexpr std::string_view kTemporaryMark = ".rpt1-";

// A file under construction that the failure path removes.
class TemporaryFile final : public OpenFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {
        Failure::setPendingFile(path_);
        Failure::registerFile(this);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { closeFile(); }
    const std::string& path() const { return path_; }
    // The file has its final name: nothing is left to remove.
    void keep() {
        path_.clear();
        Failure::setPendingFile("");
        Failure::unregisterFile(this);
    }
    void closeFile() override {
        if (path_.empty()) return;
        unlink(path_.c_str());
        keep();
    }

private:
    std::string path_;
};

void syncFolder() {
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    const bool synced = fsync(folder) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(folder);
    if (!synced) Failure::endWithErrno(error, "syncing the folder of", ".");
}

void writeAll(int fd, std::string_view bytes, const std::string& name) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Failure::endWithErrno(n < 0 ? errno : ENOSPC, "writing", name);
        done += static_cast<std::size_t>(n);
    }
}

// The bytes in a new temporary file beside `path`, flushed and synced, with `mode`.
std::unique_ptr<TemporaryFile> writeTemporary(const std::string& path, std::string_view bytes, mode_t mode) {
    std::string pattern = "." + path + std::string(kTemporaryMark) + "XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) Failure::endWithErrno(errno, "creating a file beside", path);
    auto temporary = std::make_unique<TemporaryFile>(pattern);
    fchmod(fd, mode);
    writeAll(fd, bytes, path);
    if (fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Failure::endWithErrno(error, "writing", path);
    }
    if (::close(fd) != 0) Failure::endWithErrno(errno, "writing", path);
    return temporary;
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    Failure::end(FailureText::BadFileName, Failure::printable(path) + " " + why);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The names in the folder that a killed change of `path` may have left: its
// temporary files and the temporary links of its backup. Removed before a
// change (the lock is held, so no other change is under way).
int removeLeftovers(const std::string& path, ino_t inode) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("."), closedir);
    if (!dir) return 0;
    const std::string ours = "." + path + std::string(kTemporaryMark);
    const std::string ourBackup = "." + path + ".bak" + std::string(kTemporaryMark);
    int linksToLog = 0;
    while (dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!startsWith(name, ours) && !startsWith(name, ourBackup)) continue;
        struct stat info {};
        if (lstat(entry->d_name, &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (info.st_ino == inode) ++linksToLog;
        unlink(entry->d_name);
    }
    return linksToLog;
}

}  // namespace

WriterLock::~WriterLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor gives the lock up
}

void WriterLock::take(const std::string& path) {
    if (!takeWithin(path, WaitSeconds))
        Failure::end(FailureText::DeviceTimeout,
                     "another rpt1 is changing this log book (" + Failure::printable(path) +
                         " stayed locked for " + std::to_string(WaitSeconds) + " s); nothing was written");
}

bool WriterLock::takeWithin(const std::string& path, int seconds) {
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) Failure::endWithErrno(errno, "locking", path);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) Failure::endWithErrno(errno, "locking", path);
        if (std::chrono::steady_clock::now() >= until) return false;
        usleep(20'000);
    }
    return true;
}

std::optional<std::string> LogReplacement::readForChange(const std::string& path,
                                                         const std::string& controlPath) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        Failure::endWithErrno(errno, "reading", path);
    }
    if (S_ISLNK(info.st_mode)) refuse(path, "is a symbolic link; a log is changed only as a file of its own");
    if (!S_ISREG(info.st_mode)) refuse(path, "is not a regular file; it is no log");
    struct stat control {};
    if (stat(controlPath.c_str(), &control) == 0 && control.st_dev == info.st_dev && control.st_ino == info.st_ino)
        refuse(path, "is VEHICLE.CTL itself");
    const int ownLinks = removeLeftovers(path, info.st_ino);
    std::optional<std::string> backup = DosFiles::findExisting(path + ".bak");
    struct stat backupInfo {};
    const bool backupIsLink = backup && lstat(backup->c_str(), &backupInfo) == 0 && S_ISREG(backupInfo.st_mode) &&
                              backupInfo.st_ino == info.st_ino && backupInfo.st_dev == info.st_dev;
    const nlink_t expected = 1 + (backupIsLink ? 1 : 0);
    if (info.st_nlink - static_cast<nlink_t>(ownLinks) > expected)
        refuse(path, "has " + std::to_string(info.st_nlink) +
                         " names (a hard link): a change would part it from the others; copy it to a file of its own first");
    if (access(path.c_str(), W_OK) != 0 || access(".", W_OK) != 0)
        Failure::end(FailureText::DiskWriteProtect,
                     Failure::printable(path) + " may not be written (" +
                         (access(path.c_str(), W_OK) != 0 ? "the file" : "its folder") + " is read-only); nothing was written");

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) Failure::endWithErrno(errno, "reading", path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    const int error = FileBytes::readAll(fd, bytes, static_cast<std::size_t>(info.st_size));
    ::close(fd);
    if (error != 0) Failure::endWithErrno(error, "reading", path);
    return bytes;
}

void LogReplacement::replace(const std::string& path, std::string_view bytes, bool backup) {
    struct stat earlier {};
    const bool exists = lstat(path.c_str(), &earlier) == 0;
    std::unique_ptr<TemporaryFile> log = writeTemporary(path, bytes, exists ? earlier.st_mode & 0777 : newFileMode());
    if (exists && backup) {
        const std::string backupName = DosFiles::findExisting(path + ".bak").value_or(path + ".bak");
        std::string link;
        for (unsigned attempt = 0;; ++attempt) {
            link = "." + path + ".bak" + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
                   std::to_string(attempt);
            if (::link(path.c_str(), link.c_str()) == 0) break;
            if (errno != EEXIST || attempt > 100) Failure::endWithErrno(errno, "keeping the earlier log of", path);
        }
        if (rename(link.c_str(), backupName.c_str()) != 0) {
            const int error = errno;
            unlink(link.c_str());
            Failure::endWithErrno(error, "keeping the earlier log as", backupName);
        }
    }
    if (rename(log->path().c_str(), path.c_str()) != 0) Failure::endWithErrno(errno, "writing", path);
    log->keep();
    syncFolder();
}

void LogReplacement::create(const std::string& path, std::string_view bytes) {
    std::unique_ptr<TemporaryFile> file = writeTemporary(path, bytes, newFileMode());
    // A link, unlike a rename, never takes the place of a file that is there.
    if (::link(file->path().c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) refuse(path, "is there already; nothing was written over it");
        Failure::endWithErrno(errno, "creating", path);
    }
    syncFolder();
}
