// The Measure dialog's owner: the sound card (made by a factory the window
// is given, so that tests hand in a sound card in software), and the loop
// through the loudspeaker, each step one action of the action gate:
// - Check level and Measure run on a thread of their own while the window
//   stays live; the gate holds every other action meanwhile, its Stop and
//   Esc stop the sound at once, and the level meter reads the stream.
// - Measure each way talks to the crossover as well (mute, sweep, restore,
//   verify: loop/each_way.h); it runs on the window's thread, whose exchanges
//   wait in their own event loops, and lets the window's events run between
//   the sweep's blocks. Its drivers become the document's (one undo step).
// - Fit to measurement fits the window to the measured drivers (design/fit.h)
//   as one undo step; Upload differences is the crossover's own command.
// - Measure again measures the loudspeaker once more and says how far its
//   sum strays in the fit's band, now and before.
// The measured response goes to the plot window over the predicted sum.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "audio/audio.h"
#include "audio/metered_audio.h"
#include "measure/band_deviation.h"
#include "measure/measurement.h"
#include "readback/crossover_session.h"
#include "ui/shell/reactor.h"

class QMenu;
class QWidget;

namespace velkaron::ui {

class MeasureDialog;
class PlotCoordinator;
class FileCommands;

using AudioFactory = std::function<std::unique_ptr<audio::Audio>()>;

class MeasureCommands : public QObject {
    Q_OBJECT
public:
    MeasureCommands(Reactor& reactor, PlotCoordinator& plots, FileCommands& files, QWidget* window);
    ~MeasureCommands() override;

    // The menu item that opens the dialog ("Measure...").
    void addMenuItem(QMenu* menu);
    // Shows the dialog (from the menu and the plot window's strip).
    void open();
    MeasureDialog* dialog() const { return dialog_; }

    // How the sound card is made: once, when the dialog first needs it.
    void setAudioFactory(AudioFactory factory) { factory_ = std::move(factory); }
    // The crossover's own Upload differences (its room is beside this one).
    std::function<void()> uploadDifferences;

    // Stops whatever runs; true when nothing runs any more (a crossover
    // being measured way by way is given back its configuration first, and
    // the window may close once it has).
    bool stopForClosing();
    bool running() const { return kind_ != Kind::None; }
    // The dialog follows the window (its port, the drivers, the linking).
    void sync();

Q_SIGNALS:
    // A measurement or a step of the loop ended (for tests and the status bar).
    void finished();

private:
    enum class Kind { None, Check, Measure, EachWay };
    audio::Audio* audio();
    void refreshDevices();
    bool mayStart();
    void begin(Kind kind, const QString& what);
    void end();
    void stop();
    void tick();
    void checkLevel();
    void measure(bool again);
    void measureEachWay();
    void fit();
    void saveFrd();
    void measured(const measure::Measurement& m, const measure::MeasureSettings& settings, bool again);
    void showAvailable();
    // "1.5 kHz", "150 Hz"; "0.7" (dB): the dialog's figures.
    static QString hzText(double hz);
    static QString dbText(double db);
    QString deviationText() const;

    Reactor& reactor_;
    PlotCoordinator& plots_;
    FileCommands& files_;
    QWidget* window_;
    MeasureDialog* dialog_ = nullptr;
    AudioFactory factory_;
    std::unique_ptr<audio::Audio> audio_;
    std::unique_ptr<audio::MeteredAudio> metered_;
    CrossoverSession session_;

    // The action that runs: its thread (the check and Measure), its stop.
    Kind kind_ = Kind::None;
    bool again_ = false;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<double> progress_{0};
    measure::MeasureSettings running_;
    measure::Measurement result_;
    measure::LevelCheck check_;
    QTimer* ticker_;
    bool closeWhenDone_ = false;

    // The last measurement of the loudspeaker: its FRD (for Save) and how
    // far it strays; the one before the loop (Measure), and after it
    // (Measure again).
    std::string frdText_;
    std::optional<measure::BandDeviation> before_, after_;
};

}  // namespace velkaron::ui
