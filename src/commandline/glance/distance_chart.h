// The distance chart: a bar a month or year, the distance driven in it.
#pragma once
#include <string_view>

#include "glance/chart.h"

namespace DistanceChart {
// `rpt1 chart distance`: its row of the table of kinds.
extern const ChartKind kind;
Chart build(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
}  // namespace DistanceChart
