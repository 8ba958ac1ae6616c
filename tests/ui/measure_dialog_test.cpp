// The Measure dialog against a sound card in software (audio/fake_audio.h):
// Measure lays the measured response over the predicted sum; the level
// check proposes a level under the limit; a level above the limit plays
// nothing; clipping, Stop (the dialog's, Esc, the status bar's) and closing
// the dialog end the stream and keep nothing of the measurement; the loop's
// steps say why they cannot run yet; the labels' access keys are the
// dialog's own.
#include "ui/plots/measure_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "audio/fake_audio.h"
#include "ui/plots/chart_canvas.h"
#include "ui/plots/graph_window.h"
#include "ui_test_support.h"

using velkaron::audio::FakeAudio;
using velkaron::audio::Path;
namespace room = velkaron::audio::room;
using velkaron::ui::ChartCanvas;
using velkaron::ui::MeasureDialog;
using velkaron::ui::ShownCurve;
using velkaron::ui::test::Fixture;

namespace {

// The sound card the window makes, kept where the test can look at it.
struct Card {
    // Null until the window calls the factory; the card itself is owned by whatever receives the
    // unique_ptr the factory returns, so this pointer only observes it.
    FakeAudio* fake = nullptr;
};

// Input 1 the microphone through `microphone`, input 2 the loopback.
FakeAudio::Room roomWith(std::vector<velkaron::audio::Stage> microphone) {
    // Input order matters: the microphone's stages come first and a zero-delay loopback second, so
    // a measurement compares the microphone against an undelayed, unchanged copy of what was
    // played.
    return FakeAudio::paths({Path{std::move(microphone)}, Path{{room::delay(0)}}});
}

// The factory captures the Card by reference and the room by value; passing true for realTime
// makes the card keep time, so a 4 s sweep really lasts long enough to be stopped or closed
// partway.
void useCard(Fixture& f, Card& card, FakeAudio::Room room, bool realTime = false) {
    f.window->setAudioFactory([&card, room, realTime] {
        auto fake = std::make_unique<FakeAudio>(room);
        fake->setRealTime(realTime);
        // The raw pointer is recorded before ownership leaves with the return, so the test can
        // still query running() and blocksRun() afterwards.
        card.fake = fake.get();
        return fake;
    });
}

// Opens the dialog through the menu action, as a user would, and returns null when no
// MeasureDialog was found; it waits for the window to be exposed only when one was.
MeasureDialog* openDialog(Fixture& f) {
    f.action("mnuMeasure")->trigger();
    auto* dialog = f.find<MeasureDialog>("MeasureDialog");
    if (dialog) (void)QTest::qWaitForWindowExposed(dialog);
    return dialog;
}

// Finds a child of the dialog by object name and type, giving null when none matches.
template <typename T>
T* in(MeasureDialog* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

void setValue(MeasureDialog* dialog, const char* box, double value) {
    in<QDoubleSpinBox>(dialog, box)->setValue(value);
}

// An enabled Stop button stands for "something is playing", whether a sweep or a level check;
// every wait in these tests goes through it.
bool running(MeasureDialog* dialog) {
    return in<QPushButton>(dialog, "MeasureStopButton")->isEnabled();
}

// Waits until what runs has ended (a 1 s sweep takes well under a second
// on a card that does not keep time).
bool waitForEnd(MeasureDialog* dialog) {
    // Polls for up to 30000 ms and returns false on timeout, which the callers' QVERIFY turns into
    // a failure.
    return QTest::qWaitFor([dialog] { return !running(dialog); }, 30000);
}

// Each label is kept once, in order of first appearance; the first test relies on that order when
// it requires the difference curve to be the last name.
QStringList curveNames(const ChartCanvas& chart) {
    QStringList names;
    for (const ShownCurve& curve : chart.curves())
        if (!names.contains(curve.label)) names << curve.label;
    return names;
}

// Empty when there is no plot window yet or no label starts with "Measured ("; otherwise the first
// such label, e.g. "Measured (finished.frd)" after saving.
QString measuredCurve(const Fixture& f) {
    if (!f.window->graph()) return {};
    for (const QString& name : curveNames(f.window->graph()->chart(0)))
        if (name.startsWith(QStringLiteral("Measured ("))) return name;
    return {};
}

// Picks the point nearest on a log-frequency scale, |ln(x/hz)|: for hz = 1000, 900 Hz scores about
// 0.105 and 1100 Hz about 0.095, so 1100 Hz wins; with equal scores the earlier point stays. A
// label without points yields NaN, which fails every tolerance check below.
double valueNear(const ChartCanvas& chart, const QString& name, double hz) {
    double best = NAN, distance = 1e9;
    for (const ShownCurve& curve : chart.curves())
        if (curve.label == name)
            for (const QPointF& p : curve.points)
                if (std::abs(std::log(p.x() / hz)) < distance) {
                    distance = std::abs(std::log(p.x() / hz));
                    best = p.y();
                }
    return best;
}

}  // namespace

// QtTest runs the private slots as tests in declaration order; a slot ending in _data supplies the
// rows for the test of the same name.
class MeasureDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measureLaysTheResponseOverTheSum();
    void measureAgainSaysTheDeviationBeforeAndAfter();
    void levelCheckProposesALevelUnderTheLimit_data();
    void levelCheckProposesALevelUnderTheLimit();
    void levelAboveTheLimitPlaysNothing();
    void clippingStopsTheMeasurement();
    void stopMidSweepKeepsNothing_data();
    void stopMidSweepKeepsNothing();
    void closingWhileMeasuringStopsTheStream_data();
    void closingWhileMeasuringStopsTheStream();
    void theLoopSaysWhyItCannotRunYet();
    void withoutASoundDeviceNothingCanStart();
    void accessKeysAreTheDialogsOwn();
};

void MeasureDialogTest::measureLaysTheResponseOverTheSum() {
    Fixture f;
    Card card;
    // The microphone path is delayed and 6 dB down; a 1 s length keeps the sweep short on a card
    // that does not keep time.
    useCard(f, card, roomWith({room::delay(120), room::gain(-6)}));
    MeasureDialog* dialog = openDialog(f);
    QVERIFY(dialog);
    QCOMPARE(in<QComboBox>(dialog, "MeasureDeviceCombo")->currentText(), QString::fromLatin1(FakeAudio::kDeviceName));
    setValue(dialog, "MeasureLengthSpin", 1);
    in<QPushButton>(dialog, "MeasureButton")->click();
    // Checked straight after the click, before any waiting, so the measurement must already have
    // started.
    QVERIFY(running(dialog));
    QVERIFY(waitForEnd(dialog));
    QVERIFY2(dialog->status().startsWith(QStringLiteral("Measured:")), qPrintable(dialog->status()));

    // In the plot window, shown for it, over the sum, with the difference.
    QVERIFY(f.window->graph() && f.window->graph()->isVisible());
    const QString measured = measuredCurve(f);
    QVERIFY2(!measured.isEmpty(), qPrintable(curveNames(f.window->graph()->chart(0)).join(", ")));
    const QStringList names = curveNames(f.window->graph()->chart(0));
    // The difference curve must be added after the measured and summed ones.
    QVERIFY2(names.last().startsWith(QStringLiteral("Measured minus Sum")), qPrintable(names.join(", ")));
    // The microphone's path less the loopback's: -6 dB, whatever the delay.
    const double at1k = valueNear(f.window->graph()->chart(0), measured, 1000);
    // The level at 1 kHz must lie within 0.3 dB of -6, i.e. between -6.3 and -5.7.
    QVERIFY2(std::abs(at1k + 6) < 0.3, qPrintable(QString::number(at1k)));
    // A flat loudspeaker strays by nothing in the band.
    const QString deviation = dialog->findChild<QLabel*>(QStringLiteral("MeasureDeviationText"))->text();
    // Only a single 0 before the decimal point is accepted, so the reported deviation must be
    // under 1 dB.
    QVERIFY2(deviation.startsWith(QStringLiteral("Sum within \u00b10.")) &&
                 deviation.endsWith(QStringLiteral("dB from 150 Hz to 10 kHz")),
             qPrintable(deviation));

    // Saved as an FRD file with its "*" lines; the overlay takes its name.
    QTemporaryDir folder;
    // The path is set before Save is clicked, and the same path is opened afterwards to read the
    // file back.
    f.nextFile = folder.filePath(QStringLiteral("finished.frd"));
    auto* save = in<QPushButton>(dialog, "MeasureSaveButton");
    QVERIFY(save->isEnabled());
    save->click();
    QFile file(f.nextFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An FRD file here opens with a "*" comment line.
    QVERIFY(file.readLine().startsWith("*"));
    QCOMPARE(measuredCurve(f), QStringLiteral("Measured (finished.frd)"));
    // The gate let go: the window takes actions again.
    QVERIFY(!f.find<QWidget>("StatusStop")->isVisible());
    // After a completed measurement both the status bar's Stop and the card itself must be idle.
    QVERIFY(!card.fake->running());
}

void MeasureDialogTest::measureAgainSaysTheDeviationBeforeAndAfter() {
    Fixture f;
    Card card;
    useCard(f, card, roomWith({room::delay(64), room::gain(-3)}));
    MeasureDialog* dialog = openDialog(f);
    setValue(dialog, "MeasureLengthSpin", 1);
    auto* again = in<QPushButton>(dialog, "MeasureAgainButton");
    // Before any measurement, Measure again is disabled and its tooltip says why.
    QVERIFY(!again->isEnabled());
    QVERIFY2(again->toolTip().contains(QStringLiteral("Measure the loudspeaker first")), qPrintable(again->toolTip()));
    in<QPushButton>(dialog, "MeasureButton")->click();
    QVERIFY(waitForEnd(dialog));
    QVERIFY(again->isEnabled());
    again->click();
    QVERIFY(waitForEnd(dialog));
    const QString deviation = dialog->findChild<QLabel*>(QStringLiteral("MeasureDeviationText"))->text();
    // One decimal digit for each figure: the new deviation first, then the one before, after
    // "was".
    static const QRegularExpression beforeAndAfter(
        QStringLiteral("^Sum within \u00b1\\d+\\.\\d dB from 150 Hz to 10 kHz, was \u00b1\\d+\\.\\d dB$"));
    QVERIFY2(beforeAndAfter.match(deviation).hasMatch(), qPrintable(deviation));
}

void MeasureDialogTest::levelCheckProposesALevelUnderTheLimit_data() {
    QTest::addColumn<double>("roomDb");
    QTest::addColumn<double>("proposed");
    // The probe plays at -40 dBFS and aims input 1 at -12 dBFS.
    QTest::newRow("a loud room: the level that reaches -12") << 0.0 << -12.0;
    QTest::newRow("a quiet room: held at the limit") << -20.0 << -6.0;
}

void MeasureDialogTest::levelCheckProposesALevelUnderTheLimit() {
    QFETCH(double, roomDb);
    QFETCH(double, proposed);
    Fixture f;
    Card card;
    useCard(f, card, roomWith({room::gain(roomDb)}));
    MeasureDialog* dialog = openDialog(f);
    // Starting at -30, away from both expected answers, a match within 0.6 dB shows the check
    // wrote the box.
    setValue(dialog, "MeasureLevelSpin", -30);
    in<QPushButton>(dialog, "MeasureCheckLevelButton")->click();
    QVERIFY(waitForEnd(dialog));
    const double level = in<QDoubleSpinBox>(dialog, "MeasureLevelSpin")->value();
    QVERIFY2(std::abs(level - proposed) < 0.6, qPrintable(QString::number(level) + " " + dialog->status()));
    // Whatever is proposed, it must never exceed the limit box.
    QVERIFY(level <= in<QDoubleSpinBox>(dialog, "MeasureLimitSpin")->value());
}

void MeasureDialogTest::levelAboveTheLimitPlaysNothing() {
    Fixture f;
    Card card;
    useCard(f, card, roomWith({room::gain(0)}));
    MeasureDialog* dialog = openDialog(f);
    // A level of -3 against a limit of -10 must be refused before any audio is streamed; zero
    // blocks run proves nothing played.
    setValue(dialog, "MeasureLimitSpin", -10);
    setValue(dialog, "MeasureLevelSpin", -3);
    in<QPushButton>(dialog, "MeasureButton")->click();
    QVERIFY(!running(dialog));
    QCOMPARE(card.fake->blocksRun(), std::size_t{0});
    QVERIFY2(dialog->status().contains(QStringLiteral("above the limit of -10 dBFS")), qPrintable(dialog->status()));
    QVERIFY(measuredCurve(f).isEmpty());
}

void MeasureDialogTest::clippingStopsTheMeasurement() {
    Fixture f;
    Card card;
    // A 30 dB gain drives input 1 to full scale, which must abort the sweep and leave no curve and
    // nothing to save.
    useCard(f, card, roomWith({room::gain(30)}));
    MeasureDialog* dialog = openDialog(f);
    setValue(dialog, "MeasureLengthSpin", 1);
    in<QPushButton>(dialog, "MeasureButton")->click();
    QVERIFY(waitForEnd(dialog));
    QVERIFY2(dialog->status().contains(QStringLiteral("reached full scale")), qPrintable(dialog->status()));
    QVERIFY(in<QLabel>(dialog, "MeasureClipLabel")->isVisible());
    QVERIFY(measuredCurve(f).isEmpty());
    QVERIFY(!in<QPushButton>(dialog, "MeasureSaveButton")->isEnabled());
    QVERIFY(!card.fake->running());
}

void MeasureDialogTest::stopMidSweepKeepsNothing_data() {
    QTest::addColumn<QString>("how");
    // The three ways to stop must all end the same way.
    QTest::newRow("the dialog's Stop") << QStringLiteral("stop");
    QTest::newRow("Esc in the dialog") << QStringLiteral("escape");
    QTest::newRow("the status bar's Stop") << QStringLiteral("status");
}

void MeasureDialogTest::stopMidSweepKeepsNothing() {
    QFETCH(QString, how);
    Fixture f;
    Card card;
    // A card that keeps time, so the 4 s sweep is still running when the stop arrives.
    useCard(f, card, roomWith({room::gain(-6)}), true);
    MeasureDialog* dialog = openDialog(f);
    setValue(dialog, "MeasureLengthSpin", 4);
    in<QPushButton>(dialog, "MeasureButton")->click();
    auto* progress = in<QProgressBar>(dialog, "MeasureProgress");
    // Waiting for progress above 100 ensures the sweep is underway; after stopping, a value under
    // 1000 shows it did not run to its end.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 100, 10000);
    // Nothing else runs meanwhile: an action of the window is refused.
    QVERIFY(f.find<QWidget>("StatusStop")->isVisible());
    if (how == QLatin1String("stop"))
        in<QPushButton>(dialog, "MeasureStopButton")->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        qobject_cast<QPushButton*>(f.find<QWidget>("StatusStop"))->click();
    QVERIFY(waitForEnd(dialog));
    QVERIFY(progress->value() < 1000);
    QCOMPARE(dialog->status(), QStringLiteral("The measurement was stopped."));
    // Stopping, even with Esc, leaves the dialog open.
    QVERIFY(dialog->isVisible());
    QVERIFY(!card.fake->running());
    QVERIFY(measuredCurve(f).isEmpty());
    QVERIFY(!in<QPushButton>(dialog, "MeasureSaveButton")->isEnabled());
    QVERIFY(!in<QPushButton>(dialog, "MeasureAgainButton")->isEnabled());
    QVERIFY(!f.find<QWidget>("StatusStop")->isVisible());
    // The settings are the user's again.
    QVERIFY(in<QWidget>(dialog, "MeasureLevelSpin")->isEnabled());
}

void MeasureDialogTest::closingWhileMeasuringStopsTheStream_data() {
    QTest::addColumn<QString>("how");
    // Two ways to close mid-sweep: the Close button and Ctrl+W.
    QTest::newRow("Close") << QStringLiteral("close");
    QTest::newRow("Ctrl+W") << QStringLiteral("ctrl+w");
}

void MeasureDialogTest::closingWhileMeasuringStopsTheStream() {
    QFETCH(QString, how);
    Fixture f;
    Card card;
    useCard(f, card, roomWith({room::gain(-6)}), true);
    MeasureDialog* dialog = openDialog(f);
    setValue(dialog, "MeasureLengthSpin", 4);
    in<QPushButton>(dialog, "MeasureButton")->click();
    // More than 20 blocks confirms the stream is really flowing before the close.
    QTRY_VERIFY_WITH_TIMEOUT(card.fake->blocksRun() > 20, 10000);
    if (how == QLatin1String("close"))
        in<QPushButton>(dialog, "MeasureCloseButton")->click();
    else
        QTest::keyClick(in<QWidget>(dialog, "MeasureStopButton"), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!dialog->isVisible());
    // The card must stop within a second of the dialog hiding.
    QTRY_VERIFY_WITH_TIMEOUT(!card.fake->running(), 1000);
    QTRY_VERIFY(!running(dialog));
    QVERIFY(measuredCurve(f).isEmpty());
    QVERIFY(!f.find<QWidget>("StatusStop")->isVisible());
    // Opened again, it measures as before.
    QVERIFY(openDialog(f) == dialog);
    QVERIFY(in<QPushButton>(dialog, "MeasureButton")->isEnabled());
}

void MeasureDialogTest::theLoopSaysWhyItCannotRunYet() {
    Fixture f;
    Card card;
    useCard(f, card, roomWith({room::gain(-6)}));
    MeasureDialog* dialog = openDialog(f);
    // Each loop step pairs a disabled button with the reason its tooltip has to give.
    const struct {
        const char* button;
        const char* why;
    } rows[] = {
        {"MeasureWaysButton", "Choose the crossover's port first"},
        {"MeasureFitButton", "No way has a driver yet"},
        {"MeasureUploadButton", "Choose the crossover's port first"},
        {"MeasureAgainButton", "Measure the loudspeaker first"},
        {"MeasureSaveButton", "Measure the loudspeaker first"},
    };
    for (const auto& row : rows) {
        auto* button = in<QPushButton>(dialog, row.button);
        QVERIFY2(!button->isEnabled(), row.button);
        QVERIFY2(button->toolTip().contains(QString::fromLatin1(row.why)), qPrintable(button->toolTip()));
    }
    // Measure itself is the one step that can start in this state.
    QVERIFY(in<QPushButton>(dialog, "MeasureButton")->isEnabled());
}

void MeasureDialogTest::withoutASoundDeviceNothingCanStart() {
    Fixture f;  // no sound card at all
    MeasureDialog* dialog = openDialog(f);
    QVERIFY2(dialog->status().startsWith(QStringLiteral("No sound device that plays and records was found")),
             qPrintable(dialog->status()));
    // With no card, each of these buttons is disabled and its tooltip begins with the missing
    // device.
    for (const char* name : {"MeasureCheckLevelButton", "MeasureButton", "MeasureWaysButton", "MeasureAgainButton"}) {
        auto* button = in<QPushButton>(dialog, name);
        QVERIFY2(!button->isEnabled(), name);
        QVERIFY2(button->toolTip().startsWith(QStringLiteral("No sound device")), qPrintable(button->toolTip()));
    }
}

void MeasureDialogTest::accessKeysAreTheDialogsOwn() {
    Fixture f;
    Card card;
    useCard(f, card, roomWith({room::gain(-6)}));
    MeasureDialog* dialog = openDialog(f);
    QMap<QChar, QString> taken;
    QStringList twice;
    // The character after the first '&' is the access key, lowered so 'M' and 'm' clash; texts
    // without '&' or ending in it are skipped. A later text overwrites the earlier entry, so three
    // texts sharing a key record two clashes.
    auto take = [&](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= text.size()) return;
        const QChar key = text[at + 1].toLower();
        if (taken.contains(key)) twice << taken[key] + " / " + text;
        taken[key] = text;
    };
    // Buttons and labels are scanned together, since a label's key competes with a button's.
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) take(b->text());
    for (QLabel* l : dialog->findChildren<QLabel*>()) take(l->text());
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(", ")));
    // At least 10 distinct keys shows the scan actually reached the dialog's labelled widgets.
    QVERIFY(taken.size() >= 10);
}

// QTEST_MAIN creates the application and runs the slots; the .moc include supplies the meta-object
// code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(MeasureDialogTest)
#include "measure_dialog_test.moc"
