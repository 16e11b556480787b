/*
 * Small helpers both logs use to find and count their records and to compare paid codes.
 */
#include "logfiles/log_records.h"

#include <algorithm>

int lastRecordNumber(std::int64_t fileLength, int recordLength) {
    // With 128-byte records, 191 bytes give record 1 and 192 bytes give record 2.
    const std::int64_t records = (fileLength + recordLength / 2) / recordLength;
    return static_cast<int>(std::min<std::int64_t>(records, 0x7FFFFFFF));
}

int recordsHeld(const RecordFile& file, int recordLength, int count) {
    return std::min(count, lastRecordNumber(file.length(), recordLength));
}

int recordCountOf(const char* record) {
    const auto low = static_cast<unsigned char>(record[1]);
    const auto high = static_cast<unsigned char>(record[2]);
    // The count is signed: the bytes FF FF read as -1, so callers must allow for a negative count.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

char normalizePaidCode(char code) {
    return (code >= 'a' && code <= 'f') ? static_cast<char>(code - 'a' + 'A') : code;
}
