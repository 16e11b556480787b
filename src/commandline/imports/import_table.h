// A file to import as its source's table reads it: its rows split into the
// source's sections, what the file says of itself (units, date order, the
// codes of its categories), and the columns of one log found by their
// headers. Also which source a file is when none is named (--source auto).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imports/delimited_text.h"
#include "imports/source_table.h"

namespace Import {

// Header text as matched: lower case, blanks around it trimmed, a UTF-8
// byte-order mark taken off.
std::string headerKey(std::string_view header);

// A section of a file: its header row and data rows, rows[begin, end).
struct Section {
    std::string title;  // empty: the table before any title
    std::size_t begin = 0, end = 0;
    bool empty() const { return begin >= end; }
};

struct SectionedFile {
    std::string name;  // the file as given
    char separator = ',';
    std::vector<DelimitedText::Row> rows;
    std::vector<Section> sections;
    // The file's rows split at the titles of `source`'s sections (a row of one
    // field that is a title); a source without sections: one section of all.
    void split(const ImportSource& source);
    // The section of that title (matched as headers are), or none.
    const Section* section(std::string_view title) const;
    // The section a log's feed reads: its own title, or the first.
    const Section* sectionOf(const LogFeed& feed) const;
};

// What a file says of itself, and what a source's prepare reads from it.
struct FileFacts {
    std::string name;  // the file as given
    Unit distance = Unit::Given, volume = Unit::Given;
    DateOrder order = DateOrder::FromFile;
    DecimalMark decimal = DecimalMark::FromFile;
    std::vector<std::pair<std::string, char>> kinds;  // more kinds: a value (lower case) and its code
    char code = 0;  // the maintenance code of every row of the file, if the file says
    std::vector<int> leftOut;  // the lines of rows the file says are none of the log's (a template, an income)
};

// The columns of one log found in a header row.
struct ColumnMap {
    std::vector<int> at = std::vector<int>(static_cast<std::size_t>(Field::Derived) + 1, -1);
    std::vector<std::string> unread;  // headers the source does not know, as written
    std::vector<std::string> listed;  // headers read but not stored (Tags, extra fields)
    int known = 0;                    // the headers the source knows
    int operator[](Field field) const { return at[static_cast<std::size_t>(field)]; }
    bool has(Field field) const { return (*this)[field] >= 0; }
    // The header names of the required fields the row lacks, as the table writes them.
    std::vector<std::string_view> missing;
};
ColumnMap mapColumns(const LogFeed& feed, const DelimitedText::Row& header, FileFacts& facts);

// The file's source: the one whose headers for the log match (every
// required column there), the most columns known, then the fewest unknown.
struct Choice {
    const ImportSource* source = nullptr;  // none: no source reads it into this log
    // No match: the source that came closest, what it lacks, and a source
    // whose other log's headers the file has.
    const ImportSource* closest = nullptr;
    std::vector<std::string_view> lacks;
    const ImportSource* otherLog = nullptr;
};
// The file is left split as the chosen source reads it.
Choice choose(SectionedFile& file, bool maintenance);
// Whether `source` reads the file's headers for the log (used for --source
// NAME); the file is left split as it reads it.
Choice check(const ImportSource& source, SectionedFile& file, bool maintenance);
// A file's text read into rows.
SectionedFile readFile(std::string_view name, std::string_view text);
// The same text read again as `source` quotes its fields, with the same
// separator, and split into its sections.
void reread(SectionedFile& file, std::string_view text, const ImportSource& source);

}  // namespace Import
