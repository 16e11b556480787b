#include "imports/delimited_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutMark(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    return text;
}

}  // namespace

char DelimitedText::separatorOf(std::string_view text) {
    text = withoutMark(text);
    constexpr std::array<char, 3> candidates{',', ';', '\t'};
    // The counts of each candidate on the first lines, quotes skipped.
    constexpr int kLines = 12;
    std::array<std::array<int, kLines>, 3> counts{};
    int lines = 0;
    bool quoted = false, blank = true;
    const char lineEnd = text.find('\n') == std::string_view::npos ? '\r' : '\n';
    for (std::size_t i = 0; i < text.size() && lines < kLines; ++i) {
        const char ch = text[i];
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == lineEnd) {
            if (!blank) ++lines;
            blank = true;
            continue;
        }
        if (ch != '\r' && ch != ' ') blank = false;
        for (std::size_t c = 0; c < candidates.size(); ++c)
            if (ch == candidates[c]) ++counts[c][static_cast<std::size_t>(lines)];
    }
    if (!blank && lines < kLines) ++lines;
    // A score of lines whose count is the most common non-zero count.
    std::size_t best = 0;
    int bestSteady = -1, bestTotal = -1;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        int steady = 0, total = 0;
        for (int l = 0; l < lines; ++l) {
            const int count = counts[c][static_cast<std::size_t>(l)];
            total += count;
            if (count == 0) continue;
            const int same = static_cast<int>(std::count(counts[c].begin(), counts[c].begin() + lines, count));
            steady = std::max(steady, same);
        }
        if (steady > bestSteady || (steady == bestSteady && total > bestTotal)) {
            best = c;
            bestSteady = steady;
            bestTotal = total;
        }
    }
    return bestTotal > 0 ? candidates[best] : ',';
}

std::vector<DelimitedText::Row> DelimitedText::read(std::string_view text, char separator, bool backslashes) {
    text = withoutMark(text);
    // A file of CR-only line ends ends its lines at CR.
    const bool crLines = text.find('\n') == std::string_view::npos;
    std::array<bool, 256> stops{};
    for (const unsigned char ch : {static_cast<unsigned char>(separator), static_cast<unsigned char>('\r'),
                                   static_cast<unsigned char>('\n'), static_cast<unsigned char>('"')})
        stops[ch] = true;
    std::vector<Row> rows;
    // Room for a row a line, counted at memchr's pace: the rows are not moved as they come.
    std::size_t lines = 1;
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, crLines ? '\r' : '\n',
                                                                                 static_cast<std::size_t>(text.data() + text.size() - at)))) != nullptr;
         ++at)
        ++lines;
    rows.reserve(lines);
    Row row;
    // A field of one unquoted run is a view of the text; any other is built
    // in `field`, kept in `quotedText` with the row's others, and viewed there
    // once the row ends.
    std::string field, quotedText;
    std::vector<std::pair<std::size_t, std::size_t>> quotedFields;  // a field's index and its offset in quotedText
    std::string_view run;
    bool quoted = false, fieldStarted = false, asRun = false;
    int line = 1;
    row.line = 1;
    auto owned = [&]() -> std::string& {
        if (asRun) field.assign(run);
        asRun = false;
        return field;
    };
    auto endField = [&] {
        if (asRun) {
            row.fields.push_back(run);
        } else {
            quotedFields.emplace_back(row.fields.size(), quotedText.size());
            quotedText += field;
            row.fields.emplace_back();
        }
        field.clear();
        fieldStarted = asRun = false;
    };
    // The row's built fields viewed in one copy of their text that the row holds.
    auto holdQuoted = [&] {
        if (quotedFields.empty()) return;
        std::shared_ptr<char[]> held(new char[std::max<std::size_t>(quotedText.size(), 1)]);
        std::memcpy(held.get(), quotedText.data(), quotedText.size());
        for (std::size_t k = 0; k < quotedFields.size(); ++k) {
            const auto [index, offset] = quotedFields[k];
            const std::size_t end = k + 1 < quotedFields.size() ? quotedFields[k + 1].second : quotedText.size();
            row.fields[index] = std::string_view(held.get() + offset, end - offset);
        }
        row.quotedText = std::move(held);
        quotedFields.clear();
        quotedText.clear();
    };
    std::size_t width = 0;  // the fields of the row before: the room a row's fields get
    auto endRow = [&] {
        if (fieldStarted || !row.fields.empty()) {
            endField();
            holdQuoted();
            width = row.fields.size();
            rows.push_back(std::move(row));
        }
        row = Row{};
        row.line = line;
        row.fields.reserve(width);
    };
    const char lineEnd = crLines ? '\r' : '\n';
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (quoted) {
            // A quoted run up to the next quote (or backslash), taken whole.
            std::size_t end = i;
            if (backslashes) {
                while (end < text.size() && text[end] != '"' && text[end] != '\\') ++end;
            } else {
                const auto* quote = static_cast<const char*>(std::memchr(text.data() + i, '"', text.size() - i));
                end = quote == nullptr ? text.size() : static_cast<std::size_t>(quote - text.data());
            }
            if (end > i) {
                const std::string_view quotedRun = text.substr(i, end - i);
                line += static_cast<int>(std::count(quotedRun.begin(), quotedRun.end(), lineEnd));
                owned() += quotedRun;
                i = end - 1;
                continue;
            }
            if (text[i] == '\\') {
                if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                owned() += text[i];
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == '"') {
                owned() += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        // A run of bytes that stop nothing, taken whole.
        std::size_t end = i;
        while (end < text.size() && !stops[static_cast<unsigned char>(text[end])]) ++end;
        if (end > i) {
            if (!fieldStarted) {
                run = text.substr(i, end - i);
                asRun = true;
            } else {
                owned() += text.substr(i, end - i);
            }
            fieldStarted = true;
            i = end - 1;
            continue;
        }
        const char ch = text[i];
        if (ch == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (ch == separator) {
            endField();
        } else if (ch == '\r' && !crLines && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (ch == lineEnd) {
            ++line;
            endRow();
        } else {
            owned() += ch;
            fieldStarted = true;
        }
    }
    endRow();
    return rows;
}

DelimitedText::Table DelimitedText::read(std::string_view text) {
    Table table;
    table.separator = separatorOf(text);
    table.rows = read(text, table.separator);
    return table;
}
