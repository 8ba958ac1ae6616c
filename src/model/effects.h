// What the rules need from the world around them: message boxes, the serial
// exchange with the device, and a redraw of the plots.
#pragma once

#include <string>
#include <vector>

namespace velkaron {

struct Window;

enum class Icon { None, Information, Warning };

struct Message {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    bool operator==(const Message&) const = default;
};

class Effects {
public:
    virtual ~Effects() = default;
    // A modal message box with an OK button.
    virtual void notify(const Message& message) = 0;
    // Exchanges one command line with the device (Com_send): true with the
    // answer line, or false when nothing usable came back.
    virtual bool comSend(Window& window, const std::string& command, std::string& answer) = 0;
    // Redraws the plot window from the current panels (Refresh_Plots).
    virtual void refreshPlots(const Window& window) = 0;

    // A user action that sends several commands (an upload, an Apply with
    // its chained ways) starts: `total` commands as far as known, and the
    // verb of its result line ("Uploaded"). Until it ends, the exchanges show
    // their progress, and the first time-out or lost port ends the action:
    // the rest is not sent, and one message at its end says what was not.
    // Actions nest; the outermost one counts.
    virtual void beginSending(const std::string& done, int total) {
        (void)done;
        (void)total;
    }
    virtual void endSending() {}
    // A quiet line about what the link is doing or has done (a status bar).
    virtual void showStatus(const std::string& text) { (void)text; }
};

// Begins an action of several commands for the scope.
class SendingScope {
public:
    SendingScope(Effects& fx, const std::string& done, int total) : fx_(fx) { fx_.beginSending(done, total); }
    ~SendingScope() { fx_.endSending(); }
    SendingScope(const SendingScope&) = delete;
    SendingScope& operator=(const SendingScope&) = delete;

private:
    Effects& fx_;
};

// The exchange as it goes while no device can be reached: with the port
// "Offline" it reminds the user (when "Notify when offline" is checked) and
// fails. Until a serial port is attached every named port fails likewise.
bool offlineComSend(Effects& effects, const Window& window);

// Effects that remember what happened, for the command-line tool and tests.
class RecordingEffects : public Effects {
public:
    std::vector<Message> messages;
    std::vector<std::string> commands;
    int plotRefreshes = 0;

    void notify(const Message& message) override { messages.push_back(message); }
    bool comSend(Window& window, const std::string& command, std::string& answer) override;
    void refreshPlots(const Window&) override { ++plotRefreshes; }
};

}  // namespace velkaron
