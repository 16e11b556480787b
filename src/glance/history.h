// The pages of the vehicle's history that are not report pages: the cover with
// the whole range's figures, and a chart on a landscape page of its own.
#pragma once
#include <string_view>

#include "logfiles/control_record.h"
#include "glance/chart.h"
#include "drawing/drawing.h"
#include "glance/summary.h"

namespace History {
// The vehicle's name, the date range, and the whole range's distance, fuel,
// economy, running cost and running cost per unit of distance.
CoverPage cover(const Summary& summary, const Units& units, const ControlRecord& control,
                std::string_view currency);
}  // namespace History
