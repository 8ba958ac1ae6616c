// The Presets menu against velkaron-sim over a pseudo-terminal: a switch
// sends only what differs, is one undo step with its drivers, asks about
// unsaved work first, and a crossover that does not take it leaves the
// window exactly as it was.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <set>

#include "chart_pointer.h"
#include "sim_process.h"
#include "ui/file/preset_commands.h"
#include "ui/plots/graph_window.h"
#include "ui_test_support.h"

using namespace velkaron;
using namespace velkaron::ui::test;
using velkaron::test::SimProcess;

namespace {

const QString kData = QStringLiteral(VELKARON_TEST_DATA);
const QString kDemo = QStringLiteral(VELKARON_TEST_DATA "/../../docs/demo");

// Chooses `port` in the COM Ports dialog (typed, as a path the system does
// not list) and confirms it without the download.
void connectTo(Fixture& f, const std::string& port) {
    f.action("mnuCommunication")->trigger();
    Fixture::type(f.find<QComboBox>("comports")->lineEdit(), QString::fromStdString(port));
    auto* download = f.find<QCheckBox>("SerialDownloadCheck");
    if (download->isChecked()) download->click();
    f.find<QPushButton>("SerialOK")->click();
    // The main window has the keys again, as after a click on it (once the
    // dialog's own activation has come through).
    QTest::qWait(20);
    QApplication::setActiveWindow(f.window.get());
}

// Three presets: unlinked stereo ("1 flat"), the same with Way C Left 3 dB
// down ("2 soft"), and the demo loudspeaker with its drivers ("3 demo").
// Written by the window itself, as a user makes them.
void makePresets(const QString& folder) {
    Fixture maker;
    maker.nextFile = kData + "/ui_unlinked_ab.vkd";
    maker.action("mnuOpen")->trigger();
    maker.nextFile = folder + "/1 flat.vkd";
    maker.action("mnuSaveAs")->trigger();
    Fixture::type(maker.find<QLineEdit>("LCGainValue"), "-3");
    maker.nextFile = folder + "/2 soft.vkd";
    maker.action("mnuSaveAs")->trigger();
    QVERIFY(maker.messages.empty());
    QFile::copy(kDemo + "/three-way.vkd", folder + "/3 demo.vkd");
    QFile::copy(kDemo + "/three-way.drivers", folder + "/3 demo.drivers");
    for (const char* frd : {"woofer.frd", "midrange.frd", "tweeter.frd"})
        QFile::copy(kDemo + "/" + frd, folder + "/" + frd);
}

// The folder chosen through Presets > Choose Folder...
void chooseFolder(Fixture& f, const QString& folder) {
    f.window->findChild<ui::PresetCommands*>()->setFolderChooser([folder](const QString&) { return folder; });
    f.action("mnuPresetFolder")->trigger();
    QCoreApplication::processEvents();
}

// "#SF,A,L,..." -> "A,L": which way and side a way command is for.
std::set<std::string> waysAddressed(const std::vector<std::string>& sent) {
    std::set<std::string> out;
    for (const std::string& line : sent)
        if (line.rfind("#SP", 0) == 0 || line.rfind("#SF", 0) == 0 || line.rfind("#SL", 0) == 0)
            out.insert(line.substr(4, 3));
    return out;
}

std::vector<std::string> after(const std::vector<std::string>& lines, std::size_t from) {
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

QString statusText(const Fixture& f) {
    return f.find<QLabel>("StatusText")->text();
}

// Everything of the window a failed switch must leave as it was.
struct Shown {
    std::vector<std::string> lines;
    QString title;
    QString undo;
    DriverAssignments drivers;
    QString gainBox;
    bool operator==(const Shown&) const = default;
};
Shown shown(const Fixture& f) {
    return {windowToLines(f.window->model()), f.window->windowTitle(), f.action("mnuUndo")->text(),
            f.window->document().drivers(), f.find<QLineEdit>("LAGainValue")->text()};
}

}  // namespace

class PresetsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMenuListsTheFolderWithShortcuts();
    void aSwitchSendsOnlyTheDifferencesAndIsOneUndoStep();
    void offlineAPresetOpensAndNothingIsSent();
    void thePlotsAndTheirReadOutFollowEverySwitchAndUndo();
    void unsavedWorkIsAskedAboutFirst();
    void aProtectedWayOfThePresetIsAskedAboutFirst();
    void aCrossoverThatDoesNotTakeItLeavesTheWindowAsItWas_data();
    void aCrossoverThatDoesNotTakeItLeavesTheWindowAsItWas();
    void aSideFileWithATypoIsAskedAboutBeforeEverySend();
    void refusedLinesAreSaidOnceAndTheStepIsNotKept();
    void theMenuStaysOnTheScreen();
};

void PresetsWindowTest::theMenuListsTheFolderWithShortcuts() {
    QTemporaryDir dir;
    makePresets(dir.path());
    Fixture f;
    QVERIFY(!f.action("mnuPresetNone")->isEnabled());
    QCOMPARE(f.action("mnuPresetNone")->text(), QStringLiteral("No folder chosen"));
    chooseFolder(f, dir.path());
    // Numbered for the keyboard, as the recent files are.
    const QStringList names = {"&1 1 flat", "&2 2 soft", "&3 3 demo"};
    for (int i = 0; i < names.size(); ++i) {
        QAction* item = f.action(QStringLiteral("mnuPreset%1").arg(i + 1));
        QVERIFY(item);
        QCOMPARE(item->text(), names[i]);
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+%1").arg(i + 1)));
    }
    QVERIFY(!f.action("mnuPreset4"));
    QVERIFY(!f.action("mnuPresetNone"));

    // Kept for the next run.
    Fixture next(Fixture::Settings::Kept);
    QCOMPARE(next.action("mnuPreset2")->text(), QStringLiteral("&2 2 soft"));
}

void PresetsWindowTest::aSwitchSendsOnlyTheDifferencesAndIsOneUndoStep() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    QTemporaryDir dir;
    makePresets(dir.path());
    Fixture f;
    chooseFolder(f, dir.path());
    connectTo(f, sim.path());

    // From the crossover as it comes: much differs.
    f.press(Qt::Key_1, Qt::ControlModifier);
    QVERIFY2(f.messages.empty(), f.messages.empty() ? "" : f.messages[0].text.c_str());
    QVERIFY2(statusText(f).startsWith("Preset 1 flat: switched, "), qPrintable(statusText(f)));
    QVERIFY(f.window->windowTitle().endsWith("1 flat.vkd"));
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Preset 1 flat"));
    QVERIFY(f.find<QLineEdit>("LCGainValue")->text() != QStringLiteral("-3"));

    // To the one with Way C Left 3 dB down: the comparison, then Way C Left only.
    std::size_t before = sim.loggedLines().size();
    f.press(Qt::Key_2, Qt::ControlModifier);
    std::vector<std::string> sent = after(sim.loggedLines(), before);
    QVERIFY2(!sent.empty(), qPrintable(statusText(f)));
    QCOMPARE(sent.front(), std::string("#GC"));
    QCOMPARE(waysAddressed(sent), (std::set<std::string>{"C,L"}));
    QCOMPARE(f.find<QLineEdit>("LCGainValue")->text(), QStringLiteral("-3"));
    QCOMPARE(statusText(f), QStringLiteral("Preset 2 soft: switched, %1 command%2 sent")
                                .arg(sent.size() - 1)
                                .arg(sent.size() == 2 ? "" : "s"));
    // Taken as saved: the next switch asks nothing.
    QVERIFY(!f.window->windowTitle().endsWith("*"));
    // The switch compared first and every line was taken: the crossover
    // holds the window, nothing changed since.
    QVERIFY2(f.find<QLabel>("CrossoverStep")->text().startsWith(QStringLiteral("Crossover: matches <a")),
             qPrintable(f.find<QLabel>("CrossoverStep")->text()));

    // The same again: only the comparison goes out.
    before = sim.loggedLines().size();
    f.press(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(after(sim.loggedLines(), before), std::vector<std::string>{"#GC"});
    QCOMPARE(statusText(f), QStringLiteral("Preset 2 soft: the crossover already holds it"));

    // The demo brings its drivers with it.
    f.press(Qt::Key_3, Qt::ControlModifier);
    QVERIFY(f.window->windowTitle().endsWith("3 demo.vkd"));
    QCOMPARE(QString::fromStdString(f.window->document().drivers()[LA].path),
             QDir::cleanPath(dir.filePath("woofer.frd")));

    // Undo goes back one preset, drivers and file with it; nothing is sent.
    before = sim.loggedLines().size();
    f.action("mnuUndo")->trigger();
    QVERIFY(f.window->windowTitle().endsWith("2 soft.vkd"));
    QVERIFY(f.window->document().drivers()[LA].path.empty());
    QCOMPARE(f.find<QLineEdit>("LCGainValue")->text(), QStringLiteral("-3"));
    QCOMPARE(sim.loggedLines().size(), before);
    QCOMPARE(f.questions, std::vector<QString>{});
    QVERIFY(f.messages.empty());
}

void PresetsWindowTest::offlineAPresetOpensAndNothingIsSent() {
    QTemporaryDir dir;
    makePresets(dir.path());
    Fixture f;
    chooseFolder(f, dir.path());
    f.action("mnuPreset2")->trigger();
    QCOMPARE(f.find<QLineEdit>("LCGainValue")->text(), QStringLiteral("-3"));
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + dir.filePath("2 soft.vkd"));
    QCOMPARE(statusText(f), QStringLiteral("Preset 2 soft: opened (the port is Offline: nothing sent)"));
    QVERIFY(f.messages.empty());  // no "COM port is offline" reminder
}

// The plot window shown with the cursor resting over the left chart at
// 10 kHz, where Way C Left plays: its read-out follows the preset, the undo
// and the redo without the mouse moving.
void PresetsWindowTest::thePlotsAndTheirReadOutFollowEverySwitchAndUndo() {
    QTemporaryDir dir;
    makePresets(dir.path());
    Fixture f;
    chooseFolder(f, dir.path());
    f.press(Qt::Key_1, Qt::ControlModifier);
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    QVERIFY(graph);
    velkaron::ui::ChartCanvas& left = graph->chart(0);
    QTRY_VERIFY(left.plotArea().width() > 0);
    moveTo(left, pixelOf(left, QPointF(10000, 0)));
    const QString flat = graph->readout(0);
    QVERIFY2(flat.contains(QStringLiteral("Way C Left: ")), qPrintable(flat));

    f.press(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(f.find<QLineEdit>("LCGainValue")->text(), QStringLiteral("-3"));
    const QString soft = graph->readout(0);
    QVERIFY2(!soft.isEmpty() && soft != flat, qPrintable(soft));

    f.action("mnuUndo")->trigger();
    QCOMPARE(graph->readout(0), flat);
    f.action("mnuRedo")->trigger();
    QCOMPARE(graph->readout(0), soft);
}

void PresetsWindowTest::unsavedWorkIsAskedAboutFirst() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    QTemporaryDir dir;
    makePresets(dir.path());
    Fixture f;
    chooseFolder(f, dir.path());
    connectTo(f, sim.path());
    Fixture::type(f.find<QLineEdit>("LBGainValue"), "-7");
    const Shown was = shown(f);
    const std::size_t before = sim.loggedLines().size();

    f.answer = ui::SaveChoice::Cancel;
    f.press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(f.questions, std::vector<QString>{"Save changes to noname.vkd?"});
    QVERIFY(shown(f) == was);
    QCOMPARE(sim.loggedLines().size(), before);

    f.answer = ui::SaveChoice::Discard;
    f.press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(f.questions.size(), std::size_t(2));
    QVERIFY(f.window->windowTitle().endsWith("1 flat.vkd"));
    // The typing is a step of its own below the preset's.
    f.action("mnuUndo")->trigger();
    QCOMPARE(f.find<QLineEdit>("LBGainValue")->text(), QStringLiteral("-7"));
}

// The port no longer opens, the crossover falls silent or goes away, or it
// refuses a value: the window, its file, its undo and its drivers are as they
// were, and the failure is said once.
// A preset whose side file protects Way C Left below 15 kHz: the switch
// would send a tweeter that plays far lower. It is asked about before
// anything goes out; Cancel leaves everything as it was, "Send anyway" sends.
void PresetsWindowTest::aProtectedWayOfThePresetIsAskedAboutFirst() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    QTemporaryDir dir;
    makePresets(dir.path());
    {
        QFile side(dir.path() + "/1 flat.drivers");
        QVERIFY(side.open(QIODevice::WriteOnly));
        side.write("Velkaron drivers 2\r\nLC\tfloor\t15000\r\n");
    }
    Fixture f;
    chooseFolder(f, dir.path());
    connectTo(f, sim.path());
    std::vector<std::string> asked;
    bool sendAnyway = false;
    f.window->setSendQuestion([&](const Message& m) {
        asked.push_back(m.text);
        return sendAnyway;
    });
    const Shown before = shown(f);
    const std::size_t logged = sim.loggedLines().size();

    f.press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(asked.size(), std::size_t{1});
    QVERIFY2(asked[0].rfind("Way C Left plays down to ", 0) == 0, asked[0].c_str());
    QVERIFY2(asked[0].find("protected below 15000 Hz") != std::string::npos, asked[0].c_str());
    QCOMPARE(sim.loggedLines().size(), logged);  // not even the comparison
    QVERIFY(shown(f) == before);
    QCOMPARE(statusText(f),
             QStringLiteral("Preset 1 flat: not sent: it would hurt a protected way; the window is as it was"));
    QVERIFY(f.messages.empty());

    sendAnyway = true;
    f.press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY2(statusText(f).startsWith("Preset 1 flat: switched, "), qPrintable(statusText(f)));
    QCOMPARE(f.window->document().drivers()[LC].floorHz, 15000.0);
}

void PresetsWindowTest::aCrossoverThatDoesNotTakeItLeavesTheWindowAsItWas_data() {
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("gone");  // the simulator ends before the switch
    QTest::addColumn<QString>("status");
    const QString notReached = QStringLiteral("Preset 3 demo: not reached; the window is as it was");
    const QString partly =
        QStringLiteral("Preset 3 demo: not reached; the crossover may hold part of it; the window is as it was");
    QTest::newRow("the port is gone") << QStringList{} << true << notReached;
    QTest::newRow("no answer to the comparison") << QStringList{"--silent-at", "1"} << false << notReached;
    QTest::newRow("no answer half-way") << QStringList{"--silent-at", "3"} << false << partly;
    QTest::newRow("the device goes away half-way") << QStringList{"--hang-up-at", "3"} << false << partly;
    QTest::newRow("a value refused")
        << QStringList{"--wrong-answer", "3=ERROR"} << false
        << QStringLiteral(
               "Preset 3 demo: refused by the crossover (\"ERROR\"); it may hold part of it; the window is as it was");
}

void PresetsWindowTest::aCrossoverThatDoesNotTakeItLeavesTheWindowAsItWas() {
    QFETCH(QStringList, switches);
    QFETCH(bool, gone);
    QFETCH(QString, status);
    std::vector<std::string> args;
    for (const QString& s : switches) args.push_back(s.toStdString());
    SimProcess sim(args);
    QVERIFY2(sim.ok(), sim.error().c_str());
    QTemporaryDir dir;
    makePresets(dir.path());
    Fixture f;
    chooseFolder(f, dir.path());
    connectTo(f, sim.path());
    QVERIFY(f.messages.empty());
    if (gone) sim.stop();
    // A window with a file, an undo history and typing of its own (nothing
    // sent before the switch: the simulator counts the lines it answers).
    f.nextFile = kData + "/ui_unlinked_ab.vkd";
    f.action("mnuOpen")->trigger();
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-6");
    const std::size_t messagesBefore = f.messages.size();
    const Shown was = shown(f);

    f.press(Qt::Key_3, Qt::ControlModifier);
    QVERIFY(shown(f) == was);
    QCOMPARE(f.messages.size(), messagesBefore + 1);
    QCOMPARE(f.messages.back().icon, Icon::Warning);
    QCOMPARE(statusText(f), status);
    QVERIFY(f.window->document().drivers()[LA].path.empty());
}

// Issue 33, fault 1: a side file with one bad line ("normall") beside a
// correct floor read as "no drivers", and a preset switch, or File > Open
// then Upload, sent everything without a question. The protected ways are
// then not known: every send asks before the port is taken, as velkaron-cli
// refuses ("the protected ways are not known").
void PresetsWindowTest::aSideFileWithATypoIsAskedAboutBeforeEverySend() {
    SimProcess sim;
    QVERIFY2(sim.ok(), sim.error().c_str());
    QTemporaryDir dir;
    makePresets(dir.path());
    const QByteArray typo = "Velkaron drivers 2\r\nLA\t0\tnormall\twoofer.frd\r\nLC\tfloor\t1500\r\n";
    {
        QFile side(dir.path() + "/1 flat.drivers");
        QVERIFY(side.open(QIODevice::WriteOnly));
        side.write(typo);
    }
    Fixture f;
    chooseFolder(f, dir.path());
    connectTo(f, sim.path());
    std::vector<std::string> asked;
    bool sendAnyway = false;
    f.window->setSendQuestion([&](const Message& m) {
        asked.push_back(m.text);
        return sendAnyway;
    });
    const std::size_t logged = sim.loggedLines().size();

    // The preset switch.
    f.press(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(asked.size(), std::size_t{1});
    QVERIFY2(asked[0].find("the protected ways are not known") != std::string::npos, asked[0].c_str());
    QVERIFY2(asked[0].find("1 flat.drivers, line 2") != std::string::npos, asked[0].c_str());
    QCOMPARE(sim.loggedLines().size(), logged);  // nothing sent, not even the comparison
    QCOMPARE(statusText(f), QStringLiteral("Preset 1 flat: not sent: its protected ways are not known; the window is "
                                           "as it was"));

    // File > Open, then Upload full configuration, a way's Apply, Enter.
    f.nextFile = dir.path() + "/1 flat.vkd";
    f.action("mnuOpen")->trigger();
    QVERIFY(f.window->document().sideFileProblem());
    QCOMPARE(f.messages.size(), std::size_t{1});  // said once on Open
    QVERIFY2(f.messages[0].text.find("the protected ways are not known") != std::string::npos,
             f.messages[0].text.c_str());
    f.action("mnUpload")->trigger();
    QCOMPARE(asked.size(), std::size_t{2});
    QCOMPARE(sim.loggedLines().size(), logged);
    f.find<QPushButton>("LAApplyButton")->click();
    QCOMPARE(asked.size(), std::size_t{3});
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-2", true);
    QCOMPARE(asked.size(), std::size_t{4});
    QCOMPARE(sim.loggedLines().size(), logged);

    // "Send anyway" sends.
    sendAnyway = true;
    f.action("mnUpload")->trigger();
    QCOMPARE(asked.size(), std::size_t{5});
    QVERIFY(sim.loggedLines().size() > logged);
    // The file kept, never removed by a save.
    f.action("mnuSave")->trigger();
    QFile side(dir.path() + "/1 flat.drivers");
    QVERIFY(side.open(QIODevice::ReadOnly));
    QCOMPARE(side.readAll(), typo);
}

// Issue 33, fault 8: a switch the crossover answers "ERR" line after line
// showed one "COM protocol error!" box per line, while the port was held;
// after it the status bar still read "Crossover: matches".
void PresetsWindowTest::refusedLinesAreSaidOnceAndTheStepIsNotKept() {
    SimProcess sim({"--wrong-answer", "3=ERR", "--wrong-answer", "4=ERR", "--wrong-answer", "5=ERR"});
    QVERIFY2(sim.ok(), sim.error().c_str());
    QTemporaryDir dir;
    makePresets(dir.path());
    Fixture f;
    chooseFolder(f, dir.path());
    connectTo(f, sim.path());
    // The window and the crossover compared: in step.
    f.action("mnuCompare")->trigger();
    f.messages.clear();
    const QString stepBefore = f.find<QLabel>("CrossoverStep")->text();
    QVERIFY2(stepBefore.contains("matches"), qPrintable(stepBefore));

    f.press(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(f.messages.size(), std::size_t{1});
    QVERIFY2(f.messages[0].text.find("answered \"ERR\"") != std::string::npos, f.messages[0].text.c_str());
    QVERIFY2(f.messages[0].text.find("3 of ") != std::string::npos, f.messages[0].text.c_str());
    QVERIFY2(statusText(f).startsWith("Preset 3 demo: refused by the crossover"), qPrintable(statusText(f)));
    const QString step = f.find<QLabel>("CrossoverStep")->text();
    QVERIFY2(!step.contains("matches"), qPrintable(stepBefore + " -> " + step));
}

// Issue 33, fault 9: a 240-character name or a folder of thousands of
// presets pushed the menu off the screen.
void PresetsWindowTest::theMenuStaysOnTheScreen() {
    QTemporaryDir dir;
    const QString longName = QString(240, QChar('x'));
    QVERIFY(QFile::copy(kDemo + "/three-way.vkd", dir.path() + "/" + longName + ".vkd"));
    for (int i = 0; i < 100; ++i)
        QVERIFY(QFile::copy(kDemo + "/three-way.vkd", dir.path() + QStringLiteral("/p%1.vkd").arg(i)));
    Fixture f;
    chooseFolder(f, dir.path());
    QAction* first = nullptr;
    int listed = 0;
    for (QAction* a : f.find<QMenu>("mnuPresets")->actions()) {
        if (!a->objectName().startsWith("mnuPreset") || a->objectName() == "mnuPresetFolder" ||
            a->objectName() == "mnuPresetSep" || a->objectName() == "mnuPresetMore")
            continue;
        if (!first) first = a;
        ++listed;
    }
    QCOMPARE(listed, ui::PresetCommands::kMaxListed);
    QVERIFY(f.action("mnuPresetMore"));
    QVERIFY(!f.action("mnuPresetMore")->isEnabled());
    QMenu* menu = f.find<QMenu>("mnuPresets");
    QVERIFY2(menu->sizeHint().width() < 800, qPrintable(QString::number(menu->sizeHint().width())));
    QVERIFY2(menu->sizeHint().height() < 1200, qPrintable(QString::number(menu->sizeHint().height())));
}

QTEST_MAIN(PresetsWindowTest)
#include "presets_window_test.moc"
