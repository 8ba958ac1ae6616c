// The window against velkaron-sim over a pseudo-terminal: the COM Ports
// dialog, an Apply button, and what the window does while it waits.
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "sim_process.h"
#include "ui_test_support.h"

using namespace velkaron;
using namespace velkaron::ui::test;
using velkaron::test::SimProcess;

class DeviceWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applySendsTheWayToTheDevice();
    void aPortThatCannotBeOpenedIsExplained();
    void actionsDuringAWaitAreRefused();
    void aDropDuringAWaitIsRefused();
    void closingDuringAWaitEndsItAtOnce();
};

namespace {

// Chooses `port` in the COM Ports dialog (typed, as a path the system does
// not list) and confirms it without the download.
void connectTo(Fixture& f, const std::string& port) {
    f.action("mnuCommunication")->trigger();
    auto* ports = f.find<QComboBox>("comports");
    Fixture::type(ports->lineEdit(), QString::fromStdString(port));
    auto* download = f.find<QCheckBox>("SerialDownloadCheck");
    if (download->isChecked()) download->click();
    f.find<QPushButton>("SerialOK")->click();
}

}  // namespace

void DeviceWindowTest::applySendsTheWayToTheDevice() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    f.ports = {sim.path()};
    // The simulator's port is listed and can be chosen from the list.
    f.action("mnuCommunication")->trigger();
    auto* ports = f.find<QComboBox>("comports");
    QCOMPARE(ports->count(), 2);
    Fixture::choose(ports, QString::fromStdString(sim.path()));
    f.find<QCheckBox>("SerialDownloadCheck")->click();
    f.find<QPushButton>("SerialOK")->click();
    QCOMPARE(f.window->windowTitle(),
             QString::fromStdString("Velkaron Configurator - " + sim.path() + " - noname.vkd"));

    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "1000");
    f.find<QPushButton>("LAApplyButton")->click();
    QVERIFY(f.messages.empty());
    const std::vector<std::string> expected{"#SP,A,B,44A0", "#SF,A,B,L,3D3,1FF", "#SF,A,B,A,3E5,1FF", "#SL,A,B,10,00"};
    QCOMPARE(sim.loggedLines(), expected);
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("1006"));

    // Enter in a value box sends that one value.
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-3.3", true);
    QCOMPARE(sim.loggedLines().back(), std::string("#SL,A,B,17,00"));
    QCOMPARE(f.find<QLineEdit>("LAGainValue")->text(), QStringLiteral("-3.5"));
}

void DeviceWindowTest::aPortThatCannotBeOpenedIsExplained() {
    Fixture f;
    connectTo(f, "/dev/velkaron-no-such-port");
    f.find<QPushButton>("LAApplyButton")->click();
    QCOMPARE(f.messages.size(), std::size_t{1});
    QVERIFY2(f.messages[0].text.find("Cannot open the port /dev/velkaron-no-such-port") != std::string::npos,
             f.messages[0].text.c_str());
}

void DeviceWindowTest::actionsDuringAWaitAreRefused() {
    SimProcess sim({"--silent-at", "1"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    connectTo(f, sim.path());
    const std::string typeBefore = f.window->model().way(LA).FilterTypeCombo.text;

    bool triedDuringWait = false;
    QTimer::singleShot(200, f.window.get(), [&] {
        triedDuringWait = true;
        // Another Apply, New, a type change and typing: all refused.
        f.find<QPushButton>("LBApplyButton")->click();
        f.action("mnuNew")->trigger();
        Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 24dB/Oct");
        Fixture::type(f.find<QLineEdit>("LAGainValue"), "9");
    });
    f.find<QPushButton>("LAApplyButton")->click();  // waits in vain for the first answer
    QVERIFY(triedDuringWait);
    // The refused actions sent nothing and changed nothing; the Apply went on.
    const std::vector<std::string> logged = sim.loggedLines();
    QCOMPARE(logged.size(), std::size_t{4});
    for (const std::string& line : logged) QVERIFY2(line.rfind("#SP,B", 0) != 0, line.c_str());
    QCOMPARE(f.window->model().way(LA).FilterTypeCombo.text, typeBefore);
    QCOMPARE(f.window->model().way(LA).GainValue.text, std::string("0"));
    QCOMPARE(f.find<QLineEdit>("LAGainValue")->text(), QStringLiteral("0"));
    QCOMPARE(f.messages.size(), std::size_t{1});
    QCOMPARE(f.messages[0].text, std::string("COM port timed out!"));
}

void DeviceWindowTest::aDropDuringAWaitIsRefused() {
    SimProcess sim({"--silent-at", "1"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    connectTo(f, sim.path());
    const QString caption = f.window->windowTitle();
    const QString file = QStringLiteral(VELKARON_TEST_DATA) + "/ui_unlinked_ab.vkd";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});

    bool triedDuringWait = false;
    bool dragTaken = true;
    bool dropTaken = true;
    QTimer::singleShot(200, f.window.get(), [&] {
        triedDuringWait = true;
        const QPoint at = f.window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &enter);
        dragTaken = enter.isAccepted();
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &drop);
        dropTaken = drop.isAccepted();
        // Named on the command line meanwhile: refused the same way.
        f.window->openNamedFile(file);
    });
    f.find<QPushButton>("LAApplyButton")->click();  // waits in vain for the first answer
    QCoreApplication::processEvents();
    QVERIFY(triedDuringWait);
    QVERIFY(!dragTaken);
    QVERIFY(!dropTaken);
    // Nothing was asked or opened; only the wait's own message was shown.
    QVERIFY(f.questions.empty());
    QVERIFY(f.window->model().filename.empty());
    QVERIFY2(f.window->windowTitle().startsWith(caption), qPrintable(f.window->windowTitle()));
    QCOMPARE(f.window->model().config.ConfMainInputCombo.text, std::string("Single Ended"));
    QCOMPARE(f.messages.size(), std::size_t{1});
    QCOMPARE(f.messages[0].text, std::string("COM port timed out!"));
}

void DeviceWindowTest::closingDuringAWaitEndsItAtOnce() {
    SimProcess sim({"--silent"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    connectTo(f, sim.path());
    QTimer::singleShot(200, f.window.get(), [&] { f.window->close(); });
    f.find<QPushButton>("LAApplyButton")->click();
    // The wait ended with the window, silently, and nothing more was sent.
    QVERIFY(!f.window->isVisible());
    QVERIFY(f.messages.empty());
    QCOMPARE(sim.loggedLines().size(), std::size_t{1});
    // Nothing starts any more.
    f.find<QPushButton>("LBApplyButton")->click();
    QCOMPARE(sim.loggedLines().size(), std::size_t{1});
}

QTEST_MAIN(DeviceWindowTest)
#include "device_window_test.moc"
