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
