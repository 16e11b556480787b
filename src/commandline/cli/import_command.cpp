#include "cli/import_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "changes/log_change.h"
#include "changes/refused.h"
#include "changes/text_option.h"
#include "cli/add_command.h"
#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/vehicle.h"
#include "cli/vehicle_change.h"
#include "cli/write_options_cli.h"
#include "imports/import_rows.h"
#include "imports/import_table.h"
#include "logfiles/text_number.h"
#include "platform/ascii.h"
#include "platform/failure.h"

namespace {

// A row that cannot be placed, and why.
struct BadRow {
    int line = 0;
    std::string reason;
};

std::string joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (const std::string_view name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// What makes two records the same entry: the date, the odometer and the amount
// (the fuel bought, or the total), as rpt1 would store them. A record rpt1
// has just encoded holds them so already.
std::string storedField(const LogRecordBytes& record, int offset, int width, int most, int fewest, bool encodedHere) {
    const std::string_view field(record.data() + offset, static_cast<std::size_t>(width));
    if (encodedHere) return std::string(field);
    if (field.find_first_of("0123456789") == std::string_view::npos) return std::string(static_cast<std::size_t>(width), ' ');
    return RecordText::numberFitting(textToNumber(field), width, most, fewest).value_or(std::string(field));
}

// A stored field appended to `key`: as the record holds it, or for a record
// read from the log, as this program would encode its figure.
void appendStored(std::string& key, const LogRecordBytes& record, int offset, int width, int most, int fewest, bool encodedHere) {
    if (encodedHere)
        key.append(record.data() + offset, static_cast<std::size_t>(width));
    else
        key += storedField(record, offset, width, most, fewest, false);
}

// Which entry a record is: the date and odometer (and for an expense its
// description); a row of the same entry with other figures has been changed.
void appendIdentity(std::string& key, const LogRecordBytes& record, LogKind kind, bool encodedHere) {
    if (kind == LogKind::Gas) {
        key.append(record.data() + 5, 8);
        appendStored(key, record, 13, 8, 1, 1, encodedHere);
        return;
    }
    std::string_view description(record.data() + 19, 24);
    while (!description.empty() && description.back() == ' ') description.remove_suffix(1);
    key += record[0] == 'D' ? 'D' : ' ';
    key.append(record.data() + 5, 8);
    appendStored(key, record, 13, 6, 0, 0, encodedHere);
    key += description;
}

std::string identity(const LogRecordBytes& record, LogKind kind, bool encodedHere) {
    std::string key;
    appendIdentity(key, record, kind, encodedHere);
    return key;
}

// The identity, then the amount: an entry's identity is a prefix of its sameness.
std::string sameness(const LogRecordBytes& record, LogKind kind, bool encodedHere) {
    std::string key;
    key.reserve(kind == LogKind::Gas ? 24 : 48);
    appendIdentity(key, record, kind, encodedHere);
    if (kind == LogKind::Gas)
        appendStored(key, record, 21, 8, 3, 1, encodedHere);
    else
        appendStored(key, record, 59, 9, 2, 2, encodedHere);
    return key;
}

constexpr std::size_t kAmountWidth(LogKind kind) { return kind == LogKind::Gas ? 8 : 9; }

// Strings looked up by a view of them.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// "line 12 (01-05-26, 1600.0)" or "record 4 (...)": a place of the merged log.
std::string placeText(const LogRecordBytes& record, LogKind kind, bool isNew, int number) {
    std::string text = (isNew ? "line " : "record ") + std::to_string(number) + " (";
    text += std::string_view(record.data() + 5, 8);
    const std::string_view field(record.data() + 13, kind == LogKind::Gas ? 8 : 6);
    if (field.find_first_of("0123456789") != std::string_view::npos) {
        char shown[32];
        std::snprintf(shown, sizeof shown, ", %.1f", textToNumber(field));
        text += shown;
    }
    return text + ")";
}

double odometerIn(const LogRecordBytes& record, LogKind kind) {
    if (kind == LogKind::Maint && record[0] == 'D') return std::numeric_limits<double>::quiet_NaN();
    const std::string_view field(record.data() + 13, kind == LogKind::Gas ? 8 : 6);
    if (field.find_first_of("0123456789") == std::string_view::npos) return std::numeric_limits<double>::quiet_NaN();
    return textToNumber(field);
}

// The longest non-decreasing run through `values` (in order), the earliest
// rows kept where runs of the same length differ: for each value whether it
// is kept. O(n log n).
std::vector<bool> longestInOrder(const std::vector<double>& values) {
    const std::size_t n = values.size();
    std::vector<int> fromStart(n);  // the longest run that starts at i
    std::vector<double> tails;      // tails[k]: the largest last value of a run of k + 1, read backwards
    for (std::size_t r = n; r-- > 0;) {
        // Backwards a run is non-increasing: keep the negated values non-decreasing.
        const double v = -values[r];
        const auto at = std::upper_bound(tails.begin(), tails.end(), v);
        fromStart[r] = static_cast<int>(at - tails.begin()) + 1;
        if (at == tails.end())
            tails.push_back(v);
        else
            *at = v;
    }
    const int longest = static_cast<int>(tails.size());
    std::vector<bool> kept(n, false);
    int taken = 0;
    double last = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n && taken < longest; ++i) {
        if (values[i] < last || fromStart[i] != longest - taken) continue;
        kept[i] = true;
        last = values[i];
        ++taken;
    }
    return kept;
}

// The new records, and the line of each.
struct Pending {
    std::vector<LogRecordBytes> records;
    std::vector<int> lines;
    std::size_t size() const { return records.size(); }
    void erase(std::size_t at) {
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(at));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    }
};

// The new records a log takes: the fewest refused so that the odometers of
// the merged log stand in order, the log's own records never refused. Each
// refused row is named with both its neighbours in the merged order.
std::vector<BadRow> refuseOutOfOrder(const LogImage& log, Pending& pending, std::vector<int>& origin) {
    const std::vector<LogRecordBytes>& added = pending.records;
    origin = LogEdit::mergedOrder(log, added);
    const std::size_t places = origin.size();
    auto recordAt = [&](std::size_t k) -> const LogRecordBytes& {
        return origin[k] >= 0 ? log.records[static_cast<std::size_t>(origin[k])] : added[static_cast<std::size_t>(-1 - origin[k])];
    };
    std::vector<double> odometer(places);
    for (std::size_t k = 0; k < places; ++k) odometer[k] = odometerIn(recordAt(k), log.kind);
    std::vector<bool> keep(places, true);
    // Between two records of the log (with odometers), the new ones within
    // their bounds, then the longest run in order of those.
    const double infinity = std::numeric_limits<double>::infinity();
    double low = -infinity;
    std::size_t k = 0;
    while (k < places) {
        std::size_t end = k;
        while (end < places && (origin[end] < 0 || std::isnan(odometer[end]))) ++end;
        const double high = end < places ? odometer[end] : infinity;
        std::vector<std::size_t> candidates;
        std::vector<double> values;
        for (std::size_t j = k; j < end; ++j) {
            if (origin[j] >= 0 || std::isnan(odometer[j])) continue;
            if (odometer[j] < low || odometer[j] > high) {
                keep[j] = false;
                continue;
            }
            candidates.push_back(j);
            values.push_back(odometer[j]);
        }
        const std::vector<bool> longest = longestInOrder(values);
        for (std::size_t c = 0; c < candidates.size(); ++c) keep[candidates[c]] = longest[c];
        if (end < places) low = odometer[end];
        k = end + 1;
    }
    // Each refused row between its kept neighbours.
    std::vector<int> before(places, -1), after(places, -1);
    for (std::size_t j = 0, last = SIZE_MAX; j < places; ++j) {
        before[j] = last == SIZE_MAX ? -1 : static_cast<int>(last);
        if (keep[j] && !std::isnan(odometer[j])) last = j;
    }
    for (std::size_t j = places, last = SIZE_MAX; j-- > 0;) {
        after[j] = last == SIZE_MAX ? -1 : static_cast<int>(last);
        if (keep[j] && !std::isnan(odometer[j])) last = j;
    }
    auto describe = [&](int at) {
        if (at < 0) return std::string();
        const auto place = static_cast<std::size_t>(at);
        const bool isNew = origin[place] < 0;
        return placeText(recordAt(place), log.kind, isNew,
                         isNew ? pending.lines[static_cast<std::size_t>(-1 - origin[place])] : origin[place] + 1);
    };
    std::vector<BadRow> bad;
    std::vector<bool> refused(pending.size(), false);
    for (std::size_t j = 0; j < places; ++j) {
        if (keep[j]) continue;
        const std::size_t given = static_cast<std::size_t>(-1 - origin[j]);
        refused[given] = true;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", odometer[j]);
        const bool below = before[j] >= 0 && odometer[j] < odometer[static_cast<std::size_t>(before[j])];
        const int against = below ? before[j] : after[j];
        bad.push_back({pending.lines[given],
                       std::string("the odometer ") + shown + (below ? " is below " : " is above ") + describe(against) +
                           ": it goes between " + (before[j] >= 0 ? describe(before[j]) : "the start") + " and " +
                           (after[j] >= 0 ? describe(after[j]) : "the end")});
    }
    if (bad.empty()) return bad;  // `origin` stands
    std::size_t to = 0;
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (!refused[i]) {
            pending.records[to] = pending.records[i];
            pending.lines[to++] = pending.lines[i];
        }
    pending.records.resize(to);
    pending.lines.resize(to);
    origin = LogEdit::mergedOrder(log, added);
    return bad;
}

Import::Unit distanceOf(const std::string& units) { return units == "metric" ? Import::Unit::Kilometres : Import::Unit::Miles; }

Import::Unit volumeOf(const std::string& units) {
    if (units == "metric") return Import::Unit::Litres;
    if (units == "uk") return Import::Unit::ImperialGallons;
    return Import::Unit::UsGallons;
}

Encoded checkedEncoding(Encoded encoded) {
    if (!encoded.refusal.empty()) throw Refused{encoded.refusal};
    return encoded;
}

// A text as stored: the export's formula guard taken off again.
std::string storedText(std::string_view value, bool ownExport, int width, bool cut, std::string_view name, int& unmapped) {
    if (ownExport && value.size() >= 2 && value[0] == '\'' && std::string_view("=+-@\t\r").find(value[1]) != std::string_view::npos)
        value.remove_prefix(1);
    return TextOption::field(value, width, cut, name, unmapped);
}

LogRecordBytes gasRecord(const Import::Entry& entry, const Import::ImportSource& source, bool opening, bool cut, int& unmapped) {
    NewFuelRecord record;
    record.date = entry.date;
    record.odometer = *entry.odometer;
    record.gallons = entry.gallons;
    record.cost = entry.cost;
    record.full = entry.fill != Import::Fill::Partial;
    record.missed = entry.fill == Import::Fill::Missed;
    record.paid = entry.paid;
    record.note = storedText(entry.text, source.ownExport, 18, cut, "the note", unmapped);
    Encoded encoded = checkedEncoding(LogEncoding::gas(record, opening));
    if (source.ownExport) {  // the MPG as stored
        const std::string stored = entry.mpg ? RecordText::number(*entry.mpg, 8, 1).value_or("        ") : "        ";
        std::memcpy(encoded.bytes.data() + 30, stored.data(), 8);
    }
    return encoded.bytes;
}

LogRecordBytes maintRecord(const Import::Entry& entry, const Import::ImportSource& source, bool cut, int& unmapped) {
    if (entry.blankLine) {  // the mark and the date, as the log book writes it
        if (entry.date.year < 1969 || entry.date.year > 2068)
            throw Refused{"the year " + std::to_string(entry.date.year) + " cannot be stored: the logs hold the years 1969 to 2068"};
        LogRecordBytes bytes;
        bytes.fill(' ');
        bytes[0] = 'D';
        const std::string date = RecordText::dateText(entry.date);
        std::memcpy(bytes.data() + 5, date.data(), date.size());
        return bytes;
    }
    NewMaintRecord record;
    record.date = entry.date;
    record.blankLine = entry.blankLine;
    record.odometer = entry.odometer;
    record.description = storedText(entry.text, source.ownExport, 24, cut, "the description", unmapped);
    record.cost = entry.cost;
    record.tax = entry.tax;
    record.total = entry.total.value_or(entry.cost + entry.tax.value_or(0));
    record.paid = entry.paid;
    record.code = entry.code;
    record.loan = entry.loan;
    return checkedEncoding(LogEncoding::maint(record)).bytes;
}

// Whether the first row of rpt1's own export is its opening record: no fuel,
// or a full tank with no MPG (a tracker's first fill-up that became the
// opening) before every other row. A fill-up's row has an MPG, or is partial.
bool ownOpening(const Import::Entry& first, bool earliest) {
    if (!first.refusal.empty() || first.other) return false;
    if (first.noFuel) return true;
    return first.fill == Import::Fill::Full && !first.mpg && earliest;
}

bool bareOpening(const LogRecordBytes& record) {
    const std::string_view gallons(record.data() + 21, 8);
    return gallons.find_first_of("123456789") == std::string_view::npos;
}

// A tracker counts no fuel of its first fill-up: the fill-up only starts the
// chain of tanks. Where the new rows come straight after a bare opening
// record (no fill-up of the log before them), the first full fill-up among
// them is stored as a fill-up after missed ones (M): its fuel, and that of
// the partial fill-ups before it, is not pooled over the miles since the
// opening reading, and the chain starts there. `order` is the merged order.
void startChain(Pending& pending, const std::vector<int>& order) {
    for (std::size_t k = 1; k < order.size() && order[k] < 0; ++k) {
        LogRecordBytes& record = pending.records[static_cast<std::size_t>(-1 - order[k])];
        if (!filledUp(record[29])) continue;  // partial: its fuel joins the first full tank's
        record[29] = kMissedFillUp;
        return;
    }
}

int import(const ImportOptions& options) {
    const bool maintenance = options.maintenance;
    const std::string shown = Failure::printable(options.file);
    const std::string text = Csv::readFile(options.file);
    Import::SectionedFile file = Import::readFile(options.file, text);
    if (file.rows.empty()) throw Refused{shown + " holds no header row; nothing was written"};

    // Which source wrote it.
    const bool chosen = options.source == "auto";
    Import::Choice choice;
    if (chosen) {
        choice = Import::choose(file, maintenance);
    } else {
        const Import::ImportSource* named = Import::ImportSources::named(options.source);
        if (named == nullptr) throw Refused{"--source " + options.source + ": no such source (" + Import::ImportSources::names(", ") + ")"};
        if (!named->feed(maintenance).feeds())
            throw Refused{"--source " + options.source + ": " + std::string(named->title) + " holds no " +
                          (maintenance ? "expenses" : "fill-ups") + " (rpt1 import " + (maintenance ? "gas" : "maint") + ")"};
        choice = Import::check(*named, file, maintenance);
    }
    if (choice.source == nullptr) {
        if (choice.otherLog != nullptr)
            throw Refused{shown + " holds the " + (maintenance ? "fuel" : "maintenance") + " log's headers of " +
                          std::string(choice.otherLog->title) + ": rpt1 import " + (maintenance ? "gas" : "maint") +
                          " reads it; nothing was written"};
        if (!chosen)
            throw Refused{shown + " has no " + joined(choice.lacks) + " column for --source " + options.source + "; nothing was written"};
        if (choice.closest == nullptr) throw Refused{shown + " is no file of a known source; nothing was written"};
        throw Refused{shown + " has no " + joined(choice.lacks) + (choice.lacks.size() == 1 ? " column" : " columns") +
                      " of the nearest source, " + std::string(choice.closest->title) +
                      " (--source names one); nothing was written"};
    }
    const Import::ImportSource& source = *choice.source;
    if (source.backslashQuotes) Import::reread(file, text, source);
    const Import::LogFeed& feed = source.feed(maintenance);
    if (chosen && !options.quiet) std::fprintf(stderr, "rpt1: %s: read as %s\n", shown.c_str(), std::string(source.title).c_str());

    Import::FileFacts facts;
    facts.name = options.file;
    if (source.prepare != nullptr) source.prepare(file, facts);
    const Import::Section* section = file.sectionOf(feed);
    const Import::ColumnMap columns = Import::mapColumns(feed, file.rows[section->begin], facts);
    if (!options.quiet) {
        if (!columns.unread.empty())
            std::fprintf(stderr, "rpt1: %s: columns not read: %s\n", shown.c_str(), Failure::printable(joined(columns.unread)).c_str());
        if (!columns.listed.empty())
            std::fprintf(stderr, "rpt1: %s: columns not stored: %s\n", shown.c_str(), Failure::printable(joined(columns.listed)).c_str());
    }
    Import::ReadOptions read;
    read.maintenance = maintenance;
    read.distance = distanceOf(options.units);
    read.volume = volumeOf(options.units);
    read.order = options.dates == "dmy" ? Import::DateOrder::DayFirst
                 : options.dates == "mdy" ? Import::DateOrder::MonthFirst
                                          : Import::DateOrder::FromFile;
    read.car = options.car;
    read.code = options.code.empty() ? 0 : Ascii::upper(options.code[0]);
    // The log's other sections, read with headers of the same names.
    struct MoreSection {
        Import::ImportSource source;
        Import::ColumnMap columns;
    };
    std::vector<MoreSection> moreSections;
    for (const std::string_view title : feed.moreSections) {
        const Import::Section* more = file.section(title);
        if (more == nullptr || more->empty()) continue;
        Import::ImportSource other = source;
        (maintenance ? other.maint : other.gas).section = title;
        Import::ColumnMap moreColumns = Import::mapColumns(other.feed(maintenance), file.rows[more->begin], facts);
        if (!moreColumns.missing.empty())
            throw Refused{shown + ": its section " + std::string(title) + " has no " + joined(moreColumns.missing) +
                          " column; nothing was written"};
        if (!options.quiet && !moreColumns.unread.empty())
            std::fprintf(stderr, "rpt1: %s: columns not read in %s: %s\n", shown.c_str(), std::string(title).c_str(),
                         Failure::printable(joined(moreColumns.unread)).c_str());
        moreSections.push_back({std::move(other), std::move(moreColumns)});
    }

    LogChange change = VehicleChange::open(options.write, maintenance ? LogKind::Maint : LogKind::Gas);
    if (!maintenance && change.image.size() == 0)
        throw Refused{change.name() + (change.existed() ? " holds no opening record" : " is missing") +
                      ": a fuel log opens with its first reading (rpt1 new); nothing was written"};
    const LogKind kind = change.image.kind;
    // What the vehicle runs on: a fill-up of another energy is refused by its name.
    const bool electric = !maintenance && Vehicle::energy(change.control(), options.write.vehicle.empty()) ==
                                              VehicleSettings::Energy::Electricity;
    std::unordered_set<std::string, TextHash, std::equal_to<>> present;
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> entries;  // identity -> record number
    present.reserve(static_cast<std::size_t>(change.image.size()) * 2);
    for (int i = 0; i < change.image.size(); ++i) {
        const LogRecordBytes& record = change.image.records[static_cast<std::size_t>(i)];
        present.insert(sameness(record, kind, false));
        if (!(kind == LogKind::Maint && record[0] == 'D')) entries.emplace(identity(record, kind, false), i + 1);
    }

    std::vector<BadRow> bad;
    Pending pending;
    // Room for every row of the log's section: the records are not moved as they come.
    const std::size_t expected = section->end - section->begin;
    pending.records.reserve(expected);
    pending.lines.reserve(expected);
    int already = 0, others = 0, unmapped = 0;
    bool replacedOpening = false;
    std::optional<std::pair<LogRecordBytes, int>> opening;  // rpt1's own opening row, and its line
    // Each row as it is read: refused, already present, changed, or a new record.
    auto take = [&](Import::Entry& entry, bool openingRow) {
        if (entry.other) {
            ++others;
            return;
        }
        try {
            if (!entry.refusal.empty()) throw Refused{entry.refusal};
            if (!maintenance) {
                const Import::Energy burns = electric ? Import::Energy::Electricity : Import::Energy::Fuel;
                if (entry.energy && *entry.energy != burns)
                    throw Refused{"a fill-up of " + entry.energyName + ": the vehicle runs on " +
                                  (electric ? "electricity (energy = \"kWh\" in rpt1.toml)" : "fuel by volume")};
                if (electric) entry.gallons = entry.volume;  // kWh as written
            }
            if (!maintenance && !openingRow && entry.noFuel) throw Refused{"no fuel bought"};
            const LogRecordBytes record =
                maintenance ? maintRecord(entry, source, options.cut, unmapped) : gasRecord(entry, source, openingRow, options.cut, unmapped);
            if (openingRow) {
                opening = std::pair{record, entry.line};
                return;
            }
            const std::string key = sameness(record, kind, true);
            if (present.find(std::string_view(key)) != present.end()) {
                ++already;
                return;
            }
            if (!entry.blankLine)
                if (const auto same = entries.find(std::string_view(key).substr(0, key.size() - kAmountWidth(kind)));
                    same != entries.end() && !(same->second == 1 && source.openingRow && bareOpening(change.image.records[0])))
                    throw Refused{"changed since it was imported: " + placeText(record, kind, true, entry.line) + " and " +
                                  change.line(same->second) + " (remove the record to take the row)"};
            pending.records.push_back(record);
            pending.lines.push_back(entry.line);
        } catch (const Refused& refused) {
            bad.push_back({entry.line, refused.text});
        }
    };
    // rpt1's own export: its first row is held until the rest show whether it
    // is the opening record (ownOpening).
    std::optional<Import::Entry> first;
    bool firstIsEarliest = true, seen = false;
    const Import::FileRows rows = Import::forEachRow(source, file, columns, facts, read, [&](Import::Entry& entry) {
        if (!maintenance && source.ownExport && !seen) {
            seen = true;
            first = std::move(entry);
            return;
        }
        if (first && entry.refusal.empty() && (entry.date < first->date || (entry.odometer && first->odometer && *entry.odometer < *first->odometer)))
            firstIsEarliest = false;
        take(entry, false);
    });
    if (!rows.refusal.empty()) throw Refused{shown + " " + rows.refusal};
    std::size_t rowsRead = rows.count;
    for (const MoreSection& more : moreSections) {
        const Import::FileRows moreRows =
            Import::forEachRow(more.source, file, more.columns, facts, read, [&](Import::Entry& entry) { take(entry, false); });
        if (!moreRows.refusal.empty()) throw Refused{shown + " " + moreRows.refusal};
        rowsRead += moreRows.count;
    }
    file = {};  // read: its memory for what follows
    if (first) take(*first, ownOpening(*first, firstIsEarliest));
    // The opening reading: rpt1's own opening row in a log of its opening record
    // alone, or a tracker's first fill-up at the opening reading's odometer (on
    // or after its date) in place of a bare opening record. One dated before it
    // leaves record 1 as the owner made it and starts the chain (startChain).
    LogImage& image = change.image;
    if (opening) {
        if (image.size() == 1) {
            image.records[0] = opening->first;
            replacedOpening = true;
        } else {
            ++already;  // the opening reading of a log that has its own
        }
    } else if (!maintenance && source.openingRow && pending.size() > 0 && bareOpening(image.records[0])) {
        std::size_t earliest = 0;
        auto keyOf = [&](std::size_t i) { return DateKey::fromText(std::string_view(pending.records[i].data() + 5, 8)); };
        for (std::size_t i = 1; i < pending.size(); ++i)
            if (keyOf(i) < keyOf(earliest) || (keyOf(i) == keyOf(earliest) && odometerIn(pending.records[i], LogKind::Gas) <
                                                                            odometerIn(pending.records[earliest], LogKind::Gas)))
                earliest = i;
        const LogRecordBytes& base = image.records[0];
        const LogRecordBytes& row = pending.records[earliest];
        const bool sameOdometer = std::string_view(row.data() + 13, 8) == storedField(base, 13, 8, 1, 1, false);
        const std::optional<CalendarDate> openedOn = CalendarDate::fromText(std::string_view(base.data() + 5, 8));
        const std::optional<CalendarDate> filledOn = CalendarDate::fromText(std::string_view(row.data() + 5, 8));
        if (sameOdometer && openedOn && filledOn && *filledOn >= *openedOn) {
            LogRecordBytes record = row;
            record[29] = 'Y';  // the opening record is the chain's start
            std::memset(record.data() + 30, ' ', 8);
            image.records[0] = record;
            replacedOpening = true;
            pending.erase(earliest);
        }
    }
    std::vector<int> order;
    std::vector<BadRow> outOfOrder = refuseOutOfOrder(image, pending, order);
    bad.insert(bad.end(), outOfOrder.begin(), outOfOrder.end());
    if (!maintenance && source.openingRow && bareOpening(image.records[0])) startChain(pending, order);

    const EditResult result = LogEdit::insert(image, pending.records, !source.ownExport, std::move(order));
    if (!result.refusal.empty()) throw Refused{shown + ": " + result.refusal + "; nothing was written"};
    // The opening record was written too: it holds the count after the change.
    if (replacedOpening) LogEncoding::setCount(image.records[0], image.size());
    std::sort(bad.begin(), bad.end(), [](const BadRow& a, const BadRow& b) { return a.line < b.line; });
    for (const BadRow& row : bad)
        std::fprintf(stderr, "rpt1: %s line %d: %s%s\n", shown.c_str(), row.line, Failure::printable(row.reason).c_str(),
                     options.skipBad ? " (skipped)" : "");
    const int addedCount = static_cast<int>(pending.size()) + (replacedOpening ? 1 : 0);
    std::string done = std::to_string(rowsRead) + " rows read, " + std::to_string(addedCount) + " added, " +
                       std::to_string(already) + " already present, " + std::to_string(bad.size()) + " refused";
    if (others > 0) done += ", " + std::to_string(others) + " of other cars or kinds left out";
    if (unmapped > 0) done += ", " + std::to_string(unmapped) + " characters without a code-page-437 form written as ?";
    if (!bad.empty() && !options.skipBad) {
        std::fprintf(stderr, "rpt1: %s: %s; nothing was written (--skip-bad adds the rest)\n", shown.c_str(), done.c_str());
        return 1;
    }
    std::vector<int> numbers;
    if (replacedOpening) numbers.push_back(1);
    for (const Placement& placed : result.added) numbers.push_back(placed.number);
    std::sort(numbers.begin(), numbers.end());
    // The lines gathered in one buffer, written as it fills: its pages are reused.
    constexpr std::size_t kOutputRun = 64 * 1024;
    std::string out;
    out.reserve(kOutputRun + 512);
    for (const int number : numbers) {
        LogChange::appendRecordLine(out, change.image, number);
        out += '\n';
        if (out.size() >= kOutputRun) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (addedCount == 0 && !options.write.dryRun) {
        if (!options.quiet) std::printf("%s: %s; nothing to write\n", Failure::printable(change.name()).c_str(), done.c_str());
        return 0;
    }
    if (!options.quiet) return change.commit(done);
    change.write();
    return 0;
}

struct ImportKind {
    const char* name;
    const char* purpose;
    const char* example;
    bool maintenance;
};

constexpr ImportKind kKinds[] = {
    {"gas", "fill-ups from a CSV, into the fuel log", "rpt1 import gas -C ~/logbook/ford fuelups.csv", false},
    {"maint", "expenses from a CSV, into the maintenance log", "rpt1 import maint -C ~/logbook/ford ford-maint.csv", true},
};

// --source's help: every source of the table that feeds the log, with its purpose.
std::string sourceHelp(bool maintenance) {
    std::string help = "what wrote the file: auto (default: the source whose headers it has)";
    for (const Import::ImportSource* source : Import::ImportSources::all())
        if (source->feed(maintenance).feeds())
            help += "; " + std::string(source->name) + ": " + std::string(source->purpose);
    return help;
}

std::vector<std::string> sourceNames(bool maintenance) {
    std::vector<std::string> names{"auto"};
    for (const Import::ImportSource* source : Import::ImportSources::all())
        if (source->feed(maintenance).feeds()) names.emplace_back(source->name);
    return names;
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : "|") + name;
    return out;
}

class ImportInvocation final : public Invocation {
public:
    explicit ImportInvocation(CLI::App& command) {
        for (const ImportKind& kind : kKinds) {
            Kind& added = kinds_.emplace_back();
            ImportOptions& o = added.options;
            o.maintenance = kind.maintenance;
            CLI::App& sub = Subcommands::addKind(command, kind.name, kind.purpose, kind.example);
            added.command = &sub;
            sub.add_option("file", o.file, "the CSV file")->required()->type_name("FILE.csv");
            SharedOptions::folder(sub, o.write.folder);
            SharedOptions::vehicle(sub, o.write.vehicle);
            const std::vector<std::string> names = sourceNames(kind.maintenance);
            sub.add_option("--source", o.source, sourceHelp(kind.maintenance))
                ->check(CLI::IsMember(names).description(""))
                ->type_name(joinedNames(names));
            WriteOptionsCli::units(sub, o.units);
            sub.add_option("--dates", o.dates,
                           "dates of three numbers, the year last: dmy: the day first; mdy: the month first "
                           "(default: as the file shows, a day above 12, or as its source writes them)")
                ->check(CLI::IsMember({"dmy", "mdy"}).description(""))
                ->type_name("dmy|mdy");
            sub.add_option("--car", o.car, "of a file of several cars, the rows of this one")->type_name("NAME");
            if (kind.maintenance)
                sub.add_option("--code", o.code,
                               "the maintenance code of every row that gives none (default: its kind's: a "
                               "service G, a repair L, an upgrade K, a tax N; else L)")
                    ->check(CommandValues::code('G', 'N'))
                    ->type_name("G-N");
            sub.add_flag("--skip-bad", o.skipBad, "add the rows that can be placed and skip the rest (default: a bad row writes nothing)");
            sub.add_flag("--cut", o.cut, "cut a text longer than its field instead of refusing the row");
            sub.add_flag("--quiet", o.quiet, "print only the records added");
            WriteOptionsCli::add(sub, o.write);
        }
    }
    int run() override {
        for (const Kind& kind : kinds_)
            if (kind.command->parsed()) return ImportCommand::run(kind.options);
        return 2;
    }

private:
    struct Kind {
        ImportOptions options;
        CLI::App* command = nullptr;
    };
    std::deque<Kind> kinds_;
};

}  // namespace

int ImportCommand::run(const ImportOptions& options) {
    try {
        return import(options);
    } catch (const Refused& refused) {
        return refusedStatus(refused);
    }
}

const Subcommand ImportCommand::descriptor{
    "import", "rows of a CSV merged into a log in date order",
    "rpt1 import gas -C ~/logbook/ford fuelups.csv", "log",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<ImportInvocation>(command); }};
