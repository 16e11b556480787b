// Feeds arbitrary bytes as a vehicle's two logs to the glance and its drawing:
// both logs read as the summary reads them, the summary by year and by month in
// each unit system, every chart kind built and drawn as PNG and SVG into
// memory, and the history's cover, summary and chart pages drawn as a PDF into
// memory. Any log must give finite figures, axes and ticks, a summary without a
// figure that is no number, and a drawing with no crash and no hang.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drawing/drawing.h"
#include "glance/chart.h"
#include "glance/history.h"
#include "glance/summary.h"
#include "glance/summary_table.h"
#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "platform/failure.h"

namespace {

constexpr std::string_view kCurrencies[] = {"$", "€", "CHF"};

void requireFinite(double value) {
    if (!std::isfinite(value)) std::abort();
}

void requireFinite(const Axis& axis) {
    requireFinite(axis.min);
    requireFinite(axis.max);
    if (axis.ticks.size() > 101) std::abort();
    for (const Tick& tick : axis.ticks) requireFinite(tick.value);
}

void requireFinite(const Chart& chart) {
    requireFinite(chart.x);
    requireFinite(chart.y);
    for (const Series& series : chart.series)
        for (const auto& [x, y] : series.points) {
            requireFinite(x);
            requireFinite(y);
        }
    for (const Bar& bar : chart.bars) {
        requireFinite(bar.from);
        requireFinite(bar.to);
        for (const double top : bar.tops) requireFinite(top);
    }
}

// The logs' entries as the glance reads them: the fuel log from the first
// `split` bytes, the maintenance log from the rest.
LogBookEntries entriesOf(std::string_view bytes, std::size_t split) {
    GasLog gas;
    MaintLog maint;
    gas.file.openBytes(bytes.substr(0, split), GasLog::RecordLength);
    maint.file.openBytes(bytes.substr(split), MaintLog::RecordLength);
    if (split > 0) {
        gas.readOpeningDate();
        gas.readRecordCount();
    }
    if (split < bytes.size()) maint.readRecordCount();
    return LogBookEntries::read(gas, maint, [](const std::string&) {});
}

void summaryLines(const Summary& summary, const Units& units, const ControlRecord& control,
                  std::string_view currency) {
    for (const std::string& line : SummaryTable::lines(summary, units, control, currency)) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char ch) {
            return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        });
        // The word, not the letters inside "maintenance".
        for (const char* word : {" inf", " nan", "-inf", "-nan"})
            if (lower.find(word) != std::string::npos) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Failure::throwInsteadOfExiting();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Two bytes choose the fuel log's length in records, the units and the currency.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = std::min<std::size_t>(bytes.size(), std::size_t{data[0] % 32u} * 128);
    const Units units{static_cast<Units::System>(data[1] % 3)};
    const std::string_view currency = kCurrencies[(data[1] / 3) % 3];
    ControlRecord control;
    std::memcpy(control.bytes.data() + 4, "AFUZZ    ", 9);

    LogBookEntries entries;
    try {
        entries = entriesOf(bytes, split);
    } catch (const HeadlessExit& exit) {
        if (exit.text != "Bad record number") std::abort();  // only an empty log may end the reading
        return 0;
    }
    const Summary yearly = Summary::of(entries, Grouping::Year);
    const Summary monthly = Summary::of(entries, Grouping::Month);
    summaryLines(yearly, units, control, currency);
    summaryLines(monthly, units, control, currency);

    DrawingModule& drawing = DrawingModule::get();
    std::string written;
    const PdfDocument::Sink sink = [&written](std::string_view part) { written += part; };
    const Summary& periods = Charts::defaultGrouping(yearly) == Grouping::Year ? yearly : monthly;
    std::vector<Chart> charts;
    for (const ChartKind* kind : Charts::all()) {
        charts.push_back(kind->build(periods, units, control, currency));
        requireFinite(charts.back());
        for (const ChartFile file : {ChartFile::Png, ChartFile::Svg}) {
            written.clear();
            drawing.writeChart(charts.back(), file, 480, 320, sink);
            if (written.empty()) std::abort();
        }
    }

    written.clear();
    {
        const std::unique_ptr<PdfDocument> pdf = drawing.document(sink, Paper::letter(), "History of FUZZ", "rpt1");
        pdf->addOutline("Cover");
        pdf->coverPage(History::cover(yearly, entries, units, control, currency));
        pdf->footOnEveryPage("FUZZ");
        pdf->tablePages(SummaryTable::tables(yearly, units, control, currency), History::NoteHeading,
                        History::note(units));
        for (const Chart& chart : charts) pdf->chartPage(chart);
        pdf->finish();
    }
    if (written.compare(0, 5, "%PDF-") != 0) std::abort();
    return 0;
}
