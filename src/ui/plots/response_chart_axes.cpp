// A chart's axes: where Qt Charts puts the ticks, round ticks for the
// plot area as laid out, and the grid lines drawn in whole pixels (the rest
// of ResponseChart is response_chart.cpp).
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "plots/axis_ticks.h"
#include "ui/plots/chart_axes.h"
#include "ui/plots/response_chart.h"

namespace velkaron::ui {

std::vector<AxisTick> ResponseChart::axisTicks(Axis axis) const {
    const QValueAxis* shown = valueAxis(axis);
    if (!shown) return {};
    // Where Qt Charts puts them: the anchor plus whole steps, or a fixed
    // count spread over the range; each read through the axis's format.
    const QByteArray format = shown->labelFormat().toLatin1();
    std::vector<AxisTick> out;
    auto add = [&](double value) {
        out.push_back({value, QString::asprintf(format.constData(), value).toStdString()});
    };
    const double low = shown->min(), high = shown->max();
    if (shown->tickType() == QValueAxis::TicksFixed) {
        const int count = shown->tickCount();
        for (int i = 0; i < count; ++i) add(low + (high - low) * i / (count - 1));
        return out;
    }
    const double step = shown->tickInterval(), anchor = shown->tickAnchor();
    if (!(step > 0)) return out;
    for (double n = std::ceil((low - anchor) / step - 1e-9); anchor + n * step <= high + 1e-9 * step; ++n)
        add(anchor + n * step);
    return out;
}

void ResponseChart::placeTicks() {
    const QRectF area = chart_->plotArea();
    // About one label for every 28 pixels of height.
    const int vertical = area.height() > 0 ? std::clamp(static_cast<int>(area.height() / 28), 3, 11) : 9;
    setRoundTicks(level_, vertical);
    if (withDifference_) setRoundTicks(difference_, vertical);
    if (overTime_) {
        const int horizontal = area.width() > 0 ? std::clamp(static_cast<int>(area.width() / 60), 3, 11) : 9;
        setRoundTicks(time_, horizontal);
    } else {
        labels_->place();
    }
}

GridLines ResponseChart::gridLines() const {
    GridLines lines;
    lines.area = plotArea();
    const QRectF& area = lines.area;
    if (!(area.width() > 0 && area.height() > 0)) return lines;
    const auto [bottom, top] = verticalRange();
    if (top > bottom)
        for (const AxisTick& tick : axisTicks(Axis::Level))
            lines.rows.push_back(area.bottom() - area.height() * (tick.value - bottom) / (top - bottom));
    const auto [low, high] = horizontalRange();
    if (overTime_) {
        if (high > low)
            for (const AxisTick& tick : axisTicks(Axis::Horizontal))
                lines.strong.push_back(area.left() + area.width() * (tick.value - low) / (high - low));
    } else if (low > 0 && high > low) {
        const double span = std::log10(high) - std::log10(low);
        const auto x = [&](double hz) { return area.left() + area.width() * (std::log10(hz) - std::log10(low)) / span; };
        // A strong line at each decade, a faint one at its other whole
        // multiples, as Qt's logarithmic axis with eight minor ticks.
        for (double decade = std::pow(10.0, std::floor(std::log10(low))); decade <= high; decade *= 10) {
            for (int m = 1; m <= 9; ++m) {
                const double hz = decade * m;
                if (hz < low * (1 - 1e-9) || hz > high * (1 + 1e-9)) continue;
                (m == 1 ? lines.strong : lines.faint).push_back(x(hz));
            }
        }
        for (double hz : labels_->betweenMultiples()) lines.faint.push_back(x(hz));
    }
    lines.edges.push_back(area.left());
    if (withDifference_) lines.edges.push_back(area.right());
    return lines;
}

}  // namespace velkaron::ui
