#include "reports/report_file.h"

#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/screen_buffer.h"

namespace {
constexpr std::size_t kBuffer = 64 * 1024;
}

void ReportFile::create(char drive, std::string_view fileName) {
    close();
    const std::string dosName = std::string(1, drive) + ":" + std::string(fileName);
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path)
        Failure::end(FailureText::BadFileName,
                     "\"" + Failure::printable(dosName) + "\" is no plain DOS file name");
    attach(DosFiles::openForReplacing(*path), *path, Format::Dos);
}

void ReportFile::attach(int fd, std::string name, Format format) {
    closeFile();
    fd_ = fd;
    name_ = std::move(name);
    format_ = format;
    pending_.clear();
    pending_.reserve(kBuffer);
    Failure::registerFile(this);
}

void ReportFile::write(std::string_view bytes) {
    if (format_ == Format::Dos)
        pending_ += bytes;
    else
        Cp437::appendUtf8(pending_, bytes, Cp437::Controls::Glyphs);
    if (pending_.size() >= kBuffer) flush();
}

void ReportFile::endLine() {
    pending_ += format_ == Format::Dos ? "\r\n" : "\n";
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
            Failure::endWithErrno(error, "writing", name_);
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
    if (format_ == Format::Dos) pending_ += '\x1A';
    flush();
    const int fd = release();
    // A pipe or terminal cannot be synced, and needs not be.
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    ::close(fd);
    if (!synced) Failure::endWithErrno(error, "writing", name_);
}

void ReportFile::closeFile() {
    if (fd_ < 0) return;
    if (format_ == Format::Dos) pending_ += '\x1A';
    const int fd = release();
    ssize_t ignored = ::write(fd, pending_.data(), pending_.size());
    (void)ignored;
    pending_.clear();
    ::close(fd);
}
