// The figures of several vehicles as one: each period's sums over the
// vehicles, so that the economy pools every vehicle's tank-to-tank intervals
// and the figures per distance count over the summed distance.
#pragma once
#include <map>
#include <vector>

#include "glance/summary.h"

namespace FleetSummary {
// The same sums built one vehicle at a time, in the order added, so that each
// vehicle's summary may be dropped once added: what merged gives of them all.
class Sum {
public:
    void add(const Summary& summary);
    // The fleet's summary; the Sum is spent.
    Summary result();

private:
    Summary fleet_;  // all but its periods
    std::map<int, PeriodFigures> periods_;
};

// The summaries, all of one grouping, as one: every period from the first
// any of them holds to the last, the whole range's figures summed.
Summary merged(const std::vector<Summary>& summaries);
}  // namespace FleetSummary
