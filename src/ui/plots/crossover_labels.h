// Where the text of a crossover mark goes on a chart: near its point, but
// never over the two curves it names; where there is room, not over the
// other curves or another mark's text either.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace velkaron::ui {

// True when the curve (a polyline) runs through the rectangle.
bool curveCrosses(const QPolygonF& curve, const QRectF& rect);

// The place of a text of `size` for the point `at`, inside `area`: the
// nearest of the places tried around the point, farther and farther out,
// that clears the `named` curves, preferring one that also clears the
// `others` and the `taken` texts.
QRectF crossoverLabelPlace(QPointF at, QSizeF size, const QRectF& area, const std::vector<QPolygonF>& named,
                           const std::vector<QPolygonF>& others, const std::vector<QRectF>& taken);

}  // namespace velkaron::ui
