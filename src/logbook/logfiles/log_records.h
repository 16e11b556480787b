// What the two logs share: fixed-length records on a record file, numbered
// from 1, whose last record holds in bytes 1-2 the count of records in use.
#pragma once
#include <cstdint>
#include <string>

#include "platform/record_file.h"

// The record number of the last record of a file: its length in records, rounded
// to the nearest whole number (a half record rounds up).
int lastRecordNumber(std::int64_t fileLength, int recordLength);
// The records to read of a log whose last record counts `count`: 1 to the
// count, or to the file's end when it holds fewer.
int recordsHeld(const RecordFile& file, int recordLength, int count);
// The 16-bit little-endian count in bytes 1-2 of a record.
int recordCountOf(const char* record);
// The paid code of either log: "a" to "f" read as "A" to "F"; every other
// character unchanged.
char normalizePaidCode(char code);

namespace LogRecords {
// Record `number` of a log (a GasRecord or a MaintRecord).
template <typename Record>
Record read(RecordFile& file, int number) {
    Record record;
    file.read(number, record.bytes.data());
    return record;
}

// The log's last record: its count of the records in use into `count`, and
// its date (the default TO date).
template <typename Record>
std::string readCount(RecordFile& file, int& count) {
    const Record last = read<Record>(file, lastRecordNumber(file.length(), Record::Length));
    count = last.recordCount();
    return std::string(last.date());
}
}  // namespace LogRecords

// A log read front to back: its record file, the record to read next and the
// count of records in use, as both logs keep them.
template <typename Record>
struct LogScan {
    static constexpr int RecordLength = Record::Length;
    RecordFile file;
    int nextRecord = 1;
    int recordCount = 0;
    // The record whose date ended the scan before the log's last record; 0
    // while the scan has not stopped short.
    int stoppedAt = 0;
    // The record the scan read last: one buffer for the whole scan.
    Record scanned;

    Record readRecord(int number) { return LogRecords::read<Record>(file, number); }
    // The last record: the count, and the default TO date; the scan from record 1.
    std::string readRecordCount() {
        rewind();
        return LogRecords::readCount<Record>(file, recordCount);
    }
    // The scan from record 1 again.
    void rewind() {
        nextRecord = 1;
        stoppedAt = 0;
    }
    bool finished() const { return nextRecord > recordCount; }
    void close() { file.close(); }
    // Ends the scan: the log is in date order, so nothing after a record
    // dated past the range is read.
    void endScan() {
        if (nextRecord < recordCount) stoppedAt = nextRecord;
        nextRecord = recordCount + 1;
    }
};
