#include "cli/chart_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/shared_options.h"
#include "cli/suggestion.h"
#include "cli/command_output.h"
#include "cli/fleet.h"
#include "cli/vehicle.h"
#include "drawing/drawing.h"
#include "glance/chart.h"
#include "platform/failure.h"

namespace {

// A fleet's chart of one grouping, made as the vehicles are read, one at a
// time: a vehicle whose own chart shows nothing in the range is left out of
// the fleet's, and said so; one vehicle left is drawn as its own chart; where
// none shows anything, every one is drawn.
class FleetDrawing {
public:
    FleetDrawing(const ChartKind& kind, const Units& units, std::string_view currency, const ControlRecord& first)
        : kind_(kind), units_(units), currency_(currency) {
        all_.emplace(kind, units, first, currency);
    }

    void add(const Summary& summary, const FleetVehicle& vehicle) {
        Chart own = kind_.build(summary, units_, vehicle.control, currency_);
        if (!Charts::showsAnything(own)) {
            leftOut_.push_back(vehicle.label);
            if (shown_ == 0) all_->add(summary, vehicle.label);  // while none shows anything
            return;
        }
        if (shown_++ == 0) {
            // The first vehicle that shows anything: its own chart, kept while
            // it is the only one, and its control record for the fleet's.
            firstOwn_ = std::move(own);
            drawn_.emplace(kind_, units_, vehicle.control, currency_);
            all_.reset();  // not needed any more
        } else if (shown_ == 2) {
            firstOwn_ = Chart{};
        }
        drawn_->add(summary, vehicle.label);
    }

    // The chart; the vehicles left out said on standard error.
    Chart result() {
        if (shown_ == 0) return all_->result();
        for (const std::string& label : leftOut_)
            std::fprintf(stderr, "rpt1: %s: nothing to show in the range; left out of the chart\n",
                         Failure::printable(label).c_str());
        if (shown_ == 1) return std::move(firstOwn_);
        return drawn_->result();
    }

private:
    const ChartKind& kind_;
    Units units_;
    std::string currency_;
    std::size_t shown_ = 0;
    std::vector<std::string> leftOut_;
    Chart firstOwn_;
    std::optional<Charts::FleetChart> drawn_;
    std::optional<Charts::FleetChart> all_;  // every vehicle, while none shows anything
};

}  // namespace

int ChartCommand::run(const ChartOptions& options) {
    CommandOutput output(options.output);  // a relative path counts from here
    const std::vector<FleetVehicle> vehicles = Fleet::open(options.folders, options.vehicle);
    const auto from = CalendarDate::fromText(options.from), to = CalendarDate::fromText(options.to);
    // One grouping for every vehicle, by default that of their whole range
    // (the range is the same in either grouping).
    const Grouping asked = options.by == "month" ? Grouping::Month : Grouping::Year;
    const bool chosen = options.by == "year" || options.by == "month";
    // The economy and the price are per gallon or per kWh: one energy a chart.
    if (const std::string mixed = Fleet::mixedEnergies(vehicles);
        !mixed.empty() && (options.kind == "economy" || options.kind == "price")) {
        std::fprintf(stderr, "rpt1: %s\n", Failure::printable(mixed).c_str());
        return 2;
    }
    const Units units = Vehicle::unitsFor(Units::named(options.units).value_or(Units{}), vehicles.front().energy);
    const ChartKind& kind = *Charts::named(options.kind);
    Chart chart;
    if (vehicles.size() == 1) {
        const LogBookEntries entries = Fleet::readLogs(vehicles.front());
        Summary summary = Summary::of(entries, asked, from, to);
        const Grouping grouping = chosen ? asked : Charts::defaultGrouping(summary);
        if (grouping != asked) summary = Summary::of(entries, grouping, from, to);
        chart = kind.build(summary, units, vehicles.front().control, options.currency);
    } else {
        // One vehicle's logs at a time, each dropped once its charts are
        // added. Where --by is not given and the kind's periods follow it, the
        // grouping waits for the whole range: each vehicle is charted both ways.
        const Grouping other = asked == Grouping::Year ? Grouping::Month : Grouping::Year;
        const bool both = !chosen && !kind.byHelp.empty();
        const ControlRecord& first = vehicles.front().control;
        FleetDrawing byAsked(kind, units, options.currency, first), byOther(kind, units, options.currency, first);
        Summary range;
        for (const FleetVehicle& vehicle : vehicles) {
            const LogBookEntries entries = Fleet::readLogs(vehicle);
            const Summary summary = Summary::of(entries, asked, from, to);
            if (summary.first && (!range.first || *summary.first < *range.first)) range.first = summary.first;
            if (summary.last && (!range.last || *summary.last > *range.last)) range.last = summary.last;
            byAsked.add(summary, vehicle);
            if (both) byOther.add(Summary::of(entries, other, from, to), vehicle);
        }
        const Grouping grouping = chosen ? asked : Charts::defaultGrouping(range);
        chart = both && grouping != asked ? byOther.result() : byAsked.result();
    }
    Fleet::checkOutput(vehicles, options.output);
    OutputFile out;
    out.attach(output.open(), output.name(), "the chart");
    DrawingModule::get().writeChart(chart, *chartFileOf(options.output), options.width, options.height,
                                    [&out](std::string_view bytes) { out.write(bytes); });
    out.close();
    output.commit();
    return 0;
}

namespace {

// "a chart of fuel economy, costs, fuel price or distance": the top help's
// line, from the kinds' outline entries.
std::string purposeOfKinds() {
    std::string line = "a chart of ";
    const auto kinds = Charts::all();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) line += i + 1 == kinds.size() ? " or " : ", ";
        std::string what(kinds[i]->outline);
        if (!what.empty() && what[0] >= 'A' && what[0] <= 'Z') what[0] = static_cast<char>(what[0] - 'A' + 'a');
        line += what;
    }
    return line;
}

// "costs and distance: a bar for each year or month": the kinds that --by
// changes, those of one text together.
std::string byHelp() {
    std::vector<std::string_view> texts;
    for (const ChartKind* kind : Charts::all())
        if (!kind->byHelp.empty() && std::find(texts.begin(), texts.end(), kind->byHelp) == texts.end())
            texts.push_back(kind->byHelp);
    std::string help;
    for (const std::string_view text : texts) {
        std::vector<std::string_view> names;
        for (const ChartKind* kind : Charts::all())
            if (kind->byHelp == text) names.push_back(kind->name);
        if (!help.empty()) help += "; ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) help += i + 1 == names.size() ? " and " : ", ";
            help += names[i];
        }
        help += ": " + std::string(text);
    }
    return help + " (default: months for three years or less, else years)";
}

// The kinds and their purposes, a line each, above the example.
std::string kindsList() {
    std::size_t width = 0;
    for (const ChartKind* kind : Charts::all()) width = std::max(width, kind->name.size());
    std::string list = "Kinds:";
    for (const ChartKind* kind : Charts::all())
        list += "\n  " + std::string(kind->name) + std::string(width + 3 - kind->name.size(), ' ') +
                std::string(kind->purpose);
    return list;
}

const std::string kPurpose = purposeOfKinds();

// WxH: each 200 to 10000.
const CLI::Validator kSize(
    [](std::string& value) -> std::string {
        const std::size_t x = value.find('x');
        auto whole = [](std::string_view digits) {
            return !digits.empty() && digits.size() <= 5 &&
                   digits.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (x == std::string::npos || !whole(std::string_view(value).substr(0, x)) ||
            !whole(std::string_view(value).substr(x + 1)))
            return value + " is no WxH (1200x700)";
        const int width = std::stoi(value.substr(0, x)), height = std::stoi(value.substr(x + 1));
        if (width < 200 || height < 200 || width > 10000 || height > 10000)
            return value + ": each side 200 to 10000";
        return {};
    },
    "");

class ChartInvocation final : public Invocation {
public:
    explicit ChartInvocation(CLI::App& command) {
        command.add_option("kind", options_.kind, "the kind of chart: one of the kinds below")
            ->required()
            ->check(CLI::Validator(
                [](std::string& value) -> std::string {
                    if (Charts::named(value)) return {};
                    std::vector<std::string> kinds;
                    for (const ChartKind* kind : Charts::all()) kinds.emplace_back(kind->name);
                    return value + " is no chart: " + Charts::names() + Suggestion::didYouMean(value, kinds);
                },
                ""))
            ->type_name(Charts::names("|", "|"));
        // A kind that -C took for a folder is said so, before the missing kind is.
        SharedOptions::folders(command, options_.folders)
            ->check(CLI::Validator(
                [](std::string& value) -> std::string {
                    std::error_code ignored;
                    if (!Charts::named(value) || std::filesystem::is_directory(value, ignored)) return {};
                    return value + " is no folder: the chart's kind comes first (rpt1 chart " + value +
                           " -C DIR... -o FILE)";
                },
                ""));
        SharedOptions::vehicle(command, options_.vehicle);
        SharedOptions::output(command, options_.output, "the file to write: its extension chooses PNG, SVG or PDF")
            ->required()
            ->check(CLI::Validator(
                [](std::string& value) -> std::string {
                    if (!chartFileOf(value)) return value + ": give a FILE.png, FILE.svg or FILE.pdf";
                    return {};
                },
                ""))
            ->type_name("FILE.png|FILE.svg|FILE.pdf");
        SharedOptions::dateRange(command, options_.from, options_.to);
        SharedOptions::units(command, options_.units);
        command.add_option("--by", options_.by, byHelp())
            ->check(CLI::IsMember({"year", "month"}).description(""))
            ->type_name("year|month");
        command.add_option("--size", options_.size, "PNG pixels, SVG and PDF points (default: 1200x700)")
            ->check(kSize)
            ->type_name("WxH");
        SharedOptions::currency(command, options_.currency);
        command.footer(kindsList() + "\n\n" + command.get_footer());
    }
    void check() const override { Subcommands::checkDates(options_.from, options_.to); }
    int run() override {
        if (!options_.size.empty()) {
            const std::size_t x = options_.size.find('x');
            options_.width = std::stoi(options_.size.substr(0, x));
            options_.height = std::stoi(options_.size.substr(x + 1));
        }
        return ChartCommand::run(options_);
    }

private:
    ChartOptions options_;
};

}  // namespace

const Subcommand ChartCommand::descriptor{
    "chart", kPurpose,
    "rpt1 chart economy -C ~/logbook/ford -o economy.png", "",
    [](CLI::App& command) -> std::unique_ptr<Invocation> {
        return std::make_unique<ChartInvocation>(command);
    }};
