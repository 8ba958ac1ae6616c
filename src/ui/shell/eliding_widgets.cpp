/*
 * Paints the text of a label and of a check box cut short with a trailing ellipsis when it does
 * not fit, and shows the whole text as a tool tip meanwhile. Each widget's elides() decides both
 * its painting and its tip; showWholeText holds the tip handling they share, and its true result
 * ends the event before the base class sees it.
 */
#include "ui/shell/eliding_widgets.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace velkaron::ui {

namespace {

// The whole text under the pointer while it is shortened, unless the widget
// has a tool tip of its own.
bool showWholeText(QWidget* widget, QEvent* event, bool elides, const QString& text) {
    // Any other event, or a widget with a tool tip of its own, goes on to the base class through
    // the caller's ||.
    if (event->type() != QEvent::ToolTip || !widget->toolTip().isEmpty()) return false;
    if (elides)
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    else
        QToolTip::hideText();
    // True even when nothing is shown: hideText removes a tip left from while the text was
    // shortened.
    return true;
}

}  // namespace

bool ElidingLabel::elides() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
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
    // QLabel::event runs only when showWholeText did not take the event.
    return showWholeText(this, event, elides(), text()) || QLabel::event(event);
}

bool ElidingCheckBox::elides() const {
    // The size hint covers the indicator, its spacing and the whole text, so any width below it
    // cuts the text.
    return sizeHint().width() > width();
}

void ElidingCheckBox::paintEvent(QPaintEvent* event) {
    if (!elides()) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text's room beside the indicator as the style lays it out; eliding to this width keeps
    // the indicator whole.
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // E.g. a text needing 150 px in a room of 100 px is drawn ending in "..." within those 100 px.
    option.text = fontMetrics().elidedText(option.text, Qt::ElideRight, room.width());
    painter.drawControl(QStyle::CE_CheckBox, option);
}

bool ElidingCheckBox::event(QEvent* event) {
    return showWholeText(this, event, elides(), text()) || QCheckBox::event(event);
}

}  // namespace velkaron::ui
