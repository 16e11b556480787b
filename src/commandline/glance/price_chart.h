// The price chart: what a unit of fuel cost at each fill-up, and the line of
// the last five fill-ups pooled.
#pragma once
#include <string_view>

#include "glance/chart.h"

namespace PriceChart {
// `rpt1 chart price`: its row of the table of kinds.
extern const ChartKind kind;
Chart build(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
}  // namespace PriceChart
