// The window against velkaron-sim over a pseudo-terminal: the COM Ports
// dialog, an Apply button, and what the window does while it waits.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "sim_process.h"
#include "ui/plots/graph_window.h"
#include "ui/shell/app_settings.h"
#include "ui_test_support.h"

using namespace velkaron;
using namespace velkaron::ui::test;
using velkaron::test::SimProcess;

class DeviceWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applySendsTheWayToTheDevice();
    void aPortThatCannotBeOpenedIsSaidAtOk();
    void thePortChangesOnOkOnly();
    void actionsDuringAWaitAreRefused();
    void aDropDuringAWaitIsRefused();
    void closingDuringAWaitEndsItAtOnce();
    void theStatusBarFollowsAnUploadAndStopEndsIt();
    void escapeStopsAnUploadEvenInABoxMarkedRed();
    void escapeInThePlotWindowStopsAnUploadAndThePlotsStay();
    void enterInComPortsPressesOk();
    void noActionOfAnyWindowHoldsAWait();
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

// A port that does not exist is said at OK, while the dialog still shows,
// not at the first command sent there; the port in use stays as it was.
void DeviceWindowTest::aPortThatCannotBeOpenedIsSaidAtOk() {
    Fixture f;
    connectTo(f, "/dev/velkaron-no-such-port");
    QCOMPARE(f.messages.size(), std::size_t{1});
    QVERIFY2(f.messages[0].text.find("Cannot open the port /dev/velkaron-no-such-port") != std::string::npos,
             f.messages[0].text.c_str());
    QVERIFY(f.find<QDialog>("Serial")->isVisible());
    QCOMPARE(f.find<QLabel>("StatusPort")->text(), QStringLiteral("Port: Offline"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Velkaron Configurator - Offline - noname.vkd"));
    f.find<QPushButton>("SerialCancel")->click();
    QVERIFY(!f.find<QDialog>("Serial")->isVisible());
}

// A port chosen in COM Ports was used at once, before OK, and kept after
// Cancel: Enter in a gain box sent there.
void DeviceWindowTest::thePortChangesOnOkOnly() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    f.ports = {sim.path()};
    f.action("mnuCommunication")->trigger();
    auto* ports = f.find<QComboBox>("comports");
    Fixture::choose(ports, QString::fromStdString(sim.path()));
    QCOMPARE(f.find<QLabel>("StatusPort")->text(), QStringLiteral("Port: Offline"));
    // The dialog is modeless: Enter in a box meanwhile goes to the port in use.
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-3", true);
    QCOMPARE(f.messages, (std::vector<Message>{{"COM port is offline", "Reminder", Icon::Information}}));
    f.find<QPushButton>("SerialCancel")->click();
    QCOMPARE(f.window->model().serial.comports.text, std::string("Offline"));
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-4", true);
    QVERIFY(sim.loggedLines().empty());
    // Opened again, the list shows the port in use, not the one cancelled.
    f.action("mnuCommunication")->trigger();
    QCOMPARE(ports->currentText(), QStringLiteral("Offline"));
    // OK takes it.
    Fixture::choose(ports, QString::fromStdString(sim.path()));
    f.find<QCheckBox>("SerialDownloadCheck")->click();
    f.find<QPushButton>("SerialOK")->click();
    QCOMPARE(f.find<QLabel>("StatusPort")->text(), QString::fromStdString("Port: " + sim.path()));
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-5", true);
    QCOMPARE(sim.loggedLines(), (std::vector<std::string>{"#SL,A,B,1A,00"}));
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
    // The refused actions sent nothing and changed nothing; the time-out
    // ended the Apply.
    const std::vector<std::string> logged = sim.loggedLines();
    QCOMPARE(logged.size(), std::size_t{1});
    for (const std::string& line : logged) QVERIFY2(line.rfind("#SP,B", 0) != 0, line.c_str());
    QCOMPARE(f.window->model().way(LA).FilterTypeCombo.text, typeBefore);
    QCOMPARE(f.window->model().way(LA).GainValue.text, std::string("0"));
    QCOMPARE(f.find<QLineEdit>("LAGainValue")->text(), QStringLiteral("0"));
    QCOMPARE(f.messages.size(), std::size_t{1});
    QVERIFY2(f.messages[0].text.rfind("COM port timed out! The crossover on " + sim.path() + " did not answer", 0) == 0,
             f.messages[0].text.c_str());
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
    QVERIFY2(f.messages[0].text.rfind("COM port timed out!", 0) == 0, f.messages[0].text.c_str());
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

void DeviceWindowTest::theStatusBarFollowsAnUploadAndStopEndsIt() {
    {
        SimProcess sim;
        QVERIFY2(sim.ok(), sim.error().c_str());
        Fixture f;
        connectTo(f, sim.path());
        QCOMPARE(f.find<QLabel>("StatusPort")->text(), QString::fromStdString("Port: " + sim.path()));
        // What the bar says while the device is waited for.
        QStringList seen;
        bool stopShown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            seen << f.find<QLabel>("StatusText")->text();
            stopShown = stopShown || f.find<QPushButton>("StatusStop")->isVisible();
        });
        poll.start(1);
        f.action("mnUpload")->trigger();
        poll.stop();
        // The upload, then the dump that verifies it (checked by default).
        const std::vector<std::string> logged = sim.loggedLines();
        QVERIFY(!logged.empty());
        QCOMPARE(logged.back(), std::string("#GC"));
        const std::size_t sent = logged.size() - 1;
        QVERIFY(sent > 4);
        QVERIFY(f.messages.empty());
        QCOMPARE(f.find<QLabel>("StatusText")->text(),
                 QString::fromStdString("Uploaded " + std::to_string(sent) + " commands to " + sim.path()));
        QVERIFY2(seen.filter(QStringLiteral(" of ") + QString::number(sent) + QStringLiteral(" to ")).size() > 0,
                 qPrintable(seen.join(QStringLiteral(" | "))));
        QVERIFY(stopShown);
        QVERIFY(!f.find<QPushButton>("StatusStop")->isVisible());
    }
    {
        // Stop once three commands have gone, at a line speed slow enough to
        // catch the upload halfway: the command in flight ends, nothing after
        // it is sent, and no box is shown for the user's own doing.
        SimProcess sim({"--baud", "2400"});
        QVERIFY2(sim.ok(), sim.error().c_str());
        Fixture f;
        connectTo(f, sim.path());
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (sim.loggedLines().size() >= 3) {
                f.find<QPushButton>("StatusStop")->click();
                stopper.stop();
            }
        });
        stopper.start(5);
        f.action("mnUpload")->trigger();
        QVERIFY(f.messages.empty());
        const QString status = f.find<QLabel>("StatusText")->text();
        QVERIFY2(status.startsWith(QStringLiteral("Stopped: ")), qPrintable(status));
        QVERIFY(sim.loggedLines().size() < 10);
    }
}

// Esc in the plot window while an upload sends is the upload's, as in the
// main window: it stops it, and the plots stay. Idle, Esc closes them.
void DeviceWindowTest::escapeInThePlotWindowStopsAnUploadAndThePlotsStay() {
    SimProcess sim({"--baud", "2400"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    connectTo(f, sim.path());
    f.press(Qt::Key_F1);
    QWidget* graph = f.window->graph();
    QVERIFY(graph && graph->isVisible());
    QApplication::setActiveWindow(graph);
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (sim.loggedLines().size() >= 3) {
            QTest::keyClick(graph, Qt::Key_Escape);
            stopper.stop();
        }
    });
    stopper.start(5);
    f.action("mnUpload")->trigger();
    const QString status = f.find<QLabel>("StatusText")->text();
    QVERIFY2(status.startsWith(QStringLiteral("Stopped: ")), qPrintable(status));
    QVERIFY(sim.loggedLines().size() < 10);
    QVERIFY(graph->isVisible());
    QVERIFY(f.action("mnuPlot")->isChecked());
    QApplication::setActiveWindow(graph);
    QTest::keyClick(graph, Qt::Key_Escape);
    QVERIFY(!graph->isVisible());
    QVERIFY(!f.action("mnuPlot")->isChecked());
}

void DeviceWindowTest::escapeStopsAnUploadEvenInABoxMarkedRed() {
    // Esc in a box framed red puts its last good value back; while an upload
    // is sending, Esc is the upload's: it must stop it, wherever the focus is.
    SimProcess sim({"--baud", "2400"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    connectTo(f, sim.path());
    QTest::qWait(50);  // the closed dialog's last activation is handled first
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* edit = f.find<QLineEdit>("LBGainValue");
    Fixture::type(edit, "-200");
    QVERIFY(edit->property("invalidValue").toBool());
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (sim.loggedLines().size() >= 3) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            stopper.stop();
        }
    });
    stopper.start(5);
    f.action("mnUpload")->trigger();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    const QString status = f.find<QLabel>("StatusText")->text();
    QVERIFY2(status.startsWith(QStringLiteral("Stopped: ")), qPrintable(status));
    QVERIFY(sim.loggedLines().size() < 10);
    // Once the upload has ended, Esc there is the box's again.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!edit->property("invalidValue").toBool());
}

void DeviceWindowTest::enterInComPortsPressesOk() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    f.action("mnuCommunication")->trigger();
    auto* ports = f.find<QComboBox>("comports");
    auto* download = f.find<QCheckBox>("SerialDownloadCheck");
    if (download->isChecked()) download->click();
    Fixture::type(ports->lineEdit(), QString::fromStdString(sim.path()));
    QTest::keyClick(ports->lineEdit(), Qt::Key_Return);
    QCOMPARE(f.window->model().serial.comports.text, sim.path());
    QVERIFY(!f.window->model().serial.shown);
}

void DeviceWindowTest::noActionOfAnyWindowHoldsAWait() {
    // Every box, question and file dialog is answered the way a user does:
    // after a while. One opened from inside the wait would hold the wait
    // (and the port) that long.
    constexpr int kUserReads = 1500;  // ms
    const auto readFor = [] {
        QEventLoop loop;
        QTimer::singleShot(kUserReads, &loop, &QEventLoop::quit);
        loop.exec();
    };
    SimProcess sim({"--silent"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    QTemporaryDir folder;
    const QString gone = folder.filePath(QStringLiteral("gone.vkd"));
    Fixture::prepareSettings(Fixture::Settings::Fresh);
    ui::settings::setRecentFiles({gone.toStdString()});  // a recent file that has gone
    Fixture f(Fixture::Settings::Kept);
    f.ports = {sim.path()};
    connectTo(f, sim.path());

    bool waiting = false;
    std::vector<std::string> openedDuringWait;
    QElapsedTimer clock;
    qint64 waitEnded = -1;
    f.window->setMessageSink([&](const Message& m) {
        if (waiting) openedDuringWait.push_back("box " + m.text);
        if (m.text == "COM port timed out!" && waitEnded < 0) waitEnded = clock.elapsed();
        f.messages.push_back(m);
        readFor();
    });
    f.window->setFileChooser([&](const ui::FileRequest& r) {
        if (waiting) openedDuringWait.push_back("file dialog " + r.title.toStdString());
        readFor();
        return QString();
    });
    f.window->setSaveQuestion([&](const QString& text, velkaron::ui::SaveChoice) {
        if (waiting) openedDuringWait.push_back("question " + text.toStdString());
        readFor();
        return velkaron::ui::SaveChoice::Cancel;
    });
    f.window->setUpdateQuestion([&](const Message& m) {
        if (waiting) openedDuringWait.push_back("question " + m.text);
        readFor();
        return false;
    });
    // Every secondary window exists, with a file named in the Update dialog
    // and something to save.
    f.action("mnuPlot")->trigger();
    f.find<QPushButton>("PlotDriversButton")->click();  // its Browse buttons open file dialogs
    f.action("MnuUpdate")->trigger();
    Fixture::type(f.find<QLineEdit>("UpdateTextBox_Filename"), folder.filePath(QStringLiteral("fw.hex")));
    f.action("mnuConf")->trigger();
    f.action("mnuCommunication")->trigger();
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-2");

    int tried = 0;
    QTimer::singleShot(300, f.window.get(), [&] {
        // Only while "#GV" waits for its answer.
        if (sim.loggedLines() != std::vector<std::string>{"#GV"} || waitEnded >= 0) return;
        waiting = true;
        // Closing is the one action that may end a wait; it is tested apart.
        for (QAction* action : f.window->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String("mnuExit") || action->menu() || action->isSeparator()) continue;
            action->trigger();
            ++tried;
        }
        // Qt's own buttons (the menu bar's overflow) have no name and open menus.
        for (QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
            if (button->objectName().isEmpty() || button->objectName().startsWith(QLatin1String("qt_"))) continue;
            // A button that opens a menu (the plot window's File) would hold
            // its popup open; its items are among the actions tried above.
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->menu()) continue;
            button->click();
            ++tried;
        }
        for (QComboBox* combo : f.window->findChildren<QComboBox*>()) {
            if (combo->count() > 1) Q_EMIT combo->activated(1);
            ++tried;
        }
        for (QLineEdit* edit : f.window->findChildren<QLineEdit*>()) {
            Q_EMIT edit->returnPressed();
            ++tried;
        }
        waiting = false;
    });
    clock.start();
    f.action("mnuQuery")->trigger();  // "#GV" to a silent device: a wait of 5 s

    QVERIFY(tried > 100);
    for (const std::string& opened : openedDuringWait) qWarning("opened during the wait: %s", opened.c_str());
    QVERIFY(openedDuringWait.empty());
    // The wait ended on time: five seconds, and not a user's reading more.
    QVERIFY2(waitEnded >= 4900 && waitEnded < 5000 + kUserReads, qPrintable(QString::number(waitEnded)));
    QCOMPARE(sim.loggedLines(), std::vector<std::string>{"#GV"});
}

QTEST_MAIN(DeviceWindowTest)
#include "device_window_test.moc"
