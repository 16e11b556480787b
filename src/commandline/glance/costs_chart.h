// The costs chart: a bar a month or year, fuel, each maintenance code, the
// other codes and the loans stacked in it.
#pragma once
#include <string_view>

#include "glance/chart.h"

namespace CostsChart {
// `rpt1 chart costs`: its row of the table of kinds.
extern const ChartKind kind;
Chart build(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
}  // namespace CostsChart
