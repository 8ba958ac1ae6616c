// What a chart of the plot window paints itself over Qt Charts: its curves
// (one layer, the pieces in their colours: the palette's choice for each
// kind of curve) and its overlays (a layer under the curves, one over them).
// Qt Charts strokes a line series one call a segment, several times slower
// than a piece's segments in one call; its series stay, without points, for
// the legend and the axes.
#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "plots/chart_curves.h"
#include "plots/plot_zoom.h"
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

// Where the curves are drawn: the plot area in the chart's coordinates and
// the axes' ranges (logarithmic across over frequency).
struct CurveFrame {
    QRectF area;
    bool overTime;
    ZoomRange horizontal, level, difference;
    QPalette palette;
};

class CurveLayer : public QGraphicsItem {
public:
    CurveLayer(QChart* chart, std::function<CurveFrame()> frame);
    // The pieces drawn and the curves hidden (both the chart's).
    void show(const std::vector<ChartPiece>* pieces, const std::set<std::string>* hidden) {
        pieces_ = pieces;
        hidden_ = hidden;
    }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QChart* chart_;
    std::function<CurveFrame()> frame_;
    const std::vector<ChartPiece>* pieces_ = nullptr;
    const std::set<std::string>* hidden_ = nullptr;
};

}  // namespace velkaron::ui
