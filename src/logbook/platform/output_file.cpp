#include "platform/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <cerrno>
#include <string>

#include "platform/dos_files.h"

namespace {
constexpr int kNameAttempts = 100;
bool unnamedAllowed = true;

// The folder part of a path, "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An unnamed file in `folder`, or -1 where the file system makes none
// (errno EOPNOTSUPP or EISDIR); -2 for any other failure, errno set. The
// name is given later through /proc/self/fd, so without /proc there is none.
int unnamedFileIn(int folder) {
    static const bool procFds = access("/proc/self/fd", X_OK) == 0;
    if (!procFds || !unnamedAllowed) return -1;
    const int fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    return errno == EOPNOTSUPP || errno == EISDIR ? -1 : -2;
}
}  // namespace

std::string TemporaryName::beside(std::string_view name) {
    static constexpr std::string_view kTag = ".rpt1-";
    static constexpr std::size_t kRandom = 6;
    const std::size_t room = NAME_MAX - 1 - kTag.size() - kRandom;
    std::size_t keep = std::min(name.size(), room);
    // Never half a UTF-8 character: its continuation bytes go with it.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kRandom];
    if (getentropy(random, sizeof random) != 0) {
        // No entropy to be had: the clock and the process make the name.
        unsigned long long seed = static_cast<unsigned long long>(time(nullptr)) * 2654435761ULL ^
                                  static_cast<unsigned long long>(getpid()) ^
                                  static_cast<unsigned long long>(clock());
        for (unsigned char& byte : random) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string out = ".";
    out.append(name.substr(0, keep));
    out += kTag;
    for (unsigned char byte : random) out += kLetters[byte % kLetters.size()];
    return out;
}

void OutputFile::attach(int fd, std::string name, std::string_view role,
                        std::string_view ending) {
    closeFile();
    fd_ = fd;
    name_ = std::move(name);
    role_ = role;
    ending_ = ending;
    if (!buffer_) buffer_ = std::make_unique<char[]>(Buffer);
    used_ = 0;
    Failure::registerFile(this);
}

void OutputFile::write(std::string_view bytes) {
    if (used_ + bytes.size() > Buffer) {
        flush();
        // More than the buffer holds goes out as it is.
        if (bytes.size() > Buffer) {
            writeOut(bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void OutputFile::flush() {
    const std::size_t size = used_;
    // What could not be written is dropped: the failure path closes this file again.
    used_ = 0;
    writeOut(buffer_.get(), size);
}

void OutputFile::writeOut(const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // The reader of a pipe has gone (head -1): the end a filter takes.
            if (error == EPIPE) Failure::endBrokenPipe();
            Failure::endWithErrno(error, "writing", name_);
        }
        done += static_cast<std::size_t>(n);
    }
}

int OutputFile::release() {
    const int fd = fd_;
    fd_ = -1;
    Failure::unregisterFile(this);
    return fd;
}

void OutputFile::close() {
    if (fd_ < 0) return;
    write(ending_);
    flush();
    const int fd = release();
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    ::close(fd);
    if (!synced) Failure::endWithErrno(error, "writing", name_);
}

void OutputFile::closeFile() {
    if (fd_ < 0) return;
    // The ending goes where there is room for it; a full buffer keeps its bytes.
    const std::size_t ending = std::min(ending_.size(), Buffer - used_);
    std::memcpy(buffer_.get() + used_, ending_.data(), ending);
    const int fd = release();
    ssize_t ignored = ::write(fd, buffer_.get(), used_ + ending);
    (void)ignored;
    used_ = 0;
    ::close(fd);
}

void ReplacingFile::allowUnnamed(bool allowed) { unnamedAllowed = allowed; }

int ReplacingFile::open(const std::string& path, int base) {
    closeFile();
    shown_ = path;
    const std::size_t slash = path.rfind('/');
    name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    // Read permission lets the folder be flushed; without it the folder is
    // still reached for the names in it.
    folder_ = openat(base, folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0 && errno == EACCES)
        folder_ = openat(base, folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        const int error = errno;
        forget();
        Failure::endWithErrno(error, "creating", path);
    }
    Failure::registerFile(this);
    DosFiles::checkReplaceable(folder_, name_, shown_);
    // A file that may not be written is not replaced either.
    struct stat earlier {};
    const bool exists = fstatat(folder_, name_.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && faccessat(folder_, name_.c_str(), W_OK, 0) != 0) {
        const int error = errno;
        closeFile();
        Failure::endWithErrno(error, "writing", path);
    }
    fd_ = unnamedFileIn(folder_);
    unnamed_ = fd_ >= 0;
    if (fd_ == -2) {
        const int error = errno;
        closeFile();
        Failure::endWithErrno(error, "creating", path);
    }
    for (int attempt = 0; fd_ < 0 && attempt < kNameAttempts; ++attempt) {
        const std::string temporary = TemporaryName::beside(name_);
        // Pending before it exists: a signal between the two calls removes it.
        Failure::setPendingFile(folder_, temporary);
        fd_ = openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            temporary_ = temporary;
        } else {
            const int error = errno;
            Failure::setPendingFile("");  // a name that is someone else's is never removed
            errno = error;
            if (error != EEXIST) break;
        }
    }
    if (fd_ < 0) {
        const int error = errno;
        closeFile();
        Failure::endWithErrno(error, "creating", path);
    }
    // The earlier file's permission bits, never its setuid, setgid or sticky
    // bit; or the mode a new file would get.
    mode_t mode = 0;
    if (exists) {
        mode = earlier.st_mode & 0777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd_, mode);
    const int writer = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (writer < 0) {
        const int error = errno;
        closeFile();
        Failure::endWithErrno(error, "creating", path);
    }
    return writer;
}

void ReplacingFile::commit() {
    if (fd_ < 0) return;
    DosFiles::checkReplaceable(folder_, name_, shown_);  // the folder may have changed meanwhile
    auto fail = [this](int error) {
        closeFile();
        Failure::endWithErrno(error, "writing", shown_);
    };
    if (fsync(fd_) != 0 && errno != EINVAL) fail(errno);
    if (unnamed_) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; temporary_.empty() && attempt < kNameAttempts; ++attempt) {
            const std::string temporary = TemporaryName::beside(name_);
            // Set first: a signal between the two calls removes the name.
            Failure::setPendingFile(folder_, temporary);
            if (linkat(AT_FDCWD, self.c_str(), folder_, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temporary_ = temporary;
            } else if (errno != EEXIST) {
                Failure::setPendingFile("");
                fail(errno);
            }
        }
        if (temporary_.empty()) {
            Failure::setPendingFile("");
            fail(EEXIST);
        }
    }
    if (renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) fail(errno);
    temporary_.clear();
    Failure::setPendingFile("");
    fsync(folder_);  // the new name is on disk as well (a folder without read permission cannot be)
    forget();
}

void ReplacingFile::closeFile() {
    if (!temporary_.empty()) unlinkat(folder_, temporary_.c_str(), 0);
    if (!temporary_.empty() || unnamed_) Failure::setPendingFile("");
    temporary_.clear();
    forget();
}

void ReplacingFile::forget() {
    if (fd_ >= 0) ::close(fd_);
    if (folder_ >= 0) ::close(folder_);
    fd_ = folder_ = -1;
    unnamed_ = false;
    Failure::unregisterFile(this);
}
