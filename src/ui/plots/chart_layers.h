// What a chart of the plot window paints over Qt Charts' own drawing: its
// overlays (a layer under the curves, one over them), and the pen of each
// kind of curve (the palette's choice).
#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <vector>

#include "plots/chart_curves.h"
#include "ui/plots/chart_canvas.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace velkaron::ui {

// The pen of a piece: a way in its colour (a darker set on light
// backgrounds, a lighter one on dark), the sum thicker in the text colour,
// a measurement apart from both, its difference dotted; dashed where a
// driver file has no data.
QPen curvePen(const QPalette& palette, const ChartPiece& piece);
QList<QPointF> asPoints(const std::vector<ChartPoint>& points);

// Overlays in the chart's scene, painting in the view's pixels.
class OverlayLayer : public QGraphicsItem {
public:
    OverlayLayer(QChart* chart, QChartView* view, qreal z);
    std::vector<ChartOverlay*> overlays;
    // The whole chart: overlays never reach beyond it.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    void changed();

private:
    QChart* chart_;
    QChartView* view_;
};

}  // namespace velkaron::ui
