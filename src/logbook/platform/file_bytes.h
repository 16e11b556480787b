// The bytes of an open file, read to its end: what the log book's subcommands
// read whole (a log, a CSV to import, a vehicle's settings).
#pragma once
#include <fcntl.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace FileBytes {
// Appends the bytes of `fd` from its offset to its end, or up to `most`
// bytes, to `out`; 0, or the errno of the read that failed.
int readAll(int fd, std::string& out, std::size_t most = std::numeric_limits<std::size_t>::max());

// More than any of the log book's files holds (a log of 32767 records is 4
// MiB) and than any CSV of one: a file past it is refused before it is read.
inline constexpr std::size_t MostBytes = std::size_t{64} << 20;
// "64 MiB", as the refusals say it.
inline constexpr const char* MostShown = "64 MiB";

// How reading a whole file ended.
enum class Bounded {
    Read,        // every byte read into `out`
    NotRegular,  // a FIFO, a device, a folder, a socket: nothing read
    TooLarge,    // past `most` bytes: refused, by its size before reading, or once more came
    Failed,      // a read failed: `error` says why
};
struct BoundedRead {
    Bounded result = Bounded::Read;
    int error = 0;
};
// The bytes of the file open at `fd`, to its end, into `out`: a regular file
// whose size is at most `most`, or, with `stream`, also a pipe or a terminal
// (standard input), read until `most` bytes and refused past them.
BoundedRead readBounded(int fd, std::string& out, std::size_t most = MostBytes, bool stream = false);
// The bytes of the file at `path` (from the open folder `folder`; AT_FDCWD:
// the current one) as readBounded reads them ("-" with
// `standardInput`: standard input, as a stream); none when there is no such
// file. A file no regular one, or past MostBytes, ends with "Bad file name"
// ("FORD.GAS is not a regular file"), a failed read with its failure; a FIFO
// is never waited on.
std::optional<std::string> readWhole(const std::string& path, bool standardInput = false,
                                     int folder = AT_FDCWD);
}  // namespace FileBytes
