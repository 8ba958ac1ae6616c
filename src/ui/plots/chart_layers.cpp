#include "ui/plots/chart_layers.h"

#include <QChart>
#include <QChartView>
#include <QPainter>

namespace velkaron::ui {

namespace {

// The sum is drawn thicker, in the palette's text colour, so that it stands
// out from the ways on a light and on a dark background alike.
constexpr int kSumWidth = 3;
constexpr int kWayWidth = 2;

// The ways' colours: distinct from each other for every kind of colour
// vision, a darker set on light backgrounds and a lighter one on dark.
const QColor kWaysOnLight[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73)};
const QColor kWaysOnDark[] = {QColor(0x56, 0xB4, 0xE9), QColor(0xE6, 0x9F, 0x00), QColor(0x3F, 0xD3, 0xA2)};
// A measurement and its difference from the prediction: apart from the ways
// and from each other.
const QColor kMeasuredOnLight[] = {QColor(0xCC, 0x33, 0x99), QColor(0x80, 0x80, 0x80)};
const QColor kMeasuredOnDark[] = {QColor(0xF0, 0x7C, 0xC8), QColor(0xB0, 0xB0, 0xB0)};

bool darkPalette(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

}  // namespace

QList<QPointF> asPoints(const std::vector<ChartPoint>& points) {
    QList<QPointF> out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points) out.append(QPointF(p.x, p.y));
    return out;
}

QPen curvePen(const QPalette& p, const ChartPiece& piece) {
    const bool dark = darkPalette(p);
    QPen pen;
    switch (piece.kind) {
    case CurveKind::Way:
        pen = QPen((dark ? kWaysOnDark : kWaysOnLight)[piece.colour % 3], kWayWidth);
        break;
    case CurveKind::Sum:
        pen = QPen(p.color(QPalette::Text), kSumWidth);
        break;
    case CurveKind::Measured:
        pen = QPen((dark ? kMeasuredOnDark : kMeasuredOnLight)[0], kSumWidth);
        break;
    case CurveKind::Difference:
        pen = QPen((dark ? kMeasuredOnDark : kMeasuredOnLight)[1], kWayWidth);
        pen.setStyle(Qt::DotLine);
        break;
    }
    if (piece.dashed) pen.setStyle(Qt::DashLine);
    return pen;
}

OverlayLayer::OverlayLayer(QChart* chart, QChartView* view, qreal z) : QGraphicsItem(chart), chart_(chart), view_(view) {
    setZValue(z);
}

QRectF OverlayLayer::boundingRect() const {
    return chart_->rect();
}

void OverlayLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // From the view's pixels into this item's coordinates.
    painter->translate(mapFromScene(view_->mapToScene(QPoint(0, 0))));
    for (const ChartOverlay* overlay : overlays) overlay->paint(*painter);
    painter->restore();
}

void OverlayLayer::changed() {
    prepareGeometryChange();
    update();
}

}  // namespace velkaron::ui
