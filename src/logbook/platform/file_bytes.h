// The bytes of an open file, read to its end: what the log book's subcommands
// read whole (a log, a CSV to import, a vehicle's settings).
#pragma once
#include <cstddef>
#include <limits>
#include <string>

namespace FileBytes {
// Appends the bytes of `fd` from its offset to its end, or up to `most`
// bytes, to `out`; 0, or the errno of the read that failed.
int readAll(int fd, std::string& out, std::size_t most = std::numeric_limits<std::size_t>::max());
}  // namespace FileBytes
