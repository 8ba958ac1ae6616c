// The pointer's gestures over a chart: it reports where the pointer rests
// (for the read-out) and when it leaves; a rectangle dragged over the plot
// area zooms to it, the wheel zooms around the pointer, and a right or
// double click goes back to the full ranges. Only a real drag zooms: a
// click, a click on the legend or the release after a double click leaves
// the ranges as they are. The keys do the same: Left and Right move the
// read-out from point to point (with Shift ten at a time), + and - zoom
// around it, Home goes back to the full ranges.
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
    // The keys: the read-out moved by points, a zoom step (positive:
    // closer), and the chart taking or losing the keyboard.
    std::function<void(int points)> stepped;
    std::function<void(double steps)> keyZoomed;
    std::function<void()> focused;
    std::function<void()> unfocused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(QEvent* event);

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
