// Builds the log book's 128-byte records from named fields, so that tests and
// the demo vehicle show the fields they are about.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GasFields {
    char mark = ' ';
    std::int16_t count = 0;
    std::string date = "01-01-90";
    std::string odometer = "0";
    std::string gallons = "0";
    char fullTank = 'Y';
    std::string milesPerGallon = "0";
    std::string cost = "0";
    char paidCode = 'A';
    std::string comments;
};

struct MaintFields {
    char mark = ' ';
    std::int16_t count = 0;
    std::string date = "01-01-90";
    std::string odometer = "0";
    std::string description;
    std::string cost = "0";
    std::string tax = "0";
    std::string total = "0";
    std::string codes = "AG ";
};

namespace RecordBuilder {
// Text right-aligned in a field of `width` (numbers as the logging program stores them).
std::string right(std::string_view text, int width);
// Text left-aligned and blank-filled.
std::string left(std::string_view text, int width);
std::string gas(const GasFields& fields);
std::string maint(const MaintFields& fields);
// Records joined into a file, with every record's count set to the number of records.
std::string file(std::vector<std::string> records);
}  // namespace RecordBuilder
