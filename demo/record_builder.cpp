/*
 * Turns named fields into fixed 128-byte records and joins them into a log. Each record starts as
 * blanks, and fields padded or cut to their width are laid over it at fixed offsets, so no text
 * can shift its neighbours. The count in a single record is provisional, because joining
 * overwrites it.
 */
#include "demo/record_builder.h"

namespace {

void put(std::string& record, int offset, std::string_view text) {
    record.replace(static_cast<std::size_t>(offset), text.size(), text);
}

void putCount(std::string& record, std::int16_t count) {
    const auto value = static_cast<std::uint16_t>(count);
    // Low byte first: 300 is stored as 0x2C, 0x01.
    record[1] = static_cast<char>(value & 0xFF);
    record[2] = static_cast<char>(value >> 8);
}

}  // namespace

std::string RecordBuilder::right(std::string_view text, int width) {
    // Text that is too long keeps its leading characters, so the padding length below cannot go
    // negative.
    std::string field(text.substr(0, static_cast<std::size_t>(width)));
    return std::string(static_cast<std::size_t>(width) - field.size(), ' ') + field;
}

std::string RecordBuilder::left(std::string_view text, int width) {
    std::string field(text.substr(0, static_cast<std::size_t>(width)));
    field.resize(static_cast<std::size_t>(width), ' ');
    return field;
}

std::string RecordBuilder::gas(const GasFields& f) {
    std::string record(128, ' ');
    record[0] = f.mark;
    // The explicit length is needed because a plain literal would end at its first zero byte.
    put(record, 3, std::string(2, '\0'));
    putCount(record, f.count);
    put(record, 5, left(f.date, 8));
    put(record, 13, right(f.odometer, 8));
    put(record, 21, right(f.gallons, 8));
    record[29] = f.fullTank;
    put(record, 30, right(f.milesPerGallon, 8));
    put(record, 38, right(f.cost, 8));
    record[46] = f.paidCode;
    put(record, 47, left(f.comments, 18));
    return record;
}

std::string RecordBuilder::maint(const MaintFields& f) {
    std::string record(128, ' ');
    record[0] = f.mark;
    put(record, 3, std::string(2, '\0'));
    putCount(record, f.count);
    put(record, 5, left(f.date, 8));
    put(record, 13, right(f.odometer, 6));
    put(record, 19, left(f.description, 24));
    put(record, 43, right(f.cost, 9));
    put(record, 52, right(f.tax, 7));
    put(record, 59, right(f.total, 9));
    put(record, 68, left(f.codes, 3));
    return record;
}

std::string RecordBuilder::file(std::vector<std::string> records) {
    std::string bytes;
    for (std::string& record : records) {
        // The records were taken by value, so the caller's copies keep their own counts.
        putCount(record, static_cast<std::int16_t>(records.size()));
        bytes += record;
    }
    return bytes;
}
