/*
 * Makes the keyboard focus visible on default push buttons and keeps empty lists out of the Tab
 * order. One proxy style instance, created on first use and owned by the application, is shared by
 * every button passed to showFocusWhenDefault. takeFocusWhenFilled sets the list's focus policy
 * now and again whenever its model's rows change or it is reset.
 */
#include "ui/shell/focus_frame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>

namespace velkaron::ui {

namespace {

// The application's style (no base of its own: whatever the desktop gives),
// with a focus rectangle on a default button that has the keyboard focus.
class DefaultButtonFocusStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // The style draws the button first; the focus rectangle is painted on top of it.
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton) return;
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button || !(button->features & QStyleOptionButton::DefaultButton)) return;
        // Only focus reached by the keyboard: a button clicked with the mouse gets no extra
        // rectangle.
        if (!(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange)) return;
        QStyleOptionFocusRect focus;
        // Copies the common option fields (state, palette, direction) into the focus option.
        focus.QStyleOption::operator=(*option);
        // Shrunk by one pixel on each side, so the rectangle sits inside the frame that marks the
        // default button.
        focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(1, 1, -1, -1);
        focus.backgroundColor = option->palette.button().color();
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
};

}  // namespace

void showFocusWhenDefault(QPushButton* button) {
    // One for the program, gone with it.
    static QPointer<DefaultButtonFocusStyle> style;
    // The QPointer turns null if the style is ever deleted, and a new one is made then.
    if (!style) {
        style = new DefaultButtonFocusStyle;
        style->setParent(qApp);
    }
    button->setStyle(style);
}

void takeFocusWhenFilled(QAbstractItemView* list) {
    const auto follow = [list] {
        // Only top-level rows under the root index count; a list with no model counts as empty.
        const bool filled = list->model() && list->model()->rowCount(list->rootIndex()) > 0;
        list->setFocusPolicy(filled ? Qt::StrongFocus : Qt::NoFocus);
    };
    follow();
    // Without a model there is nothing to watch, and the policy stays at NoFocus.
    if (!list->model()) return;
    // The list is the context object, so the connections end when the list is destroyed.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, follow);
    QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, list, follow);
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, follow);
}

}  // namespace velkaron::ui
