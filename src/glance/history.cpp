#include "glance/history.h"

#include <pango/pangocairo.h>

#include "platform/screen_buffer.h"
#include "drawing/chart_drawing.h"
#include "glance/summary_table.h"

namespace {

void text(cairo_t* cairo, std::string_view words, double x, double y, double size, bool bold = false) {
    ChartDrawing::text(cairo, words, x, y, size, ChartDrawing::Align::Left, bold);
}

}  // namespace

void History::drawCover(PdfDocument& document, const Summary& summary, const Units& units,
                        const ControlRecord& control, std::string_view currency) {
    document.setPageSize(document.paper().width, document.paper().height);
    cairo_t* cairo = document.context();
    const double left = 72, width = document.pageWidth();
    std::string vehicle;
    std::string_view stem = control.fileNameStem();
    Cp437::appendUtf8(vehicle, stem, Cp437::Controls::Glyphs);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    text(cairo, vehicle, left, 150, 40, true);
    cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
    text(cairo, "The vehicle's history", left, 205, 20);
    text(cairo, SummaryTable::rangeText(summary), left, 235, 14);
    cairo_set_source_rgb(cairo, 0.0, 0.447, 0.698);
    cairo_rectangle(cairo, left, 270, width - 2 * left, 2);
    cairo_fill(cairo);

    const PeriodFigures& all = summary.all;
    const std::string money(currency);
    const double distance = units.distance(all.distance);
    const std::optional<double> economy = units.economy(all.intervalDistance, all.intervalGallons);
    const struct {
        std::string label, value;
    } figures[] = {
        {"Distance", SummaryTable::grouped(SummaryTable::fixed(distance, 1)) + " " + std::string(units.distanceName())},
        {"Fuel", SummaryTable::grouped(SummaryTable::fixed(units.volume(all.gallons), 1)) + " " + std::string(units.volumeName())},
        {"Economy, tank to tank", economy ? SummaryTable::fixed(economy, 1) + " " + std::string(units.economyName())
                                          : std::string("no full tank to full tank in the range")},
        {"Running cost (fuel and maintenance)", money + SummaryTable::grouped(SummaryTable::fixed(all.runningCost(), 2))},
        {"Running cost per " + std::string(units.distanceUnit()),
         distance > 0 ? money + SummaryTable::fixed(all.runningCost() / distance, 3) : std::string("no distance")},
    };
    double y = 300;
    for (const auto& figure : figures) {
        cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
        text(cairo, figure.label, left, y, 13);
        cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
        text(cairo, figure.value, left, y + 18, 20, true);
        y += 62;
    }
    cairo_set_source_rgb(cairo, 0.45, 0.45, 0.45);
    text(cairo, "Made by rpt1 " RPT1_VERSION " from the vehicle's log book.", left,
         document.pageHeight() - 90, 10);
    document.showPage();
}

void History::drawChartPage(PdfDocument& document, const Chart& chart) {
    // Landscape: the chart is wider than it is tall.
    const double width = document.paper().height, height = document.paper().width;
    document.setPageSize(width, height);
    cairo_t* cairo = document.context();
    cairo_save(cairo);
    const double margin = PdfDocument::Margin;
    const double scale = (width - 2 * margin) / 1200.0;
    cairo_translate(cairo, margin, margin);
    cairo_scale(cairo, scale, scale);
    ChartDrawing::draw(cairo, chart, 1200, (height - 2 * margin) / scale);
    cairo_restore(cairo);
    document.showPage();
    document.setPageSize(document.paper().width, document.paper().height);
}
