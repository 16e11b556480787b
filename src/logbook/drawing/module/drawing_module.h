// Inside the drawing module: the program's failure path, as the program handed
// it to the module's entry point, and the faces it draws with.
#pragma once
#include <cairo.h>

#include "drawing/drawing.h"

DrawingHost& drawingHost();

// The face `family` as fontconfig finds it, at `size` with `options`; the run
// ends when it is another face or its glyphs have no ink (fontconfig that
// cannot start, a font file that cannot be read). The caller owns the font.
cairo_scaled_font_t* loadFace(const char* family, double size, const cairo_font_options_t* options);
// The same check, once per run, for the faces text is drawn in with pango.
void requireFace(const char* family);
// Ends the run unless every text of the chart is valid UTF-8, which pango
// would otherwise replace with warnings of its own.
void requireText(const Chart& chart, std::string_view what);
void requireText(std::string_view text, std::string_view what);
