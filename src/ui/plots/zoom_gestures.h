// The pointer's gestures over a chart: it reports where the pointer rests
// (for the read-out) and when it leaves; a rectangle dragged over the plot
// area zooms to it, the wheel zooms around the pointer, and a right or
// double click goes back to the full ranges. Only a real drag zooms: a
// click, a click on the legend or the release after a double click leaves
// the ranges as they are.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>

QT_BEGIN_NAMESPACE
class QRubberBand;
class QWidget;
QT_END_NAMESPACE

namespace velkaron::ui {

class ChartCanvas;

class ZoomGestures : public QObject {
public:
    ZoomGestures(ChartCanvas& canvas, QObject* parent);

    std::function<void(QPointF position)> hovered;
    std::function<void()> left;
    // A dragged rectangle, in the axes' values.
    std::function<void(QPointF lowLeft, QPointF highRight)> dragged;
    // Wheel notches (positive: closer) at a value.
    std::function<void(double steps, QPointF at)> wheeled;
    std::function<void()> reset;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kLeastDrag = 6;

    ChartCanvas& canvas_;
    QWidget* surface_;
    QWidget* widget_;
    QRubberBand* band_ = nullptr;
    QPoint origin_;
    bool dragging_ = false;
};

}  // namespace velkaron::ui
