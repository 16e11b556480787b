/*
 * Writes files front to back through a buffer, and swaps a finished file into place under its real
 * name. OutputFile owns its descriptor, collects bytes and sends them on when the buffer fills or
 * the file closes. ReplacingFile hands out the descriptor of a temporary file and never closes it;
 * the caller writes and closes it, then calls commit. Both stay registered with Failure while
 * open, so a failure elsewhere also cleans them up.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"

namespace {
constexpr std::size_t kBuffer = 64 * 1024;

// The folder part of a path, "." for a bare name.
std::string folderOf(const std::string& path) {
    // "out/fuel.csv" gives "out", "/fuel.csv" gives "/" and "fuel.csv" gives ".".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

void OutputFile::attach(int fd, std::string name, std::string_view role,
                        std::string_view ending) {
    // A file still attached is finished quietly first, so its descriptor is not lost.
    closeFile();
    fd_ = fd;
    name_ = std::move(name);
    role_ = role;
    ending_ = ending;
    pending_.clear();
    pending_.reserve(kBuffer);
    Failure::registerFile(this);
}

void OutputFile::write(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= kBuffer) flush();
}

void OutputFile::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes no bytes sets no errno, so it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            // What could not be written is dropped: the failure path closes this file again.
            pending_.clear();
            Failure::endWithErrno(error, "writing", name_);
        }
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
}

// Forgets the descriptor and unregisters before the caller closes it, so a failure after this
// point cannot lead closeAllFiles back to the same file.
int OutputFile::release() {
    const int fd = fd_;
    fd_ = -1;
    Failure::unregisterFile(this);
    return fd;
}

void OutputFile::close() {
    if (fd_ < 0) return;
    pending_ += ending_;
    flush();
    const int fd = release();
    // fsync answers EINVAL or EROFS for things that cannot be synced, such as a pipe, and these
    // count as success. errno is kept because the close below may change it.
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    ::close(fd);
    if (!synced) Failure::endWithErrno(error, "writing", name_);
}

void OutputFile::closeFile() {
    if (fd_ < 0) return;
    pending_ += ending_;
    const int fd = release();
    // One attempt with the result ignored: this runs inside the failure path and must not start
    // another failure.
    ssize_t ignored = ::write(fd, pending_.data(), pending_.size());
    (void)ignored;
    pending_.clear();
    ::close(fd);
}

int ReplacingFile::open(const std::string& path) {
    closeFile();
    DosFiles::checkReplaceable(path);
    path_ = path;
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // A file that may not be written is not replaced either.
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0)
        Failure::endWithErrno(errno, "writing", path);
    // "out/fuel.csv" becomes "out/.fuel.csv.rpt1-XXXXXX". Staying in the same folder keeps the
    // later rename within one file system, where it replaces the file in one step.
    std::string pattern = folderOf(path) + "/." + base + ".rpt1-XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) Failure::endWithErrno(errno, "creating", path);
    // mkostemp has put the real name in place of the X characters, so the name can be taken only
    // now.
    temporary_ = pattern;
    Failure::setPendingFile(temporary_);
    Failure::registerFile(this);
    // The mode a new file would get, or the earlier file's.
    struct stat earlier {};
    mode_t mode = 0;
    if (stat(path.c_str(), &earlier) == 0) {
        mode = earlier.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    return fd;
}

void ReplacingFile::commit() {
    if (temporary_.empty()) return;
    DosFiles::checkReplaceable(path_);  // the folder may have changed meanwhile
    if (rename(temporary_.c_str(), path_.c_str()) != 0) {
        // Saved first, because the unlink in closeFile may change errno.
        const int error = errno;
        closeFile();
        Failure::endWithErrno(error, "writing", path_);
    }
    const int folder = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);  // the new name is on disk as well
        ::close(folder);
    }
    // An empty name marks the work as done: closeFile, also called by the destructor, then removes
    // nothing.
    temporary_.clear();
    Failure::setPendingFile("");
    Failure::unregisterFile(this);
}

void ReplacingFile::closeFile() {
    if (temporary_.empty()) return;
    unlink(temporary_.c_str());
    temporary_.clear();
    Failure::setPendingFile("");
    Failure::unregisterFile(this);
}
