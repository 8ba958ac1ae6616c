/*
 * Paints a label's text cut short with a trailing ellipsis when it is wider than the contents
 * rectangle, and answers tool tip requests with the whole text; elides() decides both, so the
 * painting and the tip always agree.
 */
#include "ui/shell/eliding_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace velkaron::ui {

bool ElidingLabel::elides() const {
    // Measured against the contents rectangle, so a frame or margins leave less room than width().
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    // A text that fits is painted by QLabel itself, unchanged.
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

bool ElidingLabel::event(QEvent* event) {
    // The whole text under the pointer, while it is shortened; a tool tip of
    // the label's own otherwise.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (elides())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Taken either way; hideText removes any tip still showing once the text fits again.
        return true;
    }
    return QLabel::event(event);
}

}  // namespace velkaron::ui
