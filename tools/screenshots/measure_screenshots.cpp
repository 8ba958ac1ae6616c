// Sets the window up for the README's pictures of the Measure dialog and
// saves one (run under Xvfb on a 1600 x 1000 screen or larger,
// QT_QPA_PLATFORM=xcb, from the repository's top folder):
//   velkaron_measure_screenshots SCENE OUT.png
// Scenes: dialog (the dialog after Measure and Measure again: the sum's
// deviation before and after), overlay (the plot window with the measured
// response over the predicted sum and their difference).
// The sound card is one in software (audio/fake_audio.h): a loudspeaker with
// a bass roll-off and a presence peak that Measure again finds smaller, and
// a loopback on input 2.
#include <QApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>

#include "audio/fake_audio.h"
#include "ui/main_window.h"
#include "ui/plots/graph_window.h"
#include "ui/plots/measure_dialog.h"

namespace {

namespace room = velkaron::audio::room;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 48000;

// RBJ's cookbook: a second-order high-pass and a peaking filter.
velkaron::audio::Stage highPass(double hz, double q) {
    const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return room::biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
}
velkaron::audio::Stage peak(double hz, double q, double db) {
    const double a = std::pow(10.0, db / 40), w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w),
                 a0 = 1 + alpha / a;
    return room::biquad((1 + alpha * a) / a0, -2 * c / a0, (1 - alpha * a) / a0, -2 * c / a0, (1 - alpha / a) / a0);
}

// Before the fit, and after it (Measure again).
std::atomic<bool> fitted{false};

velkaron::audio::FakeAudio::Room loudspeaker() {
    velkaron::audio::Path before{
        {room::delay(96), highPass(55, 0.7), peak(2500, 1.4, 6), peak(400, 2, -3), room::gain(-8), room::noise(-80)}};
    velkaron::audio::Path after{
        {room::delay(96), highPass(55, 0.7), peak(2500, 1.4, 1), peak(400, 2, -0.5), room::gain(-8), room::noise(-80)}};
    return [before, after](const float* played, int outputs, float* recorded, int inputs, std::size_t frames) mutable {
        for (std::size_t i = 0; i < frames; ++i) {
            const double x = played[i * static_cast<std::size_t>(outputs)];
            const double heard = fitted ? after(x) : before(x);
            recorded[i * static_cast<std::size_t>(inputs)] = static_cast<float>(heard);
            if (inputs > 1) recorded[i * static_cast<std::size_t>(inputs) + 1] = static_cast<float>(x);
        }
    };
}

bool waitForEnd(velkaron::ui::MeasureDialog* dialog) {
    return QTest::qWaitFor(
        [dialog] { return !dialog->findChild<QPushButton*>(QStringLiteral("MeasureStopButton"))->isEnabled(); }, 60000);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velkaron_measure_screenshots dialog|overlay OUT.png\n");
        return 2;
    }
    const QByteArray scene = argv[1];
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The settings of this run only: the user's own stay as they are.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    velkaron::ui::MainWindow main;
    main.setMessageSink([](const velkaron::Message&) {});
    main.setAudioFactory([] { return std::make_unique<velkaron::audio::FakeAudio>(loudspeaker()); });
    main.move(0, 0);
    main.show();
    QTest::qWait(200);

    main.findChild<QAction*>(QStringLiteral("mnuMeasure"))->trigger();
    velkaron::ui::MeasureDialog* dialog = main.measureDialog();
    dialog->findChild<QPushButton*>(QStringLiteral("MeasureCheckLevelButton"))->click();
    waitForEnd(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("MeasureButton"))->click();
    waitForEnd(dialog);
    QPixmap picture;
    if (scene == "dialog") {
        fitted = true;
        dialog->findChild<QPushButton*>(QStringLiteral("MeasureAgainButton"))->click();
        waitForEnd(dialog);
        dialog->move(0, 0);
        dialog->raise();
        QTest::qWait(400);
        picture = dialog->grab();
    } else if (scene == "overlay") {
        dialog->hide();
        main.graph()->resize(1100, 720);
        main.graph()->move(0, 0);
        main.graph()->raise();
        QTest::qWait(300);
        // The pointer over the charts and then away: no read-out over the curves.
        QCursor::setPos(400, 300);
        QTest::qWait(200);
        QCursor::setPos(main.screen()->geometry().bottomRight() - QPoint(2, 2));
        QTest::qWait(400);
        picture = main.graph()->grab();
    }
    if (picture.isNull() || !picture.save(out, "PNG")) {
        std::fprintf(stderr, "velkaron_measure_screenshots: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
