// The Measure dialog against real parts, as a user meets them: a JACK
// server (dummy back end) with the room client, whose loudspeaker (three
// drivers at their offsets, loudspeaker.h) follows what velkaron-sim holds
// when a sweep starts, velkaron-sim on a pseudo-terminal, and the window
// with RtAudio. Run under an X server (QT_QPA_PLATFORM=xcb):
//   velkaron_measure_rig            the window stays up to be tried by hand
//   velkaron_measure_rig DIR        the whole loop clicked through, pictures
//                                   of the dialog and the plot window before
//                                   and after into DIR, then it ends
// It prints the simulator's terminal for the COM Ports dialog.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <memory>

#include "audio/rt_audio.h"
#include "audio_servers.h"
#include "loop_rig.h"
#include "room.h"
#include "sim_process.h"
#include "ui/main_window.h"
#include "ui/plots/graph_window.h"
#include "ui/plots/measure_dialog.h"

namespace vt = velkaron::test;

namespace {

template <class T>
T* named(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name))
            if (auto* w = qobject_cast<T*>(top)) return w;
        if (auto* w = top->findChild<T*>(QString::fromLatin1(name))) return w;
    }
    return nullptr;
}

bool waitEnded(velkaron::ui::MeasureDialog* dialog) {
    return QTest::qWaitFor(
        [dialog] { return !dialog->findChild<QPushButton*>(QStringLiteral("MeasureStopButton"))->isEnabled(); },
        120000);
}

void grab(QWidget* w, const QString& path) {
    QCursor::setPos(0, 0);  // no read-out under a pointer left over the chart
    QTest::qWait(300);
    w->grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

bool click(velkaron::ui::MeasureDialog* dialog, const char* name) {
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button || !button->isEnabled()) {
        std::fprintf(stderr, "%s is not enabled: %s\n", name, button ? qPrintable(button->toolTip()) : "missing");
        return false;
    }
    button->click();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vt::JackServer jack;
    if (!jack.ok()) return std::fprintf(stderr, "%s\n", jack.error().c_str()), 1;
    jack.useHere();
    vt::SimProcess sim;
    if (!sim.ok()) return std::fprintf(stderr, "%s\n", sim.error().c_str()), 1;
    vt::Room room(std::make_unique<vt::DelayGain>(0, 0.0f));
    if (!room.ok()) return std::fprintf(stderr, "%s\n", room.error().c_str()), 1;
    const vt::DriverModels drivers = vt::threeDrivers();
    velkaron::audio::RtAudioDevice card;
    const auto follow = [&] {
        const velkaron::Window held = vt::windowFromSimState(sim.state());
        room.setPath(std::make_unique<vt::Fir>(vt::loudspeakerImpulse(held, 0, drivers, 48000, 0.002, 2048)));
    };
    std::printf("the crossover: %s; the sound card: JACK: room\n", sim.path().c_str());
    std::fflush(stdout);

    velkaron::ui::MainWindow window;
    window.setAudioFactory([&] { return std::make_unique<vt::FollowingAudio>(card, follow); });
    window.show();
    if (argc < 2) return app.exec();

    const QString out = QString::fromLocal8Bit(argv[1]);
    // Connected as a user connects: COM Ports, the terminal typed in.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->objectName() == QLatin1String("mnuCommunication")) a->trigger();
    QLineEdit* typed = named<QComboBox>("comports")->lineEdit();
    typed->selectAll();
    QTest::keyClicks(typed, QString::fromStdString(sim.path()));
    if (auto* download = named<QCheckBox>("SerialDownloadCheck"); download && download->isChecked()) download->click();
    named<QPushButton>("SerialOK")->click();
    for (QAction* a : window.findChildren<QAction*>())
        if (a->objectName() == QLatin1String("mnuMeasure")) a->trigger();
    auto* dialog = window.measureDialog();
    auto* devices = dialog->findChild<QComboBox*>(QStringLiteral("MeasureDeviceCombo"));
    if (devices) devices->setCurrentIndex(std::max(0, devices->findText(QStringLiteral("JACK: room"))));
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("MeasureLengthSpin"))->setValue(2);

    if (!click(dialog, "MeasureButton") || !waitEnded(dialog)) return 1;
    grab(window.graph(), out + QStringLiteral("/screenshot-measure-before.png"));
    if (!click(dialog, "MeasureWaysButton") || !waitEnded(dialog)) return 1;
    std::printf("%s\n", qPrintable(dialog->status()));
    if (!click(dialog, "MeasureFitButton")) return 1;
    std::printf("%s\n", qPrintable(dialog->status()));
    if (!click(dialog, "MeasureUploadButton")) return 1;
    QTest::qWait(500);
    if (!click(dialog, "MeasureAgainButton") || !waitEnded(dialog)) return 1;
    std::printf("%s\n", qPrintable(dialog->findChild<QLabel*>(QStringLiteral("MeasureDeviationText"))->text()));
    grab(window.graph(), out + QStringLiteral("/screenshot-measure-after.png"));
    grab(dialog, out + QStringLiteral("/screenshot-measure-loop-dialog.png"));
    return 0;
}
