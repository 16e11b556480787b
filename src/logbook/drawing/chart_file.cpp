/*
 * Picks a chart's file kind from what follows the last dot, lower-cased: "a.b.PNG" gives Png, a
 * path without a dot gives nothing.
 */
#include "drawing/chart_file.h"

#include <string>

#include "platform/ascii.h"

std::optional<ChartFile> chartFileOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string extension = Ascii::lowered(path.substr(dot + 1));
    if (extension == "png") return ChartFile::Png;
    if (extension == "svg") return ChartFile::Svg;
    if (extension == "pdf") return ChartFile::Pdf;
    return std::nullopt;
}
