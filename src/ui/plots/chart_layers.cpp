#include "ui/plots/chart_layers.h"

#include <QChart>
#include <QChartView>
#include <QPainter>
#include <cmath>

#include "plots/line_simplify.h"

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

CurveLayer::CurveLayer(QChart* chart, std::function<CurveFrame()> frame)
    : QGraphicsItem(chart), chart_(chart), frame_(std::move(frame)) {
    setZValue(5);  // over the grid and the axes, under the legend
}

QRectF CurveLayer::boundingRect() const {
    return chart_->rect();
}

void CurveLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!pieces_) return;
    const CurveFrame frame = frame_();
    const QRectF area = frame.area;
    if (area.isEmpty()) return;
    // The axes' mapping: logarithmic across over frequency, linear over
    // time and up.
    const auto [low, high] = frame.horizontal;
    auto across = [&, low = low, high = high](double x) {
        const double at = frame.overTime ? (x - low) / (high - low) : std::log10(x / low) / std::log10(high / low);
        return area.left() + area.width() * at;
    };
    auto upward = [&](double y, const ZoomRange& axis) {
        return area.bottom() - area.height() * (y - axis.first) / (axis.second - axis.first);
    };
    painter->save();
    painter->setClipRect(area);
    painter->setRenderHint(QPainter::Antialiasing);
    std::vector<QLineF> segments;
    std::vector<ChartPoint> pixels;
    for (const ChartPiece& piece : *pieces_) {
        if (hidden_->count(piece.label) || piece.points.size() < 2) continue;
        const ZoomRange& axis = piece.kind == CurveKind::Difference ? frame.difference : frame.level;
        painter->setPen(curvePen(frame.palette, piece));
        if (piece.dashed || piece.kind == CurveKind::Difference) {
            // A dash pattern runs on along the whole piece.
            QPolygonF line;
            for (const ChartPoint& p : piece.points) line << QPointF(across(p.x), upward(p.y, axis));
            painter->drawPolyline(line);
            continue;
        }
        // Solid pieces as their segments in one call: far cheaper to
        // rasterise than one long stroked outline; and only the points the
        // picture needs (a quarter of a pixel off at most).
        pixels.clear();
        for (const ChartPoint& p : piece.points) pixels.push_back({across(p.x), upward(p.y, axis)});
        const std::vector<ChartPoint> drawn = simplifiedLine(pixels, 0.25);
        segments.clear();
        for (std::size_t k = 1; k < drawn.size(); ++k)
            segments.emplace_back(QPointF(drawn[k - 1].x, drawn[k - 1].y), QPointF(drawn[k].x, drawn[k].y));
        painter->drawLines(segments.data(), static_cast<int>(segments.size()));
    }
    painter->restore();
}

}  // namespace velkaron::ui
