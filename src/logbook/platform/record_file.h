// Random-access files of fixed-length records, numbered from 1. Record n of
// length L starts at byte (n - 1) * L; bytes past the end of the file read as
// zero bytes. A file is read through a symbolic link if need be, but written
// and created only without following one. Every failure ends the program
// through the failure path.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

class RecordFile final : public OpenFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile() { close(); }

    // Opens "X:NAME.EXT" for reading, creating it empty when it is missing, or,
    // given a `missingText`, ending with that text (and `missingDetail`, or
    // "NAME does not exist") instead. `role` names the file in failure details
    // ("the fuel log").
    void open(std::string_view dosName, int recordLength, std::string_view role = {},
              std::optional<std::string_view> missingText = std::nullopt,
              std::string_view missingDetail = {});
    // A record file held in memory (the fuzz targets): nothing on disk is touched.
    void openBytes(std::string_view bytes, int recordLength);
    bool isOpen() const { return fd_ >= 0 || inMemory_; }
    // The file length in bytes.
    std::int64_t length() const;
    // The file's name as found on disk.
    const std::string& name() const { return path_; }
    // Record `number` into `out` (recordLength bytes); record 0 -> "Bad record number".
    void read(int number, char* out);
    std::string read(int number);
    // One write of the whole record, then flushed to disk. The file is opened
    // for writing without following a symbolic link.
    void write(int number, std::string_view record);
    // Makes the writes go to `name` in the log book's folder, opened without
    // following a link: the file this one is a symbolic link to. Refused with
    // "Bad file name" unless it is the very file open for reading (device and
    // inode), so that a link changed meanwhile is not written through.
    void writeThrough(const std::string& name);
    void close();
    void closeFile() override { close(); }
    int descriptor() const override { return fd_; }
    std::string_view role() const override { return role_; }

private:
    void fillCache(std::int64_t start);

    int fd_ = -1;
    int writeFd_ = -1;
    bool inMemory_ = false;
    std::string memory_;
    int recordLength_ = 0;
    std::string path_;
    std::string role_;
    // A small read-ahead window so that a front-to-back scan does not cost one
    // system call a record; its size is fixed, whatever the file's.
    std::vector<char> cache_;
    std::int64_t cacheStart_ = 0;
    std::int64_t cacheBytes_ = 0;
    bool cacheValid_ = false;
};
