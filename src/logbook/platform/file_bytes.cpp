/*
 * Reads a descriptor to its end in three layers: readWhole opens a path or takes standard input,
 * readBounded checks the file's kind and size, and readAll loops over the reads. The lower two
 * hand an errno back as a value. readWhole passes failures on to the failure path, except for a
 * missing file, which it returns as an empty optional.
 */
#include "platform/file_bytes.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/failure.h"

int FileBytes::readAll(int fd, std::string& out, std::size_t most) {
    constexpr std::size_t kChunk = 65536;
    // The bound counts what `out` held already, so a caller with a filled string must add its size
    // to `most`.
    while (out.size() < most) {
        const std::size_t start = out.size();
        const std::size_t room = std::min(kChunk, most - start);
        out.resize(start + room);
        const ssize_t n = ::read(fd, out.data() + start, room);
        // Saved at once, since the resize that trims the unused room could change errno.
        const int error = errno;
        out.resize(start + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n < 0 && error == EINTR) continue;
        if (n < 0) return error;
        if (n == 0) break;
    }
    return 0;
}

FileBytes::BoundedRead FileBytes::readBounded(int fd, std::string& out, std::size_t most, bool stream) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return {Bounded::Failed, errno};
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && !(stream && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode))))
        return {Bounded::NotRegular, 0};
    if (regular && static_cast<std::uintmax_t>(info.st_size) > most) return {Bounded::TooLarge, 0};
    // One byte past the bound tells a file that grew, or a stream that goes on.
    const std::size_t start = out.size();
    // With `most` 10 and 4 bytes held already, the limit is 15: 11 new bytes mean too large, and
    // the string is cut back to its 4.
    if (const int error = readAll(fd, out, start + most + 1); error != 0) return {Bounded::Failed, error};
    if (out.size() - start > most) {
        out.resize(start);
        return {Bounded::TooLarge, 0};
    }
    return {};
}

std::optional<std::string> FileBytes::readWhole(const std::string& path, bool standardInput, int folder) {
    const bool input = standardInput && path == "-";
    const std::string shown = input ? "standard input" : Failure::printable(path);
    // Without blocking: a FIFO in place of a file must not hang the program.
    const int fd = input ? STDIN_FILENO : openat(folder, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Failure::endWithErrno(errno, "reading", path);
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd != STDIN_FILENO) ::close(fd);
        }
    } closer{fd};
    // O_NONBLOCK was needed only for the open; standard input keeps its flags, which other
    // processes may share.
    if (!input) fcntl(fd, F_SETFL, 0);
    std::string bytes;
    const BoundedRead read = readBounded(fd, bytes, MostBytes, input);
    switch (read.result) {
        case Bounded::Read:
            return bytes;
        case Bounded::NotRegular:
            Failure::end(FailureText::BadFileName, shown + " is not a regular file");
        case Bounded::TooLarge:
            Failure::end(FailureText::BadFileName, shown + " holds more than " + std::string(MostShown) +
                                                       ", more than any log book's file; nothing was read");
        case Bounded::Failed:
            break;
    }
    Failure::endWithErrno(read.error, "reading", input ? "standard input" : path);
}
