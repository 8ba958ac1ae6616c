#include "ui/shell/window_effects.h"

#include <QMessageBox>

namespace velkaron::ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageSink messageBoxSink(QWidget* parent) {
    return [parent](const Message& message) {
        QMessageBox box(boxIcon(message.icon), QString::fromStdString(message.title),
                        QString::fromStdString(message.text), QMessageBox::Ok, parent);
        box.exec();
    };
}

void WindowEffects::notify(const Message& message) {
    if (heldMessages) {
        heldMessages->push_back(message);
        return;
    }
    // No message box while an action holds the port: other programs may
    // want it meanwhile, and the action opens it again if it goes on.
    letGo();
    // A window that is closing shows nothing more.
    if (abandoned()) return;
    if (beforeMessage) beforeMessage();
    if (showMessage) showMessage(message);
}

void WindowEffects::showStatus(const std::string& text) {
    if (showStatusLine && !abandoned()) showStatusLine(text);
}

void WindowEffects::refreshPlots(const Window& window) {
    if (redrawPlots) redrawPlots(window);
}

}  // namespace velkaron::ui
