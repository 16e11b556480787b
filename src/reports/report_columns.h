// A report's detail line as a table of columns: for each, the blanks before
// it, its width, how its text is made and the field of the entry it shows.
// The one table gives both the printed line (each text after its blanks, so a
// number too large for its mask lengthens the line) and the screen's fields
// (each at the column its place in the table gives, whatever came before).
#pragma once
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/numeric_mask.h"
#include "reports/page_sink.h"

template <typename Line>
struct ReportColumn {
    enum class Kind {
        Text,    // the field's characters as stored
        Number,  // the number through the mask, whatever its value
        Amount,  // the number through the mask, or blanks when it is zero or less
    };
    int gap;    // blanks before it
    int width;  // the stored field's width, or the mask's
    Kind kind;
    const NumericMask* mask;
    // A Text column's field; a Number or Amount column's field as stored,
    // copied where it already is the mask's text.
    std::string_view (*text)(const Line&);
    double (*number)(const Line&);  // a Number or Amount column's field

    static constexpr ReportColumn stored(int gap, int width, std::string_view (*field)(const Line&)) {
        return {gap, width, Kind::Text, nullptr, field, nullptr};
    }
    static constexpr ReportColumn numeric(int gap, const NumericMask& mask, double (*field)(const Line&),
                                          std::string_view (*asStored)(const Line&)) {
        return {gap, mask.width(), Kind::Number, &mask, asStored, field};
    }
    static constexpr ReportColumn amount(int gap, const NumericMask& mask, double (*field)(const Line&),
                                         std::string_view (*asStored)(const Line&)) {
        return {gap, mask.width(), Kind::Amount, &mask, asStored, field};
    }

    void appendText(const Line& line, std::string& out) const {
        switch (kind) {
            case Kind::Text: out += text(line); return;
            case Kind::Number: {
                char digits[NumericMask::MaxText];
                out.append(digits, mask->formatTo(number(line), digits));
                return;
            }
            case Kind::Amount: {
                const double value = number(line);
                if (value > 0) {
                    char digits[NumericMask::MaxText];
                    out.append(digits, mask->formatTo(value, digits));
                } else {
                    out.append(static_cast<std::size_t>(width), ' ');
                }
                return;
            }
        }
    }
};

namespace ReportColumns {

// The printed line: each column's text after its blanks. The line is set in
// a buffer on the stack, the masks writing straight into it, and appended to
// `out` in one piece: one append a line in place of two a column.
template <typename Line>
void appendLine(std::span<const ReportColumn<Line>> columns, const Line& line, std::string& out) {
    constexpr std::size_t kSize = 512;
    char buffer[kSize];
    std::size_t used = 0;
    const auto flush = [&] {
        out.append(buffer, used);
        used = 0;
    };
    for (const ReportColumn<Line>& column : columns) {
        const auto gap = static_cast<std::size_t>(column.gap);
        if (used + gap > kSize - NumericMask::MaxText) flush();
        if (gap > kSize - NumericMask::MaxText) {
            out.append(gap, ' ');
        } else {
            std::memset(buffer + used, ' ', gap);
            used += gap;
        }
        switch (column.kind) {
            case ReportColumn<Line>::Kind::Text: {
                const std::string_view text = column.text(line);
                if (used + text.size() > kSize) flush();
                if (text.size() > kSize) {
                    out += text;
                } else {
                    std::memcpy(buffer + used, text.data(), text.size());
                    used += text.size();
                }
                break;
            }
            case ReportColumn<Line>::Kind::Number:
                if (const std::size_t copied = column.mask->copyStored(column.text(line), buffer + used, false)) {
                    used += copied;
                    break;
                }
                used += column.mask->formatTo(column.number(line), buffer + used);
                break;
            case ReportColumn<Line>::Kind::Amount: {
                if (const std::size_t copied = column.mask->copyStored(column.text(line), buffer + used, true)) {
                    used += copied;
                    break;
                }
                const double value = column.number(line);
                if (value > 0) {
                    used += column.mask->formatTo(value, buffer + used);
                } else {
                    const auto width = static_cast<std::size_t>(column.width);
                    if (used + width > kSize) flush();
                    if (width > kSize) {
                        out.append(width, ' ');
                    } else {
                        std::memset(buffer + used, ' ', width);
                        used += width;
                    }
                }
                break;
            }
        }
    }
    flush();
}

// The screen's fields: each column's text at its column (1 for the first).
template <typename Line>
void appendFields(std::span<const ReportColumn<Line>> columns, const Line& line, std::vector<EntryField>& fields) {
    int at = 1;
    for (const ReportColumn<Line>& column : columns) {
        at += column.gap;
        std::string text;
        column.appendText(line, text);
        fields.push_back({at, std::move(text)});
        at += column.width;
    }
}

// The columns at which the screen shows the fields, for the tests of a table.
template <typename Line>
std::vector<int> screenColumns(std::span<const ReportColumn<Line>> columns) {
    std::vector<int> at;
    int next = 1;
    for (const ReportColumn<Line>& column : columns) {
        at.push_back(next += column.gap);
        next += column.width;
    }
    return at;
}

}  // namespace ReportColumns
