// The read-out over a chart: while the pointer rests over the plot area, a
// dashed vertical line through the nearest point and, beside the pointer on
// the side with room, a tool-tip-like box with that point's frequency (or
// time) and the value of each shown curve. A resting pointer's read-out is
// read again whenever the chart changes under it.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

#include "ui/plots/chart_canvas.h"

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace velkaron::ui {

class ReadoutOverlay : public ChartOverlay {
public:
    // What the read-out says at a horizontal value, and the value of the
    // point it reads (where the line stands); nothing where there is no
    // curve to read.
    struct Reading {
        QString text;
        double x;
    };
    using Reader = std::function<std::optional<Reading>(double x)>;

    ReadoutOverlay(ChartCanvas& canvas, const char* name, Reader reader);

    // The pointer at a pixel of the chart, and gone from it.
    void hover(QPointF position);
    void leave();
    // The text shown (empty while hidden).
    QString text() const;

    void place(const ChartCanvas& canvas) override;
    void paint(QPainter& painter) const override;

private:
    void hide();

    ChartCanvas& canvas_;
    Reader reader_;
    QLabel* box_;
    std::optional<QPointF> hoveredAt_;
    std::optional<QLineF> cursor_;
    QColor colour_;
};

}  // namespace velkaron::ui
