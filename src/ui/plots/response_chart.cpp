#include "ui/plots/response_chart.h"

#include <QChart>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QValueAxis>

#include "plots/axis_ticks.h"
#include "ui/plots/chart_axes.h"
#include "ui/plots/chart_layers.h"
#include "ui/shell/control_sync.h"

namespace velkaron::ui {

ResponseChart::ResponseChart(QWidget* parent) : QChartView(new QChart, parent), chart_(chart()) {
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
    chart_->setAnimationOptions(QChart::NoAnimation);
    // Below the plot, so that both charts' frequency axes line up.
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // A name shortened for want of room reads in full under the cursor.
    chart_->legend()->setShowToolTips(true);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    frequency_ = new QLogValueAxis;
    frequency_->setBase(10);
    frequency_->setRange(kLowestPlotHz, kHighestPlotHz);
    // A label is never shortened to "...": the chart makes room instead.
    frequency_->setTruncateLabels(false);
    frequency_->setMinorTickCount(8);
    frequency_->setTitleText(QCoreApplication::translate("ResponseChart", "Frequency (Hz)"));
    time_ = new QValueAxis(chart_);
    time_->setTitleText(QCoreApplication::translate("ResponseChart", "Time (ms)"));
    time_->setRange(kLowestPlotMs, kHighestPlotMs);
    time_->setTruncateLabels(false);
    level_ = new QValueAxis;
    level_->setTitleText(QString::fromStdString(velkaron::axisTitle(PlotQuantity::Magnitude)));
    level_->setTruncateLabels(false);
    difference_ = new QValueAxis(chart_);
    difference_->setTruncateLabels(false);
    chart_->addAxis(frequency_, Qt::AlignBottom);
    chart_->addAxis(level_, Qt::AlignLeft);
    labels_ = std::make_unique<FrequencyLabels>(chart_, frequency_);
    // The grid and the vertical axes' lines are drawn in whole pixels
    // (chart_axes.h); Qt Charts draws none of them.
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(frequency_), static_cast<QAbstractAxis*>(time_),
                                static_cast<QAbstractAxis*>(level_), static_cast<QAbstractAxis*>(difference_)}) {
        axis->setGridLineVisible(false);
        axis->setMinorGridLineVisible(false);
    }
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(frequency_), static_cast<QAbstractAxis*>(time_),
                                static_cast<QAbstractAxis*>(level_), static_cast<QAbstractAxis*>(difference_)})
        axis->setLineVisible(false);
    grid_ = new ChartGrid(chart_, this, [this] { return gridLines(); });
    // Shades lie on the background under the curves; marks and the cursor
    // over them.
    below_ = new OverlayLayer(chart_, this, 0);
    above_ = new OverlayLayer(chart_, this, 15);
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        placeTicks();
        if (areaChanged) areaChanged();
    });
    applyPalette();
}

ResponseChart::~ResponseChart() = default;

QWidget* ResponseChart::pointerSurface() {
    return viewport();
}

void ResponseChart::setAxes(bool overTime, bool withDifference) {
    if (overTime_ == overTime && withDifference_ == withDifference) return;
    // The series follow their axes: they are made anew.
    chart_->removeAllSeries();
    pieces_.clear();
    if (overTime_ != overTime) {
        QAbstractAxis* from = overTime ? static_cast<QAbstractAxis*>(frequency_) : time_;
        QAbstractAxis* to = overTime ? static_cast<QAbstractAxis*>(time_) : frequency_;
        chart_->removeAxis(from);
        from->setParent(chart_);  // kept for the next view
        chart_->addAxis(to, Qt::AlignBottom);
        overTime_ = overTime;
        labels_->setVisible(!overTime);
    }
    if (withDifference_ != withDifference) {
        if (withDifference) {
            chart_->addAxis(difference_, Qt::AlignRight);
        } else {
            chart_->removeAxis(difference_);
            difference_->setParent(chart_);
        }
        withDifference_ = withDifference;
    }
    applyPalette();
}

void ResponseChart::setTitles(const QString& level, const QString& difference) {
    level_->setTitleText(level);
    difference_->setTitleText(difference);
}

void ResponseChart::setRanges(ZoomRange horizontal, ZoomRange vertical, ZoomRange difference) {
    if (overTime_)
        time_->setRange(horizontal.first, horizontal.second);
    else
        frequency_->setRange(horizontal.first, horizontal.second);
    level_->setRange(vertical.first, vertical.second);
    difference_->setRange(difference.first, difference.second);
    placeTicks();
}

ZoomRange ResponseChart::horizontalRange() const {
    if (overTime_) return {time_->min(), time_->max()};
    return {frequency_->min(), frequency_->max()};
}

ZoomRange ResponseChart::verticalRange() const {
    return {level_->min(), level_->max()};
}

QStringList ResponseChart::frequencyLabels() const {
    return labels_->texts();
}

QValueAxis* ResponseChart::valueAxis(Axis axis) const {
    switch (axis) {
        case Axis::Horizontal:
            return overTime_ ? time_ : nullptr;
        case Axis::Level:
            return level_;
        case Axis::Difference:
            return withDifference_ ? difference_ : nullptr;
    }
    return nullptr;
}

QString ResponseChart::axisTitle(Axis axis) const {
    if (axis == Axis::Horizontal && !overTime_) return frequency_->titleText();
    const QValueAxis* shown = valueAxis(axis);
    return shown ? shown->titleText() : QString();
}

void ResponseChart::setCurves(const std::vector<ChartPiece>& pieces) {
    // The same curves as drawn now (the usual case while values change):
    // only their points move, which is far cheaper than new series.
    const QList<QAbstractSeries*> existing = chart_->series();
    bool same = existing.size() == static_cast<qsizetype>(pieces.size()) && pieces_.size() == pieces.size();
    for (std::size_t i = 0; same && i < pieces.size(); ++i) same = pieces_[i].label == pieces[i].label;
    pieces_ = pieces;
    if (same) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            auto* series = static_cast<QLineSeries*>(existing[static_cast<qsizetype>(i)]);
            const QPen pen = curvePen(palette(), pieces[i]);
            if (series->pen() != pen) series->setPen(pen);
            series->replace(asPoints(pieces[i].points));
        }
        applyHidden();
        return;
    }
    // Otherwise made anew: a phase curve is as many pieces as it has wraps
    // from +180 to -180, and the pieces come and go with the values.
    chart_->removeAllSeries();
    QAbstractAxis* horizontal = overTime_ ? static_cast<QAbstractAxis*>(time_) : frequency_;
    for (const ChartPiece& piece : pieces) {
        auto* series = new QLineSeries;
        // Shown in the user's language; the model knows the curve by its
        // English label, which a click on the legend hands back.
        const QString label = QString::fromStdString(piece.label);
        series->setName(shownText(piece.label));
        series->setProperty("modelLabel", label);
        chart_->addSeries(series);
        series->attachAxis(horizontal);
        series->attachAxis(piece.kind == CurveKind::Difference ? difference_ : level_);
        series->setPen(curvePen(palette(), piece));
        series->replace(asPoints(piece.points));
        for (QLegendMarker* marker : chart_->legend()->markers(series)) {
            if (!piece.legend) {
                marker->setVisible(false);
                continue;
            }
            // A click on the curve's legend entry hides or shows it.
            connect(marker, &QLegendMarker::clicked, this, [this, label] {
                if (legendClicked) legendClicked(label);
            });
        }
    }
    applyHidden();
}

void ResponseChart::setHidden(const std::set<std::string>& labels) {
    hidden_ = labels;
    applyHidden();
}

void ResponseChart::applyHidden() {
    const auto modelLabel = [](const QAbstractSeries* series) {
        return series->property("modelLabel").toString().toStdString();
    };
    for (QAbstractSeries* series : chart_->series()) series->setVisible(hidden_.count(modelLabel(series)) == 0);
    for (QLegendMarker* marker : chart_->legend()->markers()) {
        if (marker->series() == nullptr) continue;
        const bool hidden = hidden_.count(modelLabel(marker->series())) != 0;
        // A hidden curve keeps its legend entry, faded, so that it can come back.
        QColor text = palette().color(QPalette::Text);
        if (hidden) text.setAlphaF(0.4);
        marker->setLabelBrush(text);
        QBrush brush = marker->brush();
        QColor colour = brush.color();
        colour.setAlphaF(hidden ? 0.3 : 1.0);
        brush.setColor(colour);
        marker->setBrush(brush);
    }
    // Hiding removes a marker's series from the legend; the first piece of
    // each curve keeps its entry.
    std::set<QString> seen;
    for (QLegendMarker* marker : chart_->legend()->markers()) marker->setVisible(seen.insert(marker->label()).second);
}

std::vector<LegendEntry> ResponseChart::legend() const {
    // Qt Charts says nothing of where a marker stands: its label is found
    // among the legend's items, by its text, in the order of the markers.
    std::vector<QGraphicsTextItem*> texts;
    std::vector<QGraphicsItem*> pending{chart_->legend()};
    while (!pending.empty()) {
        QGraphicsItem* item = pending.back();
        pending.pop_back();
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) texts.push_back(text);
        for (QGraphicsItem* child : item->childItems()) pending.push_back(child);
    }
    std::vector<LegendEntry> out;
    for (const QLegendMarker* marker : chart_->legend()->markers()) {
        if (!marker->isVisible()) continue;
        QRectF area;
        for (const QGraphicsTextItem* text : texts) {
            if (text->toPlainText() != marker->label()) continue;
            // The marker's whole entry: its label and the colour box before it.
            const QGraphicsItem* entry = text->parentItem() ? text->parentItem() : text;
            area = viewportTransform().mapRect(entry->sceneBoundingRect());
            break;
        }
        out.push_back({marker->label(), area});
    }
    return out;
}

std::vector<ShownCurve> ResponseChart::curves() const {
    std::vector<ShownCurve> out;
    for (const ChartPiece& piece : pieces_)
        out.push_back({shownText(piece.label), asPoints(piece.points), curvePen(palette(), piece),
                       hidden_.count(piece.label) == 0, piece.legend, piece.kind == CurveKind::Difference});
    return out;
}

// The chart's coordinates through the scene into the view's pixels, kept
// fractional.
QRectF ResponseChart::plotArea() const {
    return viewportTransform().mapRect(chart_->mapRectToScene(chart_->plotArea()));
}

QPointF ResponseChart::position(QPointF value, bool difference) const {
    // A series drawn against the axis asked for maps the value.
    QAbstractSeries* against = nullptr;
    for (QAbstractSeries* series : chart_->series()) {
        const bool onDifference = series->attachedAxes().contains(difference_);
        if (onDifference == difference) {
            against = series;
            break;
        }
    }
    const QPointF inChart = against ? chart_->mapToPosition(value, against) : chart_->mapToPosition(value);
    return viewportTransform().map(chart_->mapToScene(inChart));
}

QPointF ResponseChart::value(QPointF position) const {
    const QPointF inChart = chart_->mapFromScene(viewportTransform().inverted().map(position));
    const QList<QAbstractSeries*> all = chart_->series();
    return all.isEmpty() ? chart_->mapToValue(inChart) : chart_->mapToValue(inChart, all.front());
}

void ResponseChart::addOverlay(ChartOverlay* overlay, Layer layer) {
    (layer == Layer::BelowCurves ? below_ : above_)->overlays.push_back(overlay);
}

void ResponseChart::refreshOverlays() {
    for (OverlayLayer* layer : {below_, above_}) {
        for (ChartOverlay* overlay : layer->overlays) overlay->place(*this);
        layer->changed();
    }
}

void ResponseChart::repaintOverlays() {
    below_->update();
    above_->update();
}

void ResponseChart::render(QPainter& painter, const QRectF& target) {
    scene()->render(&painter, target, sceneRect());
}

void ResponseChart::applyPalette() {
    const QPalette p = palette();
    const QColor text = p.color(QPalette::Text);
    const QColor base = p.color(QPalette::Base);
    // The grid's shades of the text colour over the background, opaque.
    const auto over = [&](double share) {
        return QColor::fromRgbF(static_cast<float>(base.redF() + (text.redF() - base.redF()) * share),
                                static_cast<float>(base.greenF() + (text.greenF() - base.greenF()) * share),
                                static_cast<float>(base.blueF() + (text.blueF() - base.blueF()) * share));
    };
    const QColor grid = over(0.25);
    const QColor minorGrid = over(0.1);
    chart_->setBackgroundBrush(base);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->setTitleBrush(text);
    chart_->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(frequency_), static_cast<QAbstractAxis*>(time_),
                                static_cast<QAbstractAxis*>(level_), static_cast<QAbstractAxis*>(difference_)}) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(text);
    }
    grid_->setColours(text, grid, minorGrid);
    labels_->setColour(text);
    setBackgroundBrush(base);
}

void ResponseChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // The scene is fitted to the view after the chart's plot area has
    // changed: the overlays' pixels follow the view as it is now.
    refreshOverlays();
}

void ResponseChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    applyPalette();
    // The curves take the new palette's colours.
    const QList<QAbstractSeries*> all = chart_->series();
    for (qsizetype i = 0; i < all.size() && static_cast<std::size_t>(i) < pieces_.size(); ++i)
        static_cast<QLineSeries*>(all[i])->setPen(curvePen(palette(), pieces_[static_cast<std::size_t>(i)]));
    applyHidden();
    refreshOverlays();
}

}  // namespace velkaron::ui
