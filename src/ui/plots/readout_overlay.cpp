/*
 * Shows the hover read-out as a label on the chart widget and a dashed cursor painted as an
 * overlay. hover asks the reader at the pointer's value and places both or hides both; place
 * replays the last hover, which leave forgets.
 */
#include "ui/plots/readout_overlay.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace velkaron::ui {

ReadoutOverlay::ReadoutOverlay(ChartCanvas& canvas, const char* name, Reader reader)
    : canvas_(canvas), reader_(std::move(reader)), box_(new QLabel(canvas.widget())) {
    box_->setObjectName(QString::fromLatin1(name));
    box_->setAutoFillBackground(true);
    box_->setBackgroundRole(QPalette::ToolTipBase);
    box_->setForegroundRole(QPalette::ToolTipText);
    box_->setFrameShape(QFrame::Box);
    box_->setMargin(4);
    // The box lets mouse events through to the chart beneath.
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
    box_->hide();
}

void ReadoutOverlay::hide() {
    box_->hide();
    if (cursor_) {
        cursor_.reset();
        canvas_.repaintOverlays();
    }
}

void ReadoutOverlay::hover(QPointF position) {
    hoveredAt_ = position;
    const QRectF area = canvas_.plotArea();
    const std::optional<Reading> reading =
        area.contains(position) ? reader_(canvas_.value(position).x()) : std::nullopt;
    if (!reading) {
        hide();
        return;
    }
    box_->setText(reading->text);
    box_->adjustSize();
    const double x = canvas_.position(QPointF(reading->x, 0)).x();
    cursor_ = QLineF(x, area.top(), x, area.bottom());
    colour_ = canvas_.widget()->palette().color(QPalette::Text);
    // Beside the cursor, on the side with room.
    QWidget* widget = canvas_.widget();
    const QPoint at = position.toPoint();
    QPoint place = at + QPoint(14, 14);
    // At x 590 in a 600-wide widget, a 100-wide box would end at 704, so it moves to 590 - 14 -
    // 100 = 476.
    if (place.x() + box_->width() > widget->width()) place.rx() = at.x() - 14 - box_->width();
    if (place.y() + box_->height() > widget->height()) place.ry() = at.y() - 14 - box_->height();
    box_->move(place);
    box_->show();
    box_->raise();
    canvas_.repaintOverlays();
}

void ReadoutOverlay::leave() {
    // Cleared first, so a later place does not bring the read-out back.
    hoveredAt_.reset();
    hide();
}

QString ReadoutOverlay::text() const {
    return box_->isVisible() ? box_->text() : QString();
}

void ReadoutOverlay::place(const ChartCanvas&) {
    // The read-out follows at once: the pointer now stands over another
    // value, or the curves under it changed.
    if (hoveredAt_) hover(*hoveredAt_);
}

void ReadoutOverlay::paint(QPainter& painter) const {
    if (!cursor_) return;
    painter.setPen(QPen(colour_, 1, Qt::DashLine));
    painter.drawLine(*cursor_);
}

}  // namespace velkaron::ui
