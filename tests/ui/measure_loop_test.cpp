// The loop through the loudspeaker in the window, as a new user runs it in
// the Measure dialog: Measure, Measure each way, Fit to measurement, Upload
// differences, Measure again. The crossover is velkaron-sim's device behind
// a scripted port; the sound card is one in software whose loudspeaker
// (three drivers at their offsets, tests/loop/loudspeaker.h) follows what the
// crossover holds when each sweep starts.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

#include "audio/fake_audio.h"
#include "device.h"
#include "device/scripted_port.h"
#include "dump.h"
#include "loop_rig.h"
#include "ui/plots/measure_dialog.h"
#include "ui_test_support.h"

using velkaron::ui::MeasureDialog;
using velkaron::ui::test::Fixture;
namespace sim = velkaron::sim;
namespace vt = velkaron::test;

namespace {

constexpr double kRate = 48000;

std::string dumpText(const sim::DeviceState& state) {
    std::string out;
    for (const std::string& line : sim::buildDump(state)) out += line + "\r\n";
    return out;
}

// The crossover and the loudspeaker it feeds; outlives the window.
struct Loudspeaker {
    sim::Device device;
    vt::FirRoom room;
    velkaron::audio::FakeAudio card{room.room(), 2};
    vt::DriverModels drivers = vt::threeDrivers();
    std::vector<sim::DeviceState> heard;  // what the crossover held at each sweep

    std::unique_ptr<velkaron::audio::Audio> soundCard() {
        auto following = std::make_unique<vt::FollowingAudio>(card, [this] {
            heard.push_back(device.state());
            room.set(
                vt::loudspeakerImpulse(vt::windowFromDump(dumpText(device.state())), 0, drivers, kRate, 0.002, 2048));
        });
        return following;
    }
    std::unique_ptr<velkaron::Port> port() {
        auto scripted = std::make_unique<velkaron::ScriptedPort>();
        scripted->device = [this](const std::string& line) -> std::vector<std::string> {
            std::string reply = line + "\r\n";
            for (const std::string& l : device.handle(line)) reply += l + "\r\n";
            return {reply};
        };
        return scripted;
    }
};

void connectTo(Fixture& f, const QString& port) {
    f.action("mnuCommunication")->trigger();
    Fixture::type(f.find<QComboBox>("comports")->lineEdit(), port);
    auto* download = f.find<QCheckBox>("SerialDownloadCheck");
    if (download->isChecked()) download->click();
    f.find<QPushButton>("SerialOK")->click();
}

QPushButton* button(MeasureDialog* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

bool ended(MeasureDialog* dialog) {
    return QTest::qWaitFor([dialog] { return !button(dialog, "MeasureStopButton")->isEnabled(); }, 60000);
}

// "Sum within ±0.7 dB from 150 Hz to 10 kHz, was ±4.2 dB": now and before.
std::pair<double, double> deviations(const QString& text) {
    static const QRegularExpression numbers(
        QStringLiteral("^Sum within \u00b1(\\d+\\.\\d) dB from 150 Hz to 10 kHz, was \u00b1(\\d+\\.\\d) dB$"));
    const QRegularExpressionMatch m = numbers.match(text);
    if (!m.hasMatch()) return {NAN, NAN};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

}  // namespace

class MeasureLoopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measureEachWayFitUploadAndMeasureAgain();
    void closingTheWindowMidWayGivesTheCrossoverBack();
};

void MeasureLoopTest::measureEachWayFitUploadAndMeasureAgain() {
    Loudspeaker speaker;
    Fixture f;
    f.window->setPort(speaker.port());
    f.window->setAudioFactory([&speaker] { return speaker.soundCard(); });
    connectTo(f, QStringLiteral("/dev/ttyCROSSOVER"));
    f.action("mnuMeasure")->trigger();
    MeasureDialog* dialog = f.window->measureDialog();
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("MeasureLengthSpin"))->setValue(1);

    // The loudspeaker as it stands.
    button(dialog, "MeasureButton")->click();
    QVERIFY(ended(dialog));
    const sim::DeviceState factory = speaker.device.state();

    // Each way alone: the others muted, the crossover given back.
    QVERIFY(button(dialog, "MeasureWaysButton")->isEnabled());
    button(dialog, "MeasureWaysButton")->click();
    QVERIFY(ended(dialog));
    QVERIFY2(dialog->status().contains(QStringLiteral("the crossover holds its configuration again (verified)")),
             qPrintable(dialog->status()));
    QCOMPARE(speaker.device.state(), factory);
    QCOMPARE(speaker.heard.size(), std::size_t{4});
    // The drivers are the document's, with their offsets behind the
    // earliest (the tweeter, 20 mm before the woofer): within one sample.
    const velkaron::DriverAssignments& drivers = f.window->document().drivers();
    const double offsets[] = {20, 55, 0};
    for (int k = 0; k < 3; ++k) {
        const velkaron::DriverAssignment& d = drivers[static_cast<std::size_t>(k)];
        QVERIFY2(!d.path.empty() && QFile::exists(QString::fromStdString(d.path)), d.path.c_str());
        QVERIFY2(std::abs(d.offsetMm - offsets[k]) < 7.1, qPrintable(QString::number(d.offsetMm)));
    }
    QCOMPARE(QString::fromStdString(f.window->document().undoName()), QStringLiteral("Drivers"));

    // The fit to them: values in the window, nothing sent.
    QVERIFY(button(dialog, "MeasureFitButton")->isEnabled());
    button(dialog, "MeasureFitButton")->click();
    QVERIFY2(dialog->status().contains(QStringLiteral("predicted sum within")), qPrintable(dialog->status()));
    QCOMPARE(speaker.device.state(), factory);
    QCOMPARE(QString::fromStdString(f.window->document().undoName()), QStringLiteral("Fit to measurement"));

    // Uploaded: the crossover holds the fit.
    button(dialog, "MeasureUploadButton")->click();
    QVERIFY(!(speaker.device.state() == factory));

    // Measured again: flatter than before, both said.
    button(dialog, "MeasureAgainButton")->click();
    QVERIFY(ended(dialog));
    const QString said = dialog->findChild<QLabel*>(QStringLiteral("MeasureDeviationText"))->text();
    const auto [now, before] = deviations(said);
    QVERIFY2(now < before && now <= 1.0, qPrintable(said));
    QVERIFY(f.messages.empty());
}

void MeasureLoopTest::closingTheWindowMidWayGivesTheCrossoverBack() {
    Loudspeaker speaker;
    Fixture f;
    f.window->setPort(speaker.port());
    // The sweeps play in time, and the main window is closed during the first.
    speaker.card.setRealTime(true);
    f.window->setAudioFactory([&speaker] { return speaker.soundCard(); });
    connectTo(f, QStringLiteral("/dev/ttyCROSSOVER"));
    f.action("mnuMeasure")->trigger();
    MeasureDialog* dialog = f.window->measureDialog();
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("MeasureLengthSpin"))->setValue(2);
    const sim::DeviceState factory = speaker.device.state();
    bool closedDuringTheSweep = false;
    QTimer::singleShot(300, [&] {
        closedDuringTheSweep = speaker.card.running();
        f.window->close();
    });
    button(dialog, "MeasureWaysButton")->click();
    QVERIFY(closedDuringTheSweep);
    QVERIFY2(dialog->status().startsWith(QStringLiteral("Stopped with 0 of 3 ways measured; the crossover holds its "
                                                        "configuration again (verified)")),
             qPrintable(dialog->status()));
    QCOMPARE(speaker.device.state(), factory);
    // The window closes once the crossover holds what it held.
    QTRY_VERIFY(!f.window->isVisible());
    QVERIFY(!speaker.card.running());
}

QTEST_MAIN(MeasureLoopTest)
#include "measure_loop_test.moc"
