// What the rules need from the window: message boxes, the serial exchange and
// the plot window's redraw. Each goes through a replaceable function so that
// tests can watch the messages without a modal box.
#pragma once

#include <functional>
#include <vector>

#include "device/serial_link.h"

class QWidget;

namespace velkaron::ui {

using MessageSink = std::function<void(const Message&)>;

// A modal message box with the title, text and icon, and an OK button.
MessageSink messageBoxSink(QWidget* parent);

// The exchanges go through PortEffects over the window's serial port.
class WindowEffects : public PortEffects {
public:
    MessageSink showMessage;
    std::function<void(const Window&)> redrawPlots;
    // Where the status line goes (the status bar).
    std::function<void(const std::string&)> showStatusLine;
    // Called before a message shows: the window stops offering Stop and the
    // busy cursor while the user reads it.
    std::function<void()> beforeMessage;
    // While set, messages are kept here instead of shown (and the port is
    // not let go for them): an action that says one message once the port
    // is let go (a preset switch) collects them.
    std::vector<Message>* heldMessages = nullptr;

    void notify(const Message& message) override;
    void showStatus(const std::string& text) override;
    void refreshPlots(const Window& window) override;
};

}  // namespace velkaron::ui
