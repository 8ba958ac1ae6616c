// The window reading the crossover back, against velkaron-sim over a
// pseudo-terminal: OK in COM Ports with the download at connection,
// "Download Configuration" and "Download configuration to file".
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>

#include "../unit/readback_support.h"
#include "sim_process.h"
#include "ui_test_support.h"

using velkaron::Message;
using velkaron::test::DumpLayout;
using velkaron::test::SimProcess;
using velkaron::ui::ConnectChoice;
using velkaron::ui::FileMode;
using velkaron::ui::SaveChoice;
using velkaron::ui::test::Fixture;

namespace {

// Way A feeds way B on both channels, which are alike: "LowPass 30dB/Oct"
// and "LowPass 12dB/Oct + Shelving" make "LowPass 42dB/Oct + Shelving".
std::vector<std::string> chainedDump() {
    DumpLayout d;
    d.wayB = "FROM WAY A";
    d.remote = "A5";
    d.both(0, {.lowPass = "3D3", .svf1 = "3D3,39A", .svf2 = "3F1,237", .path = "6440"});
    d.both(1, {.lowPass = "369", .highPass = "3D3", .svf1 = "3D3,237", .path = "7560", .level = "1700"});
    d.both(2, {.highPass = "3F1", .path = "8580", .level = "100C"});
    return velkaron::test::dumpLines(d);
}

QString kept(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("device.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << velkaron::test::joinDump(chainedDump());
    return path;
}

bool shownInWindow(const Fixture& f, const QString& name) {
    QWidget* w = f.find<QWidget>(name);
    return w && w->isVisibleTo(f.window.get());
}

// A design saved as DIR/design.vkd, then changed (Way A Left's low pass
// typed as 777 Hz, not saved), with the simulator's port offered.
void designSavedThenChanged(Fixture& f, const SimProcess& sim, const QTemporaryDir& dir) {
    f.ports = {sim.path()};
    f.nextFile = dir.filePath(QStringLiteral("design.vkd"));
    f.action("mnuSaveAs")->trigger();
    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "777");
}

}  // namespace

class ReadbackWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okInComPortsLoadsTheDevice();
    void downloadToFileKeepsARecordAndLeavesTheWindow();
    void aDownloadAsksBeforeItReplacesTheWindow();
    void eachConnectAnswerDoesWhatItSays_data();
    void eachConnectAnswerDoesWhatItSays();
    void theWindowKnowsWhetherTheCrossoverHoldsIt();
    void theStatusBarSaysOnlyWhatIsTrueAndFits();
};

void ReadbackWindowTest::okInComPortsLoadsTheDevice() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimProcess sim({"--dump-file", kept(dir).toStdString()});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    f.ports = {sim.path()};

    // Unlinked channels, so the window is wide, and Link Ways Gain checked.
    f.action("mnuConf")->trigger();
    f.find<QCheckBox>("ConfLinkChannelsCheck")->click();
    f.find<QCheckBox>("GainLinkCheck")->click();
    f.find<QPushButton>("Command1")->click();
    QTRY_COMPARE(f.width(), f.px(15620));
    QVERIFY(f.find<QCheckBox>("GainLinkCheck")->isChecked());

    f.action("mnuCommunication")->trigger();
    Fixture::choose(f.find<QComboBox>("comports"), QString::fromStdString(sim.path()));
    QVERIFY(f.find<QCheckBox>("SerialDownloadCheck")->isChecked());
    f.find<QPushButton>("SerialOK")->click();

    QVERIFY2(f.messages.empty(), f.messages.empty() ? "" : f.messages[0].text.c_str());
    // The caption names the port; what was downloaded is not saved yet ("*").
    QCOMPARE(f.window->windowTitle(),
             "Velkaron Configurator - " + QString::fromStdString(sim.path()) + " - noname.vkd*");
    QCOMPARE(sim.loggedLines(), (std::vector<std::string>{"#GC", "#SI,B,P", "#SR,A5"}));

    // Linked stereo: the window narrows to the left panels.
    QVERIFY(f.find<QCheckBox>("ConfLinkChannelsCheck")->isChecked());
    QVERIFY(!f.find<QCheckBox>("GainLinkCheck")->isChecked());
    QTRY_COMPARE(f.width(), f.px(8025));
    QVERIFY(!shownInWindow(f, "RightAFrame"));

    QCOMPARE(f.find<QComboBox>("ConfWayBInCombo")->currentText(), QStringLiteral("Way A Output"));
    QCOMPARE(f.find<QComboBox>("ConfRemoteSenseCombo")->currentText(), QStringLiteral("Player"));
    QCOMPARE(f.find<QGroupBox>("LeftAFrame")->title(), QStringLiteral("Way A+B"));
    QCOMPARE(f.find<QGroupBox>("LeftBFrame")->title(), QStringLiteral("(Linked to A)"));
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 42dB/Oct + Shelving"));
    QVERIFY(!shownInWindow(f, "LBFilterTypeCombo"));
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("1006"));
    QCOMPARE(f.find<QLineEdit>("LASVF1QValue")->text(), QStringLiteral("2.007"));
    QCOMPARE(f.find<QLabel>("LBLPFLabel")->text(), QStringLiteral("Shelving Low Pass Freq. (Hz)"));
    QCOMPARE(f.find<QLineEdit>("LBHPFreqValue")->text(), QStringLiteral("1006"));
    QCOMPARE(f.find<QLineEdit>("LBGainValue")->text(), QStringLiteral("-3.5"));
    QCOMPARE(f.find<QComboBox>("LCFilterTypeCombo")->currentText(), QStringLiteral("HighPass 6dB/Oct"));
    QVERIFY(f.find<QCheckBox>("LCInvertCheck")->isChecked());
    QCOMPARE(f.find<QLineEdit>("LCGainValue")->text(), QStringLiteral("6"));

    // Ctrl+D reads the device again: a value changed in the window goes back
    // to what the device holds, and nothing is sent but "#GC".
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "777");
    f.find<QComboBox>("LAFilterTypeCombo")->setFocus();  // in a text box Ctrl+D edits the text
    f.press(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("1006"));
    QCOMPARE(sim.loggedLines().size(), std::size_t(4));
    QVERIFY(f.messages.empty());
}

void ReadbackWindowTest::downloadToFileKeepsARecordAndLeavesTheWindow() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimProcess sim({"--dump-file", kept(dir).toStdString()});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    f.ports = {sim.path()};
    f.action("mnuCommunication")->trigger();
    Fixture::choose(f.find<QComboBox>("comports"), QString::fromStdString(sim.path()));
    f.find<QCheckBox>("SerialDownloadCheck")->click();
    f.find<QPushButton>("SerialOK")->click();
    const QString caption = f.window->windowTitle();

    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.nextFile = dir.filePath(QStringLiteral("record.vkd"));
    f.press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.fileRequests[0].title, QStringLiteral("Save Configuration As"));
    QVERIFY(f.fileRequests[0].mode == FileMode::Save);
    QVERIFY(f.messages.empty());
    QFile file(f.nextFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 86);  // 85 lines and nothing after the last line end
    QCOMPARE(lines[14], QByteArray("LowPass 42dB/Oct + Shelving\r"));
    // The window is as it was: still the default types, same caption, no file.
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 6dB/Oct"));
    QCOMPARE(f.window->windowTitle(), caption);
    QVERIFY(f.window->model().filename.empty());  // no file: Save would ask for a name
    QCOMPARE(sim.loggedLines(), (std::vector<std::string>{"#GC"}));

    // A file that cannot be written is named, as Save as names it.
    f.nextFile = dir.filePath(QStringLiteral("no/such.vkd"));
    f.action("mnuDownload")->trigger();
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0].text, "Error accessing " + f.nextFile.toStdString());
}

// A download replaces the window as Open does: unsaved changes are asked
// about first, Cancel reads nothing (OK in COM Ports still confirms the
// port), and after a download the question says that the crossover's
// configuration would go into the file, with Enter on Cancel.
void ReadbackWindowTest::aDownloadAsksBeforeItReplacesTheWindow() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimProcess sim({"--dump-file", kept(dir).toStdString()});
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    designSavedThenChanged(f, sim, dir);

    // OK in COM Ports, the download at connection checked: the question says
    // what would be replaced; Cancel keeps the design and reads nothing, but
    // the port is chosen.
    f.connectAnswer = ConnectChoice::Cancel;
    f.action("mnuCommunication")->trigger();
    Fixture::choose(f.find<QComboBox>("comports"), QString::fromStdString(sim.path()));
    f.find<QPushButton>("SerialOK")->click();
    QCOMPARE(f.connectQuestions.size(), std::size_t(1));
    QVERIFY2(f.connectQuestions[0].startsWith(
                 QStringLiteral("The window holds changes that are not saved in design.vkd. Connecting to ")),
             qPrintable(f.connectQuestions[0]));
    QVERIFY(f.questions.empty());
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("777"));
    QCOMPARE(f.window->windowTitle(),
             "Velkaron Configurator - " + QString::fromStdString(sim.path()) + " - " + f.nextFile + "*");
    QVERIFY(sim.loggedLines().empty());

    // Ctrl+D asks too; Cancel reads nothing.
    f.answer = SaveChoice::Cancel;
    f.find<QComboBox>("LAFilterTypeCombo")->setFocus();
    f.press(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.questions, (std::vector<QString>{QStringLiteral("Save changes to design.vkd?")}));
    QVERIFY(f.questionDefaults.back() == SaveChoice::Save);
    QVERIFY(sim.loggedLines().empty());

    // Discard: the crossover's configuration replaces the design.
    f.answer = SaveChoice::Discard;
    f.press(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("1006"));
    QCOMPARE(sim.loggedLines().front(), std::string("#GC"));

    // New now asks whether to save what was read from the crossover, and
    // Enter would not write it over the design.
    f.answer = SaveChoice::Cancel;
    f.action("mnuNew")->trigger();
    QCOMPARE(f.questions.back(), QStringLiteral("Save the configuration read from the crossover into design.vkd?"));
    QVERIFY(f.questionDefaults.back() == SaveChoice::Cancel);
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 42dB/Oct + Shelving"));
    QVERIFY(f.messages.empty());
}

// Connecting with unsaved work: each answer of the question keeps what it
// says and nothing else.
void ReadbackWindowTest::eachConnectAnswerDoesWhatItSays_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("windowKept");  // the window still shows the design afterwards
    QTest::addColumn<bool>("fileHasTheDesign");
    QTest::addColumn<QString>("firstLine");  // how the first line the crossover received starts
    QTest::newRow("keep and upload") << int(ConnectChoice::Upload) << true << false << "#GC";
    QTest::newRow("save, then read") << int(ConnectChoice::SaveFirst) << false << true << "#GC";
    QTest::newRow("read, replacing it") << int(ConnectChoice::Replace) << false << false << "#GC";
    QTest::newRow("cancel") << int(ConnectChoice::Cancel) << true << false << "";
}

void ReadbackWindowTest::eachConnectAnswerDoesWhatItSays() {
    QFETCH(int, choice);
    QFETCH(bool, windowKept);
    QFETCH(bool, fileHasTheDesign);
    QFETCH(QString, firstLine);
    QTemporaryDir dir;
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    designSavedThenChanged(f, sim, dir);

    f.connectAnswer = static_cast<ConnectChoice>(choice);
    f.action("mnuCommunication")->trigger();
    Fixture::choose(f.find<QComboBox>("comports"), QString::fromStdString(sim.path()));
    f.find<QPushButton>("SerialOK")->click();
    QCOMPARE(f.connectQuestions.size(), std::size_t(1));
    QVERIFY(f.questions.empty());
    QCOMPARE(f.window->model().Used_COM, sim.path());
    // 777 Hz typed, 781 Hz once an upload has written back what the hardware holds.
    const double shown = f.find<QLineEdit>("LALPFreqValue")->text().toDouble();
    QCOMPARE(std::abs(shown - 777) < 10, windowKept);
    QFile file(f.nextFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().contains("\r\n777\r\n"), fileHasTheDesign);
    const std::vector<std::string> logged = sim.loggedLines();
    const QString first = QString::fromStdString(logged.empty() ? std::string() : logged.front());
    QVERIFY2(firstLine.isEmpty() ? first.isEmpty() : first.startsWith(firstLine), qPrintable(first));
}

// Upload differences with verification, the status bar's in-step words,
// undo that sends nothing, and the comparison dialog marking the ways.
void ReadbackWindowTest::theWindowKnowsWhetherTheCrossoverHoldsIt() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    f.ports = {sim.path()};
    auto* step = f.find<QLabel>("CrossoverStep");
    QVERIFY(step);
    QVERIFY(!f.action("mnuUndo")->isEnabled());

    f.action("mnuCommunication")->trigger();
    Fixture::choose(f.find<QComboBox>("comports"), QString::fromStdString(sim.path()));
    f.find<QCheckBox>("SerialDownloadCheck")->click();
    f.find<QPushButton>("SerialOK")->click();
    QVERIFY(step->text().contains(QStringLiteral("not compared")));
    QVERIFY(step->toolTip().contains(QStringLiteral("not known to match")));

    // Upload differences, verified (the default): "#GC", what differs, "#GC".
    QVERIFY(f.action("mnuVerify")->isChecked());
    f.window->findChild<QComboBox*>("LAFilterTypeCombo")->setFocus();
    f.press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(f.messages.empty(), f.messages.empty() ? "" : f.messages[0].text.c_str());
    QCOMPARE(sim.loggedLines().front(), std::string("#GC"));
    QCOMPARE(sim.loggedLines().back(), std::string("#GC"));
    QCOMPARE(f.window->statusBar()->currentMessage(), QStringLiteral("The crossover holds what the window shows"));
    QVERIFY(step->text().startsWith(QStringLiteral("Crossover: matches")));
    QVERIFY(step->toolTip().startsWith(QStringLiteral("Crossover: matches the window")));

    // An edit of way A turns it to "changed since"; undo brings the window
    // back and sends nothing, but the crossover got the entry: way A stays
    // "changed since" until compared.
    const QString before = f.find<QLineEdit>("LAGainValue")->text();
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-6", true);
    QVERIFY(step->text().contains(QStringLiteral("changed since")));
    QVERIFY(step->toolTip().contains(QStringLiteral("changed since: Way A Left")));
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Entry in Way A Left"));
    const std::size_t sent = sim.loggedLines().size();
    f.action("mnuUndo")->trigger();
    QCOMPARE(f.find<QLineEdit>("LAGainValue")->text(), before);
    QCOMPARE(sim.loggedLines().size(), sent);
    QCOMPARE(f.action("mnuRedo")->text().remove(QLatin1Char('&')), QStringLiteral("Redo Entry in Way A Left"));
    QVERIFY(step->toolTip().contains(QStringLiteral("changed since: Way A Left, Way A Right")));

    // Compare: the dialog lists the differences, the frame is marked.
    f.action("mnuCompare")->trigger();
    QCOMPARE(sim.loggedLines().size(), sent + 1);
    auto* dialog = f.find<QDialog>("Compare");
    QVERIFY(dialog && dialog->isVisible());
    auto* list = f.find<QListWidget>("CompareList");
    QCOMPARE(list->count(), 2);  // linked channels: way A went to both sides
    QCOMPARE(list->item(0)->text(), "Way A Left, Gain: window " + before + " dB, crossover -6 dB");
    QCOMPARE(list->item(1)->text(), "Way A Right, Gain: window " + before + " dB, crossover -6 dB");
    QVERIFY(step->text().startsWith(QStringLiteral("Crossover: differs in 2 ways")));
    QVERIFY(step->toolTip().startsWith(QStringLiteral("Crossover: differs in Way A Left, Way A Right")));
    QVERIFY(f.find<QWidget>("LeftAFrame")->property("differsFromCrossover").toBool());
    QVERIFY(!f.find<QWidget>("LeftBFrame")->property("differsFromCrossover").toBool());
    QVERIFY(f.messages.empty());
}

namespace {

// Every label the status bar shows has the room its text needs, and a
// message it shows for a while fits beside them.
QString cutInTheStatusBar(const Fixture& f) {
    QCoreApplication::processEvents();  // the bar lays its widgets out anew
    QStatusBar* bar = f.window->statusBar();
    int permanent = 0;
    for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                               : label->width() < label->sizeHint().width();
            if (cut) return label->objectName() + ": " + label->text();
        }
        if (w->objectName() != QStringLiteral("StatusText")) permanent += w->width();
    }
    const QString message = bar->currentMessage();
    if (bar->fontMetrics().horizontalAdvance(message) > bar->width() - permanent) return message;
    return {};
}

}  // namespace

// As a new user would: a typed value left with Tab still showed "matches the
// window"; after Compare the panels' fonts grew until restart; the status bar
// of the linked window cut its words.
void ReadbackWindowTest::theStatusBarSaysOnlyWhatIsTrueAndFits() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    Fixture f;
    f.ports = {sim.path()};
    auto* step = f.find<QLabel>("CrossoverStep");
    auto* frame = f.find<QGroupBox>("LeftAFrame");
    const QFont panelFont = frame->font();
    const QFont labelFont = f.find<QLabel>("LALPFLabel")->font();
    f.action("mnuCommunication")->trigger();
    Fixture::choose(f.find<QComboBox>("comports"), QString::fromStdString(sim.path()));
    f.find<QCheckBox>("SerialDownloadCheck")->click();
    f.find<QPushButton>("SerialOK")->click();
    QCOMPARE(cutInTheStatusBar(f), QString());

    f.action("mnuUploadChanges")->trigger();
    QVERIFY2(step->text().startsWith(QStringLiteral("Crossover: matches")), qPrintable(step->text()));
    QCOMPARE(cutInTheStatusBar(f), QString());

    // Typed and left with Tab: nothing sent, and no longer "matches".
    const std::size_t sent = sim.loggedLines().size();
    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "1234");
    QTest::keyClick(f.find<QLineEdit>("LALPFreqValue"), Qt::Key_Tab);
    QCOMPARE(sim.loggedLines().size(), sent);
    QVERIFY2(step->text().contains(QStringLiteral("changed since")), qPrintable(step->text()));

    // Compare marks the way's frame; the fonts stay what the start chose.
    f.action("mnuCompare")->trigger();
    QVERIFY(frame->property("differsFromCrossover").toBool());
    QCOMPARE(frame->font(), panelFont);
    QCOMPARE(f.find<QLabel>("LALPFLabel")->font(), labelFont);
    QCOMPARE(cutInTheStatusBar(f), QString());
    f.find<QDialog>("Compare")->hide();
    f.action("mnuUploadChanges")->trigger();
    // The typing left with Tab is a step of its own, not part of the upload's.
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Upload differences"));
    f.action("mnuUndo")->trigger();
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Typing in Way A Left"));
    f.action("mnuRedo")->trigger();
    QVERIFY(!frame->property("differsFromCrossover").toBool());
    QCOMPARE(frame->font(), panelFont);
    QCOMPARE(f.find<QLabel>("LALPFLabel")->font(), labelFont);
    QCOMPARE(cutInTheStatusBar(f), QString());
    QVERIFY(f.messages.empty());

    // The longest words the status bar says, in the narrow linked window.
    f.find<QLabel>("StatusText")
        ->setText(QStringLiteral("Nothing sent: Way C Left is protected below 1500 Hz, and its 2 Poles High Pass "
                                 "Freq. of 1006 Hz would let it play down to 503 Hz"));
    QCOMPARE(cutInTheStatusBar(f), QString());
}

QTEST_MAIN(ReadbackWindowTest)
#include "readback_window_test.moc"
