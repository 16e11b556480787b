#include "platform/log_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>

#include "platform/dos_files.h"
#include "platform/failure.h"
#include "platform/file_bytes.h"
#include "platform/output_file.h"

namespace {

constexpr std::string_view kTemporaryMark = ".rpt1-";
constexpr int kNameAttempts = 100;
bool linksRefused = false;

// The log book's folder, which every name here counts from.
int here() { return DosFiles::folder(); }

// A name in the log book's folder that the failure path and every ending
// signal remove, taken before the file exists and given up once the name is
// where it belongs.
class PendingName final : public OpenFile {
public:
    explicit PendingName(std::string name)
        : name_(std::move(name)), folder_(here()), slot_(Failure::holdPendingName(folder_, name_)) {
        Failure::registerFile(this);
    }
    PendingName(const PendingName&) = delete;
    PendingName& operator=(const PendingName&) = delete;
    ~PendingName() { closeFile(); }
    const std::string& name() const { return name_; }
    // The name stays: nothing is left to remove.
    void keep() {
        if (name_.empty()) return;
        Failure::releasePendingName(slot_);
        Failure::unregisterFile(this);
        name_.clear();
    }
    void closeFile() override {
        if (name_.empty()) return;
        unlinkat(folder_, name_.c_str(), 0);
        keep();
    }

private:
    std::string name_;
    int folder_;
    int slot_;
};

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The folder's sync, or its errno (0: synced, or a file system that syncs no folders).
int syncFolderError() {
    const int folder = openat(here(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return 0;  // no read permission: the folder cannot be synced by anyone
    const int error = fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
    ::close(folder);
    return error;
}

// The earlier log at `from` takes the name `to`: 0 or the errno. Where both
// are names of one file already (a .bak that was a link to the log), a
// rename does nothing, and `from` is removed instead.
int moveOver(const std::string& from, const std::string& to) {
    struct stat source {}, target {};
    if (fstatat(here(), from.c_str(), &source, AT_SYMLINK_NOFOLLOW) == 0 &&
        fstatat(here(), to.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(source, target))
        return unlinkat(here(), from.c_str(), 0) == 0 ? 0 : errno;
    return renameat(here(), from.c_str(), here(), to.c_str()) == 0 ? 0 : errno;
}

// The failure of a step after the change is in place: says so, so that no one
// makes it again.
[[noreturn]] void endAfterChange(const std::string& made, const std::string& what, int error) {
    Failure::end(made + "; " + what, Failure::errnoPhrase(error));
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

// A new file under a temporary name beside `path` ("." PATH ".rpt1-" and six
// letters), taken for removal before it exists, holding `bytes` with `mode`,
// flushed and synced.
std::unique_ptr<PendingName> writeTemporary(const std::string& path, std::string_view bytes, mode_t mode) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        auto temporary = std::make_unique<PendingName>(TemporaryName::beside(path));
        const int fd =
            openat(here(), temporary->name().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int error = errno;
            temporary->keep();  // a name of someone else's: never removed
            if (error == EEXIST) continue;
            Failure::endWithErrno(error, "creating a file beside", path);
        }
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
    Failure::endWithErrno(EEXIST, "creating a file beside", path);
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    Failure::end(FailureText::BadFileName, Failure::printable(path) + " " + why);
}

// The errors of a file system that has no hard links (FAT), or none for this file.
bool linkRefused(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK; }

int hardLink(const std::string& from, const std::string& to) {
    if (linksRefused) return EPERM;
    return linkat(here(), from.c_str(), here(), to.c_str(), 0) == 0 ? 0 : errno;
}

// The earlier log at `path` under a new name ".PATH.bak.rpt1-*": a second
// link to it, or where links are refused a copy, synced, that gets the name
// only once it is whole.
std::unique_ptr<PendingName> keepEarlier(const std::string& path, mode_t mode) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        auto kept = std::make_unique<PendingName>(TemporaryName::beside(path + ".bak"));
        const int error = hardLink(path, kept->name());
        if (error == 0) return kept;
        if (error == EEXIST) {
            kept->keep();
            continue;
        }
        if (!linkRefused(error)) {
            kept->keep();
            Failure::endWithErrno(error, "keeping the earlier log of", path);
        }
        std::string bytes;
        const int fd = openat(here(), path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) Failure::endWithErrno(errno, "keeping the earlier log of", path);
        const int readError = FileBytes::readAll(fd, bytes);
        ::close(fd);
        if (readError != 0) Failure::endWithErrno(readError, "keeping the earlier log of", path);
        std::unique_ptr<PendingName> copy = writeTemporary(path, bytes, mode);
        if (renameat(here(), copy->name().c_str(), here(), kept->name().c_str()) != 0)
            Failure::endWithErrno(errno, "keeping the earlier log of", path);
        copy->keep();
        return kept;
    }
    Failure::endWithErrno(EEXIST, "keeping the earlier log of", path);
}

// `from` takes the name `to`, which must be free: 0 or the errno. A rename
// that never replaces, else a link (which never does either) and the
// temporary name removed, else, where the file system has neither, a rename
// after a look (the lock keeps every other writer of the log book away).
int publishOne(const std::string& from, const std::string& to) {
    if (renameat2(here(), from.c_str(), here(), to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    int error = hardLink(from, to);
    if (error == 0) {
        unlinkat(here(), from.c_str(), 0);
        return 0;
    }
    if (!linkRefused(error)) return error;
    struct stat there {};
    if (fstatat(here(), to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return renameat(here(), from.c_str(), here(), to.c_str()) == 0 ? 0 : errno;
}

// The kinds of name a writer leaves in the folder while it works.
enum class Leftover { None, Temporary, EarlierLog };

// What `name` is: "." BASE ".rpt1-" ANYTHING, where BASE is a log book's file
// (a log of a vehicle not named REPORT, VEHICLE.CTL, rpt1.toml) or a log's .bak;
// `log` gets the log of an earlier log's name.
Leftover leftoverOf(std::string_view name, std::string& log) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2 ||
        mark + kTemporaryMark.size() == name.size())
        return Leftover::None;
    const std::string base(name.substr(1, mark - 1));
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
               });
    };
    auto isLog = [&same](std::string_view file) {
        const std::size_t dot = file.rfind('.');
        if (dot == std::string_view::npos || !DosFiles::isPlainName(file)) return false;
        const std::string_view extension = file.substr(dot + 1);
        return (same(extension, "GAS") || same(extension, "MNT")) && !same(file.substr(0, dot), "REPORT");
    };
    if (same(base, "VEHICLE.CTL") || base == "rpt1.toml") return Leftover::Temporary;
    if (isLog(base)) return Leftover::Temporary;
    if (base.size() > 4 && same(std::string_view(base).substr(base.size() - 4), ".bak") &&
        isLog(std::string_view(base).substr(0, base.size() - 4))) {
        log = base.substr(0, base.size() - 4);
        return Leftover::EarlierLog;
    }
    return Leftover::None;
}

// The bytes of the regular file `name`, none for any other or a failed read.
std::optional<std::string> bytesOf(const std::string& name) {
    const int fd = openat(here(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string bytes;
    const bool read = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && FileBytes::readAll(fd, bytes) == 0;
    ::close(fd);
    if (!read) return std::nullopt;
    return bytes;
}

bool sameBytes(const std::string& a, const std::string& b) {
    const std::optional<std::string> first = bytesOf(a), second = bytesOf(b);
    return first && second && *first == *second;
}

}  // namespace

WriterLock::~WriterLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor gives the lock up
}

void WriterLock::take(const std::string& shown) {
    if (!takeWithin(shown, WaitSeconds))
        Failure::end(FailureText::DeviceTimeout,
                     "another rpt1 is changing this log book (its folder " + Failure::printable(shown) +
                         " stayed locked for " + std::to_string(WaitSeconds) + " s); nothing was written");
}

bool WriterLock::takeWithin(const std::string& shown, int seconds) {
    if (fd_ < 0) fd_ = openat(here(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) Failure::endWithErrno(errno, "locking the folder", shown);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) Failure::endWithErrno(errno, "locking the folder", shown);
        if (std::chrono::steady_clock::now() >= until) return false;
        usleep(20'000);
    }
    LogReplacement::tidy();
    return true;
}

void LogReplacement::tidy() {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(nullptr, closedir);
    if (const int fd = openat(here(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        dir.reset(fdopendir(fd));
        if (!dir) ::close(fd);
    }
    if (!dir) return;
    struct Earlier {
        std::string name, log;
        struct timespec changed;
    };
    std::vector<Earlier> earlier;
    bool removed = false;
    while (dirent* entry = readdir(dir.get())) {
        std::string log;
        const Leftover kind = leftoverOf(entry->d_name, log);
        if (kind == Leftover::None) continue;
        struct stat info {};
        if (fstatat(here(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (kind == Leftover::Temporary) {
            removed = unlinkat(here(), entry->d_name, 0) == 0 || removed;
        } else {
            earlier.push_back({entry->d_name, log, info.st_ctim});
        }
    }
    dir.reset();
    // The oldest first, so that the newest ends as the .bak.
    std::sort(earlier.begin(), earlier.end(), [](const Earlier& a, const Earlier& b) {
        return a.changed.tv_sec != b.changed.tv_sec ? a.changed.tv_sec < b.changed.tv_sec
                                                    : a.changed.tv_nsec < b.changed.tv_nsec;
    });
    for (const Earlier& left : earlier) {
        struct stat info {}, log {};
        if (fstatat(here(), left.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const bool logThere = fstatat(here(), left.log.c_str(), &log, AT_SYMLINK_NOFOLLOW) == 0;
        if (logThere && (sameFile(info, log) || (info.st_size == log.st_size && sameBytes(left.name, left.log)))) {
            unlinkat(here(), left.name.c_str(), 0);
        } else {
            moveOver(left.name, DosFiles::findExisting(left.log + ".bak").value_or(left.log + ".bak"));
        }
        removed = true;
    }
    if (removed) syncFolderError();
}

void LogReplacement::checkFolderWritable(const std::string& shown) {
    struct stat folder {};
    if (fstatat(here(), ".", &folder, 0) != 0) Failure::endWithErrno(errno, "writing into", shown);
    if ((folder.st_mode & 0222) == 0 || faccessat(here(), ".", W_OK, 0) != 0)
        Failure::end(FailureText::DiskWriteProtect,
                     Failure::printable(shown) + " may not be written (the folder is read-only); nothing was written");
}

std::optional<std::string> LogReplacement::readForChange(const std::string& path, const std::string& controlPath) {
    struct stat info {};
    if (fstatat(here(), path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) Failure::endWithErrno(errno, "reading", path);
        checkFolderWritable("the folder of " + path);
        return std::nullopt;
    }
    if (S_ISLNK(info.st_mode)) refuse(path, "is a symbolic link; a log is changed only as a file of its own");
    if (!S_ISREG(info.st_mode)) refuse(path, "is not a regular file; it is no log");
    struct stat control {};
    if (fstatat(here(), controlPath.c_str(), &control, 0) == 0 && sameFile(control, info)) refuse(path, "is VEHICLE.CTL itself");
    std::optional<std::string> backup = DosFiles::findExisting(path + ".bak");
    struct stat backupInfo {};
    const bool backupIsLink =
        backup && fstatat(here(), backup->c_str(), &backupInfo, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(backupInfo.st_mode) && sameFile(backupInfo, info);
    const nlink_t expected = 1 + (backupIsLink ? 1 : 0);
    if (info.st_nlink > expected)
        refuse(path, "has " + std::to_string(info.st_nlink) +
                         " names (a hard link): a change would part it from the others; copy it to a file of its own first");
    // No write permission bit is read-only for root as well.
    if ((info.st_mode & 0222) == 0 || faccessat(here(), path.c_str(), W_OK, 0) != 0)
        Failure::end(FailureText::DiskWriteProtect,
                     Failure::printable(path) + " may not be written (the file is read-only); nothing was written");
    checkFolderWritable("the folder of " + path);

    const int fd = openat(here(), path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) Failure::endWithErrno(errno, "reading", path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    const int error = FileBytes::readAll(fd, bytes, static_cast<std::size_t>(info.st_size));
    ::close(fd);
    if (error != 0) Failure::endWithErrno(error, "reading", path);
    return bytes;
}

std::string LogReplacement::replace(const std::string& path, std::string_view bytes, bool backup) {
    struct stat earlier {};
    const bool exists = fstatat(here(), path.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0;
    const mode_t mode = exists ? earlier.st_mode & 0777 : newFileMode();
    std::unique_ptr<PendingName> log = writeTemporary(path, bytes, mode);
    std::unique_ptr<PendingName> kept;
    std::string left;  // the earlier log's temporary name
    if (exists && backup) {
        kept = keepEarlier(path, mode);
        left = kept->name();
    }
    {
        // The log's rename and the end of the earlier log's removal are one
        // step for a signal: once the log is new, the earlier one stays.
        const Failure::EndingSignalsHeld held;
        if (renameat(here(), log->name().c_str(), here(), path.c_str()) != 0)
            Failure::endWithErrno(errno, "writing", path);
        log->keep();
        if (kept) kept->keep();
    }
    const std::string changed = Failure::printable(path) + " was changed";
    std::string backupName;
    if (!left.empty()) {
        backupName = DosFiles::findExisting(path + ".bak").value_or(path + ".bak");
        if (const int error = moveOver(left, backupName))
            endAfterChange(changed, "the earlier log is left as " + Failure::printable(left) + ", not as " +
                                        Failure::printable(backupName) + " (the next change moves it)", error);
    }
    if (const int error = syncFolderError()) endAfterChange(changed, "the folder could not be synced", error);
    return backupName;
}

void LogReplacement::publish(const std::vector<NewFile>& files, std::string_view made) {
    std::vector<std::unique_ptr<PendingName>> temporaries;
    for (const NewFile& file : files) temporaries.push_back(writeTemporary(file.name, file.bytes, newFileMode()));
    std::vector<std::unique_ptr<PendingName>> published;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Failure::EndingSignalsHeld held;
        if (const int error = publishOne(temporaries[i]->name(), files[i].name)) {
            if (error == EEXIST) refuse(files[i].name, "is there already; nothing was written over it");
            Failure::endWithErrno(error, "creating", files[i].name);
        }
        temporaries[i]->keep();
        if (i + 1 < files.size()) {
            published.push_back(std::make_unique<PendingName>(files[i].name));
        } else {
            for (const auto& name : published) name->keep();
        }
    }
    if (const int error = syncFolderError())
        endAfterChange(std::string(made), "the folder could not be synced", error);
}

bool LogReplacement::holdsExactly(const std::string& name, std::string_view bytes) {
    const std::optional<std::string> held = bytesOf(name);
    return held && *held == bytes;
}

void LogReplacement::refuseLinks(bool refused) { linksRefused = refused; }
