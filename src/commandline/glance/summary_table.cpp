/*
 * Lays a summary out as three tables, either as lines for a terminal or as pictures for a page.
 * Both forms are drawn from blocks(), so they show the same figures, converted there from the
 * logs' units to the ones asked for. lines() then pads the cells to fixed widths, while tables()
 * drops the widths and passes on the bare cells. Padding is counted in display columns rather than
 * bytes, so currency signs and code descriptions outside ASCII still line up.
 */
#include "glance/summary_table.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/screen_buffer.h"

namespace {

std::string isoDate(const CalendarDate& date) {
    std::string text;
    date.appendIso(text);
    return text;
}

// Both ends belong to the span, so a lone character such as U+FEFF is written with itself as first
// and last.
struct Span {
    char32_t first, last;
};

// Characters that take no column: combining marks, zero-width spaces and
// joiners, variation selectors.
constexpr Span kNoColumn[] = {{0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},
                              {0x064B, 0x065F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
                              {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
                              {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF}};
// East Asian wide and fullwidth characters, two columns each.
constexpr Span kTwoColumns[] = {{0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
                                {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
                                {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
                                {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
                                {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

bool within(const Span* spans, std::size_t count, char32_t ch) {
    for (std::size_t i = 0; i < count; ++i)
        if (ch >= spans[i].first && ch <= spans[i].last) return true;
    return false;
}

// Pads by columns, not bytes: a euro sign is three bytes but one column, so at width 8 it gets
// seven blanks. Text wider than the column is kept whole and pushes the rest of the line to the
// right, so no digit is lost.
std::string right(std::string_view text, std::size_t width) {
    std::string out;
    const std::size_t columns = SummaryTable::displayWidth(text);
    if (columns < width) out.assign(width - columns, ' ');
    out += text;
    return out;
}

std::string left(std::string_view text, std::size_t width) {
    std::string out(text);
    const std::size_t columns = SummaryTable::displayWidth(text);
    if (columns < width) out.append(width - columns, ' ');
    return out;
}

// One row of columns: the first left-aligned, the rest right-aligned, one blank between.
std::string row(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
    // `widths` is indexed by the cell's place without a check, so it needs at least as many
    // entries as there are cells.
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ' ';
        line += i == 0 ? left(cells[i], widths[i]) : right(cells[i], widths[i]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Without a distance there is no rate; the empty result becomes a blank cell in fixed() instead of
// a division by zero.
std::optional<double> per(double amount, double distance) {
    if (distance <= 0) return std::nullopt;
    return amount / distance;
}

}  // namespace

std::string SummaryTable::fixed(std::optional<double> value, int decimals) {
    if (!value || !std::isfinite(*value)) return {};
    char text[64];
    // Adding 0.0 turns a negative zero into a plain one before it is printed.
    std::snprintf(text, sizeof text, "%.*f", decimals, *value + 0.0);
    // A small negative value can still round to zero: -0.004 at two decimals prints as "-0.00",
    // which holds nothing but '-', '0' and '.', so the sign is skipped. "-0.01" holds a 1 and
    // keeps its sign.
    if (std::string_view(text).find_first_not_of("-0.") == std::string_view::npos && text[0] == '-')
        return text + 1;  // no "-0.00"
    return text;
}

std::string SummaryTable::grouped(std::string_view digits) {
    const std::size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // Without a decimal point find() gives npos, and the minimum makes the whole text the integer
    // part.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string out(digits.substr(0, sign));
    for (std::size_t i = sign; i < point; ++i) {
        // A comma goes where a multiple of three digits is left before the point. In "-1234567.8"
        // the point is at 8, so commas come before places 2 and 5: "-1,234,567.8". The test
        // against `sign` prevents a leading comma, as in "-123,456".
        if (i > sign && (point - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += digits.substr(point);
    return out;
}

std::size_t SummaryTable::displayWidth(std::string_view utf8) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length. 0 marks a byte that can't start a character: a
        // continuation byte, or 0xC0 and 0xC1, which would only begin overlong forms.
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        // The length is checked against the end of the text first, so the loop below never reads
        // past it. Lead bytes from 0xF5 on would lie beyond U+10FFFF.
        bool whole = length > 0 && byte < 0xF5 && i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!whole) {  // a byte that is no UTF-8 stands for one column
            ++columns;
            // Only one byte is passed over, so decoding can pick up again at the next: a
            // three-byte character cut after two bytes counts as two columns.
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
        char32_t ch = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (within(kNoColumn, std::size(kNoColumn), ch)) continue;
        columns += within(kTwoColumns, std::size(kTwoColumns), ch) ? 2 : 1;
    }
    return columns;
}

std::string SummaryTable::rangeText(const Summary& summary) {
    // Summary::of sets `first` and `last` together, so testing one is enough before reading both.
    if (!summary.first) return "no dated records in the range";
    return isoDate(*summary.first) + " to " + isoDate(*summary.last);
}

namespace {

// One of the summary's tables with the widths of its text columns and of the
// rule above its totals row.
struct Block {
    TablePicture table;
    std::vector<std::size_t> widths;
    // The columns' widths plus one blank between each two: the fuel table's 71 + 8 and the code
    // table's 70 + 9 both make 79. The cost table sets its own, 59 + 4 = 63. A changed width needs
    // a changed rule.
    std::size_t rule = 79;
};

// Builds the tables in a fixed order: fuel, costs, maintenance codes. lines() picks out the third
// by its index. A lambda for each table turns one period's figures into cells, and the same lambda
// makes the totals row.
std::vector<Block> blocks(const Summary& summary, const Units& units, const ControlRecord& control,
                          std::string_view currency) {
    using SummaryTable::fixed;
    const std::string money(currency);
    const std::string distanceUnit(units.distanceUnit());
    std::vector<const PeriodFigures*> rows;
    for (const PeriodFigures& figures : summary.periods) rows.push_back(&figures);
    auto name = [&](const PeriodFigures* figures) {
        // The totals row is known by its address, not its key: `all` keeps the key 0, which would
        // otherwise be named like a period. The rows are therefore passed as pointers into
        // `summary`, never as copies.
        return figures == &summary.all ? std::string("All") : Summary::periodName(summary.grouping, figures->key);
    };
    const std::string by = summary.grouping == Grouping::Year ? "year" : "month";
    // All three blocks exist from the start because references to them are held below; growing the
    // vector later could leave those dangling.
    std::vector<Block> out(3);

    Block& fuel = out[0];
    fuel.table.heading = "Fuel, distance and costs by " + by;
    fuel.widths = {7, 5, 8, 8, 9, 8, 9, 9, 8};
    // The short "impgal" lets the unit with a one-column currency sign fit the price column:
    // "$/impgal" takes exactly 8.
    const std::string priceUnit =
        money + "/" + (units.system == Units::Uk && !units.electric ? std::string("impgal") : std::string(units.volumeUnit()));
    fuel.table.heads = {"Period", "Fills", "Distance", "Fuel", "Fuel cost", "Price", "Economy", "Maint.", "Loans"};
    fuel.table.units = {"", "", std::string(units.distanceName()), std::string(units.volumeName()), money,
                        priceUnit, std::string(units.economyName()), money, money};
    // Economy comes from the tank-to-tank intervals that end in the period, not from the distance
    // and fuel beside it, so it can be blank while those have figures. The price divides by the
    // converted volume, to match the unit in its heading.
    auto fuelRow = [&](const PeriodFigures* figures) {
        const double volume = units.volume(figures->gallons);
        return std::vector<std::string>{
            name(figures), std::to_string(figures->fills), fixed(units.distance(figures->distance), 1),
            fixed(volume, 1), fixed(figures->fuelCost, 2),
            fixed(volume > 0 ? std::optional(figures->fuelCost / volume) : std::nullopt, 2),
            fixed(units.economy(figures->intervalDistance, figures->intervalGallons), 1),
            fixed(figures->maintenanceTotal(), 2), fixed(figures->loans, 2)};
    };

    Block& cost = out[1];
    cost.table.heading = "Running and total cost by " + by;
    cost.widths = {7, 14, 12, 14, 12};
    cost.rule = 63;
    cost.table.heads = {"Period", "Running cost", "per " + distanceUnit, "Total cost", "per " + distanceUnit};
    cost.table.units = {"", money + " fuel+maint.", money, money + " +loans", money};
    auto costRow = [&](const PeriodFigures* figures) {
        const double distance = units.distance(figures->distance);
        return std::vector<std::string>{name(figures), fixed(figures->runningCost(), 2),
                                        fixed(per(figures->runningCost(), distance), 3),
                                        fixed(figures->totalCost(), 2), fixed(per(figures->totalCost(), distance), 3)};
    };

    Block& codes = out[2];
    codes.table.heading = "Maintenance by code, " + money + " (loans aside)";
    codes.table.heads = {"Period"};
    codes.widths = {7};
    // Eight codes and "Other" make nine columns, one for each element of
    // PeriodFigures::maintenance. codeRow walks that array, so heads, widths and array must change
    // together.
    for (char code = 'G'; code <= 'N'; ++code) {
        codes.table.heads.emplace_back(1, code);
        codes.widths.push_back(7);
    }
    codes.table.heads.emplace_back("Other");
    codes.widths.push_back(7);
    auto codeRow = [&](const PeriodFigures* figures) {
        std::vector<std::string> cells{name(figures)};
        for (const double amount : figures->maintenance) cells.push_back(fixed(amount, 0));
        return cells;
    };
    // The codes' descriptions, four to a line.
    for (char first = 'G'; first <= 'N'; first += 4) {
        // The loop gives two lines, G to J and K to N, with each entry padded to 20 columns so
        // that the two lines align.
        std::string legend;
        for (char code = first; code < first + 4; ++code)
            legend += left(std::string(1, code) + " = " + Cp437::fieldToUtf8(control.describe(code)), 20);
        while (!legend.empty() && legend.back() == ' ') legend.pop_back();
        codes.table.notes.push_back(legend);
    }

    for (const PeriodFigures* figures : rows) {
        fuel.table.rows.push_back(fuelRow(figures));
        cost.table.rows.push_back(costRow(figures));
        codes.table.rows.push_back(codeRow(figures));
    }
    // Totals are worked out from the summed figures, not averaged from the rows: 20 for 100 miles
    // and 30 for 300 give 50 / 400 = 0.125 a mile, where the mean of 0.2 and 0.1 would be 0.15.
    fuel.table.totals = fuelRow(&summary.all);
    cost.table.totals = costRow(&summary.all);
    codes.table.totals = codeRow(&summary.all);
    return out;
}

}  // namespace

std::vector<TablePicture> SummaryTable::tables(const Summary& summary, const Units& units,
                                               const ControlRecord& control, std::string_view currency) {
    std::vector<TablePicture> out;
    for (Block& block : blocks(summary, units, control, currency)) {
        // The codes' legend lines are spaced for fixed columns: on a page, their entries joined by commas.
        for (std::string& note : block.table.notes) {
            std::string joined;
            for (std::size_t at = 0; at < note.size();) {
                // Two blanks or more end an entry, so the single blanks around its "=" stay inside
                // it.
                const std::size_t gap = note.find("  ", at);
                if (!joined.empty()) joined += ",   ";
                // After the last entry `gap` is npos, and substr() stops at the end of the note by
                // itself.
                joined += note.substr(at, gap - at);
                at = gap == std::string::npos ? note.size() : note.find_first_not_of(' ', gap);
            }
            note = joined;
        }
        out.push_back(std::move(block.table));
    }
    return out;
}

std::vector<std::string> SummaryTable::lines(const Summary& summary, const Units& units,
                                             const ControlRecord& control, std::string_view currency) {
    std::vector<std::string> out;
    const std::string money(currency);
    out.push_back(Cp437::fieldToUtf8(control.fileNameStem()) + ": " + rangeText(summary) + ", by " +
                  (summary.grouping == Grouping::Year ? "year" : "month") + " (" +
                  std::string(units.distanceName()) + ", " + std::string(units.volumeName()) + ", " +
                  std::string(units.economyName()) + ", " + money + ")");
    const std::vector<Block> all = blocks(summary, units, control, currency);
    for (std::size_t b = 0; b < all.size(); ++b) {
        const Block& block = all[b];
        out.emplace_back();
        // The first two tables say what they hold by their heads alone.
        if (b == 2) out.push_back(block.table.heading);
        out.push_back(row(block.table.heads, block.widths));
        if (!block.table.units.empty()) out.push_back(row(block.table.units, block.widths));
        for (const auto& cells : block.table.rows) out.push_back(row(cells, block.widths));
        out.push_back(std::string(block.rule, '-'));
        out.push_back(row(block.table.totals, block.widths));
        for (const std::string& note : block.table.notes) out.push_back(note);
    }
    return out;
}
