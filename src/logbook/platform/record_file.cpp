/*
 * Reads records through a cached window over one read-only descriptor and writes them through a
 * second descriptor, opened only when first needed. `open` or `openBytes` must come before any
 * read or write, and both begin with `close`, so an object can be used again. A write drops the
 * window, which makes the next read fetch from the file. In memory mode the same calls work on a
 * string and use neither descriptor nor window.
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

std::string shown(std::string_view name) { return Failure::printable(name); }

// A name that is a link to nothing is refused: no file is created through it.
void refuseDanglingLink(const std::string& path) {
    // Callers come here after an open or a creation has failed, so a link found now is one whose
    // target is missing. If the name is no link this returns, and the caller reports its own
    // failure.
    struct stat info {};
    if (fstatat(DosFiles::folder(), path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        Failure::end(FailureText::BadFileName,
                     shown(path) + " is a symbolic link to nothing; links are not written through");
}

// Creates a missing file empty, never through a symbolic link: a dangling
// link fails here instead of creating the file it points to.
void createEmpty(const std::string& path) {
    // O_EXCL makes the call fail with EEXIST when the name is already there, even as a link, so a
    // file that appeared meanwhile is neither truncated nor taken over.
    const int fd = openat(DosFiles::folder(), path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno == EEXIST) refuseDanglingLink(path);
    Failure::endWithErrno(errno, "creating", path);
}

}  // namespace

void RecordFile::open(std::string_view dosName, int recordLength, std::string_view role,
                      std::optional<std::string_view> missingText, std::string_view missingDetail) {
    close();
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path)
        Failure::end(FailureText::BadFileName,
                     "\"" + shown(dosName) + "\" is no plain DOS file name");
    path_ = *path;
    role_ = role;
    // Without blocking: a FIFO in place of a log must not hang the program.
    int fd = openat(DosFiles::folder(), path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        if (missingText) {
            refuseDanglingLink(path_);
            Failure::end(*missingText, missingDetail.empty() ? shown(path_) + " does not exist"
                                                             : std::string(missingDetail));
        }
        createEmpty(path_);
        // The descriptor used for creating was write-only and is closed, so the new file is opened
        // again for reading.
        fd = openat(DosFiles::folder(), path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) Failure::endWithErrno(errno, "reading", path_);
    struct stat info {};
    // This also turns away folders and the FIFOs that the non-blocking open lets through. The
    // check is made on the descriptor, so it holds for the very file that will be read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Failure::end(FailureText::BadFileName, shown(path_) + " is not a regular file");
    }
    // Clears O_NONBLOCK, which was needed only until the file was known to be a regular one.
    fcntl(fd, F_SETFL, 0);
    fd_ = fd;
    recordLength_ = recordLength;
    // The window holds at least one whole record: records of 40000 bytes get a window of 40000,
    // shorter ones the usual 32768. `read` relies on this, as it takes a record from a single
    // window.
    cache_.assign(static_cast<std::size_t>(std::max<std::int64_t>(kCacheBytes, recordLength)), 0);
    cacheValid_ = false;
    // Registered last, once the descriptor is set; `close` takes the entry off again. A file in
    // memory is not registered, and `close` returns early for it.
    Failure::registerFile(this);
}

void RecordFile::openBytes(std::string_view bytes, int recordLength) {
    close();
    memory_.assign(bytes);
    inMemory_ = true;
    recordLength_ = recordLength;
    path_ = "(memory)";
}

std::int64_t RecordFile::length() const {
    if (inMemory_) return static_cast<std::int64_t>(memory_.size());
    struct stat info {};
    if (fstat(fd_, &info) != 0) Failure::endWithErrno(errno, "reading", path_);
    return info.st_size;
}

// `pread` may deliver less than asked, so the loop goes on until the window is full or the file
// ends. A window cut short by the end of the file is still valid, with `cacheBytes_` telling how
// much of it is real data.
void RecordFile::fillCache(std::int64_t start) {
    cacheStart_ = start;
    cacheBytes_ = 0;
    const std::int64_t want = static_cast<std::int64_t>(cache_.size());
    while (cacheBytes_ < want) {
        const ssize_t got = pread(fd_, cache_.data() + cacheBytes_,
                                  static_cast<std::size_t>(want - cacheBytes_),
                                  cacheStart_ + cacheBytes_);
        if (got < 0) {
            if (errno == EINTR) continue;
            Failure::endWithErrno(errno, "reading", path_);
        }
        if (got == 0) break;
        cacheBytes_ += got;
    }
    cacheValid_ = true;
}

void RecordFile::read(int number, char* out) {
    if (number <= 0)
        Failure::end(FailureText::BadRecordNumber,
                     length() == 0 ? shown(path_) + " is empty"
                                   : shown(path_) + " is shorter than one record");
    // Widened before multiplying, so a high record number cannot overflow an int. Record 3 of
    // length 128 starts at byte 256.
    const std::int64_t start = static_cast<std::int64_t>(number - 1) * recordLength_;
    const char* source = nullptr;
    std::int64_t available = 0;
    if (inMemory_) {
        const auto size = static_cast<std::int64_t>(memory_.size());
        // For a record past the end the pointer stops at the end of the string, and nothing is
        // copied from it.
        source = memory_.data() + std::min(start, size);
        available = std::max<std::int64_t>(size - start, 0);
    } else {
        const std::int64_t end = start + recordLength_;
        const auto window = static_cast<std::int64_t>(cache_.size());
        // Compared with the window's capacity, not with the bytes it holds, so a record past the
        // end of the file but inside the window causes no new read. With 128-byte records a window
        // filled at record 1 serves records 1 to 256; record 257 would end at byte 32896 and
        // starts a new window.
        if (!cacheValid_ || start < cacheStart_ || end > cacheStart_ + window) fillCache(start);
        source = cache_.data() + (start - cacheStart_);
        available = cacheBytes_ - (start - cacheStart_);
    }
    // `available` is negative when the record starts beyond the data held, hence the lower bound.
    // In a file of 300 bytes with 128-byte records, record 3 has 44 bytes present and the other 84
    // are set to zero.
    const std::int64_t present = std::clamp<std::int64_t>(available, 0, recordLength_);
    std::memcpy(out, source, static_cast<std::size_t>(present));
    std::memset(out + present, 0, static_cast<std::size_t>(recordLength_ - present));
}

std::string RecordFile::read(int number) {
    std::string record(static_cast<std::size_t>(recordLength_), '\0');
    read(number, record.data());
    return record;
}

void RecordFile::write(int number, std::string_view record) {
    if (number <= 0) Failure::end(FailureText::BadRecordNumber);
    if (inMemory_) {
        const auto start = static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(recordLength_);
        // A write beyond the end fills the gap with zero bytes, as a file on disk would read.
        if (memory_.size() < start + record.size()) memory_.resize(start + record.size(), '\0');
        memory_.replace(start, record.size(), record);
        return;
    }
    // A descriptor already set by `writeThrough` is kept, which is how writes reach the target of
    // a link. Otherwise O_NOFOLLOW makes this open fail if the name is a link.
    if (writeFd_ < 0) {
        writeFd_ = openat(DosFiles::folder(), path_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (writeFd_ < 0) Failure::endWithErrno(errno, "writing", path_);
    }
    const std::int64_t start = static_cast<std::int64_t>(number - 1) * recordLength_;
    ssize_t written;
    do {
        written = pwrite(writeFd_, record.data(), record.size(), start);
    } while (written < 0 && errno == EINTR);
    if (written < 0) Failure::endWithErrno(errno, "writing", path_);
    // A short write sets no errno, so it is reported as a full disk.
    if (static_cast<std::size_t>(written) != record.size())
        Failure::endWithErrno(ENOSPC, "writing", path_);
    // EINVAL means that this kind of file cannot be synchronised, and the write counts as done.
    if (fdatasync(writeFd_) != 0 && errno != EINVAL) Failure::endWithErrno(errno, "writing", path_);
    cacheValid_ = false;  // what was cached may be stale now
}

void RecordFile::writeThrough(const std::string& name) {
    // Needs a file opened from disk, since the new descriptor is compared with the one being read.
    if (inMemory_ || fd_ < 0) return;
    if (writeFd_ >= 0) ::close(writeFd_);
    writeFd_ = openat(DosFiles::folder(), name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (writeFd_ < 0) Failure::endWithErrno(errno, "writing", name);
    struct stat read {}, written {};
    if (fstat(fd_, &read) != 0 || fstat(writeFd_, &written) != 0 || read.st_dev != written.st_dev ||
        read.st_ino != written.st_ino || !S_ISREG(written.st_mode)) {
        ::close(writeFd_);
        writeFd_ = -1;
        Failure::end(FailureText::BadFileName,
                     shown(path_) + " changed while it was read; it is not written");
    }
}

void RecordFile::close() {
    if (inMemory_) {
        inMemory_ = false;
        memory_.clear();
        return;
    }
    // Closing twice does no harm: the destructor, `closeFile` and the next `open` may all come
    // here.
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (writeFd_ >= 0) ::close(writeFd_);
    writeFd_ = -1;
    Failure::unregisterFile(this);
}
