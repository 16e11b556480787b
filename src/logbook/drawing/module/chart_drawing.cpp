#include "chart_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <pango/pangocairo.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <exception>
#include <string>
#include <unordered_set>
#include <vector>

#include "drawing_module.h"
#include "cairo_pdf_document.h"

namespace {

void setColour(cairo_t* cairo, const Rgb& colour, double alpha = 1.0) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, alpha);
}

using ChartDrawing::Align;
using ChartDrawing::text;

// The words laid out in DejaVu Sans of `size` units; the caller frees it.
PangoLayout* layoutOf(cairo_t* cairo, std::string_view words, double size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string(bold ? "DejaVu Sans Bold" : "DejaVu Sans");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, words.data(), static_cast<int>(words.size()));
    return layout;
}

}  // namespace

double ChartDrawing::text(cairo_t* cairo, std::string_view words, double x, double y, double size,
                          Align align, bool bold) {
    return ChartDrawing::text(cairo, words, x, y, size, align, bold, -1);
}

double ChartDrawing::text(cairo_t* cairo, std::string_view words, double x, double y, double size,
                          Align align, bool bold, double widest) {
    PangoLayout* layout = layoutOf(cairo, words, size, bold);
    if (widest > 0) {
        // Too long for its room: cut, with an ellipsis at the end.
        pango_layout_set_width(layout, static_cast<int>(widest * PANGO_SCALE));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    const double left = align == Align::Left ? x : align == Align::Centre ? x - width / 2.0 : x - width;
    cairo_move_to(cairo, left, y);
    pango_cairo_show_layout(cairo, layout);
    g_object_unref(layout);
    return width;
}

double ChartDrawing::textWidth(cairo_t* cairo, std::string_view words, double size, bool bold) {
    PangoLayout* layout = layoutOf(cairo, words, size, bold);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

namespace {

using ChartDrawing::textWidth;

// The sizes of one drawing, in the units of its surface (PNG pixels, SVG and
// PDF points). Text and lines grow with the picture more slowly than it does
// and never fall below what stays legible: tick labels 11, the title 14.
struct Measures {
    double grow;  // 1 at 1200 x 700
    double tick, title, subtitle, legend;
    double margin, line, thin, mark;
    bool small;  // below 480 x 320: no subtitle, the legend only where it has room

    Measures(double width, double height) {
        const double scale = std::min(width / 1200.0, height / 700.0);
        grow = scale < 1 ? scale : std::pow(scale, 0.75);
        tick = std::max(11.0, 13 * grow);
        title = std::max(14.0, 22 * grow);
        subtitle = std::max(11.0, 14 * grow);
        legend = std::max(11.0, 13 * grow);
        margin = std::max(8.0, 24 * grow);
        line = std::max(1.5, 2.5 * grow);
        thin = std::max(1.0, std::round(grow));
        mark = std::max(4.0, 6 * grow);
        small = width < 480 || height < 320;
    }
};

// A line of `width` on whole pixels: centred on a pixel for odd widths, on an
// edge for even ones.
double snapped(double at, double width) {
    return static_cast<long>(std::round(width)) % 2 ? std::floor(at) + 0.5 : std::round(at);
}

struct Plot {
    double left, top, right, bottom;
    const Scale& x;
    const Scale& y;
    double xAt(double value) const { return left + (value - x.min) / (x.max - x.min) * (right - left); }
    double yAt(double value) const { return bottom - (value - y.min) / (y.max - y.min) * (bottom - top); }
};

// An axis's scales from the fewest ticks to the most.
std::vector<Scale> scalesOf(const Axis& axis) {
    if (!axis.scales.empty()) return axis.scales;
    return {Scale{axis.min, axis.max, axis.ticks}};
}

// The value axis with the most ticks that still leaves `room` between them.
Scale valueScale(const Axis& axis, double height, double room) {
    const std::vector<Scale> scales = scalesOf(axis);
    const Scale* chosen = &scales.front();
    for (const Scale& scale : scales) {
        const double steps = static_cast<double>(scale.ticks.size()) - 1;
        if (steps <= 0 || height / steps >= room) chosen = &scale;
    }
    return *chosen;
}

// The date axis with the most ticks whose labels stand apart by `gap`.
Scale dateScale(cairo_t* cairo, const Axis& axis, double left, double right, double size, double gap) {
    const std::vector<Scale> scales = scalesOf(axis);
    const Scale* chosen = &scales.front();
    for (const Scale& scale : scales) {
        double lastEnd = -1e300;
        bool fits = true;
        for (const Tick& tick : scale.ticks) {
            const double x = left + (tick.value - scale.min) / (scale.max - scale.min) * (right - left);
            const double half = textWidth(cairo, tick.label, size, false) / 2;
            if (x - half < lastEnd + gap) fits = false;
            lastEnd = x + half;
        }
        if (fits) chosen = &scale;
    }
    return *chosen;
}

// The device pixel (PNG pixel, SVG or PDF point) a place of the drawing falls on.
std::uint64_t pixelOf(cairo_t* cairo, double x, double y) {
    cairo_user_to_device(cairo, &x, &y);
    const auto part = [](double at) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::clamp(std::floor(at), -1e9, 1e9)));
    };
    return static_cast<std::uint64_t>(part(x)) << 32 | part(y);
}

// A line's points in the drawing's units, thinned to what its pixel columns
// show: of a run of points within one column, the first, the lowest, the
// highest and the last, in the order they come.
std::vector<std::pair<double, double>> thinned(cairo_t* cairo, const Plot& plot,
                                               const std::vector<std::pair<double, double>>& points) {
    std::vector<std::pair<double, double>> out;
    out.reserve(std::min<std::size_t>(points.size(), 4096));
    std::size_t start = 0;
    while (start < points.size()) {
        const auto at = [&](std::size_t i) { return std::pair{plot.xAt(points[i].first), plot.yAt(points[i].second)}; };
        const auto column = [&](std::size_t i) {
            double x = at(i).first, y = 0;
            cairo_user_to_device(cairo, &x, &y);
            return std::floor(x);
        };
        const double here = column(start);
        std::size_t end = start + 1, low = start, high = start;
        while (end < points.size() && column(end) == here) {
            if (points[end].second < points[low].second) low = end;
            if (points[end].second > points[high].second) high = end;
            ++end;
        }
        // The run's first, its extremes in their order, and its last, each once.
        std::size_t keep[] = {start, std::min(low, high), std::max(low, high), end - 1};
        std::size_t previous = points.size();
        for (const std::size_t i : keep) {
            if (i == previous) continue;
            out.push_back(at(i));
            previous = i;
        }
        start = end;
    }
    return out;
}

struct LegendEntry {
    std::string name;
    int colour;
    enum { Box, Square, Line, Dashes } mark;
};

// What the legend lists: the layers and the series that draw anything.
std::vector<LegendEntry> legendEntries(const Chart& chart) {
    std::vector<LegendEntry> entries;
    for (const StackLayer& layer : chart.layers) entries.push_back({layer.name, layer.colour, LegendEntry::Box});
    for (const Series& series : chart.series) {
        if (series.points.empty()) continue;
        entries.push_back({series.name, series.colour,
                           series.kind == Series::Kind::Points ? LegendEntry::Square
                           : series.kind == Series::Kind::Line ? LegendEntry::Line
                                                               : LegendEntry::Dashes});
    }
    return entries;
}

// Diagonal hatching in `colour` over the rectangle, for the palette's second round.
void hatch(cairo_t* cairo, const Rgb& colour, double x, double y, double width, double height, double spacing) {
    cairo_save(cairo);
    cairo_rectangle(cairo, x, y, width, height);
    cairo_clip(cairo);
    setColour(cairo, {colour.red * 2 - 1, colour.green * 2 - 1, colour.blue * 2 - 1});
    cairo_set_line_width(cairo, std::max(1.0, spacing / 4));
    for (double at = x - height; at < x + width; at += spacing) {
        cairo_move_to(cairo, at, y + height);
        cairo_line_to(cairo, at + height, y);
    }
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void fillBox(cairo_t* cairo, int colour, double x, double y, double width, double height, double spacing) {
    const Rgb rgb = Palette::colour(colour);
    setColour(cairo, rgb);
    cairo_rectangle(cairo, x, y, width, height);
    cairo_fill(cairo);
    if (Palette::hatched(colour)) hatch(cairo, rgb, x, y, width, height, spacing);
}

// The legend's entries in rows from (x, y), none past `right`; the height it
// takes. Drawn only where `draw` is set, so that the height can be known first.
double legend(cairo_t* cairo, const std::vector<LegendEntry>& entries, const Measures& m, double x, double y,
              double right, bool draw) {
    const double start = x, size = m.legend, key = 1.4 * size, row = 1.6 * size;
    double rows = 1;
    for (const LegendEntry& entry : entries) {
        const double needed = key + 0.6 * size + textWidth(cairo, entry.name, size, false) + 1.4 * size;
        if (x + needed > right && x > start) {
            x = start;
            y += row;
            ++rows;
        }
        if (draw) {
            const double middle = y + size * 0.62;
            setColour(cairo, Palette::colour(entry.colour));
            switch (entry.mark) {
                case LegendEntry::Box: fillBox(cairo, entry.colour, x, y + 0.1 * size, key, 1.05 * size, 0.4 * size); break;
                case LegendEntry::Square: {
                    const double half = 0.3 * size;
                    cairo_rectangle(cairo, x + key / 2 - half, middle - half, 2 * half, 2 * half);
                    cairo_fill(cairo);
                    break;
                }
                case LegendEntry::Line:
                case LegendEntry::Dashes: {
                    const double dashes[] = {3 * m.line, 2 * m.line};
                    cairo_set_dash(cairo, dashes, entry.mark == LegendEntry::Dashes ? 2 : 0, 0);
                    cairo_set_line_width(cairo, m.line);
                    cairo_move_to(cairo, x, middle);
                    cairo_line_to(cairo, x + key, middle);
                    cairo_stroke(cairo);
                    cairo_set_dash(cairo, nullptr, 0, 0);
                    break;
                }
            }
            cairo_set_source_rgb(cairo, 0.15, 0.15, 0.15);
            text(cairo, entry.name, x + key + 0.6 * size, y, size);
        }
        x += needed;
    }
    return rows * row;
}

}  // namespace

void ChartDrawing::draw(cairo_t* cairo, const Chart& chart, double width, double height) {
    // A range without a point or a bar of any height has nothing to show; one
    // without a point or a bar has no dates for the date axis either (its
    // range is the empty one at day 0).
    const bool points = std::any_of(chart.series.begin(), chart.series.end(),
                                    [](const Series& series) { return !series.points.empty(); });
    const bool heights = std::any_of(chart.bars.begin(), chart.bars.end(), [](const Bar& bar) {
        return std::any_of(bar.tops.begin(), bar.tops.end(), [](double top) { return top != 0; });
    });
    const bool dated = points || !chart.bars.empty();
    cairo_save(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);
    const Measures m(width, height);

    // Title, range and legend from the top.
    double top = 0.6 * m.margin;
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    text(cairo, chart.title, m.margin, top, m.title, Align::Left, true, width - 2 * m.margin);
    top += 1.3 * m.title;
    if (!m.small) {
        cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
        text(cairo, chart.subtitle, m.margin, top, m.subtitle, Align::Left, false, width - 2 * m.margin);
        top += 1.4 * m.subtitle;
    }
    top += 0.4 * m.legend;
    const std::vector<LegendEntry> entries = legendEntries(chart);
    if (entries.size() > 1) {
        const double needed = legend(cairo, entries, m, m.margin, top, width - m.margin, false);
        // A legend that would take the plot's room is left out on a small chart.
        if (!m.small || needed <= height * 0.2) {
            legend(cairo, entries, m, m.margin, top, width - m.margin, true);
            top += needed;
        }
    }
    // The value axis's title above the plot, the labels at its left.
    const double titleTop = top + 0.2 * m.tick;
    top = titleTop + 2 * m.tick;
    const double bottom = height - (0.5 * m.margin + 1.4 * m.tick + m.mark);
    const Scale yScale = valueScale(chart.y, bottom - top, 4.5 * m.tick);
    double widest = 0;
    for (const Tick& tick : yScale.ticks) widest = std::max(widest, textWidth(cairo, tick.label, m.tick, false));
    const double left = m.margin + widest + 0.6 * m.tick;
    const double right = width - 1.5 * m.margin;
    const Scale xScale = dateScale(cairo, chart.x, left, right, m.tick, m.tick);
    const Plot plot{left, top, right, bottom, xScale, yScale};

    cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
    double titleWidth = text(cairo, chart.y.title, m.margin, titleTop, m.tick, Align::Left, true);
    if (!chart.y.note.empty()) {
        cairo_set_source_rgb(cairo, 0.4, 0.4, 0.4);
        text(cairo, ", " + chart.y.note, m.margin + titleWidth, titleTop, m.tick, Align::Left, false,
             width - 2 * m.margin - titleWidth);
    }

    // Grid lines at the value ticks, their labels at the left.
    cairo_set_line_width(cairo, m.thin);
    for (const Tick& tick : yScale.ticks) {
        const double y = snapped(plot.yAt(tick.value), m.thin);
        cairo_set_source_rgb(cairo, 0.88, 0.88, 0.88);
        cairo_move_to(cairo, plot.left, y);
        cairo_line_to(cairo, plot.right, y);
        cairo_stroke(cairo);
        cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
        text(cairo, tick.label, plot.left - 0.6 * m.tick, y - 0.6 * m.tick, m.tick, Align::Right);
    }

    // The date axis: a tick mark and label at each tick, no label over its neighbour.
    cairo_set_source_rgb(cairo, 0.45, 0.45, 0.45);
    const double axisY = snapped(plot.bottom, m.thin);
    cairo_move_to(cairo, plot.left, axisY);
    cairo_line_to(cairo, plot.right, axisY);
    cairo_stroke(cairo);
    double lastLabelEnd = -1e300;
    for (const Tick& tick : dated ? xScale.ticks : std::vector<Tick>{}) {
        const double x = snapped(plot.xAt(tick.value), m.thin);
        if (x < plot.left - 1 || x > plot.right + 1) continue;
        cairo_set_source_rgb(cairo, 0.45, 0.45, 0.45);
        cairo_move_to(cairo, x, plot.bottom);
        cairo_line_to(cairo, x, plot.bottom + m.mark);
        cairo_stroke(cairo);
        const double half = textWidth(cairo, tick.label, m.tick, false) / 2;
        if (x - half < lastLabelEnd + 0.5 * m.tick || x + half > width) continue;
        cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
        text(cairo, tick.label, x, plot.bottom + m.mark + 0.2 * m.tick, m.tick, Align::Centre);
        lastLabelEnd = x + half;
    }

    // Bars, their segments bottom first.
    cairo_save(cairo);
    cairo_rectangle(cairo, plot.left, plot.top - 2, plot.right - plot.left, plot.bottom - plot.top + 2);
    cairo_clip(cairo);
    for (const Bar& bar : chart.bars) {
        double below = 0;
        for (std::size_t layer = 0; layer < bar.tops.size(); ++layer) {
            if (bar.tops[layer] > below) {
                const double x0 = plot.xAt(bar.from), x1 = plot.xAt(bar.to);
                const double y0 = plot.yAt(below), y1 = plot.yAt(bar.tops[layer]);
                fillBox(cairo, chart.layers[layer].colour, x0, y1, std::max(x1 - x0, 1.0), y0 - y1, 0.4 * m.tick);
            }
            below = bar.tops[layer];
        }
    }
    // Series: level lines dashed, lines solid, points as small squares.
    for (const Series& series : chart.series) {
        setColour(cairo, Palette::colour(series.colour));
        if (series.kind == Series::Kind::Points) {
            const double half = series.points.size() > 400 ? std::max(1.5, 2 * m.grow) : std::max(2.5, 3.5 * m.grow);
            // A point whose middle falls on the pixel of one already drawn adds nothing to see.
            std::unordered_set<std::uint64_t> drawn;
            drawn.reserve(series.points.size());
            for (const auto& [x, y] : series.points) {
                const double px = plot.xAt(x), py = plot.yAt(y);
                if (!drawn.insert(pixelOf(cairo, px, py)).second) continue;
                cairo_rectangle(cairo, px - half, py - half, 2 * half, 2 * half);
            }
            cairo_fill(cairo);
            continue;
        }
        const double dashes[] = {3 * m.line, 2 * m.line};
        cairo_set_dash(cairo, dashes, series.kind == Series::Kind::Level ? 2 : 0, 0);
        cairo_set_line_width(cairo, m.line);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        bool first = true;
        for (const auto& [x, y] : thinned(cairo, plot, series.points)) {
            if (first)
                cairo_move_to(cairo, x, y);
            else
                cairo_line_to(cairo, x, y);
            first = false;
        }
        cairo_stroke(cairo);
        cairo_set_dash(cairo, nullptr, 0, 0);
    }
    cairo_restore(cairo);
    if (!points && !heights) {
        cairo_set_source_rgb(cairo, 0.4, 0.4, 0.4);
        text(cairo, "nothing to show in this range", (plot.left + plot.right) / 2,
             (plot.top + plot.bottom) / 2, std::max(11.0, 16 * m.grow), Align::Centre);
    }
    cairo_restore(cairo);
}

namespace {

void pngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<CairoStream*>(png_get_io_ptr(png));
    if (CairoStream::write(stream, data, static_cast<unsigned int>(length)) != CAIRO_STATUS_SUCCESS)
        png_error(png, "the chart's bytes could not be written");
}

void pngFlush(png_structp) {}

void pngWarning(png_structp, png_const_charp) {}

// The image surface as an RGB PNG. The pictures are large plain areas, lines
// and text, which zlib packs well unfiltered: no row filter to choose and a
// fast level take half the default's time for files about a fifth larger.
// False where libpng failed.
bool writePng(cairo_surface_t* surface, CairoStream& stream) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return false;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &stream, pngBytes, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Cairo's RGB24: a 32-bit word a pixel, red in bits 16-23, in the machine's order.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[x];
            row[3 * x] = static_cast<png_byte>(pixel >> 16);
            row[3 * x + 1] = static_cast<png_byte>(pixel >> 8);
            row[3 * x + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void ChartDrawing::write(const Chart& chart, ChartFile kind, int width, int height,
                         const std::function<void(std::string_view)>& sink) {
    CairoStream stream{sink, nullptr};
    cairo_surface_t* surface = nullptr;
    switch (kind) {
        case ChartFile::Png: surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height); break;
        case ChartFile::Svg: surface = cairo_svg_surface_create_for_stream(&CairoStream::write, &stream, width, height); break;
        case ChartFile::Pdf: surface = cairo_pdf_surface_create_for_stream(&CairoStream::write, &stream, width, height); break;
    }
    if (kind == ChartFile::Pdf) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, chart.title.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "rpt1 " RPT1_VERSION);
    }
    // Sizes in points whatever the cairo release's default unit.
    if (kind == ChartFile::Svg) cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
    cairo_t* cairo = cairo_create(surface);
    draw(cairo, chart, width, height);
    cairo_status_t status = cairo_status(cairo);
    cairo_destroy(cairo);
    if (kind == ChartFile::Png) {
        const bool written = writePng(surface, stream);
        if (status == CAIRO_STATUS_SUCCESS && !written) status = CAIRO_STATUS_WRITE_ERROR;
    } else {
        cairo_surface_finish(surface);
    }
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    stream.rethrow();
    if (status != CAIRO_STATUS_SUCCESS)
        drawingHost().fail(std::string("the chart could not be drawn: ") + cairo_status_to_string(status));
}
