// The one rule for what may run while the device is waited for. An exchange
// waits in a nested event loop, so the window stays live and the user can
// click on: nothing that opens a modal dialog (its own loop would hold the
// wait, with the port held) or could start another exchange or change the
// window being sent may run then. Every menu item, shortcut, button, drop
// and secondary window of the program asks here first.
//
// It also shows the wait: a busy cursor over the panels, Stop (and Esc)
// while an action of several commands runs, and it knows the firmware update
// as a running action, whose dialog may be shown again during its waits.
#pragma once

#include <QObject>
#include <functional>

#include "ui/shell/window_effects.h"

class QPushButton;
class QShortcut;
class QWidget;

namespace velkaron::ui {

class ActionGate : public QObject {
    Q_OBJECT
public:
    // `window` takes Esc.
    ActionGate(WindowEffects& fx, QWidget* window);
    // Where the busy cursor shows during a wait.
    void setBusyArea(QWidget* area) { busyArea_ = area; }

    // True when nothing waits for the device or the sound card and the
    // window is not closing.
    bool idle() const { return !fx_.busy() && !fx_.abandoned() && !stopMeasuring_; }
    // Whether Esc stops the action that is sending now.
    bool escapeStops() const;
    // Runs `action` when idle; otherwise it does not run, a beep says so and
    // `onRefused` runs (the widgets show the model again). True when it ran.
    bool run(const std::function<void()>& action);
    std::function<void()> onRefused;

    // Stop, for the status bar: shown while an action of several commands
    // runs; it (and Esc) ends that action after the command in flight.
    QPushButton* stopButton() const { return stop_; }

    // A wait for the device begins (the link's beforeWait) and an action ends.
    void waitBegins();
    void actionEnded();

    // The firmware update: from its erase to its end the device has no
    // working firmware. While it runs, `reveal` shows its dialog again (the
    // menu item and F12 do that instead of being refused).
    void updateBegins(std::function<void()> reveal);
    void updateEnds();
    bool updateRunning() const { return static_cast<bool>(revealUpdate_); }

    // A measurement holds the sound card (and, measuring each way, the
    // crossover) from its first block to its last: nothing else runs, the
    // busy cursor shows, and Stop and Esc call `stop`.
    void measureBegins(std::function<void()> stop);
    void measureEnds();
    bool measuring() const { return static_cast<bool>(stopMeasuring_); }
    // Shows the running update's dialog; false when no update runs.
    bool revealUpdate();

private:
    void showStop(bool shown);
    void stopNow();

    WindowEffects& fx_;
    QWidget* busyArea_ = nullptr;
    QPushButton* stop_;
    QShortcut* escape_;
    std::function<void()> revealUpdate_;
    std::function<void()> stopMeasuring_;
};

}  // namespace velkaron::ui
