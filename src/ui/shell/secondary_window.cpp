/*
 * Helpers the secondary windows share: showing and hiding them as the model says, making their
 * named check boxes and buttons, laying out an OK and Cancel row, and a filter for Ctrl+W and
 * Ctrl+Q. installWindowKeys puts one WindowKeys filter on the whole application. It sees each key
 * press before the widget it goes to and judges it by that widget's top-level window.
 */
#include "ui/shell/secondary_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "ui/shell/focus_frame.h"

namespace velkaron::ui {

void syncWindowShown(QWidget* window, bool shown) {
    // Acts only on a change, so repeated syncs never raise the window again or take the focus away
    // from the user.
    if (shown && !window->isVisible()) {
        window->show();
        window->raise();
        window->activateWindow();
    } else if (!shown && window->isVisible()) {
        window->hide();
    }
}

QCheckBox* makeCheck(QWidget* parent, const char* name) {
    auto* check = new QCheckBox(parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // showFocusWhenDefault still marks the keyboard focus if the button is made the default.
    button->setAutoDefault(false);
    showFocusWhenDefault(button);
    return button;
}

QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    // Stretches on both sides keep the pair centred at any row width.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch();
    return row;
}

namespace {

class WindowKeys : public QObject {
public:
    // Owned by the main window, so the filter is deleted with it.
    explicit WindowKeys(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl alone only: Ctrl+Shift+W or Ctrl+Alt+Q passes through untouched.
        if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_W && key->key() != Qt::Key_Q))
            return false;
        // The watched object may be any widget inside a window, or not a widget at all; only its
        // top-level window is judged.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = widget ? widget->window() : nullptr;
        // Only the main window's own secondary windows; the main window
        // has Exit in its menu.
        if (!window || window == main_ || !ownedByMain(window)) return false;
        // A modal question is answered first: quitting from inside it
        // would ask again from inside itself.
        if (key->key() == Qt::Key_Q && window->isModal()) return false;
        // Ctrl+W closes the secondary window itself; Ctrl+Q closes the main window instead.
        if (key->key() == Qt::Key_W)
            window->close();
        else
            main_->close();
        // Consumed, so the widget with the focus never receives the key press.
        return true;
    }

private:
    // Through any number of windows between (the plot window's dialogs).
    bool ownedByMain(const QWidget* window) const {
        // Walks up the parent widgets, so a dialog of a dialog of the main window counts too.
        for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
            if (w == main_) return true;
        return false;
    }

    QWidget* main_;
};

}  // namespace

void installWindowKeys(QWidget* mainWindow) {
    qApp->installEventFilter(new WindowKeys(mainWindow));
}

}  // namespace velkaron::ui
