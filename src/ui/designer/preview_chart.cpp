/*
 * Draws preview curves in a Qt Charts view with a base-10 logarithmic frequency axis from 16 to
 * 22400 Hz and a decibel axis, both coloured from the widget's palette when it is built. show()
 * keeps a copy of the curves, removes every series, sets the level range from the loudest finite
 * value, and then breaks each curve into line series wherever it has a gap or switches between
 * solid and dashed. Each value is placed at the frequency with the same index in
 * PlotFrequencies(), so a curve's db entries must follow that grid. A frame is painted over the
 * view while it has focus, and the focus handlers repaint so the frame appears and disappears.
 */
#include "ui/designer/preview_chart.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "plots/response.h"

namespace velkaron::ui {

namespace {

// The plot window's colours for the ways, distinct for every kind of colour
// vision, on light and on dark backgrounds.
const QColor kOnLight[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73)};
const QColor kOnDark[] = {QColor(0x56, 0xB4, 0xE9), QColor(0xE6, 0x9F, 0x00), QColor(0x3F, 0xD3, 0xA2)};
const QColor kSumTarget(0xC6, 0x28, 0x28), kSumTargetOnDark(0xFF, 0x6E, 0x6E);
// The level axis always spans this many dB below its top, whatever the curves hold.
constexpr double kDepthDb = 50;

}  // namespace

PreviewChart::PreviewChart(const QString& name, QWidget* parent) : QChartView(parent) {
    setObjectName(name);
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    frequency_ = new QLogValueAxis;
    frequency_->setBase(10);
    frequency_->setRange(16, 22400);
    frequency_->setLabelFormat(QStringLiteral("%g"));
    frequency_->setMinorTickCount(8);
    frequency_->setTruncateLabels(false);
    frequency_->setTitleText(tr("Frequency (Hz)"));
    level_ = new QValueAxis;
    level_->setTitleText(QStringLiteral("dB"));
    level_->setLabelFormat(QStringLiteral("%d"));
    level_->setTickCount(6);
    level_->setTruncateLabels(false);
    chart_->addAxis(frequency_, Qt::AlignBottom);
    chart_->addAxis(level_, Qt::AlignLeft);
    // The chart follows the palette (a dark desktop gives a dark chart).
    const QPalette p = palette();
    chart_->setBackgroundBrush(p.color(QPalette::Base));
    chart_->legend()->setLabelColor(p.color(QPalette::Text));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(frequency_), static_cast<QAbstractAxis*>(level_)}) {
        axis->setLabelsColor(p.color(QPalette::Text));
        axis->setTitleBrush(p.color(QPalette::Text));
    }
    setChart(chart_);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(360, 220);
    // The range shown before the first show(), and also the range show() sets when no curve has a
    // finite value (top 10, bottom -40).
    level_->setRange(-40, 10);
}

void PreviewChart::show(const std::vector<PreviewCurve>& curves) {
    curves_ = curves;
    chart_->removeAllSeries();
    const std::vector<float>& grid = PlotFrequencies();
    // A Base colour with lightness below 128 counts as a dark background and selects the lighter
    // set of way colours.
    const bool dark = palette().color(QPalette::Base).lightness() < 128;
    double loudest = -1e300;
    for (const PreviewCurve& curve : curves)
        for (double v : curve.db)
            if (std::isfinite(v)) loudest = std::max(loudest, v);
    // -1e300 marks "no finite value seen". Otherwise the top is the loudest value plus 2 dB,
    // rounded up to a multiple of 5: loudest 3.2 gives ceil(5.2 / 5) * 5 = 10, so the range is
    // -40..10; loudest 8.5 gives ceil(10.5 / 5) * 5 = 15, so the range is -35..15.
    const double top = loudest > -1e299 ? std::ceil((loudest + 2) / 5) * 5 : 10;
    const double bottom = top - kDepthDb;
    level_->setRange(bottom, top);
    for (const PreviewCurve& curve : curves) {
        // A target of the sum is red, to stand apart from the sum it is near.
        QColor colour = curve.kind == PreviewCurve::Kind::Sum || curve.colour < 0
                            ? palette().color(QPalette::Text)
                            : (dark ? kOnDark : kOnLight)[static_cast<std::size_t>(curve.colour) % 3];
        // The Sum and any curve with a negative colour take the text colour; a non-negative index
        // wraps modulo 3 into the three way colours, so index 4 takes the second colour. A Target
        // with a negative colour is then overridden with red.
        if (curve.kind == PreviewCurve::Kind::Target && curve.colour < 0) colour = dark ? kSumTargetOnDark : kSumTarget;
        // The Sum is 3 px wide and ways are 2 px; targets are always dashed at 1.5 px, so their
        // pieces look the same whatever the dashed flags say.
        QPen pen(colour, curve.kind == PreviewCurve::Kind::Sum ? 3 : 2);
        if (curve.kind == PreviewCurve::Kind::Target) {
            pen.setStyle(Qt::DashLine);
            pen.setWidthF(1.5);
        }
        // A curve in pieces where it changes between solid and dashed, and
        // where it has no value (a target outside its band); only the first
        // piece is named in the legend.
        QLineSeries* series = nullptr;
        // pieceDashed holds the style of the current piece. gap records a non-finite value met
        // after a piece has begun, so the next finite point starts a new piece that is not joined
        // to the last.
        bool pieceDashed = false, gap = false;
        // Stops at the shorter of the grid and the curve; any extra values in db are ignored.
        for (std::size_t i = 0; i < grid.size() && i < curve.db.size(); ++i) {
            if (!std::isfinite(curve.db[i])) {
                // Non-finite values before the first drawn point leave gap false, because there is
                // no piece yet to break.
                gap = series != nullptr;
                continue;
            }
            // Points beyond the end of the dashed vector are solid.
            const bool dashed = i < curve.dashed.size() && curve.dashed[i];
            // Values outside the range are pinned to 1 dB beyond its edge, so the line leaves the
            // plot at the edge instead of running to a far-off value.
            const QPointF point(grid[i], std::clamp(curve.db[i], bottom - 1, top + 1));
            if (!series || gap || dashed != pieceDashed) {
                // On a change of style without a gap, the new piece starts at the old piece's last
                // point so the solid and dashed parts meet; after a gap nothing is joined.
                const bool joined = series && !gap && series->count() > 0;
                const QPointF last = joined ? series->at(series->count() - 1) : point;
                const bool first = series == nullptr;
                gap = false;
                // Each piece is a separate series handed to the chart; the removeAllSeries at the
                // start of show() deletes them on the next call.
                series = new QLineSeries;
                series->setName(QString::fromStdString(curve.label));
                QPen piecePen = pen;
                if (dashed) piecePen.setStyle(Qt::DashLine);
                series->setPen(piecePen);
                if (joined) series->append(last);
                chart_->addSeries(series);
                series->attachAxis(frequency_);
                series->attachAxis(level_);
                // Every piece carries the curve's label, but only the first keeps a legend marker,
                // so each curve is listed once.
                if (!first)
                    for (QLegendMarker* marker : chart_->legend()->markers(series)) marker->setVisible(false);
                pieceDashed = dashed;
            }
            series->append(point);
        }
    }
}

// The range set by the last show(), or -40..10 before any.
std::pair<double, double> PreviewChart::verticalRange() const {
    return {level_->min(), level_->max()};
}

void PreviewChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (!hasFocus()) return;
    painter->save();
    // The transform is reset so the frame is drawn in viewport pixels, inset by 1 px so the 2 px
    // pen stays inside the visible area.
    painter->resetTransform();
    painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    painter->restore();
}

void PreviewChart::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    // drawForeground runs only on a repaint, so the viewport is updated to show or remove the
    // frame when focus changes.
    viewport()->update();
}

void PreviewChart::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace velkaron::ui
