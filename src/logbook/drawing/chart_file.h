#pragma once
#include <optional>
#include <string_view>

// The file kinds a chart is written as.
enum class ChartFile { Png, Svg, Pdf };
// The kind a file name's extension asks for (either case); empty for another.
std::optional<ChartFile> chartFileOf(std::string_view path);
