// What a booklet's pages hold beside report text: tables of figures set in
// DejaVu Sans on pages of their own, a note of paragraphs, and the foot with
// the vehicle's name and the page's number. Inside the drawing module.
#pragma once
#include <cairo.h>

#include <functional>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"

namespace BookletPages {
// The tables from the top of a page of `width` x `height` inside `margin`, then
// the note; `nextPage` ends the page drawn so far and begins the next one.
void tables(cairo_t* cairo, double width, double height, double margin, const std::vector<TablePicture>& tables,
            std::string_view noteHeading, const std::vector<std::string>& note,
            const std::function<void()>& nextPage);
// `name` at the left and "page N" at the right, in the bottom margin.
void foot(cairo_t* cairo, double width, double height, std::string_view name, int page);
}  // namespace BookletPages
