// The pages of the vehicle's history that are not report pages: the cover with
// the whole range's figures, and a chart on a landscape page of its own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "logfiles/control_record.h"
#include "glance/chart.h"
#include "drawing/cover_page.h"
#include "glance/summary.h"

namespace History {
// The vehicle's name, the date range, and the whole range's distance, fuel,
// economy, running cost and running cost per unit of distance.
// The odometer at the range's first and last fuel record and the total cost
// with the loans beside them.
CoverPage cover(const Summary& summary, const LogBookEntries& entries, const Units& units,
                const ControlRecord& control, std::string_view currency);
// How the summary's figures are counted where they differ from the reports'.
inline constexpr std::string_view NoteHeading = "How these figures are counted";
std::vector<std::string> note(const Units& units);
}  // namespace History
