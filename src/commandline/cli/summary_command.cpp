/*
 * Writes the figures of one or several vehicles by period, as text or CSV. SummaryInvocation
 * gathers the options and settles the format; run opens the vehicles, turns each one's logs into a
 * Summary and writes its table to a single output, committed after the last write. With several
 * vehicles each summary is also added to a running sum, and that sum's result gives the closing
 * fleet table.
 */
#include "cli/summary_command.h"

#include <cmath>
#include <cstdio>

#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/command_output.h"
#include "cli/fleet.h"
#include "cli/vehicle.h"
#include "glance/fleet_summary.h"
#include "glance/summary_table.h"
#include "platform/failure.h"

namespace {

// The columns stand in the order in which csv appends its figures; G to Other take the entries of
// figures.maintenance in turn. There is no line end here because run puts a Vehicle column in
// front when there are several vehicles.
constexpr std::string_view kHeader =
    "Period,Fills,Distance,Fuel,FuelCost,PricePerUnit,Economy,Maintenance,Loans,RunningCost,"
    "TotalCost,RunningCostPerDistance,TotalCostPerDistance,G,H,I,J,K,L,M,N,Other";

// The places of each kind of figure: distance as the table shows it, fuel
// to the three places the fuel log stores, money to the cent, economy to two
// places, a price per unit to three and a cost per unit of distance to four.
enum Places { Distance = 1, Fuel = 3, Money = 2, Economy = 2, Price = 3, PerDistance = 4 };

// Appends the comma first and the value after it, so a missing or infinite figure leaves an empty
// field and later columns stay in place. The enum value is the index into kScales: Price is 3, its
// scale 1000, and 3.14159 becomes 3142 / 1000 = 3.142. A place above 4 would need another scale.
void number(std::string& row, std::optional<double> value, Places places) {
    row += ',';
    if (!value || !std::isfinite(*value)) return;
    constexpr double kScales[] = {1, 10, 100, 1000, 10000};
    const double scale = kScales[places];
    Csv::appendNumber(row, std::round(*value * scale) / scale);
}

// No distance gives no figure rather than a division by zero, and number then leaves the field
// empty. 50 over a distance of 400 gives 0.125.
std::optional<double> per(double amount, double distance) {
    if (distance <= 0) return std::nullopt;
    return amount / distance;
}

}  // namespace

std::string SummaryCommand::csv(const Summary& summary, const Units& units) {
    std::string out(kHeader);
    out += "\r\n";
    auto row = [&](const PeriodFigures& figures, const std::string& name) {
        out += name;
        out += ',';
        out += std::to_string(figures.fills);
        // Distance and fuel are converted before anything is divided by them, so the price and the
        // costs per distance are in the units shown. They use the unrounded amounts, so
        // recomputing them from the printed columns can differ in the last place.
        const double distance = units.distance(figures.distance);
        const double volume = units.volume(figures.gallons);
        number(out, distance, Distance);
        number(out, volume, Fuel);
        number(out, figures.fuelCost, Money);
        number(out, volume > 0 ? std::optional(figures.fuelCost / volume) : std::nullopt, Price);
        // Economy rests on the interval figures, not on the row's own distance and fuel, so it
        // need not equal Distance divided by Fuel.
        number(out, units.economy(figures.intervalDistance, figures.intervalGallons), Economy);
        number(out, figures.maintenanceTotal(), Money);
        number(out, figures.loans, Money);
        number(out, figures.runningCost(), Money);
        number(out, figures.totalCost(), Money);
        number(out, per(figures.runningCost(), distance), PerDistance);
        number(out, per(figures.totalCost(), distance), PerDistance);
        for (const double amount : figures.maintenance) number(out, amount, Money);
        out += "\r\n";
    };
    for (const PeriodFigures& figures : summary.periods)
        row(figures, Summary::periodName(summary.grouping, figures.key));
    row(summary.all, "All");
    return out;
}

int SummaryCommand::run(const SummaryOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    const std::vector<FleetVehicle> vehicles = Fleet::open(options.folders, options.vehicle);
    // Vehicles on different energies have no common unit to add up in; the run ends with status 2
    // before the output is opened.
    if (const std::string mixed = Fleet::mixedEnergies(vehicles); !mixed.empty()) {
        std::fprintf(stderr, "rpt1: %s\n", Failure::printable(mixed).c_str());
        return 2;
    }
    const Grouping grouping = options.by == "month" ? Grouping::Month : Grouping::Year;
    const auto from = CalendarDate::fromText(options.from), to = CalendarDate::fromText(options.to);
    // Every vehicle runs on the same energy: its units are the fleet's.
    const Units units = Vehicle::unitsFor(Units::named(options.units).value_or(Units{}), vehicles.front().energy);
    // The logs are read at each call, not when the vehicles are opened, so a large fleet is not
    // held in memory at once.
    auto summaryOf = [&](const FleetVehicle& vehicle) {
        return Summary::of(Fleet::readLogs(vehicle), grouping, from, to);
    };
    Fleet::checkOutput(vehicles, options.output);
    OutputFile out;
    out.attach(output.open(), output.name(), "the summary");
    if (vehicles.size() == 1) {
        const Summary summary = summaryOf(vehicles.front());
        // Anything but "csv" is written as text, which covers a caller that leaves the format
        // empty.
        if (options.format == "csv") {
            out.write(csv(summary, units));
        } else {
            std::string text;
            for (const std::string& line : SummaryTable::lines(summary, units, vehicles.front().control, options.currency))
                text += line + "\n";
            out.write(text);
        }
    } else {
        // Each vehicle's tables as its logs are read, each vehicle dropped
        // before the next is read; then the fleet's under the first vehicle's
        // code descriptions.
        ControlRecord all = vehicles.front().control;
        // Only this copy is renamed. The table function below looks for this name at the start of
        // the title line, to put the fleet's label there.
        all.set(ControlRecord::FileName, "ALL");
        FleetSummary::Sum sum;
        std::string text;
        if (options.format == "csv") {
            out.write("Vehicle," + std::string(kHeader) + "\r\n");
            auto rows = [&](const Summary& summary, const std::string& label) {
                const std::string table = csv(summary, units);
                text.clear();
                // Starts behind the header line, which was written once above, and puts the label
                // before each row: "2024,12," under the label FORD becomes "FORD,2024,12,". The
                // inner find depends on csv ending every row, the last included, with CR LF.
                for (std::size_t at = table.find("\r\n") + 2; at < table.size();) {
                    const std::size_t end = table.find("\r\n", at) + 2;
                    Csv::appendField(text, label);
                    text += ',';
                    text.append(table, at, end - at);
                    at = end;
                }
                out.write(text);
            };
            for (const FleetVehicle& vehicle : vehicles) {
                Summary summary = summaryOf(vehicle);
                rows(summary, vehicle.label);
                summary.intervals.clear();  // the fleet's table needs none
                summary.fills.clear();
                sum.add(summary);
            }
            // The fleet's rows come last, so the closing row begins "ALL,All,".
            rows(sum.result(), "ALL");
        } else {
            auto table = [&](const Summary& summary, const ControlRecord& control, const std::string& label,
                             std::string_view after) {
                std::vector<std::string> lines = SummaryTable::lines(summary, units, control, options.currency);
                const std::string name = Vehicle::nameOf(control);
                // The title begins with the vehicle's plain name; the label takes its place so
                // that two vehicles called FORD can be told apart. A first line that begins
                // otherwise stays as it is. An empty name matches as well, and the label is then
                // simply put in front.
                if (!lines.empty() && lines.front().compare(0, name.size(), name) == 0)
                    lines.front().replace(0, name.size(), label);
                text.clear();
                for (const std::string& line : lines) text += line + "\n";
                text += after;
                out.write(text);
            };
            for (const FleetVehicle& vehicle : vehicles) {
                Summary summary = summaryOf(vehicle);
                table(summary, vehicle.control, vehicle.label, "\n");
                summary.intervals.clear();  // the fleet's table needs none
                summary.fills.clear();
                sum.add(summary);
            }
            table(sum.result(), all, "ALL " + std::to_string(vehicles.size()) + " vehicles", "");
        }
    }
    // The file is closed before the commit, so a run that ends earlier never reaches the commit.
    out.close();
    output.commit();
    return 0;
}

namespace {

// Shared by the option, check and run, so that all three know the same names and extensions.
constexpr SharedOptions::Format kFormats[] = {{"text", ".txt"}, {"csv", ".csv"}};

// CLI11 keeps references to the fields of options_, so this object has to stay at its address
// until the words are parsed; the descriptor therefore hands it out by unique_ptr.
class SummaryInvocation final : public Invocation {
public:
    explicit SummaryInvocation(CLI::App& command) {
        SharedOptions::folders(command, options_.folders);
        SharedOptions::vehicle(command, options_.vehicle);
        SharedOptions::output(command, options_.output);
        // The empty description keeps CLI11 from listing the allowed values in the help a second
        // time, beside the type name.
        command.add_option("--by", options_.by, "a row for each year or each month (default: year)")
            ->check(CLI::IsMember({"year", "month"}).description(""))
            ->type_name("year|month");
        SharedOptions::dateRange(command, options_.from, options_.to);
        SharedOptions::units(command, options_.units);
        SharedOptions::currency(command, options_.currency);
        SharedOptions::format(command, options_.format, kFormats,
                              "text: a table in 80 columns; csv: RFC 4180 (default: by the output's "
                              "extension, .csv or .txt, else text)");
    }
    // The format found here is dropped, since check is const; run works it out again and stores
    // it.
    void check() const override {
        Subcommands::checkDates(options_.from, options_.to);
        SharedOptions::chosenFormat(options_.format, options_.output, kFormats);
    }
    int run() override {
        options_.format = SharedOptions::chosenFormat(options_.format, options_.output, kFormats);
        return SummaryCommand::run(options_);
    }

private:
    SummaryOptions options_;
};

}  // namespace

const Subcommand SummaryCommand::descriptor{
    "summary", "the log book by year or month: fuel, distance, economy, costs",
    "rpt1 summary -C ~/logbook/ford --by month --units metric", "",
    [](CLI::App& command) -> std::unique_ptr<Invocation> {
        return std::make_unique<SummaryInvocation>(command);
    }};
