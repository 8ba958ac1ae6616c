#include "ui/crossover/send_guard.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace velkaron::ui {

namespace {

bool askSendAnyway(QWidget* parent, const Message& message) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(message.title), QString::fromStdString(message.text),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("ProtectedSendQuestion"));
    QPushButton* anyway = box.addButton(QStringLiteral("Send anyway"), QMessageBox::DestructiveRole);
    anyway->setObjectName(QStringLiteral("ProtectedSendAnyway"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == anyway;
}

}  // namespace

Message protectedSendQuestion(const std::vector<ProtectionBreach>& breaches) {
    std::string text;
    for (const ProtectionBreach& b : breaches) text += breachText(b) + ".\n";
    text += "\nNothing has been sent. Send it anyway?";
    return {text, "Protected way", Icon::Warning};
}

Message unknownProtectionQuestion(const std::string& problem) {
    return {protectionUnknownText(problem) + ".\n\nNothing has been sent. Send it anyway?", "Protected way",
            Icon::Warning};
}

SendGuard::SendGuard(Reactor& reactor, QWidget* window) : reactor_(reactor) {
    question_ = [window](const Message& message) { return askSendAnyway(window, message); };
}

bool SendGuard::allows(const Window& w, const SideFile& side, const PlannedSend& send) {
    if (!side.known()) {
        if (!sendsAnything(w, send)) return true;
        if (question_ && question_(unknownProtectionQuestion(*side.problem))) return true;
        reactor_.fx().showStatus("Nothing sent: the protected ways are not known (the drivers cannot be read)");
        return false;
    }
    const std::vector<ProtectionBreach> breaches = sendBreaches(w, floorsOf(side.drivers), send);
    if (breaches.empty()) return true;
    if (question_ && question_(protectedSendQuestion(breaches))) return true;
    char floor[32];
    std::snprintf(floor, sizeof floor, "%g", breaches.front().floorHz);
    reactor_.fx().showStatus("Nothing sent: " + wayTitle(breaches.front().way) + " is protected below " + floor +
                             " Hz");
    return false;
}

}  // namespace velkaron::ui
