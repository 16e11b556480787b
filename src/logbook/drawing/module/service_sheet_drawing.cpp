/*
 * Lays out the page from top to bottom with one running height, y, which each block moves down
 * before the next is drawn. The table is measured in full before any of it is drawn, because its
 * type size and column gaps depend on the widest cells. The ruled lines come last and take the
 * height that is left above the foot text. The colour is state shared through cairo, so each block
 * sets its own before drawing.
 */
#include "service_sheet_drawing.h"

#include <algorithm>
#include <numeric>

#include "chart_drawing.h"

namespace {

using ChartDrawing::Align;

constexpr double kTitle = 26;
constexpr double kFact = 11;
constexpr double kCell = 9.5;
constexpr double kRow = 1.7;      // a table row's height in cell sizes
constexpr double kGap = 10;       // between two columns
constexpr double kRuled = 24;     // a ruled line's height
constexpr int kFewestRuled = 6;   // a sheet keeps room for this many at least

// The bar is centred on y and filled as a rectangle, so cairo's line width has no effect on it. It
// leaves the source colour at `grey`; text drawn after it must set its own.
void rule(cairo_t* cairo, double x, double y, double width, double thickness, double grey) {
    cairo_set_source_rgb(cairo, grey, grey, grey);
    cairo_rectangle(cairo, x, y - thickness / 2, width, thickness);
    cairo_fill(cairo);
}

}  // namespace

void ServiceSheetDrawing::draw(cairo_t* cairo, double width, double height, double margin, const ServiceSheet& sheet) {
    const double left = margin, room = width - 2 * margin, bottom = height - margin;
    double y = margin;
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    ChartDrawing::text(cairo, sheet.title, left, y, kTitle, Align::Left, true, room);
    y += kTitle * 1.45;
    cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
    for (const std::string& fact : sheet.facts) {
        ChartDrawing::text(cairo, fact, left, y, kFact, Align::Left, false, room);
        y += kFact * 1.5;
    }
    y += 6;
    rule(cairo, left, y, room, 1.5, 0.2);
    y += 10;

    // The table: each column as wide as its widest cell, all of it set
    // smaller where that is wider than the page.
    const std::size_t columns = sheet.heads.size();
    std::vector<double> widths(columns, 0);
    double size = kCell;
    auto widen = [&](const std::vector<std::string>& cells, bool bold) {
        for (std::size_t i = 0; i < cells.size() && i < columns; ++i)
            widths[i] = std::max(widths[i], ChartDrawing::textWidth(cairo, cells[i], size, bold));
    };
    widen(sheet.heads, true);
    // Any row may be marked and so drawn bold, so rows are measured in bold whether marked or not.
    for (const auto& row : sheet.rows) widen(row, true);
    const double natural = std::accumulate(widths.begin(), widths.end(), 0.0) + kGap * static_cast<double>(columns - 1);
    // A natural width of 600 in a room of 480 gives 0.8: the type goes from 9.5 to 7.6 and the gap
    // from 10 to 8. At 380 in 500 with four columns the size stays, and the spare 120 is shared by
    // three gaps of 40 + 10 = 50, so the last column still ends at the right edge.
    const double shrink = natural > room ? room / natural : 1;
    size *= shrink;
    for (double& each : widths) each *= shrink;
    const double gap = natural > room ? kGap * shrink : (room - natural) / static_cast<double>(std::max<std::size_t>(1, columns - 1)) + kGap;
    auto cells = [&](const std::vector<std::string>& row, bool bold, double grey) {
        cairo_set_source_rgb(cairo, grey, grey, grey);
        double x = left;
        for (std::size_t i = 0; i < row.size() && i < columns; ++i) {
            const bool right = i < sheet.align.size() && sheet.align[i] == 'r';
            ChartDrawing::text(cairo, row[i], right ? x + widths[i] : x, y + 0.25 * size, size,
                               right ? Align::Right : Align::Left, bold);
            x += widths[i] + gap;
        }
        y += kRow * size;
    };
    cells(sheet.heads, true, 0.15);
    rule(cairo, left, y + 1, room, 0.8, 0.3);
    y += 4;
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        // The band is painted before the row's text, which it would otherwise cover.
        if (i % 2 == 1) {
            cairo_set_source_rgb(cairo, 0.945, 0.945, 0.945);
            cairo_rectangle(cairo, left - 3, y, room + 6, kRow * size);
            cairo_fill(cairo);
        }
        const bool bold = i < sheet.marked.size() && sheet.marked[i];
        cells(sheet.rows[i], bold, bold ? 0.0 : 0.15);
    }
    rule(cairo, left, y + 1, room, 0.8, 0.3);
    y += 6;
    cairo_set_source_rgb(cairo, 0.35, 0.35, 0.35);
    for (const std::string& note : sheet.notes) {
        ChartDrawing::text(cairo, note, left, y, kCell * 0.9, Align::Left, false, room);
        y += kCell * 1.4;
    }

    // The ruled lines, their heads over them, down to the foot.
    y += 18;
    // This comes to 26 + 19 + 144 = 189. With bottom at 756 and y at 600 the block would reach
    // 789, so it starts at 567 instead.
    const double fewest = kTitle + kCell * 2 + kRuled * kFewestRuled;
    if (y + fewest > bottom) y = std::max(margin, bottom - fewest);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    ChartDrawing::text(cairo, sheet.ruledHeading, left, y, 14, Align::Left, true, room);
    y += 14 * 1.8;
    std::vector<double> edges{left};
    // Shares of 0.25 and 0.75 in a room of 540 from left 36 give the edges 36, 171 and 576.
    for (const double share : sheet.ruledWidths) edges.push_back(edges.back() + share * room);
    cairo_set_source_rgb(cairo, 0.3, 0.3, 0.3);
    for (std::size_t i = 0; i < sheet.ruledHeads.size() && i + 1 < edges.size(); ++i)
        ChartDrawing::text(cairo, sheet.ruledHeads[i], edges[i] + 3, y, kCell, Align::Left, true,
                           edges[i + 1] - edges[i] - 6);
    y += kCell * 1.6;
    const double top = y;
    rule(cairo, left, y, room, 1, 0.25);
    // The last 14 units stay free for the foot text, whose top is at bottom - 10. y ends on the
    // lowest line, where the dividers stop.
    while (y + kRuled <= bottom - 14) {
        y += kRuled;
        rule(cairo, left, y, room, 0.5, 0.45);
    }
    // The columns' dividers down the ruled lines.
    cairo_set_source_rgb(cairo, 0.6, 0.6, 0.6);
    cairo_set_line_width(cairo, 0.4);
    for (std::size_t i = 1; i + 1 < edges.size(); ++i) {
        cairo_move_to(cairo, edges[i], top);
        cairo_line_to(cairo, edges[i], y);
    }
    cairo_stroke(cairo);
    cairo_set_source_rgb(cairo, 0.45, 0.45, 0.45);
    ChartDrawing::text(cairo, sheet.foot, left, bottom - 10, 8, Align::Left, false, room);
}
