// The Update dialog bound to the model: its controls, Browse, Update while
// offline, and an update against velkaron-sim during which the window stays
// live, refuses other device commands, lets Cancel hide the dialog, and can
// be closed. (The simulator serves a POSIX pseudo-terminal: on Windows the
// update's cases are left out, and the port is tried through COM ports by
// tests/windows instead.)
#include "ui/crossover/update_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ui_test_support.h"
#ifndef _WIN32
#include <QSerialPort>

#include "../unit/hex_tools.h"
#include "sim_process.h"
#endif

using velkaron::Icon;
using velkaron::Message;
using velkaron::ui::FileKind;
using velkaron::ui::test::Fixture;
#ifndef _WIN32
using velkaron::test::Block;
using velkaron::test::HexMaker;
using velkaron::test::imageBytes;
using velkaron::test::SimProcess;
#endif

namespace {

struct Dialog {
    const Fixture& f;
    QDialog* window() const { return f.find<QDialog>("Update"); }
    QPushButton* button(const char* name) const { return f.find<QPushButton>(name); }
    QLabel* status() const { return f.find<QLabel>("UpdateLabel"); }
    QProgressBar* bar() const { return f.find<QProgressBar>("UpdateProgressBar"); }
    QLineEdit* fileName() const { return f.find<QLineEdit>("UpdateTextBox_Filename"); }
};

#ifndef _WIN32
// Chooses the simulator's terminal in the COM Ports dialog (typed, as a path
// the system does not list) and confirms it without the download.
void choosePort(Fixture& f, const std::string& path) {
    f.action("mnuCommunication")->trigger();
    Fixture::type(f.find<QComboBox>("comports")->lineEdit(), QString::fromStdString(path));
    auto* download = f.find<QCheckBox>("SerialDownloadCheck");
    if (download->isChecked()) download->click();
    f.find<QPushButton>("SerialOK")->click();
}

// Calls `act` once, from the window's event loop, as soon as `ready` holds;
// meanwhile the update runs in the same loop.
class WhenReady : public QObject {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act) : ready_(std::move(ready)), act_(std::move(act)) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (acted || !ready_()) return;
            acted = true;
            timer_.stop();
            act_();
        });
        timer_.start();
    }
    bool acted = false;

private:
    QTimer timer_;
    std::function<bool()> ready_;
    std::function<void()> act_;
};

#endif

}  // namespace

class UpdateDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void f12OpensTheDialog();
    void browseChoosesTheFile();
    void updateWhileOfflineSaysSo();
    void aTypedPathEnablesUpdate();
#ifndef _WIN32
    void theWindowStaysLiveDuringAnUpdate();
    void closingDuringAnUpdateAsksAndKeepsUpdating();
    void closingAnywayEndsTheUpdate();
    void f12DuringAnUpdateShowsItsDialogAgain();
#endif
};

void UpdateDialogTest::f12OpensTheDialog() {
    Fixture f;
    QVERIFY(!f.window->updateDialog());
    f.press(Qt::Key_F12);
    const Dialog d{f};
    QVERIFY(d.window() && d.window()->isVisible());
    QCOMPARE(d.window()->windowTitle(), QStringLiteral("Update - noname.hex"));
    QCOMPARE(d.button("UpdateCommand_Browse")->text().remove(QLatin1Char('&')), QStringLiteral("Browse File"));
    QCOMPARE(d.button("UpdateCommand_Update")->text().remove(QLatin1Char('&')), QStringLiteral("Update"));
    QCOMPARE(d.button("UpdateCommand_Cancel")->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    QVERIFY(d.button("UpdateCommand_Browse")->isEnabled());
    QVERIFY(!d.button("UpdateCommand_Update")->isEnabled());
    QVERIFY(d.fileName()->text().isEmpty());
    QVERIFY(d.status()->text().isEmpty());
    QVERIFY(!d.bar()->isVisible());
    QCOMPARE(d.window()->minimumSize(), d.window()->maximumSize());  // fixed size

    // Cancel, and the close box, only hide it.
    d.button("UpdateCommand_Cancel")->click();
    QVERIFY(!d.window()->isVisible());
    f.press(Qt::Key_F12);
    QVERIFY(d.window()->isVisible());
    d.window()->close();
    QVERIFY(!d.window()->isVisible());
    QVERIFY(f.messages.empty());
}

void UpdateDialogTest::browseChoosesTheFile() {
    Fixture f;
    f.action("MnuUpdate")->trigger();
    const Dialog d{f};

    // A cancelled chooser changes nothing.
    d.button("UpdateCommand_Browse")->click();
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.fileRequests[0].title, QStringLiteral("Open Update File"));
    QCOMPARE(f.fileRequests[0].kind, FileKind::Firmware);
    QCOMPARE(velkaron::ui::fileNameFilters(FileKind::Firmware), QStringList({"Hex File (*.hex)", "All files (*)"}));
    QVERIFY(!d.button("UpdateCommand_Update")->isEnabled());
    QCOMPARE(d.window()->windowTitle(), QStringLiteral("Update - noname.hex"));

    f.nextFile = QStringLiteral("/home/user/firmware/v2.10.hex");
    d.button("UpdateCommand_Browse")->click();
    QCOMPARE(d.fileName()->text(), f.nextFile);
    QVERIFY(d.button("UpdateCommand_Update")->isEnabled());
    QCOMPARE(d.window()->windowTitle(), QStringLiteral("Update - /home/user/firmware/v2.10.hex"));
}

void UpdateDialogTest::updateWhileOfflineSaysSo() {
    Fixture f;
    f.action("MnuUpdate")->trigger();
    const Dialog d{f};
    f.nextFile = QStringLiteral("/home/user/firmware/v2.10.hex");
    d.button("UpdateCommand_Browse")->click();
    d.button("UpdateCommand_Update")->click();
    QCOMPARE(f.messages, (std::vector<Message>{{"COM port is offline!", "Error", Icon::Warning}}));
    QVERIFY(d.status()->text().isEmpty());
    QVERIFY(!d.bar()->isVisible());
}

void UpdateDialogTest::aTypedPathEnablesUpdate() {
    Fixture f;
    f.action("MnuUpdate")->trigger();
    const Dialog d{f};
    Fixture::type(d.fileName(), QStringLiteral("/home/user/firmware/v3.hex"));
    QVERIFY(d.button("UpdateCommand_Update")->isEnabled());
    QCOMPARE(d.window()->windowTitle(), QStringLiteral("Update - /home/user/firmware/v3.hex"));
    Fixture::type(d.fileName(), QString());
    QVERIFY(!d.button("UpdateCommand_Update")->isEnabled());
}

#ifndef _WIN32
void UpdateDialogTest::theWindowStaysLiveDuringAnUpdate() {
    // Paced at the real line speed, so the update takes a while.
    SimProcess sim({"--baud", "19200"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    HexMaker maker(sim.directory());
    const std::vector<Block> blocks{{0x0800, imageBytes(0xC0)}};  // twelve records
    const auto file = maker.srecCat("fw.hex", blocks, 16);
    QVERIFY2(!file.empty(), maker.error.c_str());

    Fixture f;
    choosePort(f, sim.path());
    f.action("MnuUpdate")->trigger();
    const Dialog d{f};
    f.nextFile = QString::fromStdString(file.string());
    d.button("UpdateCommand_Browse")->click();

    QString statusSeen, cancelSeen, noteSeen;
    int maximumSeen = 0;
    bool shownSeen = false, updateEnabledSeen = true;
    WhenReady midway([&] { return d.bar()->isVisible() && d.bar()->value() >= 3; },
                     [&] {
                         statusSeen = d.status()->text();
                         maximumSeen = d.bar()->maximum();
                         shownSeen = d.window()->isVisible();
                         cancelSeen = d.button("UpdateCommand_Cancel")->text().remove(QLatin1Char('&'));
                         noteSeen = f.find<QLabel>("UpdateNote")->text();
                         updateEnabledSeen = d.button("UpdateCommand_Update")->isEnabled();
                         // Other device commands wait for the update to end.
                         f.action("mnuQuery")->trigger();
                         f.action("mnUpload")->trigger();
                         d.button("UpdateCommand_Update")->click();
                         // Cancel (now "Hide") hides the dialog; the update goes on.
                         d.button("UpdateCommand_Cancel")->click();
                     });
    d.button("UpdateCommand_Update")->click();  // returns when the update has ended

    // Before anything was sent: the summary, and the question naming the port.
    QCOMPARE(f.find<QLabel>("UpdateSummary")->text(), QStringLiteral("12 records to send, 0x0800 to 0x08BF."));
    QCOMPARE(f.updateQuestions.size(), std::size_t(1));
    QVERIFY(f.updateQuestions[0].text.starts_with("Update the firmware of the crossover on " + sim.path() + "?"));
    QVERIFY2(midway.acted, "the update ended before it was seen half-way");
    QVERIFY(statusSeen.startsWith(QStringLiteral("Updating memory: ")));
    QVERIFY(statusSeen.endsWith(QStringLiteral(" of 12 records")));
    QCOMPARE(maximumSeen, 12);
    QVERIFY(shownSeen);
    QCOMPARE(cancelSeen, QStringLiteral("Hide"));
    QVERIFY(noteSeen.contains(QStringLiteral("cannot be stopped")));
    QVERIFY(!updateEnabledSeen);
    QVERIFY(!d.window()->isVisible());
    QCOMPARE(f.messages,
             (std::vector<Message>{{"The firmware update is complete.", "Update Firmware", Icon::Information}}));
    QCOMPARE(d.button("UpdateCommand_Cancel")->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
    QVERIFY(f.find<QLabel>("UpdateNote")->text().isEmpty());
    const std::vector<std::string> logged = sim.loggedLines();
    QCOMPARE(logged.size(), std::size_t(14));  // "#US", twelve records, "#UE": nothing else got in
    QCOMPARE(logged.front(), std::string("#US"));
    QCOMPARE(logged.back(), std::string("#UE"));
    QVERIFY(velkaron::test::readBytes(sim.imagePath()) == blocks.front().bytes);

    // Opened again, the dialog starts with an empty status line.
    f.action("MnuUpdate")->trigger();
    QVERIFY(d.window()->isVisible());
    QVERIFY(d.status()->text().isEmpty());
    QVERIFY(!d.bar()->isVisible());
}

namespace {

// An update of `records` records against a simulator at the real line speed,
// started from the dialog; `during` arranges what happens meanwhile.
struct RunningUpdate {
    SimProcess sim{{"--baud", "19200"}};
    Fixture f;
    std::filesystem::path file;

    explicit RunningUpdate(int records) {
        HexMaker maker(sim.directory());
        file = maker.srecCat("fw.hex", {{0x0800, imageBytes(static_cast<std::size_t>(records) * 16)}}, 16);
        choosePort(f, sim.path());
        f.action("MnuUpdate")->trigger();
        f.nextFile = QString::fromStdString(file.string());
        Dialog{f}.button("UpdateCommand_Browse")->click();
    }
    bool ok() const { return sim.ok() && !file.empty(); }
    QMessageBox* question() const { return f.find<QMessageBox>("CloseDuringUpdate"); }
    int value() const { return Dialog{f}.bar()->isVisible() ? Dialog{f}.bar()->value() : 0; }
    void start() { Dialog{f}.button("UpdateCommand_Update")->click(); }  // returns at the end
};

}  // namespace

void UpdateDialogTest::closingDuringAnUpdateAsksAndKeepsUpdating() {
    RunningUpdate u(48);
    QVERIFY2(u.ok(), u.sim.error().c_str());
    Fixture& f = u.f;
    // The close box, then Exit (Ctrl+X): each asks, and "Keep updating"
    // (the default) lets the update go on.
    QString asked, defaultButton;
    bool stillShown = true;
    WhenReady closeBox([&] { return u.value() >= 2; }, [&] { f.window->close(); });
    WhenReady keep1([&] { return closeBox.acted && u.question() && u.question()->isVisible(); },
                    [&] {
                        asked = u.question()->text();
                        defaultButton = u.question()->defaultButton()->text().remove(QLatin1Char('&'));
                        stillShown = f.window->isVisible();
                        u.question()->defaultButton()->click();
                    });
    WhenReady exit([&] { return keep1.acted && u.value() >= 6; }, [&] { f.action("mnuExit")->trigger(); });
    WhenReady keep2([&] { return exit.acted && u.question()->isVisible(); },
                    [&] { u.question()->findChild<QPushButton*>("KeepUpdating")->click(); });
    u.start();

    QVERIFY(keep2.acted);
    QCOMPARE(asked, QStringLiteral("A firmware update is under way. Closing now leaves the crossover without working "
                                   "firmware until it is updated again."));
    QCOMPARE(defaultButton, QStringLiteral("Keep updating"));
    QVERIFY(stillShown);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.messages,
             (std::vector<Message>{{"The firmware update is complete.", "Update Firmware", Icon::Information}}));
    QCOMPARE(u.sim.loggedLines().size(), std::size_t(50));
    QCOMPARE(u.sim.loggedLines().back(), std::string("#UE"));
    // Once the update has ended, closing asks nothing more about it.
    f.window->close();
    QVERIFY(!f.window->isVisible());
    QVERIFY(!u.question()->isVisible());
}

void UpdateDialogTest::closingAnywayEndsTheUpdate() {
    RunningUpdate u(24);
    QVERIFY2(u.ok(), u.sim.error().c_str());
    Fixture& f = u.f;
    WhenReady exit([&] { return u.value() >= 2; }, [&] { f.action("mnuExit")->trigger(); });
    WhenReady anyway([&] { return exit.acted && u.question() && u.question()->isVisible(); },
                     [&] { u.question()->findChild<QPushButton*>("CloseAnyway")->click(); });
    u.start();

    QVERIFY(anyway.acted);
    QVERIFY(!f.window->isVisible());
    QVERIFY(!Dialog{f}.window()->isVisible());
    QVERIFY(f.messages.empty());
    const std::vector<std::string> logged = u.sim.loggedLines();
    QVERIFY(logged.size() < 26);
    QVERIFY(logged.back() != "#UE");
    // The port was let go.
    QSerialPort other;
    other.setPortName(QString::fromStdString(u.sim.path()));
    QVERIFY(other.open(QIODevice::ReadWrite));
}

// After "Hide" nothing showed the update's progress for minutes, and F12
// was refused while it ran.
void UpdateDialogTest::f12DuringAnUpdateShowsItsDialogAgain() {
    RunningUpdate u(24);
    QVERIFY2(u.ok(), u.sim.error().c_str());
    Fixture& f = u.f;
    bool hidden = false, shownAgain = false;
    int valueAgain = 0;
    WhenReady hide([&] { return u.value() >= 2; },
                   [&] {
                       Dialog{f}.button("UpdateCommand_Cancel")->click();  // "Hide"
                       hidden = !Dialog{f}.window()->isVisible();
                   });
    WhenReady again([&] { return hide.acted && u.sim.loggedLines().size() >= 8; },
                    [&] {
                        f.action("MnuUpdate")->trigger();  // F12
                        shownAgain = Dialog{f}.window()->isVisible();
                        valueAgain = u.value();
                    });
    u.start();
    QVERIFY(again.acted);
    QVERIFY(hidden);
    QVERIFY(shownAgain);
    QVERIFY(valueAgain >= 6);
    QCOMPARE(u.sim.loggedLines().back(), std::string("#UE"));
    QCOMPARE(u.sim.loggedLines().size(), std::size_t(26));  // F12 started nothing
}

#endif

QTEST_MAIN(UpdateDialogTest)
#include "update_dialog_test.moc"
