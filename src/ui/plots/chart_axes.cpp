#include "ui/plots/chart_axes.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "plots/axis_ticks.h"

namespace velkaron::ui {

void setRoundTicks(QValueAxis* axis, int maxTicks) {
    const std::vector<AxisTick> ticks = valueTicks(axis->min(), axis->max(), maxTicks);
    if (ticks.size() < 2) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(2);
        return;
    }
    // As many decimals as the step's label has.
    const std::string& label = ticks[1].label;
    const std::size_t point = label.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(label.size() - point - 1);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Qt places the ticks at the anchor plus whole steps: from 0 itself, a
    // tick at zero is exactly zero (from -0.3 it is -5.6e-17, read "-0.0").
    const bool spansZero = axis->min() <= 0 && axis->max() >= 0;
    axis->setTickAnchor(spansZero ? 0.0 : ticks[0].value);
    axis->setTickInterval(ticks[1].value - ticks[0].value);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

FrequencyLabels::FrequencyLabels(QChart* chart, QLogValueAxis* axis) : chart_(chart), axis_(axis) {
    // Qt's own labels read nothing, but keep their room below the plot.
    axis_->setLabelFormat(QStringLiteral(" "));
}

void FrequencyLabels::clear() {
    for (QGraphicsSimpleTextItem* label : labels_) delete label;
    for (QGraphicsLineItem* line : lines_) delete line;
    labels_.clear();
    lines_.clear();
    between_.clear();
}

void FrequencyLabels::setColour(const QColor& text) {
    text_ = text;
    place();
}

void FrequencyLabels::setVisible(bool visible) {
    visible_ = visible;
    place();
}

void FrequencyLabels::place() {
    clear();
    const QRectF area = chart_->plotArea();
    if (!visible_ || area.width() <= 0 || chart_->series().isEmpty()) return;
    const QFontMetricsF metrics(axis_->labelsFont());
    // Room for a label such as "2.5k" and a gap on either side.
    const double labelRoom = metrics.horizontalAdvance(QStringLiteral("20.5k")) + 10;
    const int maxLabels = std::max(2, static_cast<int>(area.width() / labelRoom));
    const double low = axis_->min(), high = axis_->max();
    const double span = std::log10(high) - std::log10(low);
    if (!(span > 0)) return;
    for (const AxisTick& tick : frequencyTicks(low, high, maxLabels)) {
        if (tick.label.empty()) continue;
        const double x = area.left() + area.width() * (std::log10(tick.value) - std::log10(low)) / span;
        // The whole multiples of a decade have grid lines already.
        const double multiple = tick.value / std::pow(10.0, std::floor(std::log10(tick.value) + 1e-9));
        if (std::abs(multiple - std::round(multiple)) >= 1e-6) between_.push_back(tick.value);
        auto* mark = new QGraphicsLineItem(x, area.bottom(), x, area.bottom() + 4, chart_);
        mark->setPen(QPen(text_, 1));
        lines_.push_back(mark);
        auto* label = new QGraphicsSimpleTextItem(QString::fromStdString(tick.label), chart_);
        label->setFont(axis_->labelsFont());
        label->setBrush(text_);
        const QRectF bounds = label->boundingRect();
        label->setPos(x - bounds.width() / 2, area.bottom() + 5);
        labels_.push_back(label);
    }
}

QStringList FrequencyLabels::texts() const {
    QStringList out;
    for (const QGraphicsSimpleTextItem* label : labels_) out << label->text();
    return out;
}

namespace {

QRect column(double x, const QRectF& area) {
    const int top = qRound(area.top()), bottom = qRound(area.bottom());
    return QRect(qFloor(x), top, 1, bottom - top + 1);
}

}  // namespace

ChartGrid::ChartGrid(QChart* chart, QChartView* view, std::function<GridLines()> lines)
    : QGraphicsItem(chart), chart_(chart), view_(view), lines_(std::move(lines)) {
    // Over the plot area's background and shades, under the axes and curves,
    // as Qt Charts stacks its own grid.
    setZValue(2);
}

void ChartGrid::setColours(const QColor& axis, const QColor& strong, const QColor& faint) {
    axis_ = axis;
    strong_ = strong;
    faint_ = faint;
    update();
}

QRectF ChartGrid::boundingRect() const {
    return chart_->rect();
}

void ChartGrid::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const GridLines lines = lines_();
    if (!(lines.area.width() > 0 && lines.area.height() > 0)) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->translate(mapFromScene(view_->mapToScene(QPoint(0, 0))));
    const QRectF& area = lines.area;
    // The faint lines dashed as Qt's dash line: four pixels drawn, two not.
    for (double x : lines.faint) {
        const QRect whole = column(x, area);
        for (int y = whole.bottom(); y >= whole.top(); y -= 6)
            painter->fillRect(QRect(whole.left(), std::max(whole.top(), y - 3), 1, std::min(4, y - whole.top() + 1)),
                              faint_);
    }
    for (double x : lines.strong) painter->fillRect(column(x, area), strong_);
    const int left = qRound(area.left()), right = qRound(area.right());
    for (double y : lines.rows) painter->fillRect(QRect(left, qFloor(y), right - left + 1, 1), strong_);
    for (double x : lines.edges) painter->fillRect(column(x, area), axis_);
    painter->fillRect(QRect(left, qFloor(area.bottom()), right - left + 1, 1), axis_);
    painter->restore();
}

}  // namespace velkaron::ui
