/*
 * Builds the Measure dialog and its level meter for input 1. The dialog only gathers settings and
 * shows state. Each button click is passed on as a signal of its own, and settings() and stream()
 * package the fields for the measuring code. The owner calls setRunning(), showProgress(),
 * showLevel() and setAvailable() to show what runs. While a run is on, every control in locked_ is
 * disabled and Esc stops the run instead of closing the dialog. The meter turns linear peaks into
 * dBFS, holds the highest for about a second, and paints them in coloured bands.
 */
#include "ui/plots/measure_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "measure/record.h"
#include "ui/shell/accessible_names.h"
#include "ui/shell/secondary_window.h"

namespace velkaron::ui {

namespace {

// The meter's left edge: a level at or below -60 dBFS draws no bar and no held mark.
constexpr double kMeterFloorDbfs = -60;
// The readings come every 30 ms or so: a peak stays a second.
constexpr int kHeldReadings = 33;

// Keyboard tracking is off, so a value typed digit by digit is taken when editing ends, not at
// each keystroke.
QDoubleSpinBox* spinBox(QWidget* parent, const char* name, double from, double to, int decimals, double value,
                        const QString& suffix) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(from, to);
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);
    return box;
}

// The label is created without a parent; it is handed to nameControl together with its control and
// the name.
QLabel* caption(const QString& text, QWidget* buddy, const QString& name) {
    auto* label = new QLabel(text);
    nameControl(buddy, name, label);
    return label;
}

}  // namespace

// --- Level meter ----------------------------------------------------------------------

LevelMeter::LevelMeter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MeasureLevelMeter"));
    // At least one text line high, so the bar stays visible in a tight layout.
    setMinimumHeight(fontMetrics().height());
    setToolTip(tr("Input 1 (microphone): its level during the level check and the sweep, in dBFS"));
    setAccessibleName(tr("Input 1 level"));
}

QSize LevelMeter::sizeHint() const {
    // The width is four times that of the reading "-60 dBFS", and the height is one line plus 4
    // pixels.
    return {fontMetrics().horizontalAdvance(QStringLiteral("-60 dBFS")) * 4, fontMetrics().height() + 4};
}

// A linear peak becomes 20·log10(peak), so 1.0 gives 0 dBFS and 0.25 gives about -12 dBFS; zero or
// below gives -120, which is shown as silent. The held mark rises at once to any higher level;
// otherwise it drops to the current level after 33 readings with no new high, which is about a
// second.
void LevelMeter::show(float peak) {
    levelDbfs_ = peak > 0 ? 20 * std::log10(static_cast<double>(peak)) : -120;
    if (levelDbfs_ >= heldDbfs_ || --heldFor_ <= 0) {
        heldDbfs_ = levelDbfs_;
        heldFor_ = kHeldReadings;
    }
    setAccessibleDescription(levelDbfs_ > -120 ? tr("%1 dBFS").arg(levelDbfs_, 0, 'f', 1) : tr("silent"));
    update();
}

// After a reset, the next reading sets the held mark at once, because heldFor_ is already at zero.
void LevelMeter::reset() {
    levelDbfs_ = heldDbfs_ = -120;
    heldFor_ = 0;
    setAccessibleDescription({});
    update();
}

// x() maps -60…0 dBFS linearly across the width: -30 dBFS lands in the middle, and levels outside
// that range are pinned to the edges.
void LevelMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().base());
    auto x = [&](double dbfs) {
        const double part = std::clamp((dbfs - kMeterFloorDbfs) / -kMeterFloorDbfs, 0.0, 1.0);
        return r.left() + static_cast<int>(std::lround(part * r.width()));
    };
    // Green up to -12 dBFS (the level the check aims at), yellow to -3, red above.
    const double level = levelDbfs_;
    const struct {
        double from, to;
        QColor colour;
    } bands[] = {
        {kMeterFloorDbfs, -12, QColor(60, 170, 60)}, {-12, -3, QColor(220, 180, 40)}, {-3, 0, QColor(210, 50, 40)}};
    // Bands fill from the floor up to the level. At -6 dBFS, green fills up to -12 and yellow from
    // -12 to -6, and the loop then breaks before red because -6 is not above -3.
    for (const auto& band : bands) {
        if (level <= band.from) break;
        p.fillRect(QRect(QPoint(x(band.from), r.top() + 1), QPoint(x(std::min(level, band.to)), r.bottom() - 1)),
                   band.colour);
    }
    if (heldDbfs_ > kMeterFloorDbfs) {
        // The held mark turns red above -3 dBFS, matching the red band.
        p.setPen(QPen(heldDbfs_ > -3 ? QColor(210, 50, 40) : palette().text().color(), 2));
        p.drawLine(x(heldDbfs_), r.top(), x(heldDbfs_), r.bottom());
    }
    p.setPen(palette().mid().color());
    p.drawRect(r);
}

// --- The dialog -----------------------------------------------------------------------

MeasureDialog::MeasureDialog(QWidget* parent) : QDialog(parent) {
    // Controls are created, laid out in three groups, collected into locked_, and their clicks
    // forwarded as the dialog's own signals. syncGate() runs last, so the gate field starts
    // disabled while Automatic is checked.
    setObjectName(QStringLiteral("MeasureDialog"));
    setWindowTitle(tr("Measure"));

    // The sound device and input 1.
    device_ = new QComboBox(this);
    device_->setObjectName(QStringLiteral("MeasureDeviceCombo"));
    device_->setToolTip(
        tr("The sound card: output 1 to the amplifier, input 1 the microphone, output 1 wired back to input 2 "
           "(the loopback reference)"));
    device_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Keeps the combo about 28 characters wide, so long device names do not stretch the dialog.
    device_->setMinimumContentsLength(28);
    refresh_ = makeButton(this, "MeasureRefreshButton");
    refresh_->setText(tr("&Refresh"));
    refresh_->setToolTip(tr("Look for sound devices again"));
    nameControl(refresh_, tr("Refresh the sound devices"));
    channel_ = new QComboBox(this);
    channel_->setObjectName(QStringLiteral("MeasureChannelCombo"));
    channel_->addItems({tr("Left"), tr("Right")});
    channel_->setToolTip(tr("The channel the microphone hears"));
    meter_ = new LevelMeter(this);
    clip_ = new QLabel(this);
    clip_->setObjectName(QStringLiteral("MeasureClipLabel"));
    clip_->setText(tr("Clipping"));
    clip_->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c8322a; padding: 0 4px; }"));
    clip_->setToolTip(tr("Input 1 reached full scale: lower the level or the microphone's gain"));
    clip_->setVisible(false);
    check_ = makeButton(this, "MeasureCheckLevelButton");
    check_->setText(tr("Check &level"));
    check_->setToolTip(tr("A short quiet sweep (-40 dBFS) that proposes the sweep's level, never above the limit"));

    auto* deviceBox = new QGroupBox(tr("Sound device"), this);
    auto* deviceGrid = new QGridLayout(deviceBox);
    deviceGrid->addWidget(caption(tr("&Device:"), device_, tr("Sound device")), 0, 0);
    deviceGrid->addWidget(device_, 0, 1, 1, 2);
    deviceGrid->addWidget(refresh_, 0, 3);
    deviceGrid->addWidget(caption(tr("C&hannel:"), channel_, tr("Channel measured")), 1, 0);
    deviceGrid->addWidget(channel_, 1, 1);
    auto* meterLabel = new QLabel(tr("Input 1:"), deviceBox);
    deviceGrid->addWidget(meterLabel, 2, 0);
    deviceGrid->addWidget(meter_, 2, 1, 1, 2);
    deviceGrid->addWidget(clip_, 2, 3);
    deviceGrid->addWidget(check_, 3, 1);
    deviceGrid->setColumnStretch(2, 1);

    // The sweep.
    level_ = spinBox(this, "MeasureLevelSpin", -80, 0, 1, -12, tr(" dBFS"));
    level_->setToolTip(tr("The sweep's peak level; never above the limit"));
    // The limit's default comes from the recording code; the measuring code refuses any sweep
    // above it.
    limit_ = spinBox(this, "MeasureLimitSpin", -80, 0, 1, measure::kDefaultLevelLimitDbfs, tr(" dBFS"));
    limit_->setToolTip(tr("The loudest sweep this dialog plays: a sweep above it is refused before anything plays"));
    // The sweep runs from 1–1000 Hz up to 1000–96000 Hz, and the defaults are 10 Hz and 24000 Hz.
    from_ = spinBox(this, "MeasureFromSpin", 1, 1000, 0, 10, tr(" Hz"));
    to_ = spinBox(this, "MeasureToSpin", 1000, 96000, 0, 24000, tr(" Hz"));
    to_->setToolTip(tr("Lowered to what the sound card's rate can play"));
    length_ = spinBox(this, "MeasureLengthSpin", 0.5, 30, 1, 3, tr(" s"));
    gate_ = spinBox(this, "MeasureGateSpin", 1, 1000, 1, 5, tr(" ms"));
    gate_->setToolTip(
        tr("The impulse response is cut this long after the direct sound: the room's reflections "
           "are left out, and with them what lies below about 1/gate (5 ms: 200 Hz)"));
    gateAuto_ = makeCheck(this, "MeasureGateAutoCheck");
    gateAuto_->setText(tr("Au&tomatic"));
    gateAuto_->setToolTip(tr("The gate ends before the first reflection the measurement finds"));
    gateAuto_->setChecked(true);
    nameControl(gateAuto_, tr("Gate automatic"));
    loopback_ = makeCheck(this, "MeasureLoopbackCheck");
    loopback_->setText(tr("Loop&back reference on input 2"));
    loopback_->setToolTip(
        tr("Output 1 wired back to input 2: the sound card's own response and latency are "
           "divided out; measuring each way needs it to time the drivers"));
    // On by default; stream() asks for a second input only when this is checked.
    loopback_->setChecked(true);

    auto* sweepBox = new QGroupBox(tr("Sweep"), this);
    auto* sweepGrid = new QGridLayout(sweepBox);
    sweepGrid->addWidget(caption(tr("Sweep le&vel:"), level_, tr("Sweep level (dBFS)")), 0, 0);
    sweepGrid->addWidget(level_, 0, 1);
    sweepGrid->addWidget(caption(tr("L&imit:"), limit_, tr("Level limit (dBFS)")), 0, 2);
    sweepGrid->addWidget(limit_, 0, 3);
    sweepGrid->addWidget(caption(tr("&From:"), from_, tr("Sweep from (Hz)")), 1, 0);
    sweepGrid->addWidget(from_, 1, 1);
    sweepGrid->addWidget(caption(tr("T&o:"), to_, tr("Sweep to (Hz)")), 1, 2);
    sweepGrid->addWidget(to_, 1, 3);
    sweepGrid->addWidget(caption(tr("Le&ngth:"), length_, tr("Sweep length (s)")), 2, 0);
    sweepGrid->addWidget(length_, 2, 1);
    sweepGrid->addWidget(caption(tr("&Gate:"), gate_, tr("Gate (ms)")), 3, 0);
    sweepGrid->addWidget(gate_, 3, 1);
    sweepGrid->addWidget(gateAuto_, 3, 2, 1, 2);
    sweepGrid->addWidget(loopback_, 4, 0, 1, 4);
    // Unchecking Automatic turns the gate field on, unless a run is going.
    connect(gateAuto_, &QCheckBox::toggled, this, [this] { syncGate(); });

    // The loop.
    measure_ = makeButton(this, "MeasureButton");
    measure_->setText(tr("&Measure"));
    measure_->setToolTip(tr("Measure the finished loudspeaker and lay it over the predicted sum in the plot window"));
    save_ = makeButton(this, "MeasureSaveButton");
    save_->setText(tr("&Save FRD..."));
    ways_ = makeButton(this, "MeasureWaysButton");
    ways_->setText(tr("Measure each &way"));
    fit_ = makeButton(this, "MeasureFitButton");
    fit_->setText(tr("Fit to m&easurement"));
    upload_ = makeButton(this, "MeasureUploadButton");
    upload_->setText(tr("U&pload differences"));
    again_ = makeButton(this, "MeasureAgainButton");
    again_->setText(tr("Measure &again"));
    auto* loopBox = new QGroupBox(tr("Measure and fit"), this);
    auto* loopGrid = new QGridLayout(loopBox);
    loopGrid->addWidget(measure_, 0, 0);
    loopGrid->addWidget(save_, 0, 1);
    loopGrid->addWidget(ways_, 1, 0);
    loopGrid->addWidget(fit_, 1, 1);
    loopGrid->addWidget(upload_, 2, 0);
    loopGrid->addWidget(again_, 2, 1);
    deviation_ = new QLabel(loopBox);
    deviation_->setObjectName(QStringLiteral("MeasureDeviationText"));
    deviation_->setWordWrap(true);
    deviation_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    loopGrid->addWidget(deviation_, 3, 0, 1, 2);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("MeasureProgress"));
    // A range of 0–1000 shows the progress in tenths of a percent.
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setAccessibleName(tr("Measurement progress"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("MeasureStatusText"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Three lines are kept for the status, so the layout does not jump as messages change length.
    status_->setMinimumHeight(fontMetrics().lineSpacing() * 3);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stop_ = makeButton(this, "MeasureStopButton");
    stop_->setText(tr("Stop"));
    stop_->setToolTip(tr("Stop the sound at once (Esc); a crossover measured way by way is given back what it held"));
    // Stop works only during a run; setRunning() toggles it against every control in locked_.
    stop_->setEnabled(false);
    close_ = makeButton(this, "MeasureCloseButton");
    close_->setText(tr("&Close"));
    close_->setToolTip(tr("Close; a running measurement is stopped"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_, 1);
    bottom->addWidget(stop_);
    bottom->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(deviceBox);
    layout->addWidget(sweepBox);
    layout->addWidget(loopBox);
    layout->addWidget(status_);
    layout->addLayout(bottom);

    // Every input and action is listed here except Stop and Close, which must stay usable during a
    // run.
    locked_ = {device_, refresh_,  channel_,  check_,   level_, limit_, from_, to_,     length_,
               gate_,   gateAuto_, loopback_, measure_, save_,  ways_,  fit_,  upload_, again_};

    connect(refresh_, &QPushButton::clicked, this, &MeasureDialog::refreshClicked);
    connect(check_, &QPushButton::clicked, this, &MeasureDialog::checkLevelClicked);
    connect(measure_, &QPushButton::clicked, this, &MeasureDialog::measureClicked);
    connect(save_, &QPushButton::clicked, this, &MeasureDialog::saveClicked);
    connect(ways_, &QPushButton::clicked, this, &MeasureDialog::waysClicked);
    connect(fit_, &QPushButton::clicked, this, &MeasureDialog::fitClicked);
    connect(upload_, &QPushButton::clicked, this, &MeasureDialog::uploadClicked);
    connect(again_, &QPushButton::clicked, this, &MeasureDialog::againClicked);
    connect(stop_, &QPushButton::clicked, this, &MeasureDialog::stopClicked);
    // Close goes through QDialog::close, so closeEvent sets closing_ and reject() then closes the
    // dialog even while running.
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    syncGate();
}

void MeasureDialog::syncGate() {
    gate_->setEnabled(!running_ && !gateAuto_->isChecked());
}

// Signals are blocked while the list is rebuilt. The entry chosen is the one with the name chosen
// before, if it is still there; otherwise the first device marked default, and otherwise the first
// device. With no devices the index is -1, so device() gives empty text.
void MeasureDialog::setDevices(const std::vector<audio::Device>& devices) {
    const QString had = device_->currentText();
    const QSignalBlocker quiet(device_);
    device_->clear();
    int chosen = -1;
    for (const audio::Device& d : devices) {
        const QString name = QString::fromStdString(d.name);
        device_->addItem(name);
        device_->setItemData(device_->count() - 1, tr("%1 outputs, %2 inputs").arg(d.outputs).arg(d.inputs),
                             Qt::ToolTipRole);
        if (name == had || (chosen < 0 && d.isDefault)) chosen = device_->count() - 1;
    }
    if (chosen < 0 && device_->count() > 0) chosen = 0;
    device_->setCurrentIndex(chosen);
}

QString MeasureDialog::device() const {
    return device_->currentText();
}

// Gives left (0) whenever the combo is disabled, whether by linking or by a run, and never -1.
int MeasureDialog::side() const {
    return channel_->isEnabled() ? std::max(channel_->currentIndex(), 0) : 0;
}

// The linked state is kept as a property, so setRunning(false) can restore the combo's enabled
// state without asking the owner.
void MeasureDialog::setChannelChoice(bool linked) {
    if (linked) channel_->setCurrentIndex(0);
    channel_->setEnabled(!linked && !running_);
    channel_->setToolTip(linked ? tr("The channels are linked: the left panels stand for both")
                                : tr("The channel the microphone hears"));
    channel_->setProperty("linked", linked);
}

// An automatic gate is sent as 0 ms. The analysed band is the sweep held within 20 Hz–20 kHz, so a
// 10–24000 Hz sweep is analysed from 20 Hz to 20 kHz.
measure::MeasureSettings MeasureDialog::settings() const {
    measure::MeasureSettings s;
    s.sweep.startHz = from_->value();
    s.sweep.endHz = to_->value();
    s.sweep.seconds = length_->value();
    s.sweep.levelDbfs = level_->value();
    s.levelLimitDbfs = limit_->value();
    s.loopback = loopback_->isChecked();
    s.gate.ms = gateAuto_->isChecked() ? 0 : gate_->value();
    s.fromHz = std::max(20.0, s.sweep.startHz);
    s.toHz = std::min(20000.0, s.sweep.endHz);
    return s;
}

audio::StreamSetup MeasureDialog::stream() const {
    audio::StreamSetup s;
    s.device = device_->currentText().toStdString();
    // With the loopback, two inputs are opened so the reference on input 2 is recorded; without
    // it, one.
    s.inputs = loopback_->isChecked() ? 2 : 1;
    return s;
}

void MeasureDialog::setLevel(double dbfs) {
    level_->setValue(dbfs);
}

// Stores running_ first, because setChannelChoice() and syncGate() read it when the run ends. On
// starting, the progress, the clipping label and the meter are cleared and focus moves to Stop, so
// Enter or Space stops the run.
void MeasureDialog::setRunning(bool running, const QString& what) {
    running_ = running;
    for (QWidget* w : locked_) w->setEnabled(!running);
    stop_->setEnabled(running);
    if (!running) {
        setChannelChoice(channel_->property("linked").toBool());
        syncGate();
    }
    if (running) {
        progress_->setValue(0);
        clip_->setVisible(false);
        meter_->reset();
        if (!what.isEmpty()) status_->setText(what);
        stop_->setFocus();
    } else {
        meter_->reset();
    }
}

void MeasureDialog::showProgress(double fraction, const QString& text) {
    // The fraction is clamped to 0–1 and scaled to the bar's range, so 0.4567 shows as 457. Text
    // is set only when it is given and differs from what is shown.
    progress_->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000)));
    if (!text.isEmpty() && status_->text() != text) status_->setText(text);
}

void MeasureDialog::showStatus(const QString& text) {
    status_->setText(text);
}

QString MeasureDialog::status() const {
    return status_->text();
}

void MeasureDialog::showDeviation(const QString& text) {
    deviation_->setText(text);
}

// The clipping label latches on; only a new run or showClipping(false) clears it.
void MeasureDialog::showLevel(float peak) {
    meter_->show(peak);
    if (peak >= measure::kClipLevel) showClipping(true);
}

void MeasureDialog::showClipping(bool clipped) {
    clip_->setVisible(clipped);
}

void MeasureDialog::setAvailable(QPushButton* button, const Availability& a, const QString& tip) {
    // A button stays disabled while running, whatever a says. Its tooltip shows the reason only
    // when a itself disables the button.
    button->setEnabled(a.enabled && !running_);
    button->setToolTip(a.enabled ? tip : a.why);
}

// closing_ is set only for the duration of the base close, so reject() can tell a real close from
// Esc.
void MeasureDialog::closeEvent(QCloseEvent* event) {
    // The close box, Close and Ctrl+W close it even while the sound plays
    // (QDialog closes through reject()).
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

// closed is emitted only when the dialog really closes, and the owner stops any run on it.
void MeasureDialog::reject() {
    // Esc while the sound plays stops it first; the dialog stays.
    if (running_ && !closing_) {
        Q_EMIT stopClicked();
        return;
    }
    QDialog::reject();
    Q_EMIT closed();
}

}  // namespace velkaron::ui
