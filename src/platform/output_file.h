// Files the program writes from front to back: a buffered descriptor whose
// every failure ends the program with the file's name in the detail line, and
// the command line's way of replacing a file only once it is complete.
#pragma once
#include <string>
#include <string_view>

#include "platform/failure.h"

class OutputFile final : public OpenFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Never reaches the failure path: a file still open here is closed quietly.
    ~OutputFile() { closeFile(); }

    // Takes over an open descriptor; `name` is the file as the user knows it.
    // The `ending` is written last, by either way of closing.
    void attach(int fd, std::string name, std::string_view role, std::string_view ending = {});
    void write(std::string_view bytes);
    // Flushes everything to disk (a pipe or terminal needs not be) and closes.
    void close();
    // The failure path's close: what is buffered is written if it can be.
    void closeFile() override;
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const override { return fd_; }
    std::string_view role() const override { return role_; }

private:
    void flush();
    int release();

    int fd_ = -1;
    std::string name_;
    std::string role_;
    std::string ending_;
    std::string pending_;
};

// A file written under a temporary name in its own folder and renamed over its
// name only when complete: a failed run leaves the earlier file as it was and
// no half file behind. The same rules as for every file the program writes:
// never through a symbolic link, never over a file the program has open.
class ReplacingFile final : public OpenFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile() { closeFile(); }

    // The descriptor of the temporary file, for writing.
    int open(const std::string& path);
    // The complete file takes the place of the earlier one.
    void commit();
    // The failure path: the temporary file is removed.
    void closeFile() override;

private:
    std::string path_;
    std::string temporary_;
};
