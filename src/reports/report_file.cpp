#include "reports/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"

namespace {
constexpr std::size_t kBuffer = 64 * 1024;
}

void ReportFile::create(char drive, std::string_view fileName) {
    close();
    const std::string dosName = std::string(1, drive) + ":" + std::string(fileName);
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path) Failure::end(FailureText::BadFileName);
    const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) Failure::endWithErrno(errno);
    fd_ = fd;
    pending_.clear();
    pending_.reserve(kBuffer);
    Failure::registerFile(this);
}

void ReportFile::write(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= kBuffer) flush();
}

void ReportFile::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // What could not be written is dropped: the failure path closes this file again.
            pending_.clear();
            Failure::endWithErrno(error);
        }
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
}

int ReportFile::release() {
    const int fd = fd_;
    fd_ = -1;
    Failure::unregisterFile(this);
    return fd;
}

void ReportFile::close() {
    if (fd_ < 0) return;
    pending_ += '\x1A';
    flush();
    const int fd = release();
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    if (!synced) Failure::endWithErrno(error);
}

void ReportFile::closeFile() {
    if (fd_ < 0) return;
    pending_ += '\x1A';
    const int fd = release();
    ssize_t ignored = ::write(fd, pending_.data(), pending_.size());
    (void)ignored;
    pending_.clear();
    ::close(fd);
}
