/*
 * Reads delimited text into rows, cuts them into the sections a source's table names, maps header
 * cells to a log's columns, and scores sources by how well the header fits. The sections are empty
 * after readFile, so choose, check or reread has to run before one is looked up. Both choose and
 * check judge by fitOf, which rests on mapColumns. Sections are row indexes that each split
 * replaces, so a Section pointer does not outlive the next split.
 */
#include "imports/import_table.h"

#include <algorithm>

#include "platform/ascii.h"

namespace {

std::string_view trimmedHeader(std::string_view header) {
    // The mark comes off before the blanks, since it stands at the very start of the text; left
    // in, it would keep the first header from matching its column name.
    if (header.substr(0, 3) == "\xEF\xBB\xBF") header.remove_prefix(3);
    while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) header.remove_prefix(1);
    while (!header.empty() && (header.back() == ' ' || header.back() == '\t')) header.remove_suffix(1);
    return header;
}

}  // namespace

std::string Import::headerKey(std::string_view header) {
    return Ascii::lowered(trimmedHeader(header));
}

namespace {

// The one field of a row that holds one, trimmed; empty for a row of more.
// A row of several fields is told without folding any of them.
std::string soleField(const DelimitedText::Row& row) {
    std::string_view sole;
    for (const std::string_view field : row.fields) {
        const std::string_view key = trimmedHeader(field);
        // Blank fields do not count, so a title padded with separators, "Costs,,,", still gives
        // "costs"; a row of blanks gives an empty string, as a row of two filled fields does.
        if (key.empty()) continue;
        if (!sole.empty()) return {};
        sole = key;
    }
    return Ascii::lowered(sole);
}

// The occurrence a name asks for ("volume#2": 2), or 0 for any.
int occurrenceOf(std::string_view name) {
    const std::size_t hash = name.rfind('#');
    // Takes a single digit 1-9 right after the last '#': in "volume#2" the '#' is at 6, and 6 + 2
    // is the length 8. "volume#12" gives 0 and is then compared whole, '#' included.
    if (hash == std::string_view::npos || hash + 2 != name.size() || name.back() < '1' || name.back() > '9') return 0;
    return name.back() - '0';
}

// Whether `name` matches the header `key`, the `occurrence`th of that name.
bool matches(const Import::ColumnName& name, std::string_view key, int occurrence) {
    if (!name.name.empty() && name.name.back() == '*')
        return key.substr(0, name.name.size() - 1) == name.name.substr(0, name.name.size() - 1);
    if (const int asked = occurrenceOf(name.name)) return asked == occurrence && key == name.name.substr(0, name.name.size() - 2);
    return key == name.name;
}

bool isDistance(Import::Unit unit) { return unit == Import::Unit::Miles || unit == Import::Unit::Kilometres; }

}  // namespace

void Import::SectionedFile::split(const ImportSource& source) {
    sections.clear();
    Section current;
    current.begin = 0;
    if (!source.sections.empty()) {
        std::vector<std::string> titles;
        for (const std::string_view title : source.sections) titles.push_back(headerKey(title));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string sole = soleField(rows[i]);
            const bool title = std::any_of(titles.begin(), titles.end(), [&](const std::string& t) {
                // Unlike a header's wildcard, a title's needs at least one character past the
                // prefix: "## *" takes "## log" but not a bare "##".
                return !t.empty() && t.back() == '*' ? sole.size() >= t.size() && sole.compare(0, t.size() - 1, t, 0, t.size() - 1) == 0
                                                     : sole == t;
            });
            if (sole.empty() || !title) continue;
            current.end = i;
            // Rows ahead of the first title become an untitled section, but none is made when the
            // file opens with a title. A titled section is kept even if no rows follow it.
            if (!current.empty() || !current.title.empty()) sections.push_back(current);
            current = Section{sole, i + 1, i + 1};
        }
    }
    current.end = rows.size();
    // Pushed without a test, so a split leaves at least one section, even for a file of no rows;
    // that one is then empty().
    sections.push_back(current);
}

const Import::Section* Import::SectionedFile::section(std::string_view title) const {
    const std::string key = headerKey(title);
    for (const Section& s : sections)
        if (s.title == key) return &s;
    return nullptr;
}

const Import::Section* Import::SectionedFile::sectionOf(const LogFeed& feed) const {
    if (!feed.section.empty()) return section(feed.section);
    return sections.empty() ? nullptr : &sections.front();
}

Import::ColumnMap Import::mapColumns(const LogFeed& feed, const DelimitedText::Row& header, FileFacts& facts) {
    ColumnMap map;
    std::vector<std::string> seen;  // the headers before, for a name's occurrence
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string key = headerKey(header.fields[i]);
        if (key.empty()) continue;
        seen.push_back(key);
        // Counted from 1, this header included. Two "volume" headers give 1 and 2: the second goes
        // to a column named "volume#2" if there is one, and to a plain "volume" only failing that.
        const int occurrence = static_cast<int>(std::count(seen.begin(), seen.end(), key));
        const Column* found = nullptr;
        const ColumnName* name = nullptr;
        // A name of this very occurrence first, then any other.
        for (const bool exact : {true, false}) {
            for (const Column& column : feed.columns) {
                for (const ColumnName& n : column.names)
                    if ((occurrenceOf(n.name) != 0) == exact && matches(n, key, occurrence)) {
                        found = &column;
                        name = &n;
                        break;
                    }
                if (found != nullptr) break;
            }
            if (found != nullptr) break;
        }
        const std::string shown = std::string(trimmedHeader(header.fields[i]));
        if (found == nullptr) {
            map.unread.push_back(shown);
            continue;
        }
        // Raised before the field is looked at, so derived, listed and repeated columns count too;
        // a repeated one also stands in unread.
        ++map.known;
        if (name->unit != Unit::Given) (isDistance(name->unit) ? facts.distance : facts.volume) = name->unit;
        if (found->field == Field::Derived) continue;
        if (found->field == Field::Listed) {
            map.listed.push_back(shown);
            continue;
        }
        int& at = map.at[static_cast<std::size_t>(found->field)];
        if (at >= 0) {
            map.unread.push_back(shown);  // a second column of the same
            continue;
        }
        // An index into the whole row: blank headers are skipped but still move i on, so it fits
        // the fields of the data rows.
        at = static_cast<int>(i);
    }
    for (const Field field : feed.required) {
        if (map.has(field)) continue;
        const auto column = std::find_if(feed.columns.begin(), feed.columns.end(),
                                         [&](const Column& c) { return c.field == field; });
        map.missing.push_back(column != feed.columns.end() && !column->names.empty() ? column->names.front().name
                                                                                     : std::string_view("?"));
    }
    return map;
}

namespace {

struct Fit {
    bool reads = false;
    bool section = true;  // the file holds the feed's section (a file without it is no near miss)
    int known = 0, unread = 0;
    std::vector<std::string_view> missing;
    std::size_t header = SIZE_MAX;  // the row of the header read
};

Fit headerFit(const Import::ImportSource& source, const Import::SectionedFile& file, bool maintenance) {
    Fit fit;
    const Import::LogFeed& feed = source.feed(maintenance);
    if (!feed.feeds()) {
        fit.missing.push_back("(no such log)");
        return fit;
    }
    const Import::Section* section = file.sectionOf(feed);
    if (section == nullptr || section->empty()) {
        fit.missing.push_back(feed.section.empty() ? std::string_view("a header row") : feed.section);
        fit.section = false;
        return fit;
    }
    // Dropped on return: trying a source leaves no units behind for the file.
    Import::FileFacts facts;
    fit.header = section->begin;
    const Import::ColumnMap map = Import::mapColumns(feed, file.rows[section->begin], facts);
    fit.known = map.known;
    fit.unread = static_cast<int>(map.unread.size());
    fit.missing = map.missing;
    fit.reads = map.missing.empty();
    return fit;
}

// A header that both logs of a source read (not each its own section) is the
// log's that knows more of its columns: Spritmonitor's fuelings have the
// Date, Odometer, Type and Total price its costs are read by, and are no
// expenses.
Fit fitOf(const Import::ImportSource& source, const Import::SectionedFile& file, bool maintenance) {
    Fit fit = headerFit(source, file, maintenance);
    if (!fit.reads) return fit;
    const Fit other = headerFit(source, file, !maintenance);
    // On a tie both logs read the header; with >= each would refuse it in favour of the other.
    if (other.reads && other.header == fit.header && other.known > fit.known) {
        fit.reads = false;
        fit.missing = {"(the other log's file)"};
    }
    return fit;
}

}  // namespace

Import::SectionedFile Import::readFile(std::string_view name, std::string_view text) {
    SectionedFile file;
    file.name = name;
    DelimitedText::Table table = DelimitedText::read(text);
    file.separator = table.separator;
    file.rows = std::move(table.rows);
    return file;
}

void Import::reread(SectionedFile& file, std::string_view text, const ImportSource& source) {
    // Other quoting can change where rows end, so the old section indexes no longer hold and the
    // split has to follow.
    file.rows = DelimitedText::read(text, file.separator, source.backslashQuotes);
    file.split(source);
}

Import::Choice Import::check(const ImportSource& source, SectionedFile& file, bool maintenance) {
    file.split(source);
    Choice choice;
    const Fit fit = fitOf(source, file, maintenance);
    if (fit.reads) {
        choice.source = &source;
        return choice;
    }
    choice.closest = &source;
    choice.lacks = fit.missing;
    if (fitOf(source, file, !maintenance).reads) choice.otherLog = &source;
    file.split(source);
    return choice;
}

Import::Choice Import::choose(SectionedFile& file, bool maintenance) {
    Choice choice;
    Fit best, closest;
    std::size_t fewestMissing = SIZE_MAX;
    for (const ImportSource* source : ImportSources::all()) {
        file.split(*source);
        const Fit fit = fitOf(*source, file, maintenance);
        if (fit.reads) {
            // More known columns win whatever is unread: 10 known beats 7. At 7 each, 1 unread
            // beats 3. A full tie stays with the source that ImportSources::all() lists first.
            if (choice.source == nullptr || fit.known > best.known ||
                (fit.known == best.known && fit.unread < best.unread)) {
                choice.source = source;
                best = fit;
            }
            continue;
        }
        // Fewest missing columns first, then most known. This is filled in even when another
        // source reads the file, so a caller has to look at choice.source first.
        if (source->feed(maintenance).feeds() && fit.section &&
            (fit.missing.size() < fewestMissing || (fit.missing.size() == fewestMissing && fit.known > closest.known))) {
            choice.closest = source;
            choice.lacks = fit.missing;
            closest = fit;
            fewestMissing = fit.missing.size();
        }
        if (choice.otherLog == nullptr && fitOf(*source, file, !maintenance).reads) choice.otherLog = source;
    }
    // The loop leaves the file split for the last source tried, so the winner's split is made
    // again; with no winner the last one's stays.
    if (choice.source != nullptr) file.split(*choice.source);
    return choice;
}
