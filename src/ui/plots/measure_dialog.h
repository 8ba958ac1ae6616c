// The Measure dialog: the sound device and input 1's level, the sweep
// (level under its limit, range, length, gate), and the loop through the
// loudspeaker: Measure, Measure each way, Fit to measurement, Upload
// differences, Measure again. Modeless; it only shows and asks: the
// measure commands (measure_commands.h) run what its buttons ask for.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "audio/audio.h"
#include "measure/measurement.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velkaron::ui {

// Input 1's level as a bar in dBFS, red from the clipping level up, and
// how loud it has been lately (the peak held for a second).
class LevelMeter : public QWidget {
    Q_OBJECT
public:
    explicit LevelMeter(QWidget* parent);
    // A reading: input 1's loudest sample since the last one (full scale 1).
    void show(float peak);
    void reset();
    double levelDbfs() const { return levelDbfs_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double levelDbfs_ = -120;
    double heldDbfs_ = -120;
    int heldFor_ = 0;
};

class MeasureDialog : public QDialog {
    Q_OBJECT
public:
    explicit MeasureDialog(QWidget* parent);

    // The devices to offer, the one chosen before kept when still there
    // (the system's default otherwise).
    void setDevices(const std::vector<audio::Device>& devices);
    QString device() const;
    // Left or right: the channel the microphone hears (fixed to Left while
    // the channels are linked: the left panels stand for both).
    int side() const;
    void setChannelChoice(bool linked);

    // The measurement as the boxes set it (the range to the rate of the
    // stream, the FRD over the sweep's range within 20 Hz to 20 kHz).
    measure::MeasureSettings settings() const;
    audio::StreamSetup stream() const;
    // The level the check proposes, into its box.
    void setLevel(double dbfs);

    // While a check or a sweep runs: the settings and the other actions
    // are locked, Stop is offered, the progress shows.
    void setRunning(bool running, const QString& what = {});
    bool running() const { return running_; }
    void showProgress(double fraction, const QString& text);
    // What happened last, in the user's words.
    void showStatus(const QString& text);
    QString status() const;
    // "Sum within ±0.7 dB from 150 Hz to 10 kHz, was ±4.2 dB".
    void showDeviation(const QString& text);
    void showLevel(float peak);
    // Input 1 reached full scale: the warning stays until the next start.
    void showClipping(bool clipped);

    // Whether each action of the loop can run now, and why not (its tip).
    struct Availability {
        bool enabled = false;
        QString why;  // the tip when disabled
    };
    void setAvailable(QPushButton* button, const Availability& a, const QString& tip);
    QPushButton* checkButton() const { return check_; }
    QPushButton* measureButton() const { return measure_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* waysButton() const { return ways_; }
    QPushButton* fitButton() const { return fit_; }
    QPushButton* uploadButton() const { return upload_; }
    QPushButton* againButton() const { return again_; }

Q_SIGNALS:
    void refreshClicked();
    void checkLevelClicked();
    void measureClicked();
    void saveClicked();
    void waysClicked();
    void fitClicked();
    void uploadClicked();
    void againClicked();
    void stopClicked();
    // Closed, by Close, Esc, Ctrl+W or the close box: what runs is stopped.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void syncGate();

    QComboBox* device_;
    QPushButton* refresh_;
    QComboBox* channel_;
    LevelMeter* meter_;
    QLabel* clip_;
    QPushButton* check_;
    QDoubleSpinBox* level_;
    QDoubleSpinBox* limit_;
    QDoubleSpinBox* from_;
    QDoubleSpinBox* to_;
    QDoubleSpinBox* length_;
    QCheckBox* gateAuto_;
    QDoubleSpinBox* gate_;
    QCheckBox* loopback_;
    QPushButton* measure_;
    QPushButton* save_;
    QPushButton* ways_;
    QPushButton* fit_;
    QPushButton* upload_;
    QPushButton* again_;
    QPushButton* stop_;
    QPushButton* close_;
    QProgressBar* progress_;
    QLabel* status_;
    QLabel* deviation_;
    bool running_ = false;
    bool closing_ = false;
    std::vector<QWidget*> locked_;  // what a running action locks
};

}  // namespace velkaron::ui
