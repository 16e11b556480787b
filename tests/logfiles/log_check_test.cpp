/*
 * Hands LogCheck log files held in memory and compares the problems it reports, turned into text
 * by lines(). The fuel log tests start from the four records of cleanGas() and spoil a date, a
 * field, the count or the length, then look for the matching message. The maintenance tests do the
 * same with a single expense. The last test covers LogOrder, which marks the records whose dates
 * are out of order.
 */
#include "logfiles/log_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/record_builder.h"

namespace {

// The default of 20.0 MPG is 200 miles over 10 gallons, so the stored figure agrees with the
// distances in cleanGas().
GasFields fillUp(const char* date, const char* odometer, const char* mpg = "20.0") {
    GasFields fields;
    fields.date = date;
    fields.odometer = odometer;
    fields.gallons = "10";
    fields.milesPerGallon = mpg;
    fields.cost = "35";
    return fields;
}

// A clean fuel log: an opening record and three fill-ups of 10 gallons, 200 miles apart.
std::vector<GasFields> cleanGas() {
    GasFields opening = fillUp("01-01-20", "1000", "0");
    opening.gallons = "0";
    return {opening, fillUp("01-10-20", "1200"), fillUp("01-20-20", "1400"), fillUp("01-30-20", "1600")};
}

LogFileBytes gasFile(const std::vector<GasFields>& records) {
    std::vector<std::string> built;
    for (const GasFields& fields : records) built.push_back(RecordBuilder::gas(fields));
    return {"FORD.GAS", RecordBuilder::file(built), true, std::nullopt};
}

// Each problem ends in one newline, so an empty string means no problem and the number of newlines
// is the number of problems. Record 0 stands for the file as a whole.
std::string lines(const std::vector<LogProblem>& problems) {
    std::string out;
    for (const LogProblem& p : problems)
        out += p.file + " " + std::to_string(p.record) + " [" + p.stored + "] " + p.text + "\n";
    return out;
}

}  // namespace

TEST(LogCheck, ACleanLogBookHasNoProblem) {
    EXPECT_EQ(lines(LogCheck::gas(gasFile(cleanGas()))), "");
    MaintFields expense;
    expense.date = "02-01-20";
    expense.cost = "10.00";
    expense.tax = "0.75";
    expense.total = "10.75";
    const LogFileBytes maint{"FORD.MNT", RecordBuilder::file({RecordBuilder::maint(expense)}), true, std::nullopt};
    EXPECT_EQ(lines(LogCheck::maint(maint)), "");
}

TEST(LogCheck, EachFuelLogFaultIsOneLineNamingTheRecord) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer. The vector counts
        // from 0, so r[2] is record 3 in the messages.
        void (*spoil)(std::vector<GasFields>&);
        const char* expected;
    };
    // An odometer of 1300 after 1400 no longer fits the stored MPG of record 4 either, yet only
    // the odometer may be reported. 1E999 is too large for a double. The stored 20.2 is compared
    // with 200 / 10 = 20.0.
    const Case cases[] = {
        {"no calendar date", [](auto& r) { r[2].date = "00-15-20"; }, "FORD.GAS 3 [00-15-20] no calendar date"},
        {"dated before the one before", [](auto& r) { r[2].date = "01-05-20"; },
         "FORD.GAS 3 [01-05-20] dated before record 2 (01-10-20) before it"},
        {"odometer below", [](auto& r) { r[3].odometer = "1300"; }, "FORD.GAS 4 [    1300] the odometer is below record 3's"},
        {"paid code", [](auto& r) { r[1].paidCode = 'G'; }, "FORD.GAS 2 [G] the paid code is none of A-F"},
        {"not finite", [](auto& r) { r[1].cost = "1E999"; }, "FORD.GAS 2 [   1E999] the cost is no finite number"},
        {"stored MPG", [](auto& r) { r[2].milesPerGallon = "20.2"; },
         "FORD.GAS 3 [    20.2] note: the stored MPG differs from the tank-to-tank figure 20.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GasFields> records = cleanGas();
        c.spoil(records);
        const std::string found = lines(LogCheck::gas(gasFile(records)));
        EXPECT_NE(found.find(c.expected), std::string::npos) << found;
        EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 1) << found;
    }
}

TEST(LogCheck, AMistypedYearNamesWhereTheReportsStop) {
    std::vector<GasFields> records = cleanGas();
    records[2].date = "01-20-50";  // 2050 for 2020
    // One wrong year gives two problems: record 4 seems to go back in time, and record 3 lies past
    // the last record's 01-30-20. A report up to that date stops at record 3 and misses record 4.
    const std::vector<LogProblem> problems = LogCheck::gas(gasFile(records));
    const std::string found = lines(problems);
    EXPECT_NE(found.find("FORD.GAS 4 [01-30-20] dated before record 3 (01-20-50)"), std::string::npos) << found;
    EXPECT_NE(found.find("FORD.GAS 3 [01-20-50] dated after the last record: the reports stop at record 3: "
                         "1 later record is not read"),
              std::string::npos)
        << found;
}

TEST(LogCheck, FileFaults) {
    LogFileBytes log = gasFile(cleanGas());
    log.bytes[3 * 128 + 1] = 3;  // the last record counts one record too few
    EXPECT_NE(lines(LogCheck::gas(log)).find("the count in the last record is 3, the file holds 4 records: 1 are hidden"),
              std::string::npos);
    // A fresh log keeps the wrong count out of the length test: 4 * 128 + 3 = 515 bytes.
    log = gasFile(cleanGas());
    log.bytes += "xyz";
    EXPECT_NE(lines(LogCheck::gas(log)).find("FORD.GAS 0 [] its length, 515 bytes, is no multiple of 128"),
              std::string::npos);
    const LogFileBytes empty{"FORD.GAS", "", true, std::string("FORD.GAS.bak")};
    EXPECT_EQ(lines(LogCheck::gas(empty)),
              "FORD.GAS 0 [] the fuel log is empty: its report ends with \"Bad record number\" "
              "(FORD.GAS.bak holds the earlier log)\n");
}

TEST(LogCheck, MaintenanceCodesAndTotals) {
    MaintFields expense;
    expense.date = "02-01-20";
    expense.cost = "10.00";
    expense.tax = "0.75";
    expense.total = "10.77";
    // The first place is the paid code and the second the maintenance code, so each letter breaks
    // its own range. The total above is 0.02 more than 10.00 + 0.75.
    expense.codes = "ZP ";
    const LogFileBytes maint{"FORD.MNT", RecordBuilder::file({RecordBuilder::maint(expense)}), true, std::nullopt};
    const std::string found = lines(LogCheck::maint(maint));
    EXPECT_NE(found.find("[Z] the paid code is none of A-F"), std::string::npos) << found;
    EXPECT_NE(found.find("[P] the maintenance code is none of G-N"), std::string::npos) << found;
    EXPECT_NE(found.find("the total differs from cost + tax (10.75)"), std::string::npos) << found;
}

TEST(LogOrder, TheFewestRecordsOutOfOrderAreLeftOut) {
    auto keys = [](std::vector<const char*> dates) {
        std::vector<DateKey> out;
        for (const char* date : dates) out.push_back(DateKey::fromText(date));
        return out;
    };
    // Leaving out 2050 alone puts the rest in order; keeping it would cost the two records after
    // it.
    EXPECT_EQ(LogOrder::outOfOrder(keys({"01-01-12", "02-01-50", "03-01-12", "04-01-12"})),
              (std::vector<bool>{false, true, false, false}));
    // Here 2002 is the odd one: keeping it would cost the two records before it.
    EXPECT_EQ(LogOrder::outOfOrder(keys({"01-01-12", "01-15-12", "02-01-02", "03-01-12"})),
              (std::vector<bool>{false, false, true, false}));
    // These are 1999 and 2000, so the pair is in order.
    EXPECT_EQ(LogOrder::outOfOrder(keys({"01-01-99", "01-01-00"})), (std::vector<bool>{false, false}));
}
