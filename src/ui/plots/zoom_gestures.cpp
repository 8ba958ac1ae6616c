#include "ui/plots/zoom_gestures.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>

#include "ui/plots/chart_canvas.h"

namespace velkaron::ui {

bool ZoomGestures::key(QEvent* event) {
    auto* press = static_cast<QKeyEvent*>(event);
    const int stride = press->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (press->key()) {
    case Qt::Key_Left:
        if (stepped) stepped(-stride);
        return true;
    case Qt::Key_Right:
        if (stepped) stepped(stride);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (keyZoomed) keyZoomed(1);
        return true;
    case Qt::Key_Minus:
        if (keyZoomed) keyZoomed(-1);
        return true;
    case Qt::Key_Home:
        if (reset) reset();
        return true;
    default:
        return false;
    }
}

ZoomGestures::ZoomGestures(ChartCanvas& canvas, QObject* parent)
    : QObject(parent), canvas_(canvas), surface_(canvas.pointerSurface()) {
    surface_->installEventFilter(this);
    // Leaving the chart is said to the chart's widget as well.
    widget_ = canvas.widget();
    if (widget_ != surface_) widget_->installEventFilter(this);
}

bool ZoomGestures::eventFilter(QObject* watched, QEvent* event) {
    // Only the pointer's events ask the chart: others come while the chart
    // is taken apart as well.
    if (watched == widget_ && watched != surface_) {
        if (event->type() == QEvent::Leave && left) left();
        // The read-out comes with a focus the keyboard brought (Tab), not
        // with the window coming to the front or a click: a window opened
        // shows its curves unhidden, and the pointer has its own read-out.
        if (event->type() == QEvent::FocusIn && focused) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::MouseFocusReason &&
                reason != Qt::PopupFocusReason)
                focused();
        }
        if (event->type() == QEvent::FocusOut && unfocused) unfocused();
        return event->type() == QEvent::KeyPress && key(event);
    }
    if (watched != surface_) return false;
    auto area = [this] { return canvas_.plotArea().toAlignedRect(); };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() != Qt::LeftButton || !area().contains(at)) return false;
        origin_ = at;
        if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, surface_);
        band_->setGeometry(QRect(origin_, QSize()));
        band_->show();
        dragging_ = true;
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragging_) band_->setGeometry(QRect(origin_, mouse->position().toPoint()).normalized() & area());
        if (hovered) hovered(mouse->position());
        return false;  // the legend's tool tips
    }
    case QEvent::Leave:
        if (left) left();
        return false;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (reset) reset();
            return true;
        }
        if (mouse->button() != Qt::LeftButton || !dragging_) return false;
        dragging_ = false;
        band_->hide();
        const QRect rect = QRect(origin_, mouse->position().toPoint()).normalized() & area();
        // A few pixels of wobble are a click, not a zoom.
        if (rect.width() >= kLeastDrag && rect.height() >= kLeastDrag && dragged)
            dragged(canvas_.value(rect.bottomLeft()), canvas_.value(rect.topRight()));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        dragging_ = false;
        if (band_) band_->hide();
        if (reset) reset();
        return true;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const double steps = wheel->angleDelta().y() / 120.0;
        if (steps != 0 && wheeled) wheeled(steps, canvas_.value(wheel->position()));
        return true;
    }
    default:
        return false;
    }
}

}  // namespace velkaron::ui
