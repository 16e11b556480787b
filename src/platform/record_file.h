// Random-access files of fixed-length records, numbered from 1. Record n of
// length L starts at byte (n - 1) * L; bytes past the end of the file read as
// zero bytes. Every failure ends the program through the failure path.
#pragma once
#include <cstdint>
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

    // Opens "X:NAME.EXT" for reading and writing, creating it empty when it is
    // missing; a file that may only be read is opened for reading.
    void open(std::string_view dosName, int recordLength);
    bool isOpen() const { return fd_ >= 0; }
    // The file length in bytes.
    std::int64_t length() const;
    // Record `number` into `out` (recordLength bytes); record 0 -> "Bad record number".
    void read(int number, char* out);
    std::string read(int number);
    // One write of the whole record, then flushed to disk.
    void write(int number, std::string_view record);
    void close();
    void closeFile() override { close(); }

private:
    int fd_ = -1;
    int recordLength_ = 0;
    // A small read-ahead window so that a front-to-back scan does not cost one
    // system call a record; its size is fixed, whatever the file's.
    std::vector<char> cache_;
    std::int64_t cacheStart_ = 0;
    std::int64_t cacheBytes_ = 0;
    bool cacheValid_ = false;
    bool readOnly_ = false;
};
