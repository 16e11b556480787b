#include "cli/peer_export.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/export_command.h"
#include "logfiles/text_number.h"
#include "platform/failure.h"

namespace {

using PeerExport::Amounts;
using PeerExport::Peer;

constexpr double kKmPerMile = 1.609344;
constexpr double kLitresPerUsGallon = 3.785411784;
constexpr double kImperialPerUsGallon = 0.83267418;
// Litres per 100 km from US miles per gallon: 100 * 3.785411784 / 1.609344.
constexpr double kL100kmTimesMpg = 235.214583;

// The rows LubeLogger writes and reads: its fuel records, and the records of
// its service, repair and upgrade tabs (one layout for the three).
constexpr std::string_view kLubeGasHeader = "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags";
constexpr std::string_view kLubeMaintHeader = "Date,Description,Cost,Notes,Odometer,Tags";
// Fuelly's web export, with the units its headers name.
constexpr std::string_view kFuellyGasUs =
    "car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,date_added,tags,notes,"
    "missed_fuelup,partial_fuelup,latitude,longitude,brand";
constexpr std::string_view kFuellyGasMetric =
    "car_name,model,l/100km,odometer,km,litres,price,city_percentage,fuelup_date,date_added,tags,notes,"
    "missed_fuelup,partial_fuelup,latitude,longitude,brand";
constexpr std::string_view kFuellyMaint = "car_name,model,odometer,service_date,date_added,tags,notes,price,services";

void warn(const std::string& text) { std::fprintf(stderr, "rpt1: %s\n", text.c_str()); }

double stored(std::string_view text) {
    return text.find_first_of("0123456789") == std::string_view::npos ? 0 : textToNumber(text);
}

// A number rounded to `decimals`, written without trailing zeros.
void appendRounded(std::string& row, double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    Csv::appendNumber(row, std::round(value * scale) / scale);
}

struct Converter {
    Amounts amounts;
    double distance(double miles) const { return amounts == Amounts::Metric ? miles * kKmPerMile : miles; }
    double volume(double usGallons) const {
        if (amounts == Amounts::Metric) return usGallons * kLitresPerUsGallon;
        if (amounts == Amounts::Uk) return usGallons * kImperialPerUsGallon;
        return usGallons;
    }
    // Distance per volume, or litres per 100 km in metric; 0 for none, as the trackers write it.
    double economy(double mpg) const {
        if (!(mpg > 0)) return 0;
        if (amounts == Amounts::Metric) return kL100kmTimesMpg / mpg;
        return distance(mpg) / volume(1);
    }
    // As stored where nothing is converted; else as many decimals as bring
    // the stored figure back (an odometer of one decimal, volumes of three).
    void appendDistance(std::string& row, std::string_view text) const {
        if (amounts != Amounts::Metric) return Csv::appendStoredNumber(row, text);
        if (text.find_first_of("0123456789") != std::string_view::npos) appendRounded(row, distance(stored(text)), 2);
    }
    void appendVolume(std::string& row, std::string_view text) const {
        if (amounts == Amounts::Us) return Csv::appendStoredNumber(row, text);
        appendRounded(row, volume(stored(text)), 4);
    }
};

// One row built field by field.
class Row {
public:
    explicit Row(Csv::Guard guard) : guard_(guard) {}
    std::string text;
    void start() {
        text.clear();
        fields_ = 0;
    }
    std::string& field() {
        if (fields_++ > 0) text += ',';
        return text;
    }
    void word(std::string_view word) { field() += word; }
    void empty() { field(); }
    void stored(std::string_view stored) { Csv::appendText(field(), stored, guard_); }
    void utf8(std::string_view value) { Csv::appendField(field(), value); }
    void end() { text += "\r\n"; }

private:
    Csv::Guard guard_;
    int fields_ = 0;
};

// The record's date as YYYY-MM-DD; none (and a warning) for a record without one.
std::optional<std::string> isoDate(const RecordFile& file, int number, std::string_view stored) {
    std::string iso;
    if (Csv::appendDate(iso, stored)) return iso;
    warn(Failure::printable(file.name()) + " record " + std::to_string(number) + ": no valid MM-DD-YY date (\"" +
         Failure::printable(stored) + "\"); the record is left out");
    return std::nullopt;
}

std::string vehicleName(const ControlRecord& control) { return Csv::text(control.fileNameStem()); }

}  // namespace

const PeerExport::Peer* PeerExport::named(std::string_view name) {
    static constexpr Peer kLube = Peer::LubeLogger, kFuelly = Peer::Fuelly;
    if (name == "lubelogger") return &kLube;
    if (name == "fuelly") return &kFuelly;
    return nullptr;
}

std::string_view PeerExport::refusal(Peer peer, Amounts amounts) {
    if (peer == Peer::Fuelly && amounts == Amounts::Uk)
        return "--to fuelly --units uk: Fuelly's files name US gallons or litres (--units us or metric)";
    return {};
}

void PeerExport::writeGas(GasLog& log, OutputFile& out, const ControlRecord& control, const Format& format) {
    const int last = ExportCommand::lastRecord(log.file, GasLog::RecordLength, log.recordCount);
    const Converter units{format.amounts};
    const bool fuelly = format.peer == Peer::Fuelly;
    const std::string name = vehicleName(control);
    std::vector<std::string> rows;
    Row row(format.guard);
    double previous = 0;
    for (int number = 1; number <= last; ++number) {
        const GasRecord record = log.readRecord(number);
        const double odometer = stored(record.odometer());
        const double distance = number == 1 ? 0 : odometer - previous;
        previous = odometer;
        // The opening reading of a log is no fill-up; one that holds fuel (a
        // tracker's first fill-up taken as the baseline) is written as one.
        if (number == 1 && !(stored(record.gallons()) > 0)) continue;
        const std::optional<std::string> date =
            isoDate(log.file, number, number == 1 ? std::string_view(log.openingDate) : record.date());
        if (!date) continue;
        const bool full = filledUp(record.fullTank()), missed = record.fullTank() == kMissedFillUp;
        const double gallons = stored(record.gallons()), cost = stored(record.cost());
        row.start();
        if (fuelly) {
            row.utf8(name);
            row.utf8(name);
            appendRounded(row.field(), units.economy(stored(record.milesPerGallon())), 2);
            units.appendDistance(row.field(), record.odometer());
            appendRounded(row.field(), units.distance(distance > 0 ? distance : 0), 1);
            units.appendVolume(row.field(), record.gallons());
            // The price of one unit: what the fill-up cost comes back from it to the cent.
            const double volume = units.volume(gallons);
            if (volume > 0) appendRounded(row.field(), cost / volume, 6);
            else row.empty();
            row.empty();  // city_percentage
            row.word(*date);
            row.empty();  // date_added
            row.empty();  // tags
            row.stored(record.comments());
            row.word(missed ? "1" : "0");
            row.word(full ? "0" : "1");
            row.empty();  // latitude
            row.empty();  // longitude
            row.empty();  // brand
        } else {
            row.word(*date);
            units.appendDistance(row.field(), record.odometer());
            units.appendVolume(row.field(), record.gallons());
            Csv::appendStoredNumber(row.field(), record.cost());
            appendRounded(row.field(), units.economy(stored(record.milesPerGallon())), 2);
            row.word(full ? "True" : "False");
            row.word(missed ? "True" : "False");
            row.stored(record.comments());
            row.empty();  // Tags
        }
        row.end();
        rows.push_back(row.text);
    }
    out.write(std::string(fuelly ? (format.amounts == Amounts::Metric ? kFuellyGasMetric : kFuellyGasUs) : kLubeGasHeader) +
              "\r\n");
    // Fuelly writes its newest fill-up first.
    if (fuelly)
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) out.write(*it);
    else
        for (const std::string& text : rows) out.write(text);
}

void PeerExport::writeMaint(MaintLog& log, OutputFile& out, const ControlRecord& control, const Format& format) {
    const int last = ExportCommand::lastRecord(log.file, MaintLog::RecordLength, log.recordCount);
    const Converter units{format.amounts};
    const bool fuelly = format.peer == Peer::Fuelly;
    const std::string name = vehicleName(control);
    std::vector<std::string> rows;
    Row row(format.guard);
    for (int number = 1; number <= last; ++number) {
        const MaintRecord record = log.readRecord(number);
        if (record.isBlankLine()) continue;  // the report's empty lines
        const std::optional<std::string> date = isoDate(log.file, number, record.date());
        if (!date) continue;
        row.start();
        // What was paid, tax included: the trackers keep one amount.
        if (fuelly) {
            row.utf8(name);
            row.utf8(name);
            units.appendDistance(row.field(), record.odometer());
            row.word(*date);
            row.empty();  // date_added
            row.empty();  // tags
            row.empty();  // notes
            Csv::appendStoredNumber(row.field(), record.total());
            row.stored(record.description());
        } else {
            row.word(*date);
            row.stored(record.description());
            Csv::appendStoredNumber(row.field(), record.total());
            row.empty();  // Notes
            units.appendDistance(row.field(), record.odometer());
            row.empty();  // Tags
        }
        row.end();
        rows.push_back(row.text);
    }
    out.write(std::string(fuelly ? kFuellyMaint : kLubeMaintHeader) + "\r\n");
    if (fuelly)
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) out.write(*it);
    else
        for (const std::string& text : rows) out.write(text);
}
