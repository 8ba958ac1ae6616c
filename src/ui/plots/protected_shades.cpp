/*
 * Lays out and paints the shaded regions below each protected floor. show only stores the regions
 * and whether the view is over time; place turns them into pixel rectangles and label positions,
 * and paint draws what place last made.
 */
#include "ui/plots/protected_shades.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace velkaron::ui {

namespace {

QColor shadeColour(double alpha) {
    QColor colour(0xd0, 0x1c, 0x1c);
    colour.setAlphaF(alpha);
    return colour;
}

}  // namespace

void ProtectedShades::show(std::vector<ProtectedRegion> regions, bool overTime) {
    regions_ = std::move(regions);
    overTime_ = overTime;
}

void ProtectedShades::place(const ChartCanvas& canvas) {
    shades_.clear();
    // Cleared first, so a time view or a chart without curves keeps no shades.
    if (overTime_ || !canvas.hasCurves()) return;
    QWidget* widget = const_cast<ChartCanvas&>(canvas).widget();
    // The application's font, as the chart's own texts beside it.
    font_ = QFont();
    // Every property its own: the painter would take the unset ones from
    // the chart widget's (smaller) font.
    font_.setResolveMask(QFont::AllPropertiesResolved);
    text_ = widget->palette().color(QPalette::Text);
    const QFontMetricsF metrics(font_);
    const QRectF area = canvas.plotArea();
    qreal line = area.top() + 2;
    for (const ProtectedRegion& region : regions_) {
        const double right = std::min(canvas.position(QPointF(region.floorHz, 0)).x(), area.right());
        // A floor at or left of the plot's left edge gives no shade and takes no label line.
        if (!(right > area.left())) continue;
        shades_.push_back({region.floorHz, QRectF(area.left(), area.top(), right - area.left(), area.height()),
                           QString::fromStdString(region.label), QPointF(area.left() + 4, line)});
        // Each kept label stands one font line below the previous one, starting 2 pixels under the
        // area's top.
        line += metrics.height();
    }
}

void ProtectedShades::paint(QPainter& painter) const {
    painter.setFont(font_);
    const QFontMetricsF metrics(font_);
    for (const Shade& shade : shades_) {
        painter.setBrush(shadeColour(0.12));
        painter.setPen(QPen(shadeColour(0.6), 1, Qt::DashLine));
        painter.drawRect(shade.area);
        painter.setPen(text_);
        painter.drawText(shade.labelAt + QPointF(0, metrics.ascent()), shade.label);
    }
}

}  // namespace velkaron::ui
