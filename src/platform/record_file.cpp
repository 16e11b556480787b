/*
 * Reads and writes fixed-length records by number, with reads served from a window of the file
 * held in memory. A read outside the window refills it from that record on, which suits a scan
 * from front to back. A write bypasses the window, goes to disk at once and marks the window
 * stale. open must come first, as it sets the descriptor, the record length and the window size.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_files.h"

namespace {
constexpr std::int64_t kCacheBytes = 32 * 1024;
}

void RecordFile::open(std::string_view dosName, int recordLength) {
    // Lets one object be opened again without losing the earlier descriptor.
    close();
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path) Failure::end(FailureText::BadFileName);
    int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    readOnly_ = false;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);  // a read-only log still reads
        readOnly_ = true;
    }
    if (fd < 0) {
        // The read-only retry fails with ENOENT when the file could not be created.
        Failure::endWithErrno(errno == ENOENT ? EACCES : errno);
    }
    fd_ = fd;
    recordLength_ = recordLength;
    // At least one whole record must fit, so a record longer than 32 KiB enlarges the window.
    cache_.assign(static_cast<std::size_t>(std::max<std::int64_t>(kCacheBytes, recordLength)), 0);
    cacheValid_ = false;
    Failure::registerFile(this);
}

std::int64_t RecordFile::length() const {
    struct stat info {};
    if (fstat(fd_, &info) != 0) Failure::endWithErrno(errno);
    return info.st_size;
}

void RecordFile::read(int number, char* out) {
    if (number <= 0) Failure::end(FailureText::BadRecordNumber);
    // Widened before multiplying, so that large files do not overflow an int. Record 3 of length
    // 128 starts at byte 256.
    const std::int64_t start = static_cast<std::int64_t>(number - 1) * recordLength_;
    const std::int64_t end = start + recordLength_;
    // The whole record must lie inside the window. With length 100, record 328 covers bytes 32700
    // to 32799 and crosses the end of a window of 32768 bytes begun at 0, so a new one starts at
    // 32700. The window's size is compared, not the bytes read, so records past the end of the
    // file need no further system call.
    if (!cacheValid_ || start < cacheStart_ || end > cacheStart_ + static_cast<std::int64_t>(cache_.size())) {
        // Refill the window from this record on.
        cacheStart_ = start;
        cacheBytes_ = 0;
        const std::int64_t want = static_cast<std::int64_t>(cache_.size());
        while (cacheBytes_ < want) {
            const ssize_t got = pread(fd_, cache_.data() + cacheBytes_,
                                      static_cast<std::size_t>(want - cacheBytes_),
                                      cacheStart_ + cacheBytes_);
            if (got < 0) {
                if (errno == EINTR) continue;
                Failure::endWithErrno(errno);
            }
            // End of file; a short read before it just goes round the loop again.
            if (got == 0) break;
            cacheBytes_ += got;
        }
        cacheValid_ = true;
    }
    const std::int64_t offset = start - cacheStart_;
    // In a file of 300 bytes with length 128, record 3 has 300 - 256 = 44 bytes present and 84
    // zeros. Record 4 would come to -84, which is clamped to 0, so it is all zeros.
    const std::int64_t present = std::clamp<std::int64_t>(cacheBytes_ - offset, 0, recordLength_);
    std::memcpy(out, cache_.data() + offset, static_cast<std::size_t>(present));
    std::memset(out + present, 0, static_cast<std::size_t>(recordLength_ - present));
}

std::string RecordFile::read(int number) {
    std::string record(static_cast<std::size_t>(recordLength_), '\0');
    read(number, record.data());
    return record;
}

void RecordFile::write(int number, std::string_view record) {
    if (number <= 0) Failure::end(FailureText::BadRecordNumber);
    if (readOnly_) Failure::end(FailureText::DiskWriteProtect);
    const std::int64_t start = static_cast<std::int64_t>(number - 1) * recordLength_;
    ssize_t written;
    do {
        written = pwrite(fd_, record.data(), record.size(), start);
    } while (written < 0 && errno == EINTR);
    if (written < 0) Failure::endWithErrno(errno);
    // A partial write is taken as a full disk and is not continued.
    if (static_cast<std::size_t>(written) != record.size()) Failure::end(FailureText::DiskFull);
    // EINVAL means that the file does not support syncing, which is no failure.
    if (fdatasync(fd_) != 0 && errno != EINVAL) Failure::endWithErrno(errno);
    cacheValid_ = false;  // what was cached may be stale now
}

void RecordFile::close() {
    // Makes a second close harmless, as when the destructor follows closeFile.
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    Failure::unregisterFile(this);
}
