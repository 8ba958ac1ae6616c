// The mouse over a chart of the plot window, as the tests move it: to the
// viewport pixel of a value, where the read-out and the cursor follow.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QtCharts/QChartView>

namespace velkaron::ui::test {

// The viewport pixel of a value (frequency or time, level) in a chart.
inline QPoint pixelOf(QChartView* view, QPointF value) {
    const QPointF inChart = view->chart()->mapToPosition(value, view->chart()->series().first());
    return view->mapFromScene(view->chart()->mapToScene(inChart));
}

// The pointer moved to a viewport pixel, no button held.
inline void moveTo(QChartView* view, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
}

}  // namespace velkaron::ui::test
