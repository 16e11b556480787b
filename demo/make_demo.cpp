// Writes the demo vehicle (VEHICLE.CTL, FORD.GAS, FORD.MNT) into a folder:
// two years of a car's fuel purchases and expenses, made the same every time.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/record_builder.h"

namespace {

// A fixed pseudo-random sequence, so the demo is the same on every machine.
struct Sequence {
    // The same starting value gives the same series on every run. gasLog starts here, while
    // maintLog puts its own number in before the first draw.
    unsigned state = 20250101;
    // Returns 0 to range - 1, so range must not be 0. The unsigned product wraps, which is defined
    // behaviour. The result comes from the upper 16 bits, because the low bits of such a generator
    // repeat after very short cycles.
    unsigned next(unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    }
};

// Day 0 is 01-01-25, and each full month is subtracted in turn: day 31 becomes 02-01-25 and day
// 365 becomes 01-01-26. February has 28 days in every year, so no record is dated on a leap day.
std::string date(int dayOfPeriod) {
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 25;
    int month = 0;
    int day = dayOfPeriod;
    while (day >= monthDays[month]) {
        day -= monthDays[month];
        if (++month == 12) {
            month = 0;
            ++year;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", (month + 1) % 100, (day + 1) % 100, year % 100);
    return text;
}

// Rounds to the given number of decimals and always writes them: 41250.0 with one decimal gives
// 41250.0, not 41250.
std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string control() {
    std::string record(256, ' ');
    // Positions count from 1, as in a record layout. Each text is brought to the full width before
    // it replaces that many bytes, so the fields behind it do not shift.
    auto put = [&record](int position, const std::string& text, int width) {
        record.replace(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(width),
                       RecordBuilder::left(text, width));
    };
    put(1, "V01", 3);
    put(4, "1", 1);
    put(5, "A", 1);
    put(6, "FORD", 8);
    const char* paid[] = {"CASH", "VISA", "MASTERCARD", "CHECK", "COMPANY ACCT", "FLEET CARD"};
    // The fields touch one another: six of 15 bytes fill 14 to 103, and the eight of 13 bytes
    // below fill 104 to 207, right up to position 208.
    for (int i = 0; i < 6; ++i) put(14 + 15 * i, paid[i], 15);
    const char* maint[] = {"OIL & LUBE", "TIRES", "BRAKES",    "TUNE-UP",
                           "ACCESSORIES", "REPAIRS", "INSURANCE", "REGISTRATION"};
    for (int i = 0; i < 8; ++i) put(104 + 13 * i, maint[i], 13);
    put(208, "BUSINESS", 10);
    put(218, "PERSONAL", 10);
    put(228, "  ", 2);
    return record;
}

std::string gasLog() {
    Sequence random;
    std::vector<std::string> records;
    double odometer = 41250.0;
    // The log opens with a reading only. Its gallons and cost keep the "0" of GasFields, and the
    // first purchase counts its miles from this odometer.
    records.push_back(RecordBuilder::gas({.date = "01-01-25", .odometer = number(odometer, 1),
                                          .comments = "OPENING READING"}));
    const char* comments[] = {"", "", "HIGHWAY TRIP", "", "CITY", "", "ROAD TRIP", "", ""};
    const char paidCodes[] = {'A', 'B', 'B', 'C', 'b', 'A', 'F', 'e', 'D', 'B'};
    int day = 4;
    for (int i = 0; i < 60; ++i) {
        // Between 240.0 and 399.9 miles since the previous purchase.
        const double miles = 240.0 + random.next(160) + random.next(10) / 10.0;
        // Every eleventh purchase, starting with i = 7, is a partial fill.
        const bool full = i % 11 != 7;
        // The divisor is an economy of 24.0 to 31.9 miles per gallon. 300 miles at 25.0 give 12.0
        // gallons for a full tank, and 7.2 for a partial one, whose record then shows 0 miles per
        // gallon.
        const double gallons = miles / (24.0 + random.next(80) / 10.0) * (full ? 1.0 : 0.6);
        const double price = 3.05 + random.next(90) / 100.0;
        odometer += miles;
        records.push_back(RecordBuilder::gas({
            .date = date(day),
            .odometer = number(odometer, 1),
            .gallons = number(gallons, 1),
            .fullTank = full ? 'Y' : 'N',
            .milesPerGallon = full ? number(miles / gallons, 1) : "0",
            .cost = number(gallons * price, 2),
            .paidCode = paidCodes[i % 10],
            .comments = comments[i % 9],
        }));
        // Advanced after the record is built, by 10 to 14 days, so the dates rise strictly.
        day += 10 + static_cast<int>(random.next(5));
    }
    return RecordBuilder::file(records);
}

std::string maintLog() {
    Sequence random;
    random.state = 77;
    struct Entry {
        const char* description;
        const char* codes;
        double cost;
    };
    // Each codes text needs three characters, since the loop below reads the third. The loop also
    // takes its index modulo 14, the number of entries here, so a new entry needs that number
    // changed too.
    const Entry entries[] = {
        {"OIL CHANGE 5W-30", "AG ", 39.95},      {"ROTATE TIRES", "BH ", 24.00},
        {"CAR LOAN PAYMENT", "DM#", 289.50},     {"FLOOR MATS", "bk ", 54.99},
        {"FRONT BRAKE PADS", "CI ", 189.00},     {"INSURANCE 6 MONTHS", "EM ", 612.00},
        {"OIL CHANGE", "ag ", 42.50},            {"SPARK PLUGS", "BJ ", 96.40},
        {"CAR LOAN PAYMENT", "DM#", 289.50},     {"REGISTRATION 2025", "AN ", 128.00},
        {"WIPER BLADES", "Ak ", 31.80},          {"WATER PUMP", "CL ", 412.75},
        {"NEW TIRES (4)", "BH*", 684.00},        {"CAR WASH", "Ak ", 12.00},
    };
    std::vector<std::string> records;
    int day = 9;
    int odometer = 41310;
    for (int i = 0; i < 40; ++i) {
        // Records 6, 19 and 32 carry only the mark D and a date. They skip the draws and the
        // advance below, so the record that follows has the same date.
        if (i % 13 == 6) {
            records.push_back(RecordBuilder::maint({.mark = 'D', .date = date(day)}));
            continue;
        }
        const Entry& e = entries[i % 14];
        const double cost = e.cost + random.next(100) / 100.0;
        // Only entries with a blank third code are taxed, at 7.25 percent: a cost of 189.50 gives
        // 13.74 tax and a total of 203.24. The loan payments (#) and the new tires (*) get 0.00.
        const double tax = e.codes[2] == ' ' ? cost * 0.0725 : 0.0;
        records.push_back(RecordBuilder::maint({
            .date = date(day),
            .odometer = std::to_string(odometer),
            .description = e.description,
            .cost = number(cost, 2),
            .tax = number(tax, 2),
            .total = number(cost + tax, 2),
            .codes = e.codes,
        }));
        day += 14 + static_cast<int>(random.next(8));
        odometer += 280 + static_cast<int>(random.next(300));
    }
    return RecordBuilder::file(records);
}

// A plain vehicle of `count` records in each log (the short one of the screen
// tests, or a large one for measuring), dated from 2025 into the 2060s, within
// the two-digit years that sort after 1999.
// The odometers climb by 310 miles a fill-up and 250 an expense, or by less
// where that would pass the fields' highest reading (999999.9 and 999999):
// the odometers of every log stay in order.
double gasStep(int count) { return count * 310.0 < 900000.0 ? 310.0 : std::floor(9000000.0 / count) / 10.0; }
// 3599 records still climb by 250, while 10000 climb by 90. The last reading thus stays below
// 20100 + 900000 = 920100, which fits the six digits.
int maintStep(int count) { return count * 250 < 900000 ? 250 : 900000 / count; }

std::string plainGasLog(int count) {
    std::vector<std::string> records;
    const double step = gasStep(count);
    // Up to 100 records lie a week apart from 01-04-25. Larger logs are spread over 15000 days, so
    // 1000 records are 15 days apart. The first record has 0 gallons, as an opening reading.
    for (int i = 0; i < count; ++i)
        records.push_back(RecordBuilder::gas({.date = date(count <= 100 ? 3 + 7 * i : i * 15000 / count),
                                              .odometer = number(20000 + step * i, 1),
                                              .gallons = i ? "10.0" : "0", .milesPerGallon = "31.0",
                                              .cost = "35.50", .paidCode = 'A',
                                              .comments = "FILL " + std::to_string(i)}));
    return RecordBuilder::file(records);
}

std::string plainMaintLog(int count) {
    std::vector<std::string> records;
    const int step = maintStep(count);
    // Up to 100 expenses lie nine days apart from 01-06-25, and larger logs share the 15000 days
    // of plainGasLog. The fixed tax of 1.45 is 7.25 percent of 20.00.
    for (int i = 0; i < count; ++i)
        records.push_back(RecordBuilder::maint({.date = date(count <= 100 ? 5 + 9 * i : i * 15000 / count),
                                                .odometer = std::to_string(20100 + step * i),
                                                .description = "SERVICE " + std::to_string(i),
                                                .cost = "20.00", .tax = "1.45", .total = "21.45",
                                                .codes = "BH "}));
    return RecordBuilder::file(records);
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps the record bytes as they are, and an existing file of that name is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// make_demo [FOLDER]: the demo vehicle. make_demo --short FOLDER: 17 purchases
// and 14 expenses for the screen tests. make_demo --records N FOLDER: N of each.
int main(int argc, char** argv) {
    // With one argument there is no option, and that argument is the folder. A lone --short is
    // therefore taken as a folder and refused below for its leading dash.
    const std::string option = argc > 2 ? argv[1] : "";
    const std::filesystem::path folder = argc > 1 ? argv[argc - 1] : ".";
    const bool known = argc <= 2 || (option == "--short" && argc == 3) ||
                       (option == "--records" && argc == 4);
    if (!known || folder.string().starts_with('-')) {
        // Not a folder to write a vehicle into: "--help" would become one.
        std::fputs("usage: make_demo [--short | --records N] [FOLDER]\n", stderr);
        return 2;
    }
    std::filesystem::create_directories(folder);
    write(folder / "VEHICLE.CTL", control());
    if (option.empty()) {
        write(folder / "FORD.GAS", gasLog());
        write(folder / "FORD.MNT", maintLog());
    } else {
        // 0 stands for the short vehicle and selects 17 and 14 records below, so --records 0
        // writes the short one as well.
        const int records = option == "--short" ? 0 : std::stoi(argv[2]);
        write(folder / "FORD.GAS", plainGasLog(records ? records : 17));
        write(folder / "FORD.MNT", plainMaintLog(records ? records : 14));
    }
    return 0;
}
