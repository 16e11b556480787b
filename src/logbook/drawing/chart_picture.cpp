#include "drawing/chart_picture.h"

#include <iterator>

namespace {
constexpr Rgb kPalette[Palette::Distinct] = {
    {0.902, 0.624, 0.000},  // orange
    {0.337, 0.706, 0.914},  // sky blue
    {0.000, 0.620, 0.451},  // bluish green
    {0.941, 0.894, 0.259},  // yellow
    {0.000, 0.447, 0.698},  // blue
    {0.835, 0.369, 0.000},  // vermilion
    {0.800, 0.475, 0.655},  // reddish purple
    {0.000, 0.000, 0.000},  // black
};

int wrapped(int index, int count) { return ((index % count) + count) % count; }
}  // namespace

Rgb Palette::colour(int index) {
    const int round = wrapped(index, 2 * Distinct) / Distinct;
    const Rgb base = kPalette[wrapped(index, Distinct)];
    if (round == 0) return base;
    // The second round: halfway to white, so that it reads as a lighter step.
    return {0.5 + base.red / 2, 0.5 + base.green / 2, 0.5 + base.blue / 2};
}

bool Palette::hatched(int index) { return wrapped(index, 2 * Distinct) >= Distinct; }
