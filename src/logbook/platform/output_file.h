// Files the program writes from front to back: a buffered descriptor whose
// every failure ends the program with the file's name in the detail line, and
// the command line's way of replacing a file only once it is complete.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <fcntl.h>

#include "platform/failure.h"

class OutputFile final : public OpenFile {
public:
    static constexpr std::size_t Buffer = 64 * 1024;

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Never reaches the failure path: a file still open here is closed quietly.
    ~OutputFile() { closeFile(); }

    // Takes over an open descriptor; `name` is the file as the user knows it.
    // The `ending` is written last, by either way of closing.
    void attach(int fd, std::string name, std::string_view role, std::string_view ending = {});
    void write(std::string_view bytes);
    // Room for `size` bytes (at most Buffer) written straight into the
    // buffer; `filled` then takes the `size` of them that were written.
    char* room(std::size_t size) {
        if (used_ + size > Buffer) flush();
        return buffer_.get() + used_;
    }
    void filled(std::size_t size) { used_ += size; }
    // Flushes everything to disk (a pipe or terminal needs not be) and closes.
    void close();
    // The failure path's close: what is buffered is written if it can be.
    void closeFile() override;
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const override { return fd_; }
    std::string_view role() const override { return role_; }

private:
    void flush();
    // Every byte written, or the failure path.
    void writeOut(const char* bytes, std::size_t size);
    int release();

    int fd_ = -1;
    std::string name_;
    std::string role_;
    std::string ending_;
    std::unique_ptr<char[]> buffer_;  // what is written and not yet flushed
    std::size_t used_ = 0;
};

namespace TemporaryName {
// The temporary name beside `name`: "." + name + ".rpt1-" + six random
// letters and digits, with the name cut short (at a character's start) so that
// the whole fits within NAME_MAX for any name that does.
std::string beside(std::string_view name);
}  // namespace TemporaryName

// A file written under a temporary name in its own folder and renamed over its
// name only when complete: a failed run leaves the earlier file as it was and
// no half file behind. The same rules as for every file the program writes:
// never through a symbolic link, never over a file the program has open nor
// one of the log book's (DosFiles::checkReplaceable, at open and at commit).
//
// Where the file system allows it the file has no name at all until it is
// complete (O_TMPFILE): it is linked under its temporary name at commit and
// renamed over the target at once, so that even a kill -9 leaves a name only
// between those two calls. Elsewhere the temporary name is made at open.
// The replacement gets the earlier file's permission bits (& 0777: never a
// setuid, setgid or sticky bit), or those of a new file under the umask, and
// the owner and group the process gives any file it creates.
class ReplacingFile final : public OpenFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile() { closeFile(); }

    // The descriptor of the temporary file, for writing; the caller may close
    // it (the file keeps a descriptor of its own). A relative `path` counts
    // from the folder `base` (AT_FDCWD: the current folder), at any depth.
    int open(const std::string& path, int base = AT_FDCWD);
    // The complete file is flushed to disk and takes the place of the earlier
    // one; the folder is flushed as well, so the new name is on disk.
    void commit();
    // The failure path: the temporary file is removed.
    void closeFile() override;
    // The folder the file is in (open while the file is), and its name there.
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }
    // Whether the file is unnamed until commit (O_TMPFILE), for the tests.
    bool unnamed() const { return unnamed_; }
    // Tests: false gives every file its temporary name at open, as a file
    // system without O_TMPFILE does.
    static void allowUnnamed(bool allowed);

private:
    void forget();

    int folder_ = -1;
    int fd_ = -1;
    bool unnamed_ = false;
    std::string shown_;
    std::string name_;
    std::string temporary_;
};
