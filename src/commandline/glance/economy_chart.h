// The economy chart: the fuel economy of each tank, tank to tank, the line of
// the last five tanks pooled, and the level of the whole range.
#pragma once
#include <string_view>

#include "glance/chart.h"

namespace EconomyChart {
// `rpt1 chart economy`: its row of the table of kinds.
extern const ChartKind kind;
Chart build(const Summary& summary, const Units& units, const ControlRecord& control, std::string_view currency);
}  // namespace EconomyChart
