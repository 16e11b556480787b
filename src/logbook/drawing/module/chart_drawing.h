// A chart put on a cairo surface: title and date range, the legend, the value
// axis with its round ticks and grid, the date axis, the bars and the series.
// Files of PNG, SVG or PDF, streamed to a byte sink. Inside the drawing module.
#pragma once
#include <cairo.h>

#include <functional>
#include <string_view>

#include "drawing/drawing.h"

namespace ChartDrawing {
enum class Align { Left, Centre, Right };
// Text in DejaVu Sans of `size` units (pixels, points) with its top at y, left
// of, centred on or right of x; the width it took.
double text(cairo_t* cairo, std::string_view words, double x, double y, double size,
            Align align = Align::Left, bool bold = false);
// The same cut with an ellipsis to at most `widest` units (none where it is 0 or less).
double text(cairo_t* cairo, std::string_view words, double x, double y, double size, Align align, bool bold,
            double widest);
// The width `words` take at `size`.
double textWidth(cairo_t* cairo, std::string_view words, double size, bool bold);

// Draws `chart` in the rectangle (0, 0) to (width, height) of `cairo`.
void draw(cairo_t* cairo, const Chart& chart, double width, double height);

// The chart as a file of `kind`, its bytes handed to `sink`: PNG of width x
// height pixels, SVG and PDF of width x height points.
void write(const Chart& chart, ChartFile kind, int width, int height,
           const std::function<void(std::string_view)>& sink);
}  // namespace ChartDrawing
