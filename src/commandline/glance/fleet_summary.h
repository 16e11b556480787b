// The figures of several vehicles as one: each period's sums over the
// vehicles, so that the economy pools every vehicle's tank-to-tank intervals
// and the figures per distance count over the summed distance.
#pragma once
#include <vector>

#include "glance/summary.h"

namespace FleetSummary {
// The summaries, all of one grouping, as one: every period from the first
// any of them holds to the last, the whole range's figures summed.
Summary merged(const std::vector<Summary>& summaries);
}  // namespace FleetSummary
