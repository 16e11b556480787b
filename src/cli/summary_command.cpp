/*
 * Sums up a vehicle's log book by year or month and writes it as a text table or as CSV. The
 * invocation binds the command line to its options, check() looks at them before any work, and
 * run() settles the format and hands them on. From there the data goes one way: control record,
 * log entries, summary, one text in memory, output. The output is opened only once that text is
 * complete, so a folder or log that cannot be read stops the command before then.
 */
#include "cli/summary_command.h"

#include <cmath>

#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/command_output.h"
#include "cli/vehicle.h"
#include "glance/summary_table.h"

namespace {

// The columns must stay in the order in which csv() appends its fields; nothing else ties the two
// together.
constexpr std::string_view kHeader =
    "Period,Fills,Distance,Fuel,FuelCost,PricePerUnit,Economy,Maintenance,Loans,RunningCost,"
    "TotalCost,RunningCostPerDistance,TotalCostPerDistance,G,H,I,J,K,L,M,N,Other";

// The comma comes before the test, so a missing or non-finite value leaves an empty field and the
// later columns keep their places. Rounding is to one decimal or, for any other count, two:
// 3.14159 becomes 314.159, then 314, then 3.14.
void number(std::string& row, std::optional<double> value, int decimals) {
    row += ',';
    if (!value || !std::isfinite(*value)) return;
    const double scale = decimals == 1 ? 10.0 : 100.0;
    Csv::appendNumber(row, std::round(*value * scale) / scale);
}

// No distance means no cost per distance, an empty field rather than a division by zero. A cost of
// 44.10 over 350 gives 0.126, which number() writes as 0.13.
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
        const double distance = units.distance(figures.distance);
        const double volume = units.volume(figures.gallons);
        number(out, distance, 1);
        number(out, volume, 1);
        number(out, figures.fuelCost, 2);
        // The price is per unit of the converted volume, so it follows --units: 44.10 for 12.6
        // gallons is 3.50 a gallon.
        number(out, volume > 0 ? std::optional(figures.fuelCost / volume) : std::nullopt, 2);
        // Economy has its own distance and fuel, those of the intervals, so it need not equal the
        // Distance column divided by the Fuel column.
        number(out, units.economy(figures.intervalDistance, figures.intervalGallons), 2);
        number(out, figures.maintenanceTotal(), 2);
        number(out, figures.loans, 2);
        number(out, figures.runningCost(), 2);
        number(out, figures.totalCost(), 2);
        number(out, per(figures.runningCost(), distance), 2);
        number(out, per(figures.totalCost(), distance), 2);
        // The header leaves nine columns here, G to N and Other, so the amounts have to come in
        // that order and number.
        for (const double amount : figures.maintenance) number(out, amount, 2);
        out += "\r\n";
    };
    for (const PeriodFigures& figures : summary.periods)
        row(figures, Summary::periodName(summary.grouping, figures.key));
    row(summary.all, "All");
    return out;
}

int SummaryCommand::run(const SummaryOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    RecordFile controlFile;
    const ControlRecord control = Vehicle::enter(options.folder, controlFile);
    const LogBookEntries entries = Vehicle::readLogs(control);
    // Anything but "month" groups by year, which is how an omitted --by gets its default.
    const Summary summary =
        Summary::of(entries, options.by == "month" ? Grouping::Month : Grouping::Year,
                    CalendarDate::fromText(options.from), CalendarDate::fromText(options.to));
    const Units units = Units::named(options.units).value_or(Units{});
    std::string text;
    if (options.format == "csv") {
        text = csv(summary, units);
    } else {
        for (const std::string& line : SummaryTable::lines(summary, units, control, options.currency))
            text += line + "\n";
    }
    // The file is closed before the commit, so the output is committed only after the last byte
    // has been written.
    OutputFile out;
    out.attach(output.open(), output.name(), "the summary");
    out.write(text);
    out.close();
    output.commit();
    return 0;
}

namespace {

constexpr SharedOptions::Format kFormats[] = {{"text", ".txt"}, {"csv", ".csv"}};

class SummaryInvocation final : public Invocation {
public:
    explicit SummaryInvocation(CLI::App& command) {
        SharedOptions::folder(command, options_.folder);
        SharedOptions::output(command, options_.output);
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
    // The format found here is dropped, since a const method cannot store it; run() works it out
    // again.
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
