/*
 * Picks a box for a crossover mark's text by trying boxes around the point and scoring each
 * against the curves and the texts already placed. curveCrosses tests one polyline against one
 * box. crossoverLabelPlace calls it for every named and other curve on each candidate, nearest
 * distance first, and stops at the first box that touches nothing.
 */
#include "ui/plots/crossover_labels.h"

#include <QLineF>
#include <algorithm>
#include <limits>

namespace velkaron::ui {

bool curveCrosses(const QPolygonF& curve, const QRectF& rect) {
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    // A vertex inside the box counts at once. Otherwise each segment from the previous vertex is
    // tested against the four edges, so a segment passing through the box with both ends outside
    // still counts.
    for (qsizetype i = 0; i < curve.size(); ++i) {
        if (rect.contains(curve[i])) return true;
        if (i == 0) continue;
        const QLineF segment(curve[i - 1], curve[i]);
        // Far from the rectangle on one side: no crossing.
        if (std::max(segment.x1(), segment.x2()) < rect.left() || std::min(segment.x1(), segment.x2()) > rect.right())
            continue;
        for (const QLineF& edge : edges)
            if (segment.intersects(edge) == QLineF::BoundedIntersection) return true;
    }
    return false;
}

QRectF crossoverLabelPlace(QPointF at, QSizeF size, const QRectF& area, const std::vector<QPolygonF>& named,
                           const std::vector<QPolygonF>& others, const std::vector<QRectF>& taken) {
    // Above right first (where the text has always stood), then the other
    // corners, then straight above and below, each farther out in turn.
    const double w = size.width(), h = size.height();
    // With at=(100,50), a 40x14 text, distance 6 and direction (1,-1): x=106 and y=50-6-14=30, so
    // the box's lower left corner sits 6 px right of and 6 px above the point.
    auto place = [&](double dx, double dy, double distance) {
        const double x = dx > 0 ? at.x() + distance : dx < 0 ? at.x() - distance - w : at.x() - w / 2;
        const double y = dy < 0 ? at.y() - distance - h : dy > 0 ? at.y() + distance : at.y() - h / 2;
        QRectF r(x, y, w, h);
        // Kept inside the plot area.
        r.moveLeft(std::clamp(r.left(), area.left() + 2, std::max(area.left() + 2, area.right() - w - 2)));
        r.moveTop(std::clamp(r.top(), area.top() + 2, std::max(area.top() + 2, area.bottom() - h - 2)));
        return r;
    };
    static const QPointF kDirections[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    QRectF best;
    int bestScore = std::numeric_limits<int>::max();
    for (double distance : {6.0, 16.0, 30.0, 50.0, 80.0, 120.0, 170.0}) {
        for (const QPointF& d : kDirections) {
            const QRectF r = place(d.x(), d.y(), distance);
            // A named curve costs 1000, another mark's text 100 and another curve 10, so any box
            // clear of the named curves beats one that is not. Among equal scores the first one
            // tried, the nearer, is kept.
            int score = 0;
            for (const QPolygonF& c : named) score += curveCrosses(c, r) ? 1000 : 0;
            for (const QPolygonF& c : others) score += curveCrosses(c, r) ? 10 : 0;
            for (const QRectF& t : taken) score += r.intersects(t) ? 100 : 0;
            if (score == 0) return r;
            if (score < bestScore) bestScore = score, best = r;
        }
    }
    return best;
}

}  // namespace velkaron::ui
