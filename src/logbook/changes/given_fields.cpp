/*
 * Turns typed texts into the bytes of a fuel or expense record. The texts are parsed and checked
 * into an entry, which `LogEncoding` encodes as a whole record. A new record takes that encoding
 * as it is; an edit starts from the old bytes and copies over only the spans of the given fields,
 * plus a total worked out anew. Placeholder values for fields not given thus never reach an edited
 * record. Refusals are thrown, so no half-made record is returned.
 */
#include "changes/given_fields.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "changes/refused.h"
#include "changes/text_option.h"
#include "logfiles/text_number.h"

namespace {

// Offsets count from 0, unlike the control record's positions, and nothing checks them: a span
// must lie within the record.
struct Span {
    int offset, width;
};

// Where each field lies in its record.
namespace FuelSpan {
// Bytes 30-37, between `Full` and `Cost`, have no span, so an edit leaves them as stored.
constexpr Span Date{5, 8}, Odometer{13, 8}, Gallons{21, 8}, Full{29, 1}, Cost{38, 8}, Paid{46, 1},
    Note{47, 18};
}
namespace ExpenseSpan {
constexpr Span BlankLine{0, 1}, Date{5, 8}, Odometer{13, 6}, Description{19, 24}, Cost{43, 9}, Tax{52, 7},
    Total{59, 9}, Paid{68, 1}, Code{69, 1}, Loan{70, 1};
}

void copySpan(LogRecordBytes& to, const LogRecordBytes& from, Span span) {
    std::memcpy(to.data() + span.offset, from.data() + span.offset, static_cast<std::size_t>(span.width));
}

std::string_view spanOf(const LogRecordBytes& record, Span span) {
    return {record.data() + span.offset, static_cast<std::size_t>(span.width)};
}

// Being `[[noreturn]]`, it lets callers dereference an optional right after the check that refuses
// an empty one.
[[noreturn]] void refuse(const std::string& text) { throw Refused{text + "; nothing was written"}; }

double numberGiven(const std::string& text, std::string_view option) {
    if (text.empty()) refuse(std::string(option) + " is required");
    const std::optional<double> value = GivenFields::number(text);
    if (!value) refuse(std::string(option) + ": " + text + " is no number (digits with at most one point)");
    return *value;
}

CalendarDate dateGiven(const std::string& text) {
    const std::optional<CalendarDate> date = RecordText::parseDate(text);
    if (!date) refuse("--date: " + text + " is no calendar date (MM-DD-YY or YYYY-MM-DD)");
    return *date;
}

// A stand-in for a field not given, which keeps its stored bytes.
constexpr CalendarDate kAnyDate{1990, 1, 1};

// A field without a digit, such as a blank one, counts as 0.
double storedNumber(const LogRecordBytes& record, Span span) {
    const std::string_view field = spanOf(record, span);
    return field.find_first_of("0123456789") == std::string_view::npos ? 0 : textToNumber(field);
}

void checked(const Encoded& encoded) {
    if (!encoded.refusal.empty()) refuse(GivenFields::optionOf(encoded.refusal) + ": " + encoded.refusal);
}

}  // namespace

std::optional<double> GivenFields::number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format reads no exponent, so "1e3" stops at the "e" and fails the end test, as
    // "12x" does. `from_chars` accepts "inf" and "nan", which the finite test turns away. A
    // leading minus passes, which is why odometer and gallons have sign checks of their own.
    const auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Depends on the encoder's wording, "the gallons field" for instance: rewording those refusals
// would make them fall through to "--date".
std::string GivenFields::optionOf(const std::string& refusal) {
    for (const char* name : {"odometer", "gallons", "cost", "tax", "total"})
        if (refusal.find(std::string("the ") + name + " field") != std::string::npos) return std::string("--") + name;
    return "--date";
}

MadeRecord GivenFields::fuel(const FuelFields& given, const LogRecordBytes* old, const FieldReading& reading,
                             bool opening) {
    MadeRecord made;
    NewFuelRecord entry;
    entry.date = given.date ? dateGiven(*given.date) : kAnyDate;
    if (given.odometer) {
        entry.odometer = reading.units.miles(numberGiven(*given.odometer, "--odometer"));
        if (entry.odometer < 0) refuse("--odometer: a reading is 0 or more");
    }
    if (given.gallons) {
        entry.gallons = reading.units.usGallons(numberGiven(*given.gallons, "--gallons"));
        // Record 1 may have 0 gallons, as it need not be a purchase.
        if (!(entry.gallons > 0) && !opening) refuse("--gallons: a fill-up buys more than 0");
    }
    if (given.cost) entry.cost = numberGiven(*given.cost, "--cost");
    // These defaults matter for a new record only; on an edit their spans are not copied.
    entry.full = given.full.value_or(true);
    entry.paid = given.paid.value_or('A');
    if (given.note) entry.note = TextOption::field(*given.note, 18, reading.cut, "--note", made.unmapped);
    const Encoded encoded = LogEncoding::gas(entry, opening);
    checked(encoded);
    if (!old) {
        made.bytes = encoded.bytes;
        return made;
    }
    made.bytes = *old;
    using namespace FuelSpan;
    if (given.date) copySpan(made.bytes, encoded.bytes, Date);
    if (given.odometer) copySpan(made.bytes, encoded.bytes, Odometer);
    if (given.gallons) copySpan(made.bytes, encoded.bytes, Gallons);
    if (given.full) copySpan(made.bytes, encoded.bytes, Full);
    if (given.cost) copySpan(made.bytes, encoded.bytes, Cost);
    if (given.paid) copySpan(made.bytes, encoded.bytes, Paid);
    if (given.note) copySpan(made.bytes, encoded.bytes, Note);
    return made;
}

MadeRecord GivenFields::expense(const ExpenseFields& given, const LogRecordBytes* old, const FieldReading& reading) {
    MadeRecord made;
    NewMaintRecord entry;
    entry.date = given.date ? dateGiven(*given.date) : kAnyDate;
    // An empty text differs from an absent one: it sets no reading here, yet the span is still
    // copied below, so an edit replaces the stored odometer with the encoding of none.
    if (given.odometer && !given.odometer->empty()) {
        entry.odometer = reading.units.miles(numberGiven(*given.odometer, "--odometer"));
        if (*entry.odometer < 0) refuse("--odometer: a reading is 0 or more");
    }
    using namespace ExpenseSpan;
    if (given.cost) entry.cost = numberGiven(*given.cost, "--cost");
    else if (old) entry.cost = storedNumber(*old, Cost);
    // Three cases: a typed tax is used, an empty text drops the tax, and an absent one takes over
    // the stored tax if that field holds a digit.
    if (given.tax && !given.tax->empty()) entry.tax = numberGiven(*given.tax, "--tax");
    else if (!given.tax && old && spanOf(*old, Tax).find_first_of("0123456789") != std::string_view::npos)
        entry.tax = storedNumber(*old, Tax);
    // With a stored cost of 40.00 and tax of 2.40, an edit giving only a tax of 3 makes the total
    // 43. An edit touching neither keeps the stored total, even where it differs from the sum. A
    // typed total wins and is not compared with the sum.
    const bool sum = !given.total && (!old || given.cost || given.tax);
    if (given.total) entry.total = numberGiven(*given.total, "--total");
    else if (sum) entry.total = entry.cost + entry.tax.value_or(0);
    else if (old) entry.total = storedNumber(*old, Total);
    entry.paid = given.paid.value_or('A');
    entry.code = given.code.value_or('G');
    entry.loan = given.loan.value_or(' ');
    entry.blankLine = given.blankLine.value_or(false);
    if (given.description)
        entry.description = TextOption::field(*given.description, 24, reading.cut, "--description", made.unmapped);
    const Encoded encoded = LogEncoding::maint(entry);
    checked(encoded);
    if (!old) {
        made.bytes = encoded.bytes;
        return made;
    }
    made.bytes = *old;
    if (given.blankLine) copySpan(made.bytes, encoded.bytes, BlankLine);
    if (given.date) copySpan(made.bytes, encoded.bytes, Date);
    if (given.odometer) copySpan(made.bytes, encoded.bytes, Odometer);
    if (given.description) copySpan(made.bytes, encoded.bytes, Description);
    if (given.cost) copySpan(made.bytes, encoded.bytes, Cost);
    if (given.tax) copySpan(made.bytes, encoded.bytes, Tax);
    // The total is copied when it was summed, too; otherwise a changed cost would stand beside the
    // old total.
    if (given.total || sum) copySpan(made.bytes, encoded.bytes, Total);
    if (given.paid) copySpan(made.bytes, encoded.bytes, Paid);
    if (given.code) copySpan(made.bytes, encoded.bytes, Code);
    if (given.loan) copySpan(made.bytes, encoded.bytes, Loan);
    return made;
}
