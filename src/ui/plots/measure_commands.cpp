/*
 * Runs the Measure dialog's actions. The sound card is made lazily through a factory and wrapped
 * in a metered layer, and the level check and the loudspeaker measurement run on a worker thread
 * while the window stays live. begin() records the kind that runs and tells the gate. The worker
 * writes check_ or result_ and then sets done_. The 30 ms ticker polls the meter and progress
 * until done_ is set, then joins the thread, calls end() and hands the result on. A good
 * measurement becomes FRD text for Save, an overlay in the plot window, and a band deviation
 * compared before and after. showAvailable() works out each button's state from the device, the
 * port, the loopback and the results kept.
 */
#include "ui/plots/measure_commands.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "design/fit.h"
#include "files/vkd.h"
#include "model/routing.h"
#include "model/shell.h"
#include "plots/frd.h"
#include "ui/file/file_commands.h"
#include "ui/plots/measure_dialog.h"
#include "ui/plots/plot_coordinator.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// Readings of the level meter and the progress, about thirty a second.
constexpr int kTickMs = 30;

// Turns the measuring code's UTF-8 messages into text the dialog can show.
QString said(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// At 1000 Hz and above the value is shown in kHz with at most four significant digits: 1500 gives
// "1.5 kHz" and 999 gives "999 Hz".
QString MeasureCommands::hzText(double hz) {
    return hz >= 1000 ? tr("%1 kHz").arg(QString::number(hz / 1000, 'g', 4))
                      : tr("%1 Hz").arg(QString::number(hz, 'g', 4));
}

// Always fixed notation with one decimal, so 3 gives "3.0".
QString MeasureCommands::dbText(double db) {
    return QString::number(db, 'f', 1);
}

// The ticker is created stopped; begin() starts it only for a check or a measurement.
MeasureCommands::MeasureCommands(Reactor& reactor, PlotCoordinator& plots, FileCommands& files, QWidget* window)
    : QObject(window), reactor_(reactor), plots_(plots), files_(files), window_(window) {
    ticker_ = new QTimer(this);
    ticker_->setInterval(kTickMs);
    connect(ticker_, &QTimer::timeout, this, &MeasureCommands::tick);
    // A measure request from the plot window opens the same dialog as the menu item.
    connect(&plots_, &PlotCoordinator::measureRequested, this, &MeasureCommands::open);
}

// stop_ is raised first so that a running worker leaves its sweep, and the join below does not
// wait for the whole sweep; destroying a joinable std::thread would call std::terminate.
MeasureCommands::~MeasureCommands() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

// The item's text is marked for translation in the "Menu" context, and triggering it opens the
// dialog.
void MeasureCommands::addMenuItem(QMenu* menu) {
    connect(ui::addMenuItem(menu, "mnuMeasure", QT_TRANSLATE_NOOP("Menu", "&Measure...")), &QAction::triggered, this,
            &MeasureCommands::open);
}

// The card is made only when a factory is set and no metered card exists yet. If the factory
// returns null, nothing is kept and the next call tries again. Callers get the metered wrapper, so
// the peaks read in tick() come from the card the workers play through; null means there is no
// card.
audio::Audio* MeasureCommands::audio() {
    if (!metered_ && factory_) {
        audio_ = factory_();
        if (audio_) metered_ = std::make_unique<audio::MeteredAudio>(*audio_);
    }
    return metered_.get();
}

// Runs as one gate action. The dialog is built and wired on the first open only, and its device
// list is filled once then. Later opens only update the channel choice and the availability, then
// bring the dialog to the front.
void MeasureCommands::open() {
    reactor_.gate().run([this] {
        if (!dialog_) {
            dialog_ = new MeasureDialog(window_);
            // Refresh gets a gate action of its own, while the measuring buttons check the gate
            // themselves in mayStart().
            connect(dialog_, &MeasureDialog::refreshClicked, this,
                    [this] { reactor_.gate().run([this] { refreshDevices(); }); });
            connect(dialog_, &MeasureDialog::checkLevelClicked, this, &MeasureCommands::checkLevel);
            connect(dialog_, &MeasureDialog::measureClicked, this, [this] { measure(false); });
            connect(dialog_, &MeasureDialog::againClicked, this, [this] { measure(true); });
            connect(dialog_, &MeasureDialog::saveClicked, this, &MeasureCommands::saveFrd);
            connect(dialog_, &MeasureDialog::waysClicked, this, &MeasureCommands::measureEachWay);
            connect(dialog_, &MeasureDialog::fitClicked, this, &MeasureCommands::fit);
            // Availability is worked out again after the upload, and also when no upload function
            // was given.
            connect(dialog_, &MeasureDialog::uploadClicked, this, [this] {
                if (uploadDifferences) uploadDifferences();
                showAvailable();
            });
            connect(dialog_, &MeasureDialog::stopClicked, this, &MeasureCommands::stop);
            // Closing the dialog stops a running check or measurement, just as Stop does.
            connect(dialog_, &MeasureDialog::closed, this, &MeasureCommands::stop);
            refreshDevices();
        }
        dialog_->setChannelChoice(channelsLinked(reactor_.window()));
        showAvailable();
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    });
}

// With no card (no factory, or a factory that gave none), the list is emptied and the same advice
// is shown as for a card that has no devices.
void MeasureCommands::refreshDevices() {
    audio::Audio* card = audio();
    const std::vector<audio::Device> devices = card ? card->devices() : std::vector<audio::Device>{};
    dialog_->setDevices(devices);
    if (devices.empty())
        dialog_->showStatus(
            tr("No sound device that plays and records was found: connect the sound card, then "
               "press Refresh."));
    showAvailable();
}

// Skipped while the dialog is hidden or an action runs; end() works out the availability itself
// when the action ends.
void MeasureCommands::sync() {
    if (!dialog_ || !dialog_->isVisible() || running()) return;
    dialog_->setChannelChoice(channelsLinked(reactor_.window()));
    showAvailable();
}

// Each button gets its enabled state and either its usual tooltip or the reason it is disabled;
// the dialog also keeps every button disabled while something runs. A port counts only when it is
// set and is not "Offline".
void MeasureCommands::showAvailable() {
    if (!dialog_) return;
    const Window& w = reactor_.window();
    const bool device = !dialog_->device().isEmpty();
    const bool port = w.Used_COM != "Offline" && !w.Used_COM.empty();
    const bool loopback = dialog_->settings().loopback;
    const QString noDevice = tr("No sound device: connect the sound card, then press Refresh.");
    const QString noPort = tr("Choose the crossover's port first (COM Port > COM Ports...).");
    dialog_->setAvailable(dialog_->checkButton(), {device, noDevice},
                          tr("A short quiet sweep (-40 dBFS) that proposes the sweep's level, never above the limit"));
    dialog_->setAvailable(dialog_->measureButton(), {device, noDevice},
                          tr("Measure the finished loudspeaker and lay it over the predicted sum in the plot window"));
    dialog_->setAvailable(dialog_->saveButton(), {!frdText_.empty(), tr("Measure the loudspeaker first.")},
                          tr("Save the last measurement of the loudspeaker as an FRD file"));
    // Measure each way needs a device, a port and the loopback. The reason shown is the first of
    // these that is missing: with a device but no port, the port advice is followed by why the
    // port is needed.
    MeasureDialog::Availability ways{device && port && loopback, !device ? noDevice
                                                                 : !port ? noPort + QLatin1Char(' ') +
                                                                               tr("Measuring each way mutes the "
                                                                                  "other ways on the crossover.")
                                                                         : tr("Measuring each way needs the "
                                                                              "loopback reference on input 2: it "
                                                                              "times the drivers.")};
    dialog_->setAvailable(dialog_->waysButton(), ways,
                          tr("Each way alone, the other ways muted on the crossover and given back afterwards; the "
                             "results become the drivers, with their offsets"));
    dialog_->setAvailable(
        dialog_->fitButton(),
        {anyDriver(reactor_.document().drivers()),
         tr("No way has a driver yet: Measure each way first (or give the drivers in the plot window's Drivers...).")},
        tr("Fit the crossover's values to the drivers (a flat sum from 150 Hz to 10 kHz); nothing is sent"));
    dialog_->setAvailable(dialog_->uploadButton(), {port, noPort},
                          tr("Send what differs from the crossover (File > Upload differences)"));
    // Measure again turns on only once a first measurement has left a before_ deviation.
    dialog_->setAvailable(dialog_->againButton(),
                          {device && before_.has_value(), !device ? noDevice
                                                                  : tr("Measure the loudspeaker first: Measure again "
                                                                       "compares with that measurement.")},
                          tr("Measure the loudspeaker again and compare its sum with the measurement before"));
}

// The flags shared with the worker are reset here, before any thread starts. The gate is given
// stop() as its way to halt the action. Each way has no worker for the ticker to poll, so the
// ticker is not started for it.
void MeasureCommands::begin(Kind kind, const QString& what) {
    kind_ = kind;
    stop_ = false;
    done_ = false;
    progress_ = 0;
    reactor_.gate().measureBegins([this] { stop(); });
    dialog_->setRunning(true, what);
    reactor_.fx().showStatus(what.toStdString());
    if (kind != Kind::EachWay) ticker_->start();
}

// Only raises stop_. The worker sees it and ends, and the next tick then finishes the action
// through end(). Until that happens kind_ stays set, so running() stays true and a new action is
// refused.
void MeasureCommands::stop() {
    if (!running()) return;
    stop_ = true;
    // Measuring each way: an upload in flight ends after its command.
    if (kind_ == Kind::EachWay) reactor_.fx().stopSending();
}

// The dialog leaves its running state before showAvailable(), so the buttons are worked out as
// idle. A close asked for during each way is queued on a zero timer, so it happens after this call
// returns and not inside it.
void MeasureCommands::end() {
    ticker_->stop();
    kind_ = Kind::None;
    reactor_.gate().measureEnds();
    dialog_->setRunning(false);
    showAvailable();
    reactor_.sync();
    Q_EMIT finished();
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        QTimer::singleShot(0, window_, [w = window_] { w->close(); });
    }
}

// For a check or a measurement, the worker is joined right here and done_ is already set, so
// tick() calls end() and reports how the run ended. For each way, false tells the caller to keep
// the window open; end() closes it later.
bool MeasureCommands::stopForClosing() {
    if (!running()) return true;
    stop();
    if (kind_ == Kind::EachWay) {
        // The crossover is given back what it held before the window goes.
        closeWhenDone_ = true;
        return false;
    }
    // The sound stops within a block: the thread ends, and what it ended
    // with is said (nothing of it is kept).
    if (worker_.joinable()) worker_.join();
    tick();
    return true;
}

// Polled every 30 ms while a worker runs. The meter and the progress update on every tick. Only
// after done_ is set is the thread joined, and only then are check_ and result_ read on this
// thread. kind_ is copied first because end() clears it.
void MeasureCommands::tick() {
    if (metered_) dialog_->showLevel(metered_->takePeak());
    dialog_->showProgress(progress_.load(), {});
    if (!done_.load()) return;
    if (worker_.joinable()) worker_.join();
    const Kind kind = kind_;
    end();
    if (kind == Kind::Check) {
        const measure::LevelCheck& c = check_;
        if (c.ok) {
            dialog_->setLevel(c.proposedDbfs);
            dialog_->showStatus(tr("Input 1 peaked at %1 dBFS: the sweep's level is set to %2 dBFS.")
                                    .arg(dbText(c.inputPeakDbfs), dbText(c.proposedDbfs)) +
                                (c.message.empty() ? QString() : QLatin1Char('\n') + said(c.message)));
        } else {
            dialog_->showStatus(said(c.message));
            // A peak at -0.01 dBFS or above counts as full scale and lights the clipping label.
            dialog_->showClipping(c.inputPeakDbfs >= -0.01);
        }
        reactor_.fx().showStatus(tr("Level checked").toStdString());
    } else if (kind == Kind::Measure) {
        // running_ holds the settings the run started with, so the result is described with what
        // was played.
        measured(result_, running_, again_);
    }
}

// Refuses with a beep when an action runs, when the gate is busy, or when no card can be made.
// Passing also means metered_ exists, which the worker captures.
bool MeasureCommands::mayStart() {
    if (running() || !reactor_.gate().idle() || !audio()) {
        QApplication::beep();
        return false;
    }
    return true;
}

void MeasureCommands::checkLevel() {
    if (!mayStart()) return;
    const measure::MeasureSettings settings = dialog_->settings();
    measure::PlaySetup setup;
    setup.stream = dialog_->stream();
    setup.levelLimitDbfs = settings.levelLimitDbfs;
    begin(Kind::Check, tr("Checking the level: a quiet sweep at -40 dBFS..."));
    // The worker captures a copy of the setup and the card pointer. It writes check_ and
    // progress_, and sets done_ last. An exception stops the card and replaces the check with a
    // default one that carries the failure message.
    worker_ = std::thread([this, setup, range = settings.sweep, card = metered_.get()] {
        try {
            check_ = measure::checkLevel(*card, setup, range, stop_, [this](double part) { progress_ = part; });
        } catch (const std::exception& e) {
            card->stop();
            check_ = {};
            check_.message = std::string("The level check failed: ") + e.what();
        }
        done_ = true;
    });
}

void MeasureCommands::measure(bool again) {
    if (!mayStart()) return;
    const measure::MeasureSettings settings = dialog_->settings();
    // A level above the limit (or a range or length that cannot be played)
    // is refused here, before anything plays.
    if (const std::string wrong = measure::sweepSettingsError(settings.sweep, settings.levelLimitDbfs);
        !wrong.empty()) {
        dialog_->showStatus(said(wrong));
        QApplication::beep();
        return;
    }
    // The settings the run uses are kept for measured(), together with whether this run is Measure
    // again.
    running_ = settings;
    again_ = again;
    begin(Kind::Measure, again ? tr("Measuring the loudspeaker again...") : tr("Measuring the loudspeaker..."));
    // The stream setup is copied when the thread starts; the worker sets done_ only after result_
    // is written, whether the run succeeds or throws.
    worker_ = std::thread([this, settings, stream = dialog_->stream(), card = metered_.get()] {
        // Whatever happens on this thread is said in the dialog, never lost
        // with the program.
        try {
            result_ =
                measure::runMeasurement(*card, stream, settings, stop_, [this](double part) { progress_ = part; });
        } catch (const std::exception& e) {
            card->stop();
            result_ = {};
            result_.error = std::string("The measurement failed: ") + e.what();
        }
        done_ = true;
    });
}

// A good measurement is turned into FRD text and parsed back into plot data. Only if that parse
// succeeds is the text kept for Save and the overlay shown. Its band deviation then becomes
// before_ for a first measurement, or after_ for Measure again when a before_ exists.
void MeasureCommands::measured(const measure::Measurement& m, const measure::MeasureSettings& settings, bool again) {
    if (!m.ok()) {
        // Nothing of a stopped or failed measurement is kept.
        dialog_->showStatus(said(m.error));
        // Only a recording that ended clipped lights the label, so a stopped run clears it.
        dialog_->showClipping(m.recording.end == measure::RecordingEnd::Clipped);
        reactor_.fx().showStatus(m.recording.end == measure::RecordingEnd::Stopped
                                     ? tr("Measurement stopped").toStdString()
                                     : tr("Measurement failed").toStdString());
        return;
    }
    const int side = dialog_->side();
    const bool linked = channelsLinked(reactor_.window());
    // When the channels are linked the side is not named; otherwise side 0 is left and 1 is right.
    const std::string channel = linked      ? "the loudspeaker"
                                : side == 0 ? "the left loudspeaker"
                                            : "the right loudspeaker";
    const std::vector<std::string> comments = measure::measurementComments(m, settings, channel, measure::utcNowText());
    std::string text = measure::responseFrdText(m, comments);
    auto measurement = std::make_shared<Measurement>();
    FrdError error;
    if (!parseFrd(text, measurement->data, error)) {
        dialog_->showStatus(tr("The measurement gave no response to show: %1").arg(said(frdErrorText("", error))));
        return;
    }
    frdText_ = std::move(text);
    // The overlay is named by the local time of day it was measured, such as "14:05:09".
    measurement->name = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
    plots_.showMeasured(side, measurement);

    // A default FitRequest supplies the fit's band, so the deviation is measured over the same
    // range the fit aims to flatten.
    const FitRequest band;
    const measure::BandDeviation deviation = measure::bandDeviation(measurement->data, band.fromHz, band.toHz);
    // For example, Measure and then Measure again twice: the first run sets before_ and each later
    // run replaces after_, so the text always compares with that first run. A plain Measure starts
    // over and drops after_.
    if (again && before_) {
        after_ = deviation;
    } else {
        before_ = deviation;
        after_.reset();
    }
    dialog_->showDeviation(deviationText());
    dialog_->showStatus(tr("Measured: gate %1 ms (%2), response from %3 to %4. It is shown over the predicted sum "
                           "in the plot window.")
                            .arg(QString::number(m.gate.ms, 'f', 1),
                                 m.gate.automatic ? tr("before the first reflection") : tr("as set"),
                                 hzText(std::max(settings.fromHz, m.gate.lowestHz())), hzText(settings.toHz)));
    reactor_.fx().showStatus(tr("Loudspeaker measured").toStdString());
    showAvailable();
}

QString MeasureCommands::deviationText() const {
    if (!before_ || !before_->known) return {};
    const measure::BandDeviation& now = after_ ? *after_ : *before_;
    if (!now.known) return {};
    const QString band =
        tr("Sum within \u00b1%1 dB from %2 to %3").arg(dbText(now.plusMinusDb), hzText(now.fromHz), hzText(now.toHz));
    if (!after_) return band;
    return tr("%1, was \u00b1%2 dB").arg(band, dbText(before_->plusMinusDb));
}

// Does nothing without a kept measurement or when the file choice is cancelled. A write failure is
// reported, and the overlay then keeps its time-of-day name.
void MeasureCommands::saveFrd() {
    reactor_.gate().run([this] {
        if (frdText_.empty()) return;
        const QString path = files_.chooseFile({.title = tr("Save Measured Response"),
                                                .mode = FileMode::Save,
                                                .filters = {tr("Frequency response (*.frd)")},
                                                .defaultSuffix = QStringLiteral("frd")});
        if (path.isEmpty()) return;
        std::string error;
        if (!writeFileReplacing(path.toStdString(), frdText_, error)) {
            dialog_->showStatus(said(accessErrorText(path.toStdString(), error)));
            return;
        }
        // The overlay now names the file and is laid over again at the next run.
        plots_.measuredSaved(dialog_->side(), path.toStdString());
        dialog_->showStatus(tr("The measurement is written to %1").arg(path));
    });
}

}  // namespace velkaron::ui
