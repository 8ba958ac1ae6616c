// The mouse over a chart of the plot window, as the tests move it: to the
// pixel of a value in the chart's widget, where the read-out and the cursor
// follow; a click or the wheel there.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "ui/plots/chart_canvas.h"

namespace velkaron::ui::test {

// The pixel of a value (frequency or time, level) in a chart.
inline QPoint pixelOf(const ChartCanvas& canvas, QPointF value) {
    return canvas.position(value).toPoint();
}

// The pointer moved to a pixel of the chart, with `buttons` held.
inline void moveTo(ChartCanvas& canvas, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QWidget* surface = canvas.pointerSurface();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), surface->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
}

// A left click at a pixel of the chart.
inline void clickAt(ChartCanvas& canvas, QPoint at) {
    QTest::mouseClick(canvas.pointerSurface(), Qt::LeftButton, Qt::NoModifier, at);
}

// One notch of the wheel away from the user at a pixel of the chart.
inline void wheelAt(ChartCanvas& canvas, QPoint at) {
    QWidget* surface = canvas.pointerSurface();
    QWheelEvent wheel(QPointF(at), surface->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &wheel);
}

// The legend entry of a curve as shown (null when it has none).
inline const LegendEntry* legendEntry(const std::vector<LegendEntry>& legend, const QString& label) {
    for (const LegendEntry& entry : legend)
        if (entry.label == label) return &entry;
    return nullptr;
}

}  // namespace velkaron::ui::test
