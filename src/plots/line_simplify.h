// The points of a drawn line that its picture needs: in the pixels of a
// chart, a point that lies within a fraction of a pixel of the straight
// line between its neighbours adds nothing the eye can see (a filter's
// slope is straight on a level-over-log-frequency chart, a flat sum is
// flat), and each point kept costs the painter a segment.
#pragma once

#include <vector>

#include "plots/chart_curves.h"

namespace velkaron {

// The points of `line` (in pixels) to draw, first and last always among
// them: every point left out lies within `tolerance` pixels of the segment
// drawn in its place.
std::vector<ChartPoint> simplifiedLine(const std::vector<ChartPoint>& line, double tolerance);

}  // namespace velkaron
