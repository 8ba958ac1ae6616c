#include "plots/line_simplify.h"

#include <algorithm>
#include <cmath>

namespace velkaron {

std::vector<ChartPoint> simplifiedLine(const std::vector<ChartPoint>& line, double tolerance) {
    if (line.size() < 3 || !(tolerance > 0)) return line;
    std::vector<ChartPoint> kept{line.front()};
    // From each kept point, the directions in which a segment passes within
    // the tolerance of every point after it so far (a narrowing cone); the
    // first point outside the cone ends the segment at the point before it.
    std::size_t anchor = 0;
    double low = -INFINITY, high = INFINITY;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double dx = line[k].x - line[anchor].x, dy = line[k].y - line[anchor].y;
        const double distance = std::hypot(dx, dy);
        if (distance <= tolerance) continue;  // any segment passes near it
        const double direction = std::atan2(dy, dx);
        if (direction < low || direction > high) {
            anchor = k - 1;
            kept.push_back(line[anchor]);
            low = -INFINITY;
            high = INFINITY;
            --k;  // this point again, from the new anchor
            continue;
        }
        const double spread = std::asin(tolerance / distance);
        low = std::max(low, direction - spread);
        high = std::min(high, direction + spread);
    }
    kept.push_back(line.back());
    return kept;
}

}  // namespace velkaron
