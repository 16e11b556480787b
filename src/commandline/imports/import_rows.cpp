/*
 * Turns the rows of one section of a parsed file into log entries, with units converted and each
 * bad row carrying its own refusal instead of ending the import. forEachRow first settles the date
 * order and the decimal mark for the whole section, then reads row by row through RowReader and
 * hands each entry to a callback; readRows is the same pass collected into a vector. dateOf and
 * numberOf do the parsing and give nullopt for what they can't read. A refusal of the whole file
 * may come before the first row (dates) or after the last (cars), so a caller must look at it
 * before it keeps any entry.
 */
#include "imports/import_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "platform/ascii.h"

namespace {

using Import::DateOrder;
using Import::DecimalMark;
using Import::Field;

// The blank at the front (or the back) of `text`: a blank, a tab, a no-break
// space (C2 A0) or a narrow one (E2 80 AF); its length, 0 for none.
std::size_t blankAtFront(std::string_view text) {
    if (text.empty()) return 0;
    if (text[0] == ' ' || text[0] == '\t') return 1;
    if (text.starts_with("\xC2\xA0")) return 2;
    if (text.starts_with("\xE2\x80\xAF")) return 3;
    return 0;
}

std::size_t blankAtBack(std::string_view text) {
    if (text.empty()) return 0;
    if (text.back() == ' ' || text.back() == '\t') return 1;
    if (text.ends_with("\xC2\xA0")) return 2;
    if (text.ends_with("\xE2\x80\xAF")) return 3;
    return 0;
}

// Takes off one blank at a time, since a blank may be one, two or three bytes long. The result is
// a view into the caller's text and lives no longer than that.
std::string_view trimmed(std::string_view text) {
    for (std::size_t n; (n = blankAtFront(text)) > 0;) text.remove_prefix(n);
    for (std::size_t n; (n = blankAtBack(text)) > 0;) text.remove_suffix(n);
    return text;
}

// A plain comparison, because std::isdigit is undefined for the negative values that UTF-8 bytes
// have where char is signed.
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A tracker's note of several lines on one: each run of line ends and the
// blanks around it a "; ".
std::string oneLine(std::string text) {
    if (text.find_first_of("\r\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i++];
            continue;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        while (i < text.size() && (text[i] == '\r' || text[i] == '\n' || text[i] == ' ')) ++i;
        // No mark at either end: line ends at the front leave `out` empty, those at the back leave
        // nothing to follow. "a \r\n\r\n b" becomes "a; b".
        if (!out.empty() && i < text.size()) out += "; ";
    }
    return out;
}

// The three numbers of a date and what stands between them.
struct DateParts {
    int value[3] = {0, 0, 0};
    // Characters as written, kept because the value alone can't tell a year of 24 from one of
    // 0024.
    std::size_t width[3] = {0, 0, 0};
    char separator = 0;
};

// Judges only the shape: "3/1/2024 3:14 PM" gives 3, 1, 2024 with widths 1, 1, 4, and 99-99-9999
// passes too. Whether the calendar has such a day is for dateOf to find.
std::optional<DateParts> partsOf(std::string_view text) {
    // Must come before the search for the time, or a blank at the front would be taken for the end
    // of the date.
    text = trimmed(text);
    // The time after the date: after a blank or a T.
    const std::size_t time = text.find_first_of(" T");
    if (time != std::string_view::npos) text = text.substr(0, time);
    DateParts parts;
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), parts.value[k]);
        // from_chars accepts a minus sign, so the doubled dash of 3--1 gives -1 and is refused
        // here, as is a number too large for int.
        if (error != std::errc() || parts.value[k] < 0) return std::nullopt;
        parts.width[k] = static_cast<std::size_t>(end - (text.data() + at));
        at += parts.width[k];
        if (k < 2) {
            if (at >= text.size()) return std::nullopt;
            const char separator = text[at];
            if (separator != '-' && separator != '/' && separator != '.') return std::nullopt;
            // Both separators must be the same: 3/1-2024 is no date.
            if (parts.separator != 0 && separator != parts.separator) return std::nullopt;
            parts.separator = separator;
            ++at;
        }
    }
    // A German date may end in a dot: 03.01.2024.
    if (at < text.size() && text[at] == '.' && at + 1 == text.size()) ++at;
    if (at != text.size()) return std::nullopt;
    return parts;
}

bool yearFirst(const DateParts& parts) { return parts.width[0] == 4; }

// Which order a date of the year last takes by itself: a dotted date is the
// day first; a number above 12 tells.
DateOrder orderOf(const DateParts& parts) {
    // FromFile stands for "can't tell" here. It is also the answer for 03/04/2024, where both
    // numbers could be a month, and for 13/14/2024, where neither can.
    if (yearFirst(parts)) return DateOrder::FromFile;
    // Comes before the look at the numbers, so 12.31.2024 is day 12 of month 31 and is later
    // refused, not turned round.
    if (parts.separator == '.') return DateOrder::DayFirst;
    if (parts.value[0] > 12 && parts.value[1] <= 12) return DateOrder::DayFirst;
    if (parts.value[1] > 12 && parts.value[0] <= 12) return DateOrder::MonthFirst;
    return DateOrder::FromFile;
}

bool yes(std::string_view text) {
    // The word as headers are matched (blanks and a byte-order mark off), its case folded.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Whatever is not listed means no, an empty cell included.
    for (const std::string_view word : {"true", "1", "yes", "y", "full", "x"})
        if (Ascii::equalFolded(text, word)) return true;
    return false;
}

// Any unit but kilometres, Given included, passes through as miles. 100 km are about 62.14 miles.
double milesOf(double distance, Import::Unit unit) {
    return unit == Import::Unit::Kilometres ? distance / 1.609344 : distance;
}

// Any other unit, Given included, counts as US gallons already. 40 litres are about 10.57, 10
// imperial gallons about 12.01.
double usGallonsOf(double volume, Import::Unit unit) {
    if (unit == Import::Unit::Litres) return volume / 3.785411784;
    if (unit == Import::Unit::ImperialGallons) return volume * (4.54609 / 3.785411784);
    return volume;
}

// Thrown by the helpers of RowReader at any depth and caught in its read, so it ends one row and
// never leaves the class. It is no std::exception, so a handler for those would not catch it.
struct Refusal {
    std::string text;
};

// Reads single rows once the settings of the whole section are fixed. It holds references to the
// source, columns, facts and options, which must outlive it, and keeps nothing from one row to the
// next.
class RowReader {
public:
    RowReader(const Import::ImportSource& source, const Import::ColumnMap& columns, const Import::FileFacts& facts,
              const Import::ReadOptions& options, DateOrder order, DecimalMark decimal)
        : source_(source), feed_(source.feed(options.maintenance)), columns_(columns), facts_(facts),
          options_(options), order_(order), decimal_(decimal) {}

    // The line is set first so that a refused row can still be pointed to. What fill stored before
    // it threw stays in the entry, so the other fields of a refused entry may be half filled.
    Import::Entry read(const DelimitedText::Row& row) const {
        Import::Entry entry;
        entry.line = row.line;
        try {
            fill(row, entry);
        } catch (const Refusal& refusal) {
            entry.refusal = refusal.text;
        }
        return entry;
    }

private:
    // A column the file lacks, a row too short and an empty cell all give the same empty view, so
    // callers test only for empty. The view points into the row.
    std::string_view cell(const DelimitedText::Row& row, Field field) const {
        const int at = columns_[field];
        if (at < 0 || at >= static_cast<int>(row.fields.size())) return {};
        return trimmed(row.fields[static_cast<std::size_t>(at)]);
    }
    // The number of a field named `name` and `more` after it ("second", " fuel").
    std::optional<double> number(const DelimitedText::Row& row, Field field, std::string_view name, std::string_view more = {}) const {
        const std::string_view text = cell(row, field);
        // Empty gives nullopt, not 0, so that callers can tell a cost left out from a cost of 0.
        if (text.empty()) return std::nullopt;
        const std::optional<double> value = Import::numberOf(text, source_.numbers, decimal_);
        if (!value) throw Refusal{"the " + std::string(name) + std::string(more) + " \"" + std::string(text) + "\" is no number"};
        return value;
    }
    // Exactly one letter in the range, in either case; 0 means the cell is empty, while "GH"
    // refuses the row.
    char letter(const DelimitedText::Row& row, Field field, char first, char last, std::string_view name) const {
        const std::string_view text = cell(row, field);
        if (text.empty()) return 0;
        const char upper = Ascii::upper(text[0]);
        if (text.size() != 1 || upper < first || upper > last)
            throw Refusal{"the " + std::string(name) + " \"" + std::string(text) + "\" is none of " + first + "-" + last};
        return source_.ownExport ? text[0] : upper;  // rpt1's own export: the case as stored
    }
    // What the row's column of an energy names, or none.
    const Import::RowEnergy* energyOf(const DelimitedText::Row& row, Field field) const {
        if (!columns_.has(field)) return nullptr;
        const std::string value = Import::headerKey(cell(row, field));
        // The first match wins, and a value ending in '*' matches by its beginning: "1*" takes
        // 110. A code that matches nothing gives nullptr, which leaves the entry without an energy
        // rather than refusing the row.
        for (const Import::RowEnergy& e : feed_.energies) {
            const bool prefix = !e.value.empty() && e.value.back() == '*';
            if (prefix ? value.starts_with(e.value.substr(0, e.value.size() - 1)) : value == e.value) return &e;
        }
        return nullptr;
    }
    void fill(const DelimitedText::Row& row, Import::Entry& entry) const;

    const Import::ImportSource& source_;
    const Import::LogFeed& feed_;
    const Import::ColumnMap& columns_;
    const Import::FileFacts& facts_;
    const Import::ReadOptions& options_;
    // May still be FromFile, but only where no date of the section was found to need an order.
    DateOrder order_;
    DecimalMark decimal_;
};

// The order of the steps matters. The vehicle comes first so that a refused row still counts for
// its car, the kind next because it can end the row early, and the energy before the volume
// because it decides whether the volume is converted.
void RowReader::fill(const DelimitedText::Row& row, Import::Entry& entry) const {
    entry.vehicle = std::string(cell(row, Field::Vehicle));
    if (columns_.has(Field::Kind)) {
        const std::string kind = Import::headerKey(cell(row, Field::Kind));
        for (const Import::RowKind& k : feed_.kinds)
            if (kind == k.value) entry.code = k.code;
        // Runs after the source's own kinds and overwrites them, so a category defined in the file
        // wins; within a table the last match wins.
        for (const auto& [value, code] : facts_.kinds)
            if (kind == value) entry.code = code;
        // Kept apart from the code, because a listed kind with code 0 is a row to pass over, while
        // an unlisted kind goes on to the defaults.
        const bool known = std::any_of(feed_.kinds.begin(), feed_.kinds.end(), [&](const Import::RowKind& k) { return kind == k.value; }) ||
                           std::any_of(facts_.kinds.begin(), facts_.kinds.end(), [&](const auto& k) { return kind == k.first; });
        // Leaves before the date is read, so a row of such a kind is not refused for a bad date or
        // number.
        if (known && entry.code == 0) {
            entry.other = true;  // a kind the log does not take
            return;
        }
        if (entry.code == 'D') entry.blankLine = true;
        // A kind of the fuel log says how the tank was filled.
        if (!options_.maintenance && !known) entry.code = 0;
    }
    if (const Import::RowEnergy* energy = energyOf(row, Field::Energy)) {
        entry.energy = energy->energy;
        entry.energyName = std::string(energy->name) + " (" + std::string(cell(row, Field::Energy)) + ")";
    }
    const std::string_view dateText = cell(row, Field::Date);
    if (dateText.empty()) throw Refusal{"no date"};
    const std::optional<CalendarDate> date = Import::dateOf(dateText, order_);
    if (!date) throw Refusal{"the date \"" + std::string(dateText) + "\" is no calendar date"};
    entry.date = *date;
    // The unit from the file's facts comes before the one asked for. If both are Given, the
    // numbers are taken as miles and US gallons.
    const Import::Unit distance = facts_.distance != Import::Unit::Given ? facts_.distance : options_.distance;
    const Import::Unit volumeUnit = facts_.volume != Import::Unit::Given ? facts_.volume : options_.volume;
    if (const std::optional<double> odometer = number(row, Field::Odometer, "odometer")) {
        if (*odometer < 0) throw Refusal{"an odometer below 0"};
        // With zeroIsNoOdometer a 0 leaves the odometer unset; elsewhere it is a reading like any
        // other.
        if (!(*odometer == 0 && feed_.zeroIsNoOdometer)) entry.odometer = milesOf(*odometer, distance);
    }
    // Such an entry needs only its date. An odometer is kept if given, but this return comes
    // before the check that demands one of a fill-up.
    if (entry.blankLine) return;
    const std::optional<double> cost = number(row, Field::Cost, "cost");
    entry.cost = cost.value_or(0);
    if (!options_.maintenance) {
        if (!entry.odometer) throw Refusal{"no odometer"};
        const std::optional<double> volume = number(row, Field::Volume, "fuel");
        // An empty volume and a volume of 0 are both accepted and flagged as noFuel; only a
        // negative one refuses the row.
        entry.noFuel = !volume || *volume == 0;
        if (volume && *volume < 0) throw Refusal{"the fuel \"" + std::string(cell(row, Field::Volume)) + "\" is below 0"};
        entry.volume = volume.value_or(0);
        // Electricity is bought in kWh: no unit of volume converts it.
        entry.gallons = !volume ? 0 : entry.energy == Import::Energy::Electricity ? *volume : usGallonsOf(*volume, volumeUnit);
        // The price is for one unit as the file writes it, so it multiplies the volume before
        // conversion: 40 litres at 1.50 cost 60. A given cost wins, even one of 0, and the price
        // is then not read at all.
        if (!cost && volume)
            if (const std::optional<double> price = number(row, Field::Price, "price")) entry.cost = *price * *volume;
        // A second and a third fuel bought with it: of the same energy, added.
        for (const auto& [energyField, volumeField, costField, which] :
             {std::tuple{Field::Energy2, Field::Volume2, Field::Cost2, "second"},
              std::tuple{Field::Energy3, Field::Volume3, Field::Cost3, "third"}}) {
            const std::optional<double> more = number(row, volumeField, which, " fuel");
            // Skips before the energy is looked at, so a second energy named without a volume does
            // no harm to the row.
            if (!more || *more == 0) continue;
            if (*more < 0) throw Refusal{"the " + std::string(which) + " fuel is below 0"};
            const Import::RowEnergy* energy = energyOf(row, energyField);
            // A further fuel with no known energy is taken to be of the first one's energy, and a
            // first without one counts as Fuel.
            const Import::Energy kind = energy ? energy->energy : entry.energy.value_or(Import::Energy::Fuel);
            if (kind != entry.energy.value_or(Import::Energy::Fuel))
                throw Refusal{"a " + std::string(which) + " fuel of " + std::string(energy ? energy->name : "another energy") +
                              " (" + std::string(cell(row, energyField)) + ") with it: one fill-up buys one energy"};
            entry.volume += *more;
            entry.gallons += kind == Import::Energy::Electricity ? *more : usGallonsOf(*more, volumeUnit);
            // No unit price is tried here: a further fuel without a cost adds its volume and
            // nothing to the cost. Clearing noFuel after it lets a row count as a purchase when
            // only its second volume is filled in.
            entry.cost += number(row, costField, which, " fuel's cost").value_or(0);
            entry.noFuel = false;
        }
        // Where the file has a Full column, the Partial one is not consulted, and an empty Full
        // cell means a partial fill.
        if (columns_.has(Field::Full))
            entry.fill = yes(cell(row, Field::Full)) ? Import::Fill::Full : Import::Fill::Partial;
        else if (yes(cell(row, Field::Partial)))
            entry.fill = Import::Fill::Partial;
        // Only a full fill can become Missed; a partial one stays partial whatever the Missed
        // column says.
        if (entry.fill == Import::Fill::Full && yes(cell(row, Field::Missed))) entry.fill = Import::Fill::Missed;
        // The code of a kind overrules the columns read above. It is then cleared, having served
        // only to choose the fill.
        if (entry.code == 'N') entry.fill = Import::Fill::Partial;
        if (entry.code == 'M') entry.fill = Import::Fill::Missed;
        if (entry.code == 'Y') entry.fill = Import::Fill::Full;
        entry.code = 0;
        entry.mpg = number(row, Field::Mpg, "MPG");
        entry.text = oneLine(std::string(cell(row, Field::Note)));
    } else {
        entry.tax = number(row, Field::Tax, "tax");
        entry.total = number(row, Field::Total, "total");
        std::string text(cell(row, Field::Description));
        // A row of no description is named by its kind ("Change oil").
        if (text.empty()) text = std::string(cell(row, Field::Kind));
        const std::string_view notes = cell(row, Field::Note);
        if (!notes.empty()) text += (text.empty() ? "" : "; ") + std::string(notes);
        entry.text = oneLine(std::move(text));
        // The first of these that is set wins: the row's own code, the code asked for, the code of
        // its kind, the file's, the feed's, and at last 'L'. The code asked for thus overrules
        // what the kind says.
        const char code = letter(row, Field::Code, 'G', 'N', "maintenance code");
        if (code != 0)
            entry.code = code;
        else if (options_.code != 0)
            entry.code = options_.code;
        else if (entry.code == 0)
            entry.code = facts_.code != 0 ? facts_.code : feed_.code != 0 ? feed_.code : 'L';
        const std::string loan = Import::headerKey(cell(row, Field::Loan));
        if (loan == "paid-off" || loan == "*")
            entry.loan = '*';
        else if (loan == "open" || loan == "#")
            entry.loan = '#';
        else if (!loan.empty())
            throw Refusal{"the loan \"" + loan + "\" is none of paid-off, open or empty"};
    }
    // Reached by fill-ups and expenses alike, but not by rows that returned early above.
    if (const char paid = letter(row, Field::Paid, 'A', 'F', "paid code")) entry.paid = paid;
}

// The decimal mark the file's numbers show: a mark followed by other than
// three digits, or the later of both in one number.
DecimalMark decimalOf(const Import::ImportSource& source, const Import::SectionedFile& file, const Import::Section& section,
                      const Import::ColumnMap& columns) {
    // Starts after the header row and stops at the first number that tells; that one decides for
    // the whole section.
    for (std::size_t i = section.begin + 1; i < section.end; ++i) {
        const DelimitedText::Row& row = file.rows[i];
        for (const Field field : {Field::Volume, Field::Cost, Field::Price, Field::Odometer, Field::Tax, Field::Total}) {
            const int at = columns[field];
            if (at < 0 || at >= static_cast<int>(row.fields.size())) continue;
            const std::string_view text = trimmed(row.fields[static_cast<std::size_t>(at)]);
            const std::size_t point = text.rfind('.'), comma = text.rfind(',');
            // With both marks present the later one is the decimal: "1.234,50" shows a comma,
            // "1,234.50" a point.
            if (point != std::string_view::npos && comma != std::string_view::npos)
                return point > comma ? DecimalMark::Point : DecimalMark::Comma;
            const std::size_t mark = point != std::string_view::npos ? point : comma;
            if (mark == std::string_view::npos) continue;
            std::size_t digits = 0;
            while (mark + 1 + digits < text.size() && isDigit(text[mark + 1 + digits])) ++digits;
            // "12,5" shows a comma, but "1,234" could be either, so with grouping allowed the
            // search goes on. Without grouping a mark can only be the decimal one.
            if (digits != 3 || !source.numbers.grouping) return point != std::string_view::npos ? DecimalMark::Point : DecimalMark::Comma;
        }
    }
    // Nothing told, so "1,234" will be read as 1234.
    return DecimalMark::Point;
}

}  // namespace

std::optional<CalendarDate> Import::dateOf(std::string_view text, DateOrder order) {
    // YYYY-MM-DD, perhaps with a time after it: the form most files hold.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && (text.size() == 10 || text[10] == ' ' || text[10] == 'T')) {
        int value[3] = {0, 0, 0};
        bool digits = true;
        for (const auto& [from, to, at] : {std::tuple{0, 4, 0}, std::tuple{5, 7, 1}, std::tuple{8, 10, 2}})
            for (int i = from; i < to; ++i) {
                // The value is built even from characters that are no digits; it is used only if
                // all eight were.
                digits = digits && isDigit(text[static_cast<std::size_t>(i)]);
                value[at] = value[at] * 10 + (text[static_cast<std::size_t>(i)] - '0');
            }
        if (digits) {
            const CalendarDate date{value[0], value[1], value[2]};
            // A well-formed day the calendar lacks, such as 2024-02-30, ends here and is not tried
            // in another order.
            if (!date.exists()) return std::nullopt;
            return date;
        }
    }
    const std::optional<DateParts> parts = partsOf(text);
    if (!parts) return std::nullopt;
    CalendarDate date;
    if (yearFirst(*parts)) {
        // A dotted date with the year in front is not accepted, while 2024/3/1 is.
        if (parts->separator == '.') return std::nullopt;
        date = {parts->value[0], parts->value[1], parts->value[2]};
        if (parts->width[1] > 2 || parts->width[2] > 2) return std::nullopt;
    } else {
        if (parts->width[0] > 2 || parts->width[1] > 2 || (parts->width[2] != 2 && parts->width[2] != 4)) return std::nullopt;
        const DateOrder own = orderOf(*parts);
        // What the date shows by itself beats the order passed in: 23/11/2020 is 23 November even
        // under MonthFirst. The argument decides only dates such as 03/04/2020.
        if (own != DateOrder::FromFile) order = own;
        // With no order known the date is refused, not guessed.
        if (order == DateOrder::FromFile) return std::nullopt;
        const bool dayFirst = order == DateOrder::DayFirst;
        date = {parts->value[2], parts->value[dayFirst ? 1 : 0], parts->value[dayFirst ? 0 : 1]};
        // Two digits up to 68 fall in the 2000s, the rest in the 1900s: 68 is 2068, 69 is 1969,
        // the split POSIX uses for %y.
        if (parts->width[2] == 2) date.year += date.year <= 68 ? 2000 : 1900;
    }
    if (!date.exists()) return std::nullopt;
    return date;
}

std::optional<double> Import::numberOf(std::string_view text, const NumberForm& form, DecimalMark decimal) {
    text = trimmed(text);
    if (decimal == DecimalMark::FromFile) decimal = form.decimal == DecimalMark::FromFile ? DecimalMark::Point : form.decimal;
    // The plain decimal most files hold, read as it stands.
    if (decimal == DecimalMark::Point && !text.empty() && (isDigit(text.front()) || text.front() == '-')) {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
        // Counts only if the whole text was used: "1,234" stops at the comma and goes on to the
        // slower way below. The finite check is needed because from_chars also reads "-inf".
        if (error == std::errc() && end == text.data() + text.size() && std::isfinite(value)) return value;
    }
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = trimmed(text.substr(1, text.size() - 2));
    }
    if (form.currency) {
        // Signs and codes before or after: "$", "€", "USD", "kr".
        auto isNumberChar = [](char ch) { return isDigit(ch) || ch == '-' || ch == '.' || ch == ','; };
        while (!text.empty() && !isNumberChar(text.front())) text.remove_prefix(1);
        while (!text.empty() && !isNumberChar(text.back())) text.remove_suffix(1);
        text = trimmed(text);
    }
    if (!text.empty() && text.front() == '-') {
        // Flips the sign instead of setting it, so "(-5)" is 5.
        negative = !negative;
        text.remove_prefix(1);
        // The currency sign may also follow the minus, as in "-$5".
        if (form.currency) {
            while (!text.empty() && !isDigit(text.front()) && text.front() != '.' && text.front() != ',') text.remove_prefix(1);
        }
    }
    const char mark = decimal == DecimalMark::Comma ? ',' : '.';
    // Rebuilt without grouping and with a point, the only decimal mark from_chars knows: under
    // Comma "1.234,50" becomes "1234.50".
    std::string plain;
    plain.reserve(text.size());
    // After the decimal mark only digits may follow, so "1.234,5" is refused under Point.
    bool seenMark = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (isDigit(ch)) {
            plain += ch;
        } else if (ch == mark && !seenMark) {
            plain += '.';
            seenMark = true;
        } else if (form.grouping && !seenMark && i > 0 && isDigit(text[i - 1]) &&
                   (ch == (mark == '.' ? ',' : '.') || ch == ' ' || ch == '\'')) {
            // A thousands mark between digits, three digits after it.
            if (i + 3 >= text.size()) return std::nullopt;
            // Together with the length check before it, this refuses "1,23" under Point, where the
            // comma can't be a thousands mark.
            if (!(isDigit(text[i + 1]) && isDigit(text[i + 2]) && isDigit(text[i + 3]))) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (plain.empty() || plain == ".") return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

Import::ReadRows Import::readRows(const ImportSource& source, const SectionedFile& file, const ColumnMap& columns,
                                  const FileFacts& facts, const ReadOptions& options) {
    ReadRows out;
    std::vector<Entry>& entries = out.entries;
    // Moving the entry out is fine, since forEachRow builds a new one for each row and does not
    // read it after the callback. The entries stay filled even when the file as a whole is
    // refused.
    const FileRows rows = forEachRow(source, file, columns, facts, options, [&](Entry& entry) { entries.push_back(std::move(entry)); });
    out.cars = rows.cars;
    out.refusal = rows.refusal;
    return out;
}

Import::FileRows Import::forEachRow(const ImportSource& source, const SectionedFile& file, const ColumnMap& columns,
                                    const FileFacts& facts, const ReadOptions& options,
                                    const std::function<void(Entry&)>& take) {
    FileRows out;
    const Section* section = file.sectionOf(source.feed(options.maintenance));
    // A section that is missing or empty is no refusal: the callback is not called and the result
    // comes back as it was made.
    if (section == nullptr || section->empty()) return out;
    const std::size_t width = file.rows[section->begin].fields.size();

    // The order of the file's dates: asked for, or what its dates show, or the source's own.
    DateOrder order = options.order;
    // An order asked for skips the whole scan, and with it the two refusals below.
    if (order == DateOrder::FromFile) {
        bool dayFirst = false, monthFirst = false, ambiguous = false;
        for (std::size_t i = section->begin + 1; i < section->end; ++i) {
            const int at = columns[Field::Date];
            if (at < 0 || at >= static_cast<int>(file.rows[i].fields.size())) continue;
            const std::string_view text = file.rows[i].fields[static_cast<std::size_t>(at)];
            if (text.size() >= 10 && text[4] == '-' && isDigit(text[0])) continue;  // the year first
            const std::optional<DateParts> parts = partsOf(text);
            if (!parts || yearFirst(*parts)) continue;
            const DateOrder own = orderOf(*parts);
            // A dotted date is day first by rule, so it is no evidence for how the dates with
            // dashes or slashes are written.
            if (own == DateOrder::DayFirst && parts->separator != '.') dayFirst = true;
            if (own == DateOrder::MonthFirst) monthFirst = true;
            if (own == DateOrder::FromFile) ambiguous = true;
        }
        // With 13/01/2024 and 01/13/2024 in one section, a date such as 03/04/2024 could not be
        // settled.
        if (dayFirst && monthFirst) {
            out.refusal = "its dates are written both day first and month first; nothing was written";
            return out;
        }
        // The dates' own evidence comes first, then the facts, then the source. A single
        // 23/11/2020 makes 03/04/2020 the 3rd of April throughout.
        order = dayFirst ? DateOrder::DayFirst : monthFirst ? DateOrder::MonthFirst : facts.order != DateOrder::FromFile ? facts.order : source.order;
        // A missing order matters only if some date needs one; a section whose dates all have the
        // year first goes on without it.
        if (order == DateOrder::FromFile && ambiguous) {
            out.refusal = "its dates could be day first or month first (no day above 12): --dates dmy or --dates mdy tells; nothing was written";
            return out;
        }
    }
    const DecimalMark decimal = facts.decimal != DecimalMark::FromFile ? facts.decimal
                                : source.numbers.decimal != DecimalMark::FromFile ? source.numbers.decimal
                                                                                  : decimalOf(source, file, *section, columns);
    const RowReader reader(source, columns, facts, options, order, decimal);
    // Cars are told apart by these keys, while out.cars holds each name as first written, for the
    // messages.
    std::vector<std::string> carKeys;
    const std::string wanted = headerKey(options.car);
    for (std::size_t i = section->begin + 1; i < section->end; ++i) {
        const DelimitedText::Row& row = file.rows[i];
        Entry entry;
        // A row of another width is not read at all, because its cells may no longer stand under
        // their headings.
        if (row.fields.size() != width) {
            entry.line = row.line;
            entry.refusal = "the row holds " + std::to_string(row.fields.size()) + " fields, its header " + std::to_string(width);
        } else {
            entry = reader.read(row);
        }
        if (std::find(facts.leftOut.begin(), facts.leftOut.end(), row.line) != facts.leftOut.end()) entry.other = true;
        // A row that was not read has no vehicle and would otherwise count as one more car with an
        // empty name.
        if (columns.has(Field::Vehicle) && row.fields.size() == width) {
            const std::string key = headerKey(entry.vehicle);
            if (std::find(carKeys.begin(), carKeys.end(), key) == carKeys.end()) {
                carKeys.push_back(key);
                out.cars.push_back(entry.vehicle);
            }
            if (!wanted.empty() && key != wanted) entry.other = true;
        }
        ++out.count;
        // The last use of the entry, so the callback may change it or move it away. It also gets
        // refused rows and those marked `other`, and has to sort them out itself.
        take(entry);
    }
    // Known only after the last row, when the callback has had every entry. A file without a
    // Vehicle column has no keys, so asking for a car there is refused as well.
    if (!wanted.empty() && std::find(carKeys.begin(), carKeys.end(), wanted) == carKeys.end())
        out.refusal = "holds no car \"" + options.car + "\"" + (out.cars.empty() ? std::string() : "; its cars:");
    else if (wanted.empty() && out.cars.size() > 1)
        out.refusal = "holds the rows of " + std::to_string(out.cars.size()) + " cars (--car NAME reads one):";
    if (!out.refusal.empty() && !out.cars.empty()) {
        for (std::size_t i = 0; i < out.cars.size(); ++i) out.refusal += (i ? ", " : " ") + out.cars[i];
        out.refusal += "; nothing was written";
    }
    return out;
}
