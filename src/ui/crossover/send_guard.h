// The window's question before a send that would hurt a protected way. A
// send (Enter in a value box, a way's Apply, Upload full configuration,
// Upload differences) that would leave a protected way louder than the limit
// below its floor is not sent: the user reads which way, how far down it
// plays and how loud, and it goes only when "Send anyway" is chosen. The
// question is asked inside the action before its first command, so it never
// shows while the port is held or the device is waited for.
#pragma once

#include <functional>
#include <memory>

#include "document/configuration_files.h"
#include "readback/protected_send.h"
#include "ui/shell/reactor.h"

class QMessageBox;
class QWidget;

namespace velkaron::ui {

class SendGuard {
public:
    // The question, with the breaches in words: true sends anyway. Unless
    // replaced, a box whose default is Cancel beside "Send anyway".
    using Question = std::function<bool(const Message&)>;

    SendGuard(Reactor& reactor, QWidget* window);
    void setQuestion(Question question) { question_ = std::move(question); }

    // True when the send may go: nothing protected is hurt, or the user chose
    // "Send anyway". A side file that cannot be read leaves the protected
    // ways unknown: a send that would send anything is then asked about too,
    // as velkaron-cli refuses it. A refusal is said in the status bar as well.
    bool allows(const Window& w, const SideFile& side, const PlannedSend& send);

private:
    Reactor& reactor_;
    Question question_;
};

// The question in a box: "Send anyway" (ProtectedSendAnyway) and Cancel, the
// default.
std::unique_ptr<QMessageBox> sendAnywayQuestionBox(QWidget* parent, const Message& message);

// The question's words: each way hurt, then that nothing has been sent.
Message protectedSendQuestion(const std::vector<ProtectionBreach>& breaches);
// The question when the protected ways are not known: why, then that
// nothing has been sent.
Message unknownProtectionQuestion(const std::string& problem);

}  // namespace velkaron::ui
