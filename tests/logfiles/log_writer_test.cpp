/*
 * Turns new entries into 128-byte records and checks the bytes, then edits whole logs in memory.
 * LogEncoding lays out the fields or gives a refusal text, and leaves the MPG blank. LogEdit puts
 * the records in date order and fills in the MPG and the record count, which depend on the
 * neighbours and on the size of the log. An entry is therefore encoded first and inserted
 * afterwards. The RecordText tests cover the dates, characters and numbers that go into the
 * fields.
 */
#include "logfiles/log_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "demo/record_builder.h"
#include "logfiles/log_records.h"

namespace {

// Built from pointer and length, so zero bytes in the count field are kept. The caller must keep
// offset + width within the record.
std::string field(const LogRecordBytes& record, int offset, int width) {
    return std::string(record.data() + offset, static_cast<std::size_t>(width));
}

NewFuelRecord fill(int month, int day, double odometer, double gallons, bool full = true) {
    NewFuelRecord entry;
    entry.date = {2025, month, day};
    entry.odometer = odometer;
    entry.gallons = gallons;
    entry.cost = 35;
    entry.full = full;
    return entry;
}

// EXPECT_EQ does not stop the test, so a refused entry is reported as a failure here and its bytes
// are still returned.
LogRecordBytes encoded(const NewFuelRecord& entry, bool opening = false) {
    const Encoded out = LogEncoding::gas(entry, opening);
    EXPECT_EQ(out.refusal, "");
    return out.bytes;
}

// A fuel log of its opening record and fill-ups, as rpt1 writes them.
LogImage gasLog(const std::vector<NewFuelRecord>& fills) {
    LogImage log;
    log.kind = LogKind::Gas;
    // The opening record is put in directly, and the empty insert then runs the edit over it
    // without adding a row. The fill-ups go in one at a time, so a record keeps the count the log
    // had when it was appended.
    log.records.push_back(encoded(fill(1, 1, 1000, 0), true));
    LogEdit::insert(log, {});
    for (const NewFuelRecord& entry : fills) EXPECT_EQ(LogEdit::insert(log, {encoded(entry)}).refusal, "");
    return log;
}

// The number counts from 1, as in the messages, while the vector counts from 0.
std::string mpgOf(const LogImage& log, int number) { return field(log.records[number - 1], 30, 8); }

}  // namespace

TEST(LogEncoding, FuelRecordFieldsAtTheirOffsets) {
    // The odometer gets one decimal, the gallons three and the cost two, so 41568.94 is stored as
    // 41568.9 and 47.714 as 47.71. Numbers stand at the right of their field and the note at the
    // left.
    NewFuelRecord entry = fill(3, 9, 41568.94, 12.7);
    entry.cost = 47.714;
    entry.paid = 'B';
    entry.note = "HIGHWAY";
    const LogRecordBytes record = encoded(entry);
    EXPECT_EQ(record[0], ' ');
    EXPECT_EQ(field(record, 5, 8), "03-09-25");
    EXPECT_EQ(field(record, 13, 8), " 41568.9");
    EXPECT_EQ(field(record, 21, 8), "  12.700");
    EXPECT_EQ(record[29], 'Y');
    EXPECT_EQ(field(record, 30, 8), "        ");  // the edit stores the MPG
    EXPECT_EQ(field(record, 38, 8), "   47.71");
    EXPECT_EQ(record[46], 'B');
    EXPECT_EQ(field(record, 47, 18), "HIGHWAY           ");
    EXPECT_EQ(field(record, 65, 63), std::string(63, ' '));
}

TEST(LogEncoding, MaintenanceRecordFieldsAtTheirOffsets) {
    NewMaintRecord entry;
    entry.date = {1999, 12, 31};
    // The maintenance odometer has six places and no decimals, so 41310.6 is rounded to 41311.
    entry.odometer = 41310.6;
    entry.description = "OIL CHANGE 5W-30";
    entry.cost = 40.6;
    entry.tax = 2.94;
    entry.total = 43.54;
    entry.paid = 'C';
    entry.code = 'K';
    entry.loan = '#';
    Encoded out = LogEncoding::maint(entry);
    ASSERT_EQ(out.refusal, "");
    const LogRecordBytes& record = out.bytes;
    EXPECT_EQ(record[0], ' ');
    EXPECT_EQ(field(record, 5, 8), "12-31-99");
    EXPECT_EQ(field(record, 13, 6), " 41311");
    EXPECT_EQ(field(record, 19, 24), "OIL CHANGE 5W-30        ");
    EXPECT_EQ(field(record, 43, 9), "    40.60");
    EXPECT_EQ(field(record, 52, 7), "   2.94");
    EXPECT_EQ(field(record, 59, 9), "    43.54");
    EXPECT_EQ(field(record, 68, 3), "CK#");
    EXPECT_EQ(field(record, 71, 57), std::string(57, ' '));
    // A missing tax or odometer is stored as blanks and not as 0. The blank line option shows up
    // as D in the first byte.
    entry.tax.reset();
    entry.odometer.reset();
    entry.blankLine = true;
    out = LogEncoding::maint(entry);
    EXPECT_EQ(out.bytes[0], 'D');
    EXPECT_EQ(field(out.bytes, 13, 6), "      ");
    EXPECT_EQ(field(out.bytes, 52, 7), "       ");
}

// A number gives up decimals until it fits, but keeps at least one. In 8 places 12345.678 becomes
// 12345.68 and 123456.78 becomes 123456.8, while 1234567.8 needs 9 and is refused. 12345678 would
// fit without a decimal and is refused all the same.
TEST(LogEncoding, NumbersTakeFewerDecimalsOrAreRefused) {
    EXPECT_EQ(field(encoded(fill(1, 2, 5, 1234.5678)), 21, 8), "1234.568");
    EXPECT_EQ(field(encoded(fill(1, 2, 5, 12345.678)), 21, 8), "12345.68");
    EXPECT_EQ(field(encoded(fill(1, 2, 5, 123456.78)), 21, 8), "123456.8");
    EXPECT_EQ(LogEncoding::gas(fill(1, 2, 5, 1234567.8)).refusal,
              "1234567.80 does not fit the gallons field (8 places)");
    EXPECT_EQ(LogEncoding::gas(fill(1, 2, 12345678, 1)).refusal,
              "12345678.00 does not fit the odometer field (8 places)");
    NewFuelRecord early = fill(1, 2, 5, 1);
    early.date.year = 1968;
    EXPECT_NE(LogEncoding::gas(early).refusal.find("1969 to 2068"), std::string::npos);
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(*RecordText::number(-0.001, 8, 2), "    0.00");
}

// Two-digit years run from 69 for 1969 to 68 for 2068. Month and day need two digits each, so
// 2020-1-5 is refused, and February 29 is taken in 2024 but not in 2023.
TEST(RecordText, DatesInBothFormsOnlyOnTheCalendar) {
    const struct {
        const char* text;
        int year;  // 0: refused
    } cases[] = {
        {"2024-02-29", 2024}, {"02-29-24", 2024}, {"02-29-23", 0}, {"2023-02-29", 0}, {"12-31-68", 2068},
        {"01-01-69", 1969},   {"13-01-20", 0},    {"2020-1-5", 0}, {"04-31-20", 0},   {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CalendarDate> date = RecordText::parseDate(c.text);
        EXPECT_EQ(date ? date->year : 0, c.year);
    }
}

TEST(RecordText, Utf8BecomesCodePage437OrAQuestionMark) {
    int unmapped = 0;
    // The two bytes of the accented e become the single byte 82 hex. Code page 437 has no euro
    // sign, so its three bytes become one question mark and count as one unmapped character.
    EXPECT_EQ(RecordText::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC", unmapped), "Caf\x82 ?");
    EXPECT_EQ(unmapped, 1);
}

TEST(LogEdit, AppendGivesTheNewLastRecordTheCountAndLeavesTheRestAlone) {
    LogImage log = gasLog({fill(1, 10, 1300, 10)});
    const std::vector<LogRecordBytes> before = log.records;
    // The new MPG is (1600 - 1300) / 12 = 25.0.
    const EditResult result = LogEdit::insert(log, {encoded(fill(1, 20, 1600, 12))});
    ASSERT_EQ(result.refusal, "");
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(result.added.at(0).number, 3);
    EXPECT_EQ(log.records[0], before[0]);
    EXPECT_EQ(log.records[1], before[1]);  // the earlier last record keeps its count of 2
    EXPECT_EQ(recordCountOf(log.records[1].data()), 2);
    EXPECT_EQ(recordCountOf(log.records[2].data()), 3);
    // The count is stored low byte first. The length 4 is needed because the literal would
    // otherwise end at its first zero byte.
    EXPECT_EQ(field(log.records[2], 1, 4), std::string("\x03\0\0\0", 4));
    EXPECT_EQ(mpgOf(log, 3), "    25.0");
}

// Record 4 goes from 400 / 10 = 40.0 to 400 / (6 + 10) = 25.0 MPG. The edit writes the new record
// and those after it, and gives both the new count of 4; the records before the insertion stay as
// they were.
TEST(LogEdit, InsertMovesLaterRecordsUpAndRecomputesTheNextFullFillUp) {
    LogImage log = gasLog({fill(1, 10, 1300, 10), fill(1, 30, 1700, 10)});
    EXPECT_EQ(mpgOf(log, 3), "    40.0");
    const LogRecordBytes opening = log.records[0], first = log.records[1];
    // A partial fill-up between them: the next full fill-up counts its gallons too.
    const EditResult result = LogEdit::insert(log, {encoded(fill(1, 20, 1500, 6, false))});
    ASSERT_EQ(result.refusal, "");
    EXPECT_EQ(result.added.at(0).number, 3);
    EXPECT_EQ(log.records[0], opening);
    EXPECT_EQ(log.records[1], first);
    EXPECT_EQ(field(log.records[2], 5, 8), "01-20-25");
    EXPECT_EQ(mpgOf(log, 3), "        ");  // partial: a blank MPG
    EXPECT_EQ(mpgOf(log, 4), "    25.0");  // 400 miles over 16 gallons
    EXPECT_EQ(recordCountOf(log.records[2].data()), 4);
    EXPECT_EQ(recordCountOf(log.records[3].data()), 4);
    EXPECT_EQ(result.written, (std::vector<int>{3, 4}));
}

TEST(LogEdit, ARecordGoesAfterEveryRecordOfItsDate) {
    LogImage log = gasLog({fill(1, 10, 1300, 10), fill(1, 10, 1310, 1), fill(1, 20, 1600, 10)});
    // The new record follows both records of 01-10 and becomes number 4. The neighbours carry
    // their numbers from before the edit, so the record named 4 in after is number 5 once the
    // insert is done.
    const EditResult result = LogEdit::insert(log, {encoded(fill(1, 10, 1320, 1))});
    ASSERT_EQ(result.refusal, "");
    EXPECT_EQ(result.added.at(0).number, 4);
    EXPECT_EQ(result.added.at(0).before, 3);
    EXPECT_EQ(result.added.at(0).after, 4);
}

TEST(LogEdit, AnOdometerOutOfOrderIsRefusedNamingBothRecords) {
    LogImage log = gasLog({fill(1, 10, 1300, 10), fill(1, 30, 1700, 10)});
    const std::vector<LogRecordBytes> before = log.records;
    // 1200 is below the record before and 1800 above the record after. A refused insert leaves the
    // log as it was, which lets both rounds use the same log.
    for (const double odometer : {1200.0, 1800.0}) {
        SCOPED_TRACE(odometer);
        const EditResult result = LogEdit::insert(log, {encoded(fill(1, 20, odometer, 5))});
        EXPECT_NE(result.refusal.find("record 2 (01-10-25, 1300.0) and record 3 (01-30-25, 1700.0)"),
                  std::string::npos)
            << result.refusal;
        // This is the position in the list of rows passed in, counted from 0.
        EXPECT_EQ(result.refusedIndex, 0);
        EXPECT_EQ(log.records, before);
    }
}

TEST(LogEdit, ImportedRowsMergeInDateOrder) {
    LogImage log = gasLog({fill(1, 10, 1300, 10), fill(3, 10, 2000, 10)});
    // The rows come in unsorted and are merged by date. Record 3 gets (1600 - 1300) / 10 = 30.0.
    // Record 5 was there before at 700 / 10 = 70 MPG and drops to 20.0 because its last full
    // fill-up is now the one of 02-15.
    const EditResult result =
        LogEdit::insert(log, {encoded(fill(4, 1, 2300, 10)), encoded(fill(2, 1, 1600, 10)), encoded(fill(2, 15, 1800, 5))});
    ASSERT_EQ(result.refusal, "");
    std::vector<std::string> dates;
    for (const LogRecordBytes& record : log.records) dates.push_back(field(record, 5, 8));
    EXPECT_EQ(dates, (std::vector<std::string>{"01-01-25", "01-10-25", "02-01-25", "02-15-25", "03-10-25", "04-01-25"}));
    EXPECT_EQ(mpgOf(log, 3), "    30.0");
    EXPECT_EQ(mpgOf(log, 5), "    20.0");  // recomputed: 200 miles since 02-15 over its 10 gallons
    for (int k = 2; k < 6; ++k) EXPECT_EQ(recordCountOf(log.records[k].data()), 6);
}

// Record 1 is the opening record and cannot be removed, and number 5 is past the end of a log of
// four. Without the partial fill-up the next full one goes back from 400 / 16 = 25.0 to 400 / 10 =
// 40.0.
TEST(LogEdit, RemoveMovesLaterRecordsDownAndCountsInTheNewLast) {
    LogImage log = gasLog({fill(1, 10, 1300, 10), fill(1, 20, 1500, 6, false), fill(1, 30, 1700, 10)});
    EXPECT_EQ(mpgOf(log, 4), "    25.0");
    EXPECT_NE(LogEdit::remove(log, 1).refusal, "");
    EXPECT_NE(LogEdit::remove(log, 5).refusal, "");
    ASSERT_EQ(LogEdit::remove(log, 3).refusal, "");
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(mpgOf(log, 3), "    40.0");
    EXPECT_EQ(recordCountOf(log.records[2].data()), 3);
    ASSERT_EQ(LogEdit::remove(log, 3).refusal, "");
    EXPECT_EQ(recordCountOf(log.records[1].data()), 2);
}

TEST(LogEdit, ALogHoldsAtMost32767Records) {
    LogImage log = gasLog({});
    // With the opening record this fills the log exactly. The rows share one date and the opening
    // odometer of 1000, so equal odometers count as in order.
    std::vector<LogRecordBytes> rows(LogImage::MaxRecords - 1, encoded(fill(2, 1, 1000, 1)));
    ASSERT_EQ(LogEdit::insert(log, rows).refusal, "");
    EXPECT_EQ(log.size(), LogImage::MaxRecords);
    EXPECT_EQ(recordCountOf(log.records.back().data()), 32767);
    EXPECT_NE(LogEdit::insert(log, {encoded(fill(2, 1, 1000, 1))}).refusal.find("at most 32767"), std::string::npos);
    EXPECT_EQ(log.size(), LogImage::MaxRecords);
}

TEST(LogImage, ALogWhoseCountOrLengthIsWrongIsNotChanged) {
    const std::string good = RecordBuilder::file({RecordBuilder::gas({}), RecordBuilder::gas({})});
    std::string refusal;
    EXPECT_TRUE(LogImage::fromBytes(LogKind::Gas, good, refusal));
    EXPECT_FALSE(LogImage::fromBytes(LogKind::Gas, good + "x", refusal));
    std::string miscounted = good;
    // Byte 129 is the low byte of the count in record 2, the last one.
    miscounted[128 + 1] = 5;
    EXPECT_FALSE(LogImage::fromBytes(LogKind::Gas, miscounted, refusal));
    EXPECT_NE(refusal.find("counts 5 records, the file holds 2"), std::string::npos);
}

// Every number as the correctly rounded fixed form gives it: values as typed
// and computed, exact halves and their neighbours, either sign, every width.
TEST(RecordText, NumbersAsTheirCorrectlyRoundedDigits) {
    const auto reference = [](double value, int width, int decimals) -> std::optional<std::string> {
        // The longest value, 1e300, has 301 digits before the point, so 400 places also hold the
        // sign, the point and three decimals. to_chars writes no closing zero, which is why the
        // string ends at result.ptr.
        char text[400];
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        std::string digits(text, result.ptr);
        if (digits.front() == '-' && digits.find_first_of("123456789") == std::string::npos) digits.erase(0, 1);
        // At a given number of decimals a text that is too wide gives no result; dropping decimals
        // is left to the record encoding.
        if (static_cast<int>(digits.size()) > width) return std::nullopt;
        return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
    };
    // 0.5 is an exact half at no decimals and 0.125 at two, while 4.35 and 1.005 have no exact
    // binary form and lie slightly beside the half.
    std::vector<double> values{0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 0.375, 1e15, 9e15, 1e300, 4.35, 0.045, 1.005};
    // The fixed seed gives the same values on each run, so a mismatch can be repeated.
    std::mt19937_64 random(23);
    for (int i = 0; i < 100000; ++i) {
        const int decimals = static_cast<int>(random() % 4);
        const double tens = std::pow(10.0, decimals);
        const double whole = static_cast<double>(random() % 2000000);
        values.push_back(whole / tens);                     // as typed
        values.push_back((whole + 0.5) / tens);             // a half of the last place
        values.push_back(std::nextafter((whole + 0.5) / tens, 0.0));
        values.push_back(std::nextafter((whole + 0.5) / tens, 1e300));
        values.push_back(whole / 7.0 / tens);               // as computed
        // Dividing by a power of two is exact and yields true halves, such as 5 / 8 = 0.625 at two
        // decimals.
        values.push_back(std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 20)));
    }
    // About 600,000 values with 24 checks each are counted here instead of asserted one by one.
    // The first four mismatches are printed, and the final check covers the rest.
    int mismatches = 0;
    for (const double value : values) {
        for (const double signedValue : {value, -value}) {
            for (int decimals = 0; decimals <= 3; ++decimals) {
                for (const int width : {6, 8, 9}) {
                    const auto got = RecordText::number(signedValue, width, decimals);
                    const auto expected = reference(signedValue, width, decimals);
                    if (got != expected && ++mismatches < 5)
                        ADD_FAILURE() << signedValue << " to " << decimals << " in " << width << ": "
                                      << got.value_or("(none)") << " != " << expected.value_or("(none)");
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}
