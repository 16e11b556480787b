/*
 * Reads a log for viewing, without the writer's lock that `LogChange` takes. The name is resolved,
 * the file read whole and its bytes parsed into an image. A missing file yields an empty image
 * with `existed` unset, while a bad name, a read error or unparsable bytes throw `Refused`.
 */
#include "changes/log_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "changes/refused.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "platform/file_bytes.h"

LogRead LogReading::read(const ControlRecord& control, LogKind kind) {
    LogRead read;
    read.image.kind = kind;
    const std::string dosName = control.dataFileName(kind == LogKind::Gas ? "GAS" : "MNT");
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path) throw Refused{Failure::printable(dosName) + " is no plain DOS file name"};
    read.name = *path;
    const int fd = openat(DosFiles::folder(), path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return read;
        throw Refused{Failure::describeErrno(errno, "reading", *path)};
    }
    std::string bytes;
    // The error is held until the descriptor is closed, so throwing does not leak it.
    const int error = FileBytes::readAll(fd, bytes);
    ::close(fd);
    if (error != 0) throw Refused{Failure::describeErrno(error, "reading", *path)};
    read.existed = true;
    std::string refusal;
    std::optional<LogImage> image = LogImage::fromBytes(kind, bytes, refusal);
    if (!image) throw Refused{Failure::printable(*path) + ": " + refusal};
    read.image = std::move(*image);
    return read;
}
