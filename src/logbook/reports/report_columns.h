// A report's detail line as a table of columns: for each, the blanks before
// it, its width, how its text is made and the field of the entry it shows.
// The one table gives both the printed line (each text after its blanks, so a
// number too large for its mask lengthens the line) and the screen's fields
// (each at the column its place in the table gives, whatever came before).
#pragma once
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

namespace Bytes {
// Up to 32 bytes in fixed-size pieces that may overlap, more at once.
inline void copy(char* out, const char* from, std::size_t size) {
    if (size >= 16) {
        if (size > 32) {
            std::memcpy(out, from, size);
            return;
        }
        std::memcpy(out, from, 16);
        std::memcpy(out + size - 16, from + size - 16, 16);
    } else if (size >= 8) {
        std::memcpy(out, from, 8);
        std::memcpy(out + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + size - 4, from + size - 4, 4);
    } else if (size > 0) {
        out[0] = from[0];
        out[size / 2] = from[size / 2];
        out[size - 1] = from[size - 1];
    }
}

// `size` blanks, sixteen at a time: up to fifteen more may be written after them.
inline void blanks(char* out, std::size_t size) {
    static constexpr char kBlanks[17] = "                ";
    for (std::size_t done = 0; done < size; done += 16) std::memcpy(out + done, kBlanks, 16);
}
}  // namespace Bytes

// The room a printed line needs: each column's blanks and its stored width
// or a mask's longest text, and the blanks that may be written after it.
template <typename Line>
std::size_t lineRoom(std::span<const ReportColumn<Line>> columns) {
    std::size_t room = 16;
    for (const ReportColumn<Line>& column : columns) {
        const auto gap = static_cast<std::size_t>(column.gap);
        const auto width = static_cast<std::size_t>(column.width);
        room += gap + 16 + (column.kind == ReportColumn<Line>::Kind::Text ? width : NumericMask::MaxText);
    }
    return room;
}

// One column of the printed line at `at`, after its blanks; where the next begins.
template <typename Line>
[[gnu::always_inline]] inline char* setColumn(const ReportColumn<Line>& column, const Line& line, char* at) {
    const auto gap = static_cast<std::size_t>(column.gap);
    Bytes::blanks(at, gap);
    at += gap;
    switch (column.kind) {
        case ReportColumn<Line>::Kind::Text: {
            const std::string_view text = column.text(line);
            const std::size_t size = std::min(text.size(), static_cast<std::size_t>(column.width));
            Bytes::copy(at, text.data(), size);
            return at + size;
        }
        case ReportColumn<Line>::Kind::Number:
            if (const std::size_t copied = column.mask->copyStored(column.text(line), at, false)) return at + copied;
            return at + column.mask->formatTo(column.number(line), at);
        case ReportColumn<Line>::Kind::Amount: {
            if (const std::size_t copied = column.mask->copyStored(column.text(line), at, true)) return at + copied;
            const double value = column.number(line);
            if (value > 0) return at + column.mask->formatTo(value, at);
            const auto width = static_cast<std::size_t>(column.width);
            Bytes::blanks(at, width);
            return at + width;
        }
    }
    return at;
}

// The printed line: each column's text after its blanks, set in `out`
// (lineRoom bytes), the masks writing straight into it; the code of each
// column of the table made for it when compiling. A stored text is its
// column's width: more of it is not printed.
template <const auto& Columns, typename Line, std::size_t... I>
[[gnu::always_inline]] inline char* setColumns(const Line& line, char* at, std::index_sequence<I...>) {
    ((at = setColumn<Line>(Columns[I], line, at)), ...);
    return at;
}

template <const auto& Columns, typename Line>
std::size_t setLineOf(const Line& line, char* out) {
    const char* end = setColumns<Columns>(line, out, std::make_index_sequence<std::size(Columns)>{});
    return static_cast<std::size_t>(end - out);
}

// The printed line appended to `out`.
template <const auto& Columns, typename Line>
void appendLine(const Line& line, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + lineRoom<Line>(Columns));
    out.resize(start + setLineOf<Columns>(line, out.data() + start));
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
