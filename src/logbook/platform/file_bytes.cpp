#include "platform/file_bytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

int FileBytes::readAll(int fd, std::string& out, std::size_t most) {
    constexpr std::size_t kChunk = 65536;
    while (out.size() < most) {
        const std::size_t start = out.size();
        const std::size_t room = std::min(kChunk, most - start);
        out.resize(start + room);
        const ssize_t n = ::read(fd, out.data() + start, room);
        const int error = errno;
        out.resize(start + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n < 0 && error == EINTR) continue;
        if (n < 0) return error;
        if (n == 0) break;
    }
    return 0;
}
