/*
 * Draws a chart onto a cairo context and writes it as PNG, SVG or PDF bytes through a sink. The
 * write method makes the surface for the chosen kind, hands its context to draw, then flushes the
 * surface and reports the first error it finds. Inside draw, the title, subtitle and legend are
 * laid out from the top down, and what remains becomes the Plot, which turns data values into
 * coordinates. Paint order matters, since later strokes cover earlier ones: grid and axes first,
 * then bars, then series.
 */
#include "drawing/chart_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <string>

#include "drawing/drawing_module.h"
#include "drawing/pdf_document.h"

namespace {

void setColour(cairo_t* cairo, const Rgb& colour, double alpha = 1.0) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, alpha);
}

using ChartDrawing::Align;
using ChartDrawing::text;

}  // namespace

// Paints with the colour currently set on the context, so callers set it first. The y given is the
// top of the text, not its baseline, and the result is the width taken.
double ChartDrawing::text(cairo_t* cairo, std::string_view words, double x, double y, double size,
                          Align align, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string(bold ? "DejaVu Sans Bold" : "DejaVu Sans");
    // An absolute size is in Pango units, 1024 to one drawing unit, so 13 gives 13 units whatever
    // the font resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, words.data(), static_cast<int>(words.size()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // With x 88 and a width of 40, Right starts at 48 and Centre at 68.
    const double left = align == Align::Left ? x : align == Align::Centre ? x - width / 2.0 : x - width;
    cairo_move_to(cairo, left, y);
    pango_cairo_show_layout(cairo, layout);
    g_object_unref(layout);
    return width;
}

namespace {

// Maps data values into the rectangle left for the chart. It keeps a reference, so the chart must
// outlive it, and both axes need max different from min because the span is a divisor.
struct Plot {
    double left, top, right, bottom;
    const Chart& chart;
    double x(double value) const {
        return left + (value - chart.x.min) / (chart.x.max - chart.x.min) * (right - left);
    }
    // Counts up from the bottom because cairo's y grows downwards: on an axis of 0 to 100 between
    // top 110 and bottom 610, the value 25 lands at 485.
    double y(double value) const {
        return bottom - (value - chart.y.min) / (chart.y.max - chart.y.min) * (bottom - top);
    }
};

// The legend's entries in rows from (x, y), none past `right`; the height it took.
double legend(cairo_t* cairo, const Chart& chart, double x, double y, double right) {
    struct Entry {
        std::string name;
        int colour;
        enum { Box, Dot, Line, Dashes } mark;
    };
    std::vector<Entry> entries;
    for (const StackLayer& layer : chart.layers) entries.push_back({layer.name, layer.colour, Entry::Box});
    for (const Series& series : chart.series)
        entries.push_back({series.name, series.colour,
                           series.kind == Series::Kind::Points ? Entry::Dot
                           : series.kind == Series::Kind::Line ? Entry::Line
                                                               : Entry::Dashes});
    const double start = x, size = 13;
    double rows = 1;
    for (const Entry& entry : entries) {
        // The name is measured before anything is painted, since its width decides whether the
        // entry moves to the next row.
        PangoLayout* layout = pango_cairo_create_layout(cairo);
        PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, entry.name.data(), static_cast<int>(entry.name.size()));
        int width = 0, height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        g_object_unref(layout);
        // The mark is 18 wide with a gap of 8 before the name, and another 18 separates the entry
        // from the next.
        const double needed = 26 + width + 18;
        // A name 60 wide needs 104, so at x 1100 with right at 1176 it wraps. The second test
        // keeps an entry wider than a whole row from leaving an empty row above it.
        if (x + needed > right && x > start) {
            x = start;
            y += size + 8;
            ++rows;
        }
        const Rgb colour = Palette::colour(entry.colour);
        setColour(cairo, colour);
        const double middle = y + size * 0.6;
        switch (entry.mark) {
            case Entry::Box: cairo_rectangle(cairo, x, y + 1, 18, size - 1); cairo_fill(cairo); break;
            case Entry::Dot: cairo_arc(cairo, x + 9, middle, 4, 0, 2 * M_PI); cairo_fill(cairo); break;
            case Entry::Line:
            case Entry::Dashes: {
                const double dashes[] = {6, 4};
                cairo_set_dash(cairo, dashes, entry.mark == Entry::Dashes ? 2 : 0, 0);
                cairo_set_line_width(cairo, 2.5);
                cairo_move_to(cairo, x, middle);
                cairo_line_to(cairo, x + 18, middle);
                cairo_stroke(cairo);
                // The dash pattern stays on the context until changed, so it is cleared for
                // whatever is stroked next.
                cairo_set_dash(cairo, nullptr, 0, 0);
                break;
            }
        }
        cairo_set_source_rgb(cairo, 0.15, 0.15, 0.15);
        text(cairo, entry.name, x + 26, y - 1, size);
        x += needed;
    }
    // One row gives 21 and two give 42, which draw adds to the top of the plot.
    return rows * (size + 8);
}

}  // namespace

void ChartDrawing::draw(cairo_t* cairo, const Chart& chart, double width, double height) {
    cairo_save(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);
    // The layout is designed for 1200 by 700. A page of 1800 by 1050 gives 1.5, and one of 300 by
    // 200 gives 0.25, raised to 0.5.
    const double scale = std::clamp(std::min(width / 1200.0, height / 700.0) * 1.0, 0.5, 2.0);
    cairo_scale(cairo, scale, scale);
    // From here on sizes are in scaled units, so the layout still spans the whole page: 1800 at
    // scale 1.5 becomes 1200.
    width /= scale;
    height /= scale;

    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    text(cairo, chart.title, 24, 16, 22, Align::Left, true);
    cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
    text(cairo, chart.subtitle, 24, 46, 14);
    double top = 80;
    if (chart.legend()) top += legend(cairo, chart, 24, 74, width - 24);
    const Plot plot{96, top + 30, width - 36, height - 56, chart};

    // The value axis: grid lines at the ticks, labels at their left, its title above.
    cairo_set_line_width(cairo, 1);
    for (const Tick& tick : chart.y.ticks) {
        // The half unit centres a line of width 1 on a pixel row at scale 1: 485.3 becomes 485.5
        // and covers 485 to 486 instead of blurring over two rows.
        const double y = std::round(plot.y(tick.value)) + 0.5;
        cairo_set_source_rgb(cairo, 0.88, 0.88, 0.88);
        cairo_move_to(cairo, plot.left, y);
        cairo_line_to(cairo, plot.right, y);
        cairo_stroke(cairo);
        cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
        text(cairo, tick.label, plot.left - 8, y - 8, 13, Align::Right);
    }
    cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
    text(cairo, chart.y.title, plot.left - 8, plot.top - 30, 13, Align::Right, true);

    // The date axis: a tick mark and label at each tick.
    cairo_set_source_rgb(cairo, 0.45, 0.45, 0.45);
    cairo_move_to(cairo, plot.left, plot.bottom + 0.5);
    cairo_line_to(cairo, plot.right, plot.bottom + 0.5);
    cairo_stroke(cairo);
    // Far enough left that the first label passes the overlap test.
    double lastLabelEnd = -1e9;
    for (const Tick& tick : chart.x.ticks) {
        const double x = std::round(plot.x(tick.value)) + 0.5;
        // The margin of one unit allows for the rounding above, which can push a tick at the very
        // edge slightly outside.
        if (x < plot.left - 1 || x > plot.right + 1) continue;
        cairo_move_to(cairo, x, plot.bottom);
        cairo_line_to(cairo, x, plot.bottom + 6);
        cairo_stroke(cairo);
        // The label's width is estimated at 7.5 per byte, not measured. Ten characters at 200.5
        // end at 238, so a like label at 270.5, starting at 233, is left out while its tick mark
        // stays. The test relies on ticks running left to right.
        const double half = 7.5 * static_cast<double>(tick.label.size()) / 2;
        if (x - half < lastLabelEnd + 6) continue;  // no label over its neighbour
        text(cairo, tick.label, x, plot.bottom + 9, 13, Align::Centre);
        lastLabelEnd = x + half;
    }

    // Bars, their segments bottom first.
    cairo_save(cairo);
    // The clip reaches 2 above the plot so that a line of width 2.5 running along the maximum
    // keeps its full thickness.
    cairo_rectangle(cairo, plot.left, plot.top - 2, plot.right - plot.left, plot.bottom - plot.top + 2);
    cairo_clip(cairo);
    for (const Bar& bar : chart.bars) {
        // The tops are running totals, not heights: 10, 10, 25 paints 0 to 10, nothing for the
        // second layer, then 10 to 25. A bar may not have more tops than the chart has layers.
        double below = 0;
        for (std::size_t layer = 0; layer < bar.tops.size(); ++layer) {
            if (bar.tops[layer] > below) {
                setColour(cairo, Palette::colour(chart.layers[layer].colour));
                const double x0 = plot.x(bar.from), x1 = plot.x(bar.to);
                const double y0 = plot.y(below), y1 = plot.y(bar.tops[layer]);
                // Bars narrower than one unit are widened to it so that they stay visible over
                // long ranges.
                cairo_rectangle(cairo, x0, y1, std::max(x1 - x0, 1.0), y0 - y1);
                cairo_fill(cairo);
            }
            below = bar.tops[layer];
        }
    }
    // Series: level lines dashed, lines solid, points as dots.
    for (const Series& series : chart.series) {
        setColour(cairo, Palette::colour(series.colour));
        if (series.kind == Series::Kind::Points) {
            // Thousands of points: small squares, which fill far quicker than dots
            // and look the same at that size.
            const bool many = series.points.size() > 400;
            const double radius = many ? 2.0 : 3.5;
            for (const auto& [x, y] : series.points) {
                if (many) {
                    cairo_rectangle(cairo, plot.x(x) - radius, plot.y(y) - radius, 2 * radius, 2 * radius);
                    continue;
                }
                // Without a new sub-path, cairo would join this dot to the previous one with a
                // line. The whole series is one path, filled once after the loop.
                cairo_new_sub_path(cairo);
                cairo_arc(cairo, plot.x(x), plot.y(y), radius, 0, 2 * M_PI);
            }
            cairo_fill(cairo);
            continue;
        }
        const double dashes[] = {8, 5};
        cairo_set_dash(cairo, dashes, series.kind == Series::Kind::Level ? 2 : 0, 0);
        cairo_set_line_width(cairo, 2.5);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        bool first = true;
        for (const auto& [x, y] : series.points) {
            if (first)
                cairo_move_to(cairo, plot.x(x), plot.y(y));
            else
                cairo_line_to(cairo, plot.x(x), plot.y(y));
            first = false;
        }
        cairo_stroke(cairo);
        cairo_set_dash(cairo, nullptr, 0, 0);
    }
    // Lifts the clip set for the bars and series.
    cairo_restore(cairo);
    if (chart.series.empty() && chart.bars.empty()) {
        cairo_set_source_rgb(cairo, 0.4, 0.4, 0.4);
        text(cairo, "nothing to show in this range", (plot.left + plot.right) / 2,
             (plot.top + plot.bottom) / 2, 16, Align::Centre);
    }
    cairo_restore(cairo);
}

void ChartDrawing::write(const Chart& chart, ChartFile kind, int width, int height,
                         const std::function<void(std::string_view)>& sink) {
    CairoStream stream{sink, nullptr};
    cairo_surface_t* surface = nullptr;
    switch (kind) {
        // An image surface sends nothing to the sink while drawing; its bytes go out in the PNG
        // call below.
        case ChartFile::Png: surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height); break;
        case ChartFile::Svg: surface = cairo_svg_surface_create_for_stream(&CairoStream::write, &stream, width, height); break;
        case ChartFile::Pdf: surface = cairo_pdf_surface_create_for_stream(&CairoStream::write, &stream, width, height); break;
    }
    if (kind == ChartFile::Pdf) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, chart.title.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "rpt1 " RPT1_VERSION);
    }
    cairo_t* cairo = cairo_create(surface);
    draw(cairo, chart, width, height);
    // Read before the context is destroyed, as drawing errors are recorded on it.
    cairo_status_t status = cairo_status(cairo);
    cairo_destroy(cairo);
    if (kind == ChartFile::Png) {
        const cairo_status_t written = cairo_surface_write_to_png_stream(surface, &CairoStream::write, &stream);
        if (status == CAIRO_STATUS_SUCCESS) status = written;
    } else {
        // Finishing pushes the remaining SVG or PDF bytes through the sink, so the surface status
        // is checked after it to catch a late write error.
        cairo_surface_finish(surface);
    }
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    // The sink's own exception takes precedence over cairo's general write error, and it is thrown
    // after the surface has been released.
    stream.rethrow();
    if (status != CAIRO_STATUS_SUCCESS)
        drawingHost().fail(std::string("the chart could not be drawn: ") + cairo_status_to_string(status));
}
