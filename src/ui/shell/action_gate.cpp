#include "ui/shell/action_gate.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>

namespace velkaron::ui {

ActionGate::ActionGate(WindowEffects& fx, QWidget* window) : QObject(window), fx_(fx) {
    stop_ = new QPushButton(tr("Stop"), window);
    stop_->setObjectName(QStringLiteral("StatusStop"));
    stop_->setToolTip(tr("Stop after the command being sent (Esc)"));
    stop_->hide();
    // Stop and Esc are taken during a wait too: they end the action after
    // the command in flight, and start nothing.
    connect(stop_, &QPushButton::clicked, this, &ActionGate::stopNow);
    // Esc is taken only while such an action runs: the dialogs keep theirs.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &ActionGate::stopNow);
}

bool ActionGate::run(const std::function<void()>& action) {
    if (!idle()) {
        if (onRefused) onRefused();
        QApplication::beep();
        return false;
    }
    action();
    return true;
}

bool ActionGate::escapeStops() const {
    return escape_->isEnabled();
}

void ActionGate::showStop(bool shown) {
    if (stop_->isVisible() != shown) stop_->setVisible(shown);
    escape_->setEnabled(shown);
}

void ActionGate::stopNow() {
    fx_.stopSending();
    if (stopMeasuring_) stopMeasuring_();
}

void ActionGate::waitBegins() {
    if (busyArea_ && !busyArea_->testAttribute(Qt::WA_SetCursor)) busyArea_->setCursor(Qt::BusyCursor);
    showStop(fx_.sending() || measuring());
}

void ActionGate::actionEnded() {
    // A measurement goes on across the actions inside it (each way's upload).
    if (measuring()) return;
    if (busyArea_) busyArea_->unsetCursor();
    showStop(false);
}

void ActionGate::measureBegins(std::function<void()> stop) {
    stopMeasuring_ = std::move(stop);
    if (busyArea_ && !busyArea_->testAttribute(Qt::WA_SetCursor)) busyArea_->setCursor(Qt::BusyCursor);
    showStop(true);
}

void ActionGate::measureEnds() {
    stopMeasuring_ = nullptr;
    actionEnded();
}

void ActionGate::updateBegins(std::function<void()> reveal) {
    revealUpdate_ = std::move(reveal);
}

void ActionGate::updateEnds() {
    revealUpdate_ = nullptr;
}

bool ActionGate::revealUpdate() {
    if (!revealUpdate_) return false;
    revealUpdate_();
    return true;
}

}  // namespace velkaron::ui
