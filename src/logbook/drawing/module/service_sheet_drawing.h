// The glovebox sheet of service_sheet.h drawn on one page with pango. Inside
// the drawing module.
#pragma once
#include <cairo.h>

#include "drawing/service_sheet.h"

namespace ServiceSheetDrawing {
// The sheet on a page of `width` x `height` points inside `margin`.
void draw(cairo_t* cairo, double width, double height, double margin, const ServiceSheet& sheet);
}  // namespace ServiceSheetDrawing
