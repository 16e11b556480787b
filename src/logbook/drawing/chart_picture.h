// A chart as plain values, before any pixel: its series, the ranges of its
// axes with their ticks, bars stacked from the bottom, and the legend. The
// glance builds it; chart_drawing draws it.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct Tick {
    double value = 0;
    std::string label;
    auto operator<=>(const Tick&) const = default;
};

// An axis's range with its ticks.
struct Scale {
    double min = 0, max = 1;
    std::vector<Tick> ticks;
    auto operator<=>(const Scale&) const = default;
};

struct Axis {
    double min = 0, max = 1;
    std::vector<Tick> ticks;
    std::string title;  // with its unit: "mpg", "$"
    std::string note;   // said beside the title: "lower is better"
    // The ranges and ticks the drawing may choose from for the room it has,
    // from the fewest ticks to the most; none: min, max and ticks alone.
    std::vector<Scale> scales;
};

// Colours that stay apart for colour-blind readers and in grey: Okabe-Ito's
// eight, then the same eight lighter and hatched.
struct Rgb {
    double red, green, blue;
};
namespace Palette {
constexpr int Distinct = 8;
Rgb colour(int index);
// Whether a fill of this colour is hatched with the full colour.
bool hatched(int index);
}

struct Series {
    enum class Kind { Points, Line, Level };
    Kind kind = Kind::Points;
    std::string name;
    int colour = 0;
    std::vector<std::pair<double, double>> points;  // x (days since 1970-01-01), y
};

// One bar: its span on the x axis and its segments, bottom first, one per stack.
struct Bar {
    double from = 0, to = 0;
    std::vector<double> tops;  // the cumulative heights of the segments
};

struct StackLayer {
    std::string name;
    int colour = 0;
};

struct Chart {
    std::string title;     // "FORD: fuel economy"
    std::string subtitle;  // the date range
    Axis x, y;
    std::vector<Series> series;
    std::vector<StackLayer> layers;  // the bars' stacks, bottom first
    std::vector<Bar> bars;
    bool legend() const { return series.size() + layers.size() > 1; }
};
