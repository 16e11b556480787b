#include "drawing/chart_picture.h"

#include <iterator>

namespace {
constexpr Rgb kPalette[] = {
    {0.902, 0.624, 0.000},  // orange
    {0.337, 0.706, 0.914},  // sky blue
    {0.000, 0.620, 0.451},  // bluish green
    {0.941, 0.894, 0.259},  // yellow
    {0.000, 0.447, 0.698},  // blue
    {0.835, 0.369, 0.000},  // vermilion
    {0.800, 0.475, 0.655},  // reddish purple
    {0.000, 0.000, 0.000},  // black
    {0.600, 0.600, 0.600},  // grey
    {0.533, 0.133, 0.333},  // wine
    {0.267, 0.667, 0.600},  // teal
};
}  // namespace

Rgb Palette::colour(int index) {
    const int count = static_cast<int>(std::size(kPalette));
    return kPalette[((index % count) + count) % count];
}
