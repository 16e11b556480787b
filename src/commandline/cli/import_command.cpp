#include "cli/import_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_set>

#include "changes/input_units.h"
#include "changes/log_change.h"
#include "changes/refused.h"
#include "changes/text_option.h"
#include "cli/add_command.h"
#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/vehicle_change.h"
#include "cli/write_options_cli.h"
#include "logfiles/text_number.h"
#include "platform/failure.h"
#include "platform/file_bytes.h"

namespace {

enum class Column { Derived, Date, Odometer, Volume, Litres, Cost, Price, Full, Partial, Mpg, Paid, Note, Description, Tax, Total, MaintCode, Loan, Kilometres };

struct Header {
    std::string_view name;  // lower case
    Column column;
};

// The columns each source's files hold, by their header names.
const std::vector<Header>& headersOf(std::string_view source, bool maintenance) {
    static const std::vector<Header> rpt1Gas{{"date", Column::Date},         {"odometer", Column::Odometer},
                                             {"fuelconsumed", Column::Volume}, {"cost", Column::Cost},
                                             {"isfilltofull", Column::Full},   {"milespergallon", Column::Mpg},
                                             {"paidcode", Column::Paid},       {"notes", Column::Note},
                                             {"paidby", Column::Derived}};
    static const std::vector<Header> rpt1Maint{{"date", Column::Date},       {"odometer", Column::Odometer},
                                               {"description", Column::Description}, {"cost", Column::Cost},
                                               {"tax", Column::Tax},         {"total", Column::Total},
                                               {"paidcode", Column::Paid},   {"maintcode", Column::MaintCode},
                                               {"loan", Column::Loan},       {"paidby", Column::Derived},
                                               {"mainttype", Column::Derived}};
    static const std::vector<Header> lubeGas{{"date", Column::Date},         {"odometer", Column::Odometer},
                                             {"fuelconsumed", Column::Volume}, {"cost", Column::Cost},
                                             {"isfilltofull", Column::Full},   {"notes", Column::Note}};
    static const std::vector<Header> lubeMaint{{"date", Column::Date}, {"odometer", Column::Odometer},
                                               {"description", Column::Description}, {"cost", Column::Cost}};
    static const std::vector<Header> fuellyGas{{"fuelup_date", Column::Date},  {"odometer", Column::Odometer},
                                               {"gallons", Column::Volume},     {"litres", Column::Litres},
                                               {"liters", Column::Litres},      {"price", Column::Price},
                                               {"partial_fuelup", Column::Partial}, {"notes", Column::Note},
                                               {"km", Column::Kilometres}};
    if (source == "lubelogger") return maintenance ? lubeMaint : lubeGas;
    if (source == "fuelly") return fuellyGas;
    return maintenance ? rpt1Maint : rpt1Gas;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

char upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

// A row that cannot be placed, and why.
struct BadRow {
    int line = 0;
    std::string reason;
};

// The file's columns found by their headers.
struct ColumnMap {
    std::vector<int> at = std::vector<int>(18, -1);
    int operator[](Column column) const { return at[static_cast<std::size_t>(column)]; }
    bool has(Column column) const { return (*this)[column] >= 0; }
};

struct Reader {
    const ImportOptions& options;
    ColumnMap columns;
    InputUnits units;
    bool kilometres = false;
    int unmapped = 0;

    std::string_view cell(const Csv::Row& row, Column column) const {
        const int at = columns[column];
        if (at < 0 || at >= static_cast<int>(row.fields.size())) return {};
        return row.fields[static_cast<std::size_t>(at)];
    }
    double number(const Csv::Row& row, Column column, std::string_view name, bool required) const {
        const std::string_view text = cell(row, column);
        if (text.find_first_not_of(' ') == std::string_view::npos) {
            if (required) throw Refused{"no " + std::string(name)};
            return 0;
        }
        const std::optional<double> value = ImportCommand::numberOf(text);
        if (!value) throw Refused{"the " + std::string(name) + " \"" + std::string(text) + "\" is no number"};
        return *value;
    }
    std::optional<double> optionalNumber(const Csv::Row& row, Column column, std::string_view name) const {
        if (cell(row, column).find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
        return number(row, column, name, true);
    }
    // A text as stored: the export's formula guard taken off again.
    std::string text(const Csv::Row& row, Column column, int width, std::string_view name) {
        std::string_view value = cell(row, column);
        if (options.source == "rpt1" && value.size() >= 2 && value[0] == '\'' &&
            std::string_view("=+-@\t\r").find(value[1]) != std::string_view::npos)
            value.remove_prefix(1);
        return TextOption::field(value, width, options.cut, name, unmapped);
    }
    CalendarDate date(const Csv::Row& row) const {
        const std::string_view text = cell(row, Column::Date);
        if (text.empty()) throw Refused{"no date"};
        const std::optional<CalendarDate> date = ImportCommand::dateOf(text);
        if (!date) throw Refused{"the date \"" + std::string(text) + "\" is no calendar date"};
        return *date;
    }
    char code(const Csv::Row& row, Column column, char fallback, char first, char last, std::string_view name) const {
        const std::string_view text = cell(row, column);
        if (text.empty()) return fallback;
        if (text.size() != 1 || upper(text[0]) < first || upper(text[0]) > last)
            throw Refused{"the " + std::string(name) + " \"" + std::string(text) + "\" is none of " + first + "-" + last};
        return upper(text[0]);
    }
    static bool yes(std::string_view text) {
        const std::string word = lower(text);
        return word == "true" || word == "1" || word == "yes" || word == "y" || word == "full";
    }

    LogRecordBytes gas(const Csv::Row& row, bool opening);
    LogRecordBytes maint(const Csv::Row& row);
};

Encoded checkedEncoding(Encoded encoded) {
    if (!encoded.refusal.empty()) throw Refused{encoded.refusal};
    return encoded;
}

LogRecordBytes Reader::gas(const Csv::Row& row, bool opening) {
    NewFuelRecord entry;
    entry.date = date(row);
    const double distance = number(row, Column::Odometer, "odometer", true);
    entry.odometer = kilometres ? distance / 1.609344 : units.miles(distance);
    const bool litres = columns.has(Column::Litres);
    const double volume = number(row, litres ? Column::Litres : Column::Volume, "fuel", !opening);
    entry.gallons = litres ? volume / 3.785411784 : units.usGallons(volume);
    if (!opening && !(entry.gallons > 0)) throw Refused{"no fuel bought"};
    entry.cost = columns.has(Column::Price) ? number(row, Column::Price, "price", false) * volume
                                            : number(row, Column::Cost, "cost", false);
    if (columns.has(Column::Full))
        entry.full = yes(cell(row, Column::Full));
    else
        entry.full = !yes(cell(row, Column::Partial));
    entry.paid = code(row, Column::Paid, 'A', 'A', 'F', "paid code");
    entry.note = text(row, Column::Note, 18, "the note");
    if (entry.odometer < 0) throw Refused{"an odometer below 0"};
    Encoded encoded = checkedEncoding(LogEncoding::gas(entry, opening));
    if (columns.has(Column::Mpg)) {
        const std::optional<double> mpg = optionalNumber(row, Column::Mpg, "MPG");
        const std::string stored = mpg ? RecordText::number(*mpg, 8, 1).value_or("        ") : "        ";
        std::memcpy(encoded.bytes.data() + 30, stored.data(), 8);
    }
    return encoded.bytes;
}

LogRecordBytes Reader::maint(const Csv::Row& row) {
    NewMaintRecord entry;
    entry.date = date(row);
    if (const std::optional<double> odometer = optionalNumber(row, Column::Odometer, "odometer"))
        entry.odometer = units.miles(*odometer);
    entry.description = text(row, Column::Description, 24, "the description");
    entry.cost = number(row, Column::Cost, "cost", false);
    entry.tax = optionalNumber(row, Column::Tax, "tax");
    const std::optional<double> total = optionalNumber(row, Column::Total, "total");
    entry.total = total.value_or(entry.cost + entry.tax.value_or(0));
    entry.paid = code(row, Column::Paid, 'A', 'A', 'F', "paid code");
    entry.code = code(row, Column::MaintCode, upper(options.code[0]), 'G', 'N', "maintenance code");
    const std::string loan = lower(cell(row, Column::Loan));
    if (loan == "paid-off" || loan == "*")
        entry.loan = '*';
    else if (loan == "open" || loan == "#")
        entry.loan = '#';
    else if (!loan.empty())
        throw Refused{"the loan \"" + loan + "\" is none of paid-off, open or empty"};
    if (entry.odometer && *entry.odometer < 0) throw Refused{"an odometer below 0"};
    return checkedEncoding(LogEncoding::maint(entry)).bytes;
}

// What makes two records the same entry: the date, the odometer and the amount
// (the fuel bought, or the total), as rpt1 would store them. A record rpt1
// has just encoded holds them so already.
std::string sameness(const LogRecordBytes& record, LogKind kind, bool encodedHere) {
    auto stored = [&](int offset, int width, int most, int fewest) {
        const std::string_view field(record.data() + offset, static_cast<std::size_t>(width));
        if (encodedHere) return std::string(field);
        if (field.find_first_of("0123456789") == std::string_view::npos) return std::string(static_cast<std::size_t>(width), ' ');
        return RecordText::numberFitting(textToNumber(field), width, most, fewest).value_or(std::string(field));
    };
    std::string key(record.data() + 5, 8);
    if (kind == LogKind::Gas) return key + stored(13, 8, 1, 1) + stored(21, 8, 3, 1);
    return key + stored(13, 6, 0, 0) + stored(59, 9, 2, 2);
}

std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Failure::endWithErrno(errno, "reading", path);
    std::string text;
    const int error = FileBytes::readAll(fd, text);
    ::close(fd);
    if (error != 0) Failure::endWithErrno(error, "reading", path);
    return text;
}

int import(const ImportOptions& options) {
    const bool maintenance = options.maintenance;
    if (maintenance && options.source == "fuelly")
        throw Refused{"--source fuelly: its CSV holds fill-ups (rpt1 import gas)"};
    const std::vector<Csv::Row> rows = Csv::read(readFile(options.file));
    const std::string shown = Failure::printable(options.file);
    if (rows.empty()) throw Refused{shown + " holds no header row; nothing was written"};

    Reader reader{options, {}, InputUnits::named(options.units)};
    std::string unused;
    const std::vector<Header>& headers = headersOf(options.source, maintenance);
    for (std::size_t i = 0; i < rows[0].fields.size(); ++i) {
        const std::string name = lower(rows[0].fields[i]);
        const auto known = std::find_if(headers.begin(), headers.end(), [&](const Header& h) { return h.name == name; });
        if (known != headers.end() && known->column == Column::Derived) continue;  // made from the codes
        if (known == headers.end() || reader.columns.has(known->column)) {
            unused += (unused.empty() ? "" : ", ") + rows[0].fields[i];
            continue;
        }
        reader.columns.at[static_cast<std::size_t>(known->column)] = static_cast<int>(i);
    }
    reader.kilometres = reader.columns.has(Column::Kilometres) || reader.columns.has(Column::Litres);
    const bool volume = reader.columns.has(Column::Volume) || reader.columns.has(Column::Litres);
    for (const auto& [column, name] : {std::pair{Column::Date, "date"}, std::pair{Column::Odometer, "odometer"}})
        if (!reader.columns.has(column)) throw Refused{shown + " has no " + name + " column for --source " + options.source + "; nothing was written"};
    if (!maintenance && !volume) throw Refused{shown + " has no column of the fuel bought; nothing was written"};
    if (!unused.empty()) std::fprintf(stderr, "rpt1: %s: columns not read: %s\n", shown.c_str(), Failure::printable(unused).c_str());

    LogChange change = VehicleChange::open(options.write, maintenance ? LogKind::Maint : LogKind::Gas);
    if (!maintenance && change.image.size() == 0)
        throw Refused{change.name() + (change.existed() ? " holds no opening record" : " is missing") +
                      ": a fuel log opens with its first reading (rpt1 new); nothing was written"};
    std::unordered_set<std::string> present;
    for (const LogRecordBytes& record : change.image.records) present.insert(sameness(record, change.image.kind, false));

    std::vector<BadRow> bad;
    std::vector<LogRecordBytes> pending;
    std::vector<int> lines;
    int already = 0, replacedOpening = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const bool opening = !maintenance && options.source == "rpt1" && i == 1;
        try {
            const LogRecordBytes record = maintenance ? reader.maint(rows[i]) : reader.gas(rows[i], opening);
            if (opening) {
                if (change.image.size() != 1) {
                    ++already;  // the opening reading of a log that has its own
                    continue;
                }
                change.image.records[0] = record;
                LogEncoding::setCount(change.image.records[0], 1);
                replacedOpening = 1;
                continue;
            }
            if (present.count(sameness(record, change.image.kind, true)) != 0) {
                ++already;
                continue;
            }
            pending.push_back(record);
            lines.push_back(rows[i].line);
        } catch (const Refused& refused) {
            bad.push_back({rows[i].line, refused.text});
        }
    }
    EditResult result;
    for (;;) {
        result = LogEdit::insert(change.image, pending, options.source != "rpt1");
        if (result.refusal.empty()) break;
        if (result.refusedIndex < 0) throw Refused{shown + ": " + result.refusal + "; nothing was written"};
        bad.push_back({lines[static_cast<std::size_t>(result.refusedIndex)], result.refusal});
        pending.erase(pending.begin() + result.refusedIndex);
        lines.erase(lines.begin() + result.refusedIndex);
    }
    // The opening record was written too: it holds the count after the change.
    if (replacedOpening) LogEncoding::setCount(change.image.records[0], change.image.size());
    std::sort(bad.begin(), bad.end(), [](const BadRow& a, const BadRow& b) { return a.line < b.line; });
    for (const BadRow& row : bad)
        std::fprintf(stderr, "rpt1: %s line %d: %s%s\n", shown.c_str(), row.line, Failure::printable(row.reason).c_str(),
                     options.skipBad ? " (skipped)" : "");
    const int added = static_cast<int>(pending.size()) + replacedOpening;
    std::string done = std::to_string(rows.size() - 1) + " rows read, " + std::to_string(added) + " added, " +
                       std::to_string(already) + " already present, " + std::to_string(bad.size()) + " refused";
    if (reader.unmapped > 0)
        done += ", " + std::to_string(reader.unmapped) + " characters without a code-page-437 form written as ?";
    if (!bad.empty() && !options.skipBad) {
        std::fprintf(stderr, "rpt1: %s: %s; nothing was written (--skip-bad adds the rest)\n", shown.c_str(), done.c_str());
        return 1;
    }
    std::vector<int> numbers;
    if (replacedOpening) numbers.push_back(1);
    for (const Placement& placed : result.added) numbers.push_back(placed.number);
    std::sort(numbers.begin(), numbers.end());
    std::string out;
    out.reserve(numbers.size() * 96);
    for (const int number : numbers) {
        out += change.line(number);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (added == 0 && !options.write.dryRun) {
        std::printf("%s: %s; nothing to write\n", Failure::printable(change.name()).c_str(), done.c_str());
        return 0;
    }
    change.commit(done);
    return 0;
}

struct ImportKind {
    const char* name;
    const char* purpose;
    const char* example;
    bool maintenance;
};

constexpr ImportKind kKinds[] = {
    {"gas", "fill-ups from a CSV, into the fuel log", "rpt1 import gas -C ~/logbook/ford fuelups.csv --source fuelly", false},
    {"maint", "expenses from a CSV, into the maintenance log",
     "rpt1 import maint -C ~/logbook/ford ford-maint.csv", true},
};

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
            sub.add_option("--source", o.source,
                           "what wrote the file: rpt1 (its export), lubelogger or fuelly (default: rpt1)")
                ->check(CLI::IsMember(kind.maintenance ? std::vector<std::string>{"rpt1", "lubelogger"}
                                                       : std::vector<std::string>{"rpt1", "lubelogger", "fuelly"})
                            .description(""))
                ->type_name(kind.maintenance ? "rpt1|lubelogger" : "rpt1|lubelogger|fuelly");
            WriteOptionsCli::units(sub, o.units);
            if (kind.maintenance)
                sub.add_option("--code", o.code, "the maintenance code of rows that give none (default: L)")
                    ->check(CommandValues::code('G', 'N'))
                    ->type_name("G-N");
            sub.add_flag("--skip-bad", o.skipBad, "add the rows that can be placed and skip the rest (default: a bad row writes nothing)");
            sub.add_flag("--cut", o.cut, "cut a text longer than its field instead of refusing the row");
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

std::optional<CalendarDate> ImportCommand::dateOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const std::size_t time = text.find_first_of(" T");
    if (time != std::string_view::npos) text = text.substr(0, time);
    if (std::optional<CalendarDate> date = RecordText::parseDate(text)) return date;
    // Month/day/year, each of one digit or more.
    int parts[3] = {0, 0, 0};
    std::size_t widths[3] = {0, 0, 0};
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), parts[k]);
        if (error != std::errc()) return std::nullopt;
        widths[k] = static_cast<std::size_t>(end - (text.data() + at));
        at += widths[k];
        if (k < 2) {
            if (at >= text.size() || text[at] != '/') return std::nullopt;
            ++at;
        }
    }
    if (at != text.size() || widths[0] > 2 || widths[1] > 2 || (widths[2] != 2 && widths[2] != 4)) return std::nullopt;
    CalendarDate date{parts[2], parts[0], parts[1]};
    if (widths[2] == 2) date.year += date.year <= 68 ? 2000 : 1900;
    if (!date.exists()) return std::nullopt;
    return date;
}

std::optional<double> ImportCommand::numberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    for (const std::string_view sign : {"$", "\xC2\xA3", "\xE2\x82\xAC"})
        if (text.substr(0, sign.size()) == sign) text.remove_prefix(sign.size());
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int ImportCommand::run(const ImportOptions& options) {
    try {
        return import(options);
    } catch (const Refused& refused) {
        return refusedStatus(refused);
    }
}

const Subcommand ImportCommand::descriptor{
    "import", "rows of a CSV merged into a log in date order",
    "rpt1 import gas -C ~/logbook/ford fuelups.csv --source fuelly", "log",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<ImportInvocation>(command); }};
