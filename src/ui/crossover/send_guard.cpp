/*
 * Decides whether a planned send to the crossover may go, and asks the user with a warning box
 * when it would hurt a protected way. allows first checks whether the side file's drivers are
 * known: if they are not, any send that sends something is asked about with the unknown-protection
 * text; if they are, the breaches found from the drivers' floors are listed in the question. The
 * question is a replaceable function; by default askSendAnyway runs the box modally and takes only
 * "Send anyway" as consent. A refusal is also said in the status bar.
 */
#include "ui/crossover/send_guard.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "ui/shell/mnemonics.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

bool askSendAnyway(QWidget* parent, const Message& message) {
    const std::unique_ptr<QMessageBox> box = sendAnywayQuestionBox(parent, message);
    box->exec();
    // The answer is read from the button's object name, set in sendAnywayQuestionBox; Cancel,
    // Escape or the close box all leave a different button or none clicked, and count as no.
    return box->clickedButton() && box->clickedButton()->objectName() == QLatin1String("ProtectedSendAnyway");
}

}  // namespace

std::unique_ptr<QMessageBox> sendAnywayQuestionBox(QWidget* parent, const Message& message) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromStdString(message.title),
                                             QString::fromStdString(message.text), QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("ProtectedSendQuestion"));
    box->addButton(QCoreApplication::translate("SendGuard", "&Send anyway"), QMessageBox::DestructiveRole)
        ->setObjectName(QStringLiteral("ProtectedSendAnyway"));
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    // Cancel is both the default and the escape button, so neither Enter nor Esc sends.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    giveStandardButtonsLetters(box.get());
    return box;
}

Message protectedSendQuestion(const std::vector<ProtectionBreach>& breaches) {
    std::string text;
    // Each breach becomes its own line: two breaches give two sentences, a blank line, then the
    // closing question.
    for (const ProtectionBreach& b : breaches) text += breachText(b) + ".\n";
    text += "\n" + QCoreApplication::translate("SendGuard", "Nothing has been sent. Send it anyway?").toStdString();
    return {text, QCoreApplication::translate("SendGuard", "Protected way").toStdString(), Icon::Warning};
}

Message unknownProtectionQuestion(const std::string& problem) {
    return {protectionUnknownText(problem) + ".\n\n" +
                QCoreApplication::translate("SendGuard", "Nothing has been sent. Send it anyway?").toStdString(),
            QCoreApplication::translate("SendGuard", "Protected way").toStdString(), Icon::Warning};
}

SendGuard::SendGuard(Reactor& reactor, QWidget* window) : reactor_(reactor) {
    // The default question parents its box to the main window; setQuestion replaces it.
    question_ = [window](const Message& message) { return askSendAnyway(window, message); };
}

bool SendGuard::allows(const Window& w, const SideFile& side, const PlannedSend& send) {
    if (!side.known()) {
        // With the protections unknown, a send that sends nothing passes without asking.
        if (!sendsAnything(w, send)) return true;
        // An empty question_ counts as a refusal, so the send is stopped and the status said.
        if (question_ && question_(unknownProtectionQuestion(*side.problem))) return true;
        reactor_.fx().showStatus(
            QCoreApplication::translate("SendGuard",
                                        "Nothing sent: the protected ways are not known (the drivers cannot be read)")
                .toStdString());
        return false;
    }
    const std::vector<ProtectionBreach> breaches = sendBreaches(w, floorsOf(side.drivers), send);
    if (breaches.empty()) return true;
    if (question_ && question_(protectedSendQuestion(breaches))) return true;
    char floor[32];
    // Only the first breach is named in the status; %g prints the floor without trailing zeros,
    // e.g. 80.0 as "80".
    std::snprintf(floor, sizeof floor, "%g", breaches.front().floorHz);
    reactor_.fx().showStatus(QCoreApplication::translate("SendGuard", "Nothing sent: %1 is protected below %2 Hz")
                                 .arg(shownWayTitle(wayTitle(breaches.front().way)), QString::fromLatin1(floor))
                                 .toStdString());
    return false;
}

}  // namespace velkaron::ui
