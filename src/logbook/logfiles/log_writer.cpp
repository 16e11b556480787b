/*
 * Encodes numbers, texts and dates into the fixed fields of a log record, and edits a whole log
 * held in memory. LogEncoding turns an entry into record bytes or a refusal; LogImage::fromBytes
 * takes a log in, LogEdit inserts, removes or replaces records in it, and bytes() gives it back.
 * An edit places records by date and odometer, works out MPG figures of the fuel log, and stamps
 * the counts last, when the size is settled. A refused edit leaves the image as it was. Record
 * numbers count from 1 and indexes from 0, and an `origin` list ties each new place to its old
 * index.
 */
#include "logfiles/log_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>

#include "logfiles/gas_log.h"
#include "logfiles/log_records.h"
#include "logfiles/maint_log.h"
#include "logfiles/text_number.h"
#include "platform/screen_buffer.h"

namespace {

// Indexed by the number of decimals, so the limit of 6 in roundedQuickly must match its last
// entry.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// `magnitude` rounded to `decimals` places, as a whole number of its last
// place, where the product with the power of ten, below 2^53, lies clearly on
// one side of a half: the exact product is within 2^-53 of it, so both round
// the same way. False near a half, which the general way decides.
bool roundedQuickly(double magnitude, int decimals, std::uint64_t& rounded) {
    // Written as a negated comparison so that a NaN is turned away too.
    if (decimals < 0 || decimals > 6 || !(magnitude < 1e15)) return false;
    const double product = magnitude * kPowersOfTen[decimals];
    // Below 2^53 the whole part converts to an integer and back without loss.
    if (!(product < 9e15)) return false;
    const auto whole = static_cast<std::uint64_t>(product);
    const double fraction = product - static_cast<double>(whole);
    // The margin grows with the product, as its rounding error does. 0.125 to 2 places gives 12.5,
    // exactly a half, and is left to the general way.
    if (std::fabs(fraction - 0.5) <= product * 0x1p-51) return false;
    rounded = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

}  // namespace

// The number right-aligned in `width` characters, or empty when it is not finite or too wide; it
// is not cut to fit. 12.34 in 8 places with 1 decimal gives four blanks and "12.3".
std::optional<std::string> RecordText::number(double value, int width, int decimals) {
    if (!std::isfinite(value)) return std::nullopt;
    if (std::uint64_t rounded = 0; roundedQuickly(std::fabs(value), decimals, rounded)) {
        // The digits from the last, the point among them, a zero before it
        // for less than one; the sign unless it rounds to zero.
        const bool negative = value < 0 && rounded != 0;
        // Room enough: below 9e15 there are at most 16 digits, with a point and a sign.
        char text[32];
        char* at = text + sizeof text;
        // The last condition forces one digit before the point. 0.05 to 2 places is rounded = 5
        // and writes 5, 0, the point and 0 from the right, giving "0.05".
        for (int place = 0; place < decimals || rounded > 0 || place == decimals; ++place) {
            if (place == decimals && decimals > 0) *--at = '.';
            *--at = static_cast<char>('0' + rounded % 10);
            rounded /= 10;
        }
        if (negative) *--at = '-';
        const auto length = static_cast<int>(text + sizeof text - at);
        if (length > width) return std::nullopt;
        std::string out(static_cast<std::size_t>(width - length), ' ');
        out.append(at, static_cast<std::size_t>(length));
        return out;
    }
    // The largest double has 309 digits before the point, so the usual few decimals fit as well.
    char text[400];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return std::nullopt;
    std::string_view digits(text, static_cast<std::size_t>(result.ptr - text));
    // A value that rounds to zero is stored without its sign.
    if (digits.front() == '-' && digits.find_first_of("123456789") == std::string_view::npos) digits.remove_prefix(1);
    if (static_cast<int>(digits.size()) > width) return std::nullopt;
    std::string out(static_cast<std::size_t>(width) - digits.size(), ' ');
    out += digits;
    return out;
}

// Gives up decimals before it gives up the number. 12345.678 in 8 places needs 9 characters with 3
// decimals, so it is stored as "12345.68".
std::optional<std::string> RecordText::numberFitting(double value, int width, int most, int fewest) {
    for (int decimals = most; decimals >= fewest; --decimals)
        if (std::optional<std::string> text = number(value, width, decimals)) return text;
    return std::nullopt;
}

namespace {

// The code point at `at` of UTF-8 text, advancing `at`; U+FFFD for a byte
// that starts no sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // At least this byte is consumed whatever follows, so a loop over the text comes to its end.
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80) return byte;
    // The bytes 80 to BF continue a sequence and C0 and C1 could only start an overlong one, so
    // none of them is a valid start.
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC2 ? 1 : -1;
    if (extra < 0 || byte > 0xF4 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    // Keeps the payload bits of the first byte: five, four or three of them for one, two or three
    // bytes to follow.
    char32_t code = byte & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at]);
        // The byte that does not continue the sequence is left unread, so a plain letter after a
        // broken sequence is still kept.
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

// The code-page-437 byte of a code point above 127, or 0 when it has none.
unsigned char cp437Of(char32_t code) {
    // 0 can stand for "none" because the search covers only the bytes from 128 up.
    for (int byte = 128; byte < 256; ++byte)
        if (cp437ToUnicode(static_cast<std::uint8_t>(byte)) == code) return static_cast<unsigned char>(byte);
    return 0;
}

// Copies without a length check: the text must fit its field, which the callers ensure by fixed
// widths.
void put(LogRecordBytes& record, int offset, std::string_view text) {
    std::memcpy(record.data() + offset, text.data(), text.size());
}

// A text field: the text, then blanks to its width.
void putText(LogRecordBytes& record, int offset, int width, std::string_view text) {
    // A longer text is cut at the width. The blanks after a shorter one are those the record was
    // filled with beforehand, so the fill must come first.
    put(record, offset, text.substr(0, static_cast<std::size_t>(width)));
}

std::string placesRefusal(double value, std::string_view field, int width) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", value);
    return std::string(shown) + " does not fit the " + std::string(field) + " field (" +
           std::to_string(width) + " places)";
}

// A number into its field, or the refusal when it does not fit.
bool putNumber(Encoded& out, int offset, int width, double value, int most, int fewest,
               std::string_view field) {
    const std::optional<std::string> text = RecordText::numberFitting(value, width, most, fewest);
    if (!text) {
        // The first refusal is kept, so the message names the first field that failed.
        if (out.refusal.empty()) out.refusal = placesRefusal(value, field, width);
        return false;
    }
    put(out.bytes, offset, *text);
    return true;
}

// An amount below 0 is refused: the reports' masks print it blank and their
// totals still count it.
bool amountRefused(Encoded& out, double value, std::string_view field) {
    // A NaN is not below 0 and passes here; putNumber refuses it, since number() stores finite
    // values alone.
    if (!(value < 0)) return false;
    if (out.refusal.empty()) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.10g", value);
        out.refusal = std::string(shown) + " is no amount for the " + std::string(field) +
                      " field: a negative amount prints blank in the reports and still counts in their totals";
    }
    return true;
}

bool putDate(Encoded& out, const CalendarDate& date) {
    // Two digits can tell just these hundred years apart: 2069 would be stored as 69 and read back
    // as 1969.
    if (date.year < 1969 || date.year > 2068) {
        out.refusal = "the year " + std::to_string(date.year) +
                      " cannot be stored: the logs hold the years 1969 to 2068";
        return false;
    }
    put(out.bytes, 5, RecordText::dateText(date));
    return true;
}

}  // namespace

// Each code point becomes one byte, so the length of the result can be held against a field's
// width. `unmapped` is added to, not reset, so the caller sets it before the call.
std::string RecordText::fromUtf8(std::string_view utf8, int& unmapped) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = nextCodePoint(utf8, at);
        if (code < 0x80) {
            // Control characters below 128 pass unchanged; hasControl finds them.
            out += static_cast<char>(code);
            continue;
        }
        const unsigned char byte = cp437Of(code);
        if (byte == 0) ++unmapped;
        out += byte == 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

bool RecordText::hasControl(std::string_view cp437) {
    return std::any_of(cp437.begin(), cp437.end(), [](char ch) {
        // Made unsigned because the code-page bytes from 128 up would be negative where char is
        // signed, and would count as control characters.
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 32 || byte == 127;
    });
}

std::string RecordText::dateText(const CalendarDate& date) {
    std::string text = "00-00-00";
    auto two = [&text](std::size_t at, int value) {
        // Drops the century: 2005 is stored as 05 and 1999 as 99. The century comes back from the
        // 68/69 split on reading.
        value %= 100;
        text[at] = static_cast<char>('0' + value / 10);
        text[at + 1] = static_cast<char>('0' + value % 10);
    };
    two(0, date.month);
    two(3, date.day);
    two(6, date.year);
    return text;
}

// Reads YYYY-MM-DD or MM-DD-YY, told apart by length and dashes; each part must be digits alone,
// so blanks and signs are refused.
std::optional<CalendarDate> RecordText::parseDate(std::string_view text) {
    auto digits = [&](std::size_t from, std::size_t count, int& value) {
        if (from + count > text.size()) return false;
        value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    CalendarDate date;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        if (!digits(0, 4, date.year) || !digits(5, 2, date.month) || !digits(8, 2, date.day))
            return std::nullopt;
    } else if (text.size() == 8 && text[2] == '-' && text[5] == '-') {
        int year = 0;
        if (!digits(0, 2, date.month) || !digits(3, 2, date.day) || !digits(6, 2, year)) return std::nullopt;
        // 68 becomes 2068 and 69 becomes 1969. A four-digit year is taken as written, and putDate
        // later refuses one the logs cannot hold.
        date.year = year <= 68 ? 2000 + year : 1900 + year;
    } else {
        return std::nullopt;
    }
    if (!date.exists()) return std::nullopt;
    return date;
}

// The bytes are of use only while `refusal` is empty. The MPG field and the count bytes are left
// blank here: the edits fill them, as both depend on where the record lands in the log.
Encoded LogEncoding::gas(const NewFuelRecord& entry, bool opening) {
    Encoded out;
    out.bytes.fill(' ');
    if (!putDate(out, entry.date)) return out;
    putNumber(out, 13, 8, entry.odometer, 1, 1, "odometer");
    if (!amountRefused(out, entry.gallons, "gallons")) putNumber(out, 21, 8, entry.gallons, 3, 1, "gallons");
    // The opening record is stored as full, because the miles are counted from it. A missed
    // fill-up matters only with a full tank; a partial one is stored as N in either case.
    out.bytes[29] = opening ? 'Y' : entry.missed && entry.full ? kMissedFillUp : entry.full ? 'Y' : 'N';
    if (!amountRefused(out, entry.cost, "cost")) putNumber(out, 38, 8, entry.cost, 2, 2, "cost");
    out.bytes[46] = entry.paid;
    putText(out.bytes, 47, 18, entry.note);
    return out;
}

Encoded LogEncoding::maint(const NewMaintRecord& entry) {
    Encoded out;
    out.bytes.fill(' ');
    // The mark by which odometerOf and the log check pass over the number fields of this record.
    if (entry.blankLine) out.bytes[0] = 'D';
    if (!putDate(out, entry.date)) return out;
    // Without an odometer the field stays blank, which odometerOf reads as none rather than 0.
    if (entry.odometer) putNumber(out, 13, 6, *entry.odometer, 0, 0, "odometer");
    putText(out.bytes, 19, 24, entry.description);
    if (!amountRefused(out, entry.cost, "cost")) putNumber(out, 43, 9, entry.cost, 2, 2, "cost");
    // A missing tax stays blank in the record and counts as 0 in the sum below.
    if (entry.tax && !amountRefused(out, *entry.tax, "tax")) putNumber(out, 52, 7, *entry.tax, 2, 2, "tax");
    if (!amountRefused(out, entry.total, "total")) putNumber(out, 59, 9, entry.total, 2, 2, "total");
    // The reports print the three as they are: a total is its cost and tax,
    // to the cent the fields hold.
    const double parts = entry.cost + entry.tax.value_or(0);
    // Half a cent allows for rounding: cost 19.99 and tax 1.60 take a total of 21.59, while 21.60
    // is refused. Tested only without an earlier refusal, so that message is not replaced.
    if (out.refusal.empty() && std::fabs(entry.total - parts) > 0.005 + 1e-9) {
        char shown[128];
        std::snprintf(shown, sizeof shown, "%.2f in the total field is not the cost and tax, %.2f", entry.total,
                      parts);
        out.refusal = std::string(shown) + ": they differ by more than half a cent";
    }
    out.bytes[68] = entry.paid;
    out.bytes[69] = entry.code;
    out.bytes[70] = entry.loan;
    return out;
}

void LogEncoding::setCount(LogRecordBytes& record, int count) {
    // Low byte first: 300 is stored as 2C 01. recordCountOf reads the pair as a signed number, so
    // a count above 32,767 would read back negative.
    record[1] = static_cast<char>(count & 0xFF);
    record[2] = static_cast<char>((count >> 8) & 0xFF);
    record[3] = record[4] = 0;
}

// Refuses a log whose length or count does not agree with its records. An edit stamps the full
// size as the count, so it would bring records the count had hidden into the reports. Empty text
// gives an image without records.
std::optional<LogImage> LogImage::fromBytes(LogKind kind, std::string_view bytes, std::string& refusal) {
    if (bytes.size() % RecordLength != 0) {
        refusal = "its length, " + std::to_string(bytes.size()) + " bytes, is no multiple of " +
                  std::to_string(RecordLength) + " (rpt1 check tells more)";
        return std::nullopt;
    }
    LogImage image;
    image.kind = kind;
    image.records.resize(bytes.size() / RecordLength);
    for (std::size_t i = 0; i < image.records.size(); ++i)
        std::memcpy(image.records[i].data(), bytes.data() + i * RecordLength, RecordLength);
    if (!image.records.empty()) {
        const int count = recordCountOf(image.records.back().data());
        if (count != image.size()) {
            refusal = "its last record counts " + std::to_string(count) + " records, the file holds " +
                      std::to_string(image.size()) + " (rpt1 check tells more)";
            return std::nullopt;
        }
    }
    return image;
}

std::string LogImage::bytes() const {
    std::string out(records.size() * RecordLength, ' ');
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(out.data() + i * RecordLength, records[i].data(), RecordLength);
    return out;
}

DateKey LogImage::keyOf(int index) const {
    // Below the key of a valid date, so the opening record stays first whatever its date field
    // holds.
    if (kind == LogKind::Gas && index == 0) return DateKey{-1};
    return DateKey::fromText(std::string_view(records[static_cast<std::size_t>(index)].data() + 5, 8));
}

// Empty for a blank line or a field without a digit, so that "no reading" is kept apart from a
// reading of 0.
std::optional<double> LogImage::odometerOf(int index) const {
    const auto& record = records[static_cast<std::size_t>(index)];
    if (kind == LogKind::Maint && record[0] == 'D') return std::nullopt;
    const std::string_view field(record.data() + 13, kind == LogKind::Gas ? 8 : 6);
    if (field.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    return textToNumber(field);
}

namespace {

double gallonsOf(const LogRecordBytes& record) { return textToNumber(std::string_view(record.data() + 21, 8)); }
// Blank and M count as full here, as in the reports; only N and n do not.
bool isFull(const LogRecordBytes& record) { return filledUp(record[29]); }

// Writes the field anew in either case: where there is no figure, or it does not fit, blanks
// replace an older one.
void storeMilesPerGallon(LogImage& log, int index) {
    const std::optional<double> mpg = LogEdit::tankToTank(log, index);
    std::string text(8, ' ');
    if (mpg) text = RecordText::number(*mpg, 8, 1).value_or(text);
    put(log.records[static_cast<std::size_t>(index)], 30, text);
}

// The first full fill-up at `from` or after it, or -1.
int nextFull(const LogImage& log, int from) {
    // Starts at index 1 at the earliest, because the opening record has no fill-up before it and
    // gets no MPG.
    for (int k = std::max(from, 1); k < log.size(); ++k)
        if (isFull(log.records[static_cast<std::size_t>(k)])) return k;
    return -1;
}

std::string describeRecord(const LogImage& log, int index, int oldNumber) {
    const auto& record = log.records[static_cast<std::size_t>(index)];
    const std::optional<double> odometer = log.odometerOf(index);
    // A number of 0 or less stands for a record that is not in the log yet.
    std::string text = oldNumber > 0 ? "record " + std::to_string(oldNumber) : std::string("the entry");
    text += " (";
    text += std::string_view(record.data() + 5, 8);
    if (odometer) {
        char shown[32];
        std::snprintf(shown, sizeof shown, ", %.1f", *odometer);
        text += shown;
    }
    return text + ")";
}

// Why a record whose odometer is `odometer` may not lie between `before` and
// `after` (the nearest records with an odometer, or -1, whose readings are
// `low` and `high`), or empty; `origin` gives each place's old index, or a
// negative number for a record not yet in the log.
std::string outOfOrder(const LogImage& merged, const std::vector<int>& origin, int before, int after,
                       std::optional<double> odometer, std::optional<double> low, std::optional<double> high) {
    if (!odometer) return {};
    // Equal readings are accepted on both sides. `low` and `high` must hold a value wherever
    // `before` and `after` are not -1.
    const bool below = before >= 0 && *odometer < *low;
    const bool above = after >= 0 && *odometer > *high;
    if (!below && !above) return {};
    // For a new record the origin is -1 or lower, so this gives 0 or less and the message says
    // "the entry".
    auto oldNumber = [&](int at) { return at < 0 ? 0 : origin[static_cast<std::size_t>(at)] + 1; };
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", *odometer);
    return std::string("the odometer ") + shown + (below ? " is below " : " is above ") +
           describeRecord(merged, below ? before : after, oldNumber(below ? before : after)) + ": it goes between " +
           (before >= 0 ? describeRecord(merged, before, oldNumber(before)) : "the start") + " and " +
           (after >= 0 ? describeRecord(merged, after, oldNumber(after)) : "the end");
}

// The records with an odometer nearest before and after `index`.
int neighbour(const LogImage& log, int index, int step) {
    // The test is whether a reading is there, not whether it differs from 0; a step of -1 looks
    // back and +1 ahead.
    for (int k = index + step; k >= 0 && k < log.size(); k += step)
        if (log.odometerOf(k)) return k;
    return -1;
}

// Every record at a place it did not have before gets the count, and the last always.
void setCounts(LogImage& log, const std::vector<int>& origin, std::vector<int>& written) {
    for (int k = 0; k < log.size(); ++k) {
        // A record that kept its place may hold an old count, since the reports read the last
        // record's count alone. Adding one record at place 5 of a log of 10 stamps records 5 to
        // 11, and adding one at the end stamps just record 11.
        if (origin[static_cast<std::size_t>(k)] == k && k != log.size() - 1) continue;
        LogEncoding::setCount(log.records[static_cast<std::size_t>(k)], log.size());
        written.push_back(k + 1);
    }
}

}  // namespace

// Miles since the last full tank divided by the fuel bought after it. From a full tank at 1000, 5
// gallons at 1100 without filling up and 10 at 1300 to full, the figure is 300 / 15 = 20.
std::optional<double> LogEdit::tankToTank(const LogImage& log, int index) {
    if (index <= 0 || !isFull(log.records[static_cast<std::size_t>(index)])) return std::nullopt;
    // After fill-ups that were not recorded the miles since the last full tank
    // are not the fuel's: no figure, and the chain starts again here.
    if (log.records[static_cast<std::size_t>(index)][29] == kMissedFillUp) return std::nullopt;
    double gallons = 0;
    int base = index - 1;
    gallons += gallonsOf(log.records[static_cast<std::size_t>(index)]);
    // Goes back over partial fill-ups to the last full one, or to record 1 whatever its flag. The
    // gallons at the base are left out, as they were burned before its reading.
    for (; base > 0 && !isFull(log.records[static_cast<std::size_t>(base)]); --base)
        gallons += gallonsOf(log.records[static_cast<std::size_t>(base)]);
    const std::optional<double> from = log.odometerOf(base), to = log.odometerOf(index);
    // The negated test also turns away gallons that read as no number.
    if (!(gallons > 0) || !from || !to) return std::nullopt;
    return (*to - *from) / gallons;
}

// Returns the merged order without touching the log: an old record as its index, added[i] as -1 -
// i, so that index 0 has a negative form too.
std::vector<int> LogEdit::mergedOrder(const LogImage& log, const std::vector<LogRecordBytes>& added) {
    std::vector<int> order(added.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<DateKey> keys(added.size());
    std::vector<double> odometers(added.size());
    // Infinity stands for no odometer: it is not below a stored reading, so such an entry goes
    // after the records of its own day.
    const double none = std::numeric_limits<double>::infinity();
    auto odometerIn = [&](const LogRecordBytes& record) {
        // The same rule as odometerOf, applied to records that are not in an image yet.
        if (log.kind == LogKind::Maint && record[0] == 'D') return none;
        const std::string_view field(record.data() + 13, log.kind == LogKind::Gas ? 8 : 6);
        return field.find_first_of("0123456789") == std::string_view::npos ? none : textToNumber(field);
    };
    for (std::size_t i = 0; i < added.size(); ++i) {
        keys[i] = DateKey::fromText(std::string_view(added[i].data() + 5, 8));
        odometers[i] = odometerIn(added[i]);
    }
    // Stable, so entries of one day stay as given until their odometers are compared.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    // Among one day the records with an odometer in its order, in the places
    // they hold; one without keeps its place as given.
    std::vector<int> places, held;
    for (std::size_t from = 0; from < order.size();) {
        std::size_t to = from;
        places.clear();
        held.clear();
        for (; to < order.size() && keys[order[to]] == keys[order[from]]; ++to)
            if (odometers[order[to]] != none) {
                places.push_back(static_cast<int>(to));
                held.push_back(order[to]);
            }
        std::stable_sort(held.begin(), held.end(), [&](int a, int b) { return odometers[a] < odometers[b]; });
        // The sorted records go back into the places that held a reading. Entries of one day with
        // 300, none and 100 become 100, none and 300.
        for (std::size_t k = 0; k < places.size(); ++k) order[static_cast<std::size_t>(places[k])] = held[k];
        from = to;
    }
    // A new record goes before the first record of a later day, or of its own
    // day with a higher odometer.
    std::vector<int> origin;
    origin.reserve(log.records.size() + added.size());
    std::size_t next = 0;
    for (int i = 0; i < log.size(); ++i) {
        // Nothing goes before the opening record, even an entry with an earlier date.
        const bool fixedFirst = log.kind == LogKind::Gas && i == 0;
        const DateKey key = log.keyOf(i);
        const double odometer = odometerIn(log.records[static_cast<std::size_t>(i)]);
        // With an equal odometer the new record goes after the stored one. A reading of 150 lands
        // between stored readings of 100 and 200 of its day, while a stored record of that day
        // without a reading is passed over.
        while (!fixedFirst && next < order.size() &&
               (keys[order[next]] < key || (keys[order[next]] == key && odometer != none && odometers[order[next]] < odometer)))
            origin.push_back(-1 - order[next++]);
        origin.push_back(i);
    }
    for (; next < order.size(); ++next) origin.push_back(-1 - order[next]);
    return origin;
}

EditResult LogEdit::insert(LogImage& log, const std::vector<LogRecordBytes>& added, bool storeAddedMpg) {
    return insert(log, added, storeAddedMpg, mergedOrder(log, added));
}

// `origin` must hold each old index and each added record once, in the form mergedOrder returns.
// The work is done on a copy that replaces the log's records at the end, so a refusal leaves the
// log unchanged.
EditResult LogEdit::insert(LogImage& log, const std::vector<LogRecordBytes>& added, bool storeAddedMpg,
                           std::vector<int> origin) {
    EditResult result;
    // The merge: `origin` holds each record's old index, or -1 - its index in `added`.
    LogImage merged;
    merged.kind = log.kind;
    merged.records.reserve(origin.size());
    for (const int from : origin)
        merged.records.push_back(from >= 0 ? log.records[static_cast<std::size_t>(from)]
                                           : added[static_cast<std::size_t>(-1 - from)]);
    // Each place's odometer, read once, and the records with an odometer
    // nearest before and after it.
    std::vector<std::optional<double>> odometers(origin.size());
    for (int k = 0; k < merged.size(); ++k) odometers[static_cast<std::size_t>(k)] = merged.odometerOf(k);
    std::vector<int> beforeOf(origin.size(), -1), afterOf(origin.size(), -1);
    // One pass forward and one back find the neighbours of all places, instead of a search from
    // each new record.
    for (int k = 0, last = -1; k < merged.size(); ++k) {
        beforeOf[static_cast<std::size_t>(k)] = last;
        if (odometers[static_cast<std::size_t>(k)]) last = k;
    }
    for (int k = merged.size() - 1, last = -1; k >= 0; --k) {
        afterOf[static_cast<std::size_t>(k)] = last;
        if (odometers[static_cast<std::size_t>(k)]) last = k;
    }

    result.added.resize(added.size());
    for (int k = 0; k < merged.size(); ++k) {
        if (origin[static_cast<std::size_t>(k)] >= 0) continue;
        const int given = -1 - origin[static_cast<std::size_t>(k)];
        const int before = beforeOf[static_cast<std::size_t>(k)], after = afterOf[static_cast<std::size_t>(k)];
        auto oldNumber = [&](int at) { return at < 0 ? 0 : origin[static_cast<std::size_t>(at)] + 1; };
        // The new record number, then the old numbers of its neighbours: 0 for none, and 0 or less
        // where the neighbour is itself new.
        result.added[static_cast<std::size_t>(given)] = {k + 1, oldNumber(before), oldNumber(after)};
        const auto at = [&](int index) {
            return index < 0 ? std::nullopt : odometers[static_cast<std::size_t>(index)];
        };
        // The neighbours may be other new records, so the entries are checked against each other
        // as well as against the log.
        result.refusal = outOfOrder(merged, origin, before, after, at(k), at(before), at(after));
        if (result.refusal.empty()) continue;
        result.refusedIndex = given;
        result.added.clear();
        return result;
    }
    if (merged.size() > LogImage::MaxRecords) {
        result.refusal = "the log would hold " + std::to_string(merged.size()) + " records; it holds at most " +
                         std::to_string(LogImage::MaxRecords);
        result.added.clear();
        return result;
    }

    if (log.kind == LogKind::Gas) {
        // Each new full fill-up, and the next full fill-up after each new record.
        int recomputedUpTo = -1;
        for (int k = 1; k < merged.size(); ++k) {
            if (origin[static_cast<std::size_t>(k)] >= 0) continue;
            // Without `storeAddedMpg` a new record keeps the MPG field it came with.
            if (storeAddedMpg && isFull(merged.records[static_cast<std::size_t>(k)])) storeMilesPerGallon(merged, k);
            // One following figure is enough: the sum starts again at each full tank, so the
            // fill-ups beyond it do not see the new record.
            const int full = nextFull(merged, k + 1);
            const bool given = full >= 0 && !storeAddedMpg && origin[static_cast<std::size_t>(full)] < 0;
            // The places rise, so the next full fill-up does too; several new partial ones before
            // the same full one make it worked out once.
            if (full > recomputedUpTo && full >= 0 && !given) {
                storeMilesPerGallon(merged, full);
                recomputedUpTo = full;
            }
        }
    }
    setCounts(merged, origin, result.written);
    log.records = std::move(merged.records);
    return result;
}

// Takes one record out and closes the gap; the refusals come before the first change to the log.
EditResult LogEdit::remove(LogImage& log, int number) {
    EditResult result;
    if (number < 1 || number > log.size()) {
        result.refusal = "there is no record " + std::to_string(number) + ": the log holds " +
                         std::to_string(log.size());
        return result;
    }
    if (log.kind == LogKind::Gas && number == 1) {
        result.refusal = "record 1 opens the fuel log and is never removed";
        return result;
    }
    const int index = number - 1;
    std::vector<int> origin;
    // The old index of each record that stays. Removing record 3 of 5 leaves 0, 1, 3, 4, so
    // records 3 and 4 get the new count.
    for (int k = 0; k < log.size(); ++k)
        if (k != index) origin.push_back(k);
    log.records.erase(log.records.begin() + index);
    if (log.kind == LogKind::Gas) {
        // After the removal `index` is the record that followed. Its next full fill-up now reaches
        // back past the gap, to other gallons and perhaps another base.
        const int full = nextFull(log, index);
        if (full >= 0) storeMilesPerGallon(log, full);
    }
    setCounts(log, origin, result.written);
    return result;
}

// Puts `record` in the place of an old one and moves it when its new date no longer fits there. It
// is worked out on copies, so a refusal leaves the log unchanged.
EditResult LogEdit::replace(LogImage& log, int number, const LogRecordBytes& record, bool figures) {
    EditResult result;
    if (number < 1 || number > log.size()) {
        result.refusal = "there is no record " + std::to_string(number) + ": the log holds " +
                         std::to_string(log.size());
        return result;
    }
    const int old = number - 1;
    const bool opening = log.kind == LogKind::Gas && old == 0;
    // Without the record, where its date puts it: its own place while the
    // records around it allow the date, else after every record of the same
    // or an earlier date.
    LogImage rest;
    rest.kind = log.kind;
    rest.records = log.records;
    rest.records.erase(rest.records.begin() + old);
    const DateKey key = DateKey::fromText(std::string_view(record.data() + 5, 8));
    int place = old;
    // The opening record keeps its place whatever its new date.
    if (!opening) {
        // Equal dates fit on either side, so a correction that leaves the date alone does not move
        // the record within its day.
        const bool fitsBefore = old == 0 || !(key < rest.keyOf(old - 1));
        const bool fitsAfter = old >= rest.size() || !(rest.keyOf(old) < key);
        if (!fitsBefore || !fitsAfter) {
            const std::vector<int> order = mergedOrder(rest, {record});
            // -1 is the one added record in the merged order, so its position there is the new
            // place.
            place = static_cast<int>(std::find(order.begin(), order.end(), -1) - order.begin());
        }
    }
    LogImage merged = rest;
    merged.records.insert(merged.records.begin() + place, record);
    std::vector<int> origin;
    // `rest` lacks the old record, so from there on its indexes are one below the old ones.
    for (int k = 0; k < rest.size(); ++k) origin.push_back(k < old ? k : k + 1);
    origin.insert(origin.begin() + place, -1);  // written anew: it gets the count

    auto oldNumber = [&](int at) { return at < 0 ? 0 : origin[static_cast<std::size_t>(at)] + 1; };
    const int before = neighbour(merged, place, -1), after = neighbour(merged, place, +1);
    result.added = {{place + 1, oldNumber(before), oldNumber(after)}};
    const auto at = [&](int index) { return index < 0 ? std::nullopt : merged.odometerOf(index); };
    result.refusal = outOfOrder(merged, origin, before, after, at(place), at(before), at(after));
    if (!result.refusal.empty()) {
        result.refusedIndex = 0;
        result.added.clear();
        return result;
    }
    // Without `figures`, a record that stays in its place keeps its MPG field as given; a move
    // always needs new figures.
    if (log.kind == LogKind::Gas && (figures || place != old)) {
        // The record's own figure, the next full fill-up after it, and the
        // next one after the place it left.
        if (place > 0) storeMilesPerGallon(merged, place);
        // The second start is the record that followed the old place. Moved from index 5 to 2, the
        // record pushes that follower to 6; moved from 2 to 5, it leaves the follower at 2.
        for (const int from : {place + 1, place < old ? old + 1 : old}) {
            const int full = nextFull(merged, from);
            if (full >= 0 && full != place) storeMilesPerGallon(merged, full);
        }
    }
    setCounts(merged, origin, result.written);
    log.records = std::move(merged.records);
    return result;
}
