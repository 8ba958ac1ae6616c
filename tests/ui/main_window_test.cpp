// The application shell: start-up, caption, menus and shortcuts, the width
// rule, the Configuration and COM Ports dialogs, the file commands and the
// device items while offline.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "ui_test_support.h"
#ifndef _WIN32
#include "../unit/blocking_source.h"
#endif

using velkaron::Icon;
using velkaron::Message;
using velkaron::ui::FileMode;
using velkaron::ui::test::Fixture;

// Registers Icon with Qt's meta-type system, which QTest::addColumn<Icon> needs before
// deviceItemsRemindThatThePortIsOffline_data can hold icons in its rows.
Q_DECLARE_METATYPE(Icon)
#ifndef _WIN32
// Named pipes and terminals are POSIX.
using velkaron::test::BlockingSource;
// Registers BlockingSource::Kind for the same reason, so that openNeverWaitsOnATerminalOrPipe_data
// can use it as a data column.
Q_DECLARE_METATYPE(BlockingSource::Kind)
#endif

namespace {

// Folder of the test data files, taken from the VELKARON_TEST_DATA macro the build defines; the
// tests open ui_unlinked_ab.vkd from it, or copy it first when they mean to change it.
const QString kData = QStringLiteral(VELKARON_TEST_DATA);

// Returns the group boxes' titles in the order the names are given, so a whole row of frames can
// be checked in one QCOMPARE against a QStringList.
QStringList frameTitles(const Fixture& f, const QStringList& names) {
    QStringList titles;
    for (const QString& name : names) titles << f.find<QGroupBox>(name)->title();
    return titles;
}

// Asks isVisibleTo the window rather than isVisible, so the answer says whether the widget would
// be shown with the window, whatever its own on-screen state; a name that finds no widget counts
// as not shown.
bool shownInWindow(const Fixture& f, const QString& name) {
    QWidget* w = f.find<QWidget>(name);
    return w && w->isVisibleTo(f.window.get());
}

// Splits a saved file into its lines, read as Latin-1; one trailing CRLF is dropped first, so
// "a\r\nb\r\n" gives ["a", "b"] and not a third, empty line. A file that cannot be opened gives an
// empty list, and value(8) on it gives an empty string.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString bytes = QString::fromLatin1(file.readAll());
    if (bytes.endsWith("\r\n")) bytes.chop(2);
    return bytes.split(QStringLiteral("\r\n"));
}

}  // namespace

// Each private slot is one test, run by QTest in the order declared; a slot ending in _data
// supplies the rows its namesake is run once for.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsInTheStartUpState();
    void menuItems_data();
    void menuItems();
    void widthSnapsBackInTheNormalStateOnly();
    void configureOkAppliesTheWidthRule_data();
    void configureOkAppliesTheWidthRule();
    void configureCancelPutsTheSettingsBack();
    void linkWaysGainDisablesTheOtherGains();
    void comPortsOkSetsTheCaption();
    void thePortConfirmedLastIsOfferedFirstAtTheNextRun();
    void openReadsAFileIntoTheWindow();
    void cancelledOpenChangesNothing();
    void aFileThatIsNoConfigurationChangesNothing();
    void eachUndoStepHoldsOneChange();
    void saveAfterNewGoesThroughSaveAs();
    void deviceItemsRemindThatThePortIsOffline_data();
    void deviceItemsRemindThatThePortIsOffline();
    void aboutShowsTheProductLine();
    void exitClosesEveryWindow();
    void closingKeepsTheOtherWindowsClosed();
#ifndef _WIN32
    void openNeverWaitsOnATerminalOrPipe_data();
    void openNeverWaitsOnATerminalOrPipe();
#endif
    void saveAndOpenUnderANonAsciiFolder();
};

// A fresh Fixture is the program as it starts: linked stereo, no file, offline.
void MainWindowTest::startsInTheStartUpState() {
    Fixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Velkaron Configurator - Offline - noname.vkd"));
    QCOMPARE(f.window->objectName(), QStringLiteral("Velkaron"));
    // 8025 twips is the width of three panels, the linked width the other tests check after every
    // change.
    QCOMPARE(f.width(), f.px(8025));
    QCOMPARE(f.window->height(), f.window->twips().px(9135));

    QCOMPARE(frameTitles(f, {"LeftAFrame", "LeftBFrame", "LeftCFrame"}), QStringList({"Way A", "Way B", "Way C"}));
    for (const char* right : {"RightAFrame", "RightBFrame", "RightCFrame"}) QVERIFY(!shownInWindow(f, right));
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 6dB/Oct"));
    QCOMPARE(f.find<QComboBox>("LBFilterTypeCombo")->currentText(), QStringLiteral("BandPass 6-6dB/Oct"));
    QCOMPARE(f.find<QComboBox>("LCFilterTypeCombo")->currentText(), QStringLiteral("HighPass 6dB/Oct"));
    // 30 type entries under the default routing; configureCancelPutsTheSettingsBack expects the
    // same count once that routing is put back.
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->count(), 30);
    QCOMPARE(f.find<QLineEdit>("LBHPFreqValue")->text(), QStringLiteral("300"));
    QCOMPARE(f.find<QLineEdit>("LCFilterDesignFreqText")->text(), QStringLiteral("3000"));

    // Panels sit at their twips positions; values right-aligned, the design
    // frequency left-aligned; way RC's label keeps its spelling.
    const auto& t = f.window->twips();
    // Both frames share y 120, width 2535 and height 8055; RightCFrame ends at 12720 + 2535 =
    // 15255 twips, inside the 15620 that six panels take.
    QCOMPARE(f.find<QGroupBox>("LeftBFrame")->geometry(), t.rect(2640, 120, 2535, 8055));
    QCOMPARE(f.find<QGroupBox>("RightCFrame")->geometry(), t.rect(12720, 120, 2535, 8055));
    QCOMPARE(f.find<QLineEdit>("LBSVF2QValue")->geometry(), t.rect(1320, 3720, 1095, 285));
    QVERIFY(f.find<QLineEdit>("LAGainValue")->alignment() & Qt::AlignRight);
    QVERIFY(f.find<QLineEdit>("LAFilterDesignFreqText")->alignment() & Qt::AlignLeft);
    // find yields null when no child has that name, so this only proves that the label exists
    // under its spelling as written.
    QVERIFY(f.find<QLabel>("RCFilterDEsignFreqLabel"));

    // Save is offered on a new window too: it asks for a name.
    QVERIFY(f.action("mnuSave")->isEnabled());
    // Plots start unchecked and the Configuration dialog hidden; starting up puts up no message.
    QVERIFY(!f.action("mnuPlot")->isChecked());
    QVERIFY(!f.find<QDialog>("Configuration")->isVisible());
    QVERIFY(f.messages.empty());
}

// Each row's name is also the action's object name; an empty QKeySequence means the item has no
// shortcut.
void MainWindowTest::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    const auto row = [](const char* name, const char* caption, QKeySequence shortcut) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << shortcut;
    };
    row("mnuOpen", "&Open", QKeySequence("Ctrl+O"));
    row("mnuSave", "&Save", QKeySequence("Ctrl+S"));
    row("mnuSaveAs", "Save &as...", QKeySequence());
    row("mnuNew", "&New", QKeySequence("Ctrl+N"));
    row("mnuDownloadToApp", "Download &Configuration", QKeySequence("Ctrl+D"));
    row("mnuDownload", "&Download configuration to file", QKeySequence("Ctrl+F"));
    row("mnUpload", "&Upload full configuration", QKeySequence("Ctrl+U"));
    row("mnuExit", "&Exit", QKeySequence("Ctrl+Q"));
    row("mnuCommunication", "&COM Ports...", QKeySequence());
    row("mnuConf", "&General Configuration...", QKeySequence());
    row("mnuGuide", "&User Guide", QKeySequence());
    row("mnuCrossoverDesigner", "Crossover &Designer...", QKeySequence());
    row("mnuPlot", "&Plots", QKeySequence("F1"));
    row("mnuAbout", "&About...", QKeySequence());
    row("mnuQuery", "&Query firmware version", QKeySequence("F11"));
    row("MnuUpdate", "Update &Firmware", QKeySequence("F12"));
}

// A new Fixture for each row, so no row sees an item that an earlier one changed.
void MainWindowTest::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    Fixture f;
    QAction* item = f.action(name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
}

// The width goes back to 8025 twips after a resize while the window is neither maximized nor
// otherwise changed; QTRY_COMPARE waits, since the snap comes from later event processing and not
// from resize itself.
void MainWindowTest::widthSnapsBackInTheNormalStateOnly() {
    Fixture f;
    const auto& t = f.window->twips();
    f.window->resize(t.px(11000), t.px(7000));
    QTRY_COMPARE(f.width(), f.px(8025));
    QCOMPARE(f.window->height(), t.px(7000));  // the height is the user's

    // While maximized the rule is off and the window may be wider; showNormal brings the rule
    // back.
    f.window->showMaximized();
    QTRY_VERIFY(f.window->isMaximized());
    QTRY_VERIFY(f.window->width() > t.px(8025));
    f.window->showNormal();
    QTRY_COMPARE(f.width(), f.px(8025));
}

// The Mono row keeps the link checked yet expects the six-panel width: the link only narrows the
// window on a Stereo path.
void MainWindowTest::configureOkAppliesTheWidthRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("linkChannels");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("leftFrames");
    QTest::newRow("stereo linked") << "Stereo" << true << 8025 << QStringList({"Way A", "Way B", "Way C"});
    QTest::newRow("stereo unlinked") << "Stereo" << false << 15620
                                     << QStringList({"Way A Left", "Way B Left", "Way C Left"});
    QTest::newRow("mono, link checked") << "Mono" << true << 15620
                                        << QStringList({"Way A Left", "Way B Left", "Way C Left"});
}

void MainWindowTest::configureOkAppliesTheWidthRule() {
    QFETCH(QString, path);
    QFETCH(bool, linkChannels);
    QFETCH(int, width);
    QFETCH(QStringList, leftFrames);
    Fixture f;
    f.action("mnuConf")->trigger();
    auto* dialog = f.find<QDialog>("Configuration");
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("General Configuration"));
    auto* link = f.find<QCheckBox>("ConfLinkChannelsCheck");
    // Clicks only when the state differs, so the box ends as the row asks whatever its starting
    // state.
    if (link->isChecked() != linkChannels) link->click();
    Fixture::choose(f.find<QComboBox>("ConfPathCombo"), path);
    // The link box is enabled on Stereo only, and choosing Mono leaves its check as it was.
    QCOMPARE(link->isEnabled(), path == "Stereo");
    QCOMPARE(link->isChecked(), linkChannels);  // disabling keeps the check

    // Command1 is the dialog's OK: it hides the dialog and applies the width rule.
    f.find<QPushButton>("Command1")->click();
    QVERIFY(!dialog->isVisible());
    QTRY_COMPARE(f.width(), f.px(width));
    // 8025 twips means three panels, so the width alone tells the linked case from the unlinked
    // one.
    const bool linked = width == 8025;
    QCOMPARE(frameTitles(f, {"LeftAFrame", "LeftBFrame", "LeftCFrame"}), leftFrames);
    for (const char* right : {"RightAFrame", "RightBFrame", "RightCFrame"}) {
        QCOMPARE(shownInWindow(f, right), !linked);
        // While linked the right frames are both hidden and disabled; unlinked, both shown and
        // enabled.
        QCOMPARE(f.find<QGroupBox>(right)->isEnabled(), !linked);
    }
    if (!linked) QCOMPARE(f.find<QGroupBox>("RightBFrame")->title(), QStringLiteral("Way B Right"));
    // Choosing the path sends "#SM": offline, with "Notify when offline"
    // checked, that reminds once.
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0], (Message{"COM port is offline", "Reminder", Icon::Information}));
}

// Command3 is Cancel: every setting changed since the dialog opened goes back, along with the type
// lists and the width that depend on them.
void MainWindowTest::configureCancelPutsTheSettingsBack() {
    Fixture f;
    f.action("mnuConf")->trigger();
    Fixture::choose(f.find<QComboBox>("ConfPathCombo"), "Mono");
    Fixture::choose(f.find<QComboBox>("ConfWayBInCombo"), "Way A Output");
    // The input choice reloads the type lists at once.
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 36dB/Oct"));
    QVERIFY(!f.find<QCheckBox>("ConfLinkChannelsCheck")->isEnabled());

    f.find<QPushButton>("Command3")->click();
    QVERIFY(!f.find<QDialog>("Configuration")->isVisible());
    QCOMPARE(f.find<QComboBox>("ConfPathCombo")->currentText(), QStringLiteral("Stereo"));
    QCOMPARE(f.find<QComboBox>("ConfWayBInCombo")->currentText(), QStringLiteral("Main Input"));
    QVERIFY(f.find<QCheckBox>("ConfLinkChannelsCheck")->isEnabled());
    QVERIFY(f.find<QCheckBox>("ConfLinkChannelsCheck")->isChecked());
    // The type boxes follow the routing that was put back.
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->count(), 30);
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 6dB/Oct"));
    QCOMPARE(f.width(), f.px(8025));

    // Escape (or the close box) is a Cancel too.
    f.action("mnuConf")->trigger();
    // Remote Sense starts at "Disable"; Escape must put that back as Cancel does.
    Fixture::choose(f.find<QComboBox>("ConfRemoteSenseCombo"), "Player");
    QTest::keyClick(f.find<QDialog>("Configuration"), Qt::Key_Escape);
    QVERIFY(!f.find<QDialog>("Configuration")->isVisible());
    QCOMPARE(f.find<QComboBox>("ConfRemoteSenseCombo")->currentText(), QStringLiteral("Disable"));
}

// Linking the gains leaves LA's gain as the only one that can be edited.
void MainWindowTest::linkWaysGainDisablesTheOtherGains() {
    Fixture f;
    f.action("mnuConf")->trigger();
    f.find<QCheckBox>("GainLinkCheck")->click();
    // Each box's own setting: the right frames are disabled while linked.
    const auto enabled = [&](const char* name) {
        QWidget* box = f.find<QLineEdit>(name);
        return box->isEnabledTo(box->parentWidget());
    };
    QVERIFY(enabled("LAGainValue"));
    for (const char* gain : {"LBGainValue", "LCGainValue", "RAGainValue", "RBGainValue", "RCGainValue"})
        QVERIFY2(!enabled(gain), gain);
    // Cancel unlinks the gains again, and every other gain box is enabled once more.
    f.find<QPushButton>("Command3")->click();
    for (const char* gain : {"LBGainValue", "LCGainValue", "RAGainValue", "RBGainValue", "RCGainValue"})
        QVERIFY2(enabled(gain), gain);
    QVERIFY(f.messages.empty());  // the check boxes send nothing
}

// With no ports handed to the fixture, the list holds only the "Offline" entry.
void MainWindowTest::comPortsOkSetsTheCaption() {
    Fixture f;
    f.action("mnuCommunication")->trigger();
    auto* dialog = f.find<QDialog>("Serial");
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("COM Ports"));
    auto* ports = f.find<QComboBox>("comports");
    QCOMPARE(ports->count(), 1);
    QCOMPARE(ports->currentText(), QStringLiteral("Offline"));
    QVERIFY(f.find<QCheckBox>("NotifyCheck")->isChecked());
    auto* download = f.find<QCheckBox>("SerialDownloadCheck");
    QVERIFY(download->isChecked());

    // With the download checked, OK confirms the port, then reads back: offline.
    f.window->setWindowTitle("changed");
    f.find<QPushButton>("SerialOK")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Velkaron Configurator - Offline - noname.vkd"));
    QCOMPARE(f.messages, (std::vector<Message>{{"COM port is offline", "Reminder", Icon::Information}}));

    // Without the download, nothing is said; Cancel only hides.
    f.action("mnuCommunication")->trigger();
    download->click();
    f.find<QPushButton>("SerialOK")->click();
    // Still one message: OK with the download unchecked adds none, and neither does Cancel below.
    QCOMPARE(f.messages.size(), std::size_t(1));
    f.action("mnuCommunication")->trigger();
    f.find<QPushButton>("SerialCancel")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.messages.size(), std::size_t(1));
}

// The first Fixture lives in a block so that it is gone, as a finished run, before the second one
// reads the kept settings.
void MainWindowTest::thePortConfirmedLastIsOfferedFirstAtTheNextRun() {
    const std::vector<std::string> found = {"/dev/ttyS0", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
                                            "/dev/ttyACM0"};
    const QString adapter = QString::fromStdString(found[1]);
    {
        Fixture f;
        f.ports = found;
        // OpensAnyPort lets choosing the adapter succeed although no device is attached.
        f.window->setPort(std::make_unique<velkaron::ui::test::OpensAnyPort>());
        f.action("mnuCommunication")->trigger();
        // portHints records the name the port list was asked to look for; an empty string on a
        // first run.
        QCOMPARE(f.portHints, (std::vector<std::string>{""}));  // nothing was used before
        auto* ports = f.find<QComboBox>("comports");
        // Found ports follow "Offline" in the order given, as long as none was used before.
        QCOMPARE(ports->itemText(1), QStringLiteral("/dev/ttyS0"));
        // The download starts checked, so this click turns it off and OK does not read back from
        // the port.
        f.find<QCheckBox>("SerialDownloadCheck")->click();
        Fixture::choose(ports, adapter);
        f.find<QPushButton>("SerialOK")->click();
        // Choosing "Offline" afterwards does not forget the port.
        f.action("mnuCommunication")->trigger();
        Fixture::choose(ports, QStringLiteral("Offline"));
        f.find<QPushButton>("SerialOK")->click();
        QCOMPARE(f.window->model().Used_COM, std::string("Offline"));
    }
    // The next run starts offline, but looks for the adapter by the name it
    // was chosen by and lists it first, marked.
    Fixture f(Fixture::Settings::Kept);
    f.ports = found;
    f.action("mnuCommunication")->trigger();
    QCOMPARE(f.portHints, (std::vector<std::string>{found[1]}));
    auto* ports = f.find<QComboBox>("comports");
    // Offline plus the three found ports, with the adapter moved ahead of /dev/ttyS0.
    QCOMPARE(ports->count(), 4);
    QCOMPARE(ports->itemText(0), QStringLiteral("Offline"));
    QCOMPARE(ports->itemText(1), adapter);
    QCOMPARE(ports->itemText(2), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(ports->itemText(3), QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(ports->currentText(), QStringLiteral("Offline"));  // nothing is used until chosen
    // Only the entry used last carries a tooltip; the others have none.
    QCOMPARE(ports->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("used last"));
    QCOMPARE(ports->itemData(2, Qt::ToolTipRole).toString(), QString());
    // Seen without opening the list: the line below it names the port, and
    // the entry is bold.
    auto* description = f.find<QLabel>("SerialPortDescription");
    QVERIFY(description->isVisible());
    QCOMPARE(description->text(), "Used last: " + adapter);
    QVERIFY(ports->itemData(1, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!ports->itemData(2, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(f.window->model().Used_COM, std::string("Offline"));
}

// nextFile is what the fixture's file dialog answers; Ctrl+O has to reach the Open item through
// its shortcut.
void MainWindowTest::openReadsAFileIntoTheWindow() {
    Fixture f;
    const QString path = kData + "/ui_unlinked_ab.vkd";
    f.nextFile = path;
    f.press(Qt::Key_O, Qt::ControlModifier);

    // Exactly one file dialog was asked for, with the Open title and mode.
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.fileRequests[0].title, QStringLiteral("Open Configuration File"));
    QVERIFY(f.fileRequests[0].mode == FileMode::Open);
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + path);
    QVERIFY(f.action("mnuSave")->isEnabled());
    QVERIFY(f.messages.empty());  // opening sends nothing, so no reminder either

    // Unlinked A+B chain: six panels, chain captions, the linked way's boxes.
    QTRY_COMPARE(f.width(), f.px(15620));
    QCOMPARE(frameTitles(f, {"LeftAFrame", "LeftBFrame", "LeftCFrame", "RightAFrame", "RightBFrame", "RightCFrame"}),
             QStringList({"Way A+B Left", "(Linked to A Left)", "Way C Left", "Way A+B Right", "(Linked to A Right)",
                          "Way C Right"}));
    QCOMPARE(f.find<QComboBox>("ConfMainInputCombo")->currentText(), QStringLiteral("Balanced"));
    QCOMPARE(f.find<QComboBox>("ConfRemoteSenseCombo")->currentText(), QStringLiteral("DAC"));
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 36dB/Oct + Shelving"));
    QCOMPARE(f.find<QComboBox>("RAFilterTypeCombo")->currentText(), QStringLiteral("HighPass 42dB/Oct"));
    // Way B is linked to A here: its type box and Apply button are hidden, and the chain's gain is
    // shown in B's panel while LA's is hidden.
    QVERIFY(!shownInWindow(f, "LBFilterTypeCombo"));
    QVERIFY(!shownInWindow(f, "LBApplyButton"));
    QVERIFY(!shownInWindow(f, "LAGainValue"));
    QCOMPARE(f.find<QLineEdit>("LBGainValue")->text(), QStringLiteral("-6"));
    QCOMPARE(f.find<QLabel>("LALPFLabel")->text(), QStringLiteral("Shelving Low Pass Freq. (Hz)"));
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("250"));
    QVERIFY(f.find<QCheckBox>("LAInvertCheck")->isChecked());
    QVERIFY(shownInWindow(f, "LAAllPassFrequencyText"));
    QCOMPARE(f.find<QLineEdit>("LAAllPassFrequencyText")->text(), QStringLiteral("1200"));
    // Way B's free SVF 2 serves as its checked notch.
    QVERIFY(f.find<QCheckBox>("LBNotch1Check")->isChecked());
    QCOMPARE(f.find<QLabel>("LBSVF2FreqLabel")->text(), QStringLiteral("Notch 1 Frequency (Hz)"));
    QCOMPARE(f.find<QLineEdit>("LBSVF2FreqValue")->text(), QStringLiteral("2200"));
    QVERIFY(shownInWindow(f, "LBSVF2FreqValue"));
    // "Flat" with Notch 1 checked: SVF 1 is the notch, Notch 2 may be checked.
    QCOMPARE(f.find<QLabel>("LCSVF1FreqLabel")->text(), QStringLiteral("Notch 1 Frequency (Hz)"));
    QVERIFY(shownInWindow(f, "LCSVF1FreqValue"));
    QVERIFY(f.find<QCheckBox>("LCNotch2Check")->isEnabled());
    QCOMPARE(f.find<QLineEdit>("RCHPFreqValue")->text(), QStringLiteral("5000"));
}

// An empty nextFile is a cancelled dialog: the request is made, but the caption and the window
// stay as they were.
void MainWindowTest::cancelledOpenChangesNothing() {
    Fixture f;
    f.nextFile.clear();
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Velkaron Configurator - Offline - noname.vkd"));
}

// As a new user would: a measurement file opened by mistake. It took the
// caption, put values into the boxes, and the next Save replaced it.
void MainWindowTest::aFileThatIsNoConfigurationChangesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString measurement = dir.filePath(QStringLiteral("woofer.frd"));
    QFile out(measurement);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("* Woofer, measured at 1 m\r\n20 82.1 -12\r\n20000 71.3 -250\r\n");
    out.close();
    const QString design = dir.filePath(QStringLiteral("design.vkd"));
    // Works on a copy, so the Save below writes into the temporary folder and never into the test
    // data.
    QVERIFY(QFile::copy(kData + "/ui_unlinked_ab.vkd", design));
    Fixture f;
    f.nextFile = design;
    f.action("mnuOpen")->trigger();
    // Typed with Enter, so the undo step is an entry and not typing in progress.
    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "777", true);
    const QString caption = f.window->windowTitle();
    const QString undo = f.action("mnuUndo")->text().remove(QLatin1Char('&'));
    QCOMPARE(undo, QStringLiteral("Undo Entry in Way A Left"));

    f.messages.clear();  // the reminder that the port is offline
    f.nextFile = measurement;
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.messages[0].text),
             "Error reading " + measurement +
                 ": line 1: \"* Woofer, measured at 1 m\" is not a main input (Single Ended or Balanced)");
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("781"));  // 777 as the hardware holds it
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), undo);
    // Save writes the configuration's own file; the measurement stays.
    f.nextFile.clear();
    // With nextFile cleared, a request for a name would be cancelled; the file is still written
    // because the configuration's own file is still current.
    f.press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.readAll().startsWith("* Woofer"));
    // Index 8 is LA's low-pass frequency line, written as the 781 the window shows.
    QCOMPARE(fileLines(design).value(8), QStringLiteral("781"));
}

// Typing in one way's box, then a click on another way's Inverting: the
// undo of the click reverted the typing too.
void MainWindowTest::eachUndoStepHoldsOneChange() {
    Fixture f;
    // Without Enter the step is named Typing; with Enter, as further down, it is an Entry.
    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "1234");
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Typing in Way A Left"));
    f.find<QCheckBox>("LBInvertCheck")->click();
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Polarity of Way B Left"));
    f.action("mnuUndo")->trigger();
    QVERIFY(!f.find<QCheckBox>("LBInvertCheck")->isChecked());
    // Undoing the click leaves the typed 1234 in place: the two changes are separate steps.
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("1234"));
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Typing in Way A Left"));
    f.action("mnuUndo")->trigger();
    // 300 is LA's default low-pass frequency, so every step on it has been undone.
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("300"));
    // Typed and confirmed with Enter: one step, the entry.
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "-3", true);
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Entry in Way A Left"));
    f.action("mnuUndo")->trigger();
    QCOMPARE(f.find<QLineEdit>("LAGainValue")->text(), QStringLiteral("0"));
    // Every change made in this test has been undone, and the caption carries no "*".
    QVERIFY(!f.window->windowTitle().endsWith("*"));
}

void MainWindowTest::saveAfterNewGoesThroughSaveAs() {
    Fixture f;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    f.nextFile = kData + "/ui_unlinked_ab.vkd";
    f.action("mnuOpen")->trigger();
    QVERIFY(f.action("mnuSave")->isEnabled());

    f.press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Velkaron Configurator - Offline - noname.vkd"));
    // New starts from the defaults, values and types alike.
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("300"));
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 6dB/Oct"));

    // With no current file, Save asks for a name as Save as does; a
    // cancelled name writes nothing and keeps the window new.
    f.nextFile.clear();
    f.press(Qt::Key_S, Qt::ControlModifier);
    // Two requests: the Open above, and the name Save had to ask for.
    QCOMPARE(f.fileRequests.size(), std::size_t(2));
    QCOMPARE(f.fileRequests[1].title, QStringLiteral("Save Configuration File As"));
    QVERIFY(f.fileRequests[1].mode == FileMode::Save);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Velkaron Configurator - Offline - noname.vkd"));
    // An empty folder proves that the cancelled name wrote no file anywhere in it.
    QVERIFY(QDir(dir.path()).isEmpty());

    // A typed value reaches the file exactly as typed.
    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "1234");
    const QString target = dir.filePath("saved.vkd");
    f.nextFile = target;
    f.action("mnuSave")->trigger();
    QCOMPARE(f.fileRequests.size(), std::size_t(3));
    QCOMPARE(f.fileRequests[2].title, QStringLiteral("Save Configuration File As"));
    QVERIFY(f.fileRequests[2].mode == FileMode::Save);
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + target);
    QVERIFY(f.action("mnuSave")->isEnabled());
    QStringList lines = fileLines(target);
    // A saved configuration has 85 lines; index 8 holds LA's low-pass frequency and index 14 its
    // type.
    QCOMPARE(lines.size(), 85);
    QCOMPARE(lines[8], QStringLiteral("1234"));              // LA's one-pole low-pass
    QCOMPARE(lines[14], QStringLiteral("LowPass 6dB/Oct"));  // LA's type, as New left it

    // Now Save writes to the current file without asking.
    Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "777");
    f.press(Qt::Key_S, Qt::ControlModifier);
    // Still three requests: with a current file, Save asked for no name.
    QCOMPARE(f.fileRequests.size(), std::size_t(3));
    QCOMPARE(fileLines(target)[8], QStringLiteral("777"));
    QVERIFY(f.messages.empty());
}

// The four device items give the same reminder, each run as its own row.
void MainWindowTest::deviceItemsRemindThatThePortIsOffline_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Icon>("icon");
    QTest::newRow("download") << "mnuDownloadToApp"
                              << "COM port is offline"
                              << "Reminder" << Icon::Information;
    QTest::newRow("download to file") << "mnuDownload"
                                      << "COM port is offline"
                                      << "Reminder" << Icon::Information;
    QTest::newRow("upload") << "mnUpload"
                            << "COM port is offline"
                            << "Reminder" << Icon::Information;
    QTest::newRow("query firmware") << "mnuQuery"
                                    << "COM port is offline"
                                    << "Reminder" << Icon::Information;
}

void MainWindowTest::deviceItemsRemindThatThePortIsOffline() {
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(Icon, icon);
    // NotifyCheck starts checked (comPortsOkSetsTheCaption shows it), so this click unchecks it
    // before the dialog is closed.
    Fixture f;
    // Even with "Notify when offline" unchecked.
    f.action("mnuCommunication")->trigger();
    f.find<QCheckBox>("NotifyCheck")->click();
    f.find<QPushButton>("SerialCancel")->click();

    f.action(item)->trigger();
    QCOMPARE(f.messages, (std::vector<Message>{{text.toStdString(), title.toStdString(), icon}}));
    // No file dialog is asked for, not even by the item that downloads to a file.
    QVERIFY(f.fileRequests.empty());
}

void MainWindowTest::aboutShowsTheProductLine() {
    Fixture f;
    f.action("mnuAbout")->trigger();
    // VELKARON_VERSION is joined to the literal at compile time; the About message carries no
    // icon.
    QCOMPARE(f.messages, (std::vector<Message>{{"Velkaron Configurator\nVersion " VELKARON_VERSION,
                                                "Velkaron Configurator", Icon::None}}));
}

void MainWindowTest::exitClosesEveryWindow() {
    Fixture f;
    f.action("mnuConf")->trigger();
    f.press(Qt::Key_F1);
    QTRY_VERIFY(f.find<QWidget>("Graph")->isVisible());
    // The window must be active for its shortcuts to reach it from the focused widget.
    QApplication::setActiveWindow(f.window.get());

    // In a value box Ctrl+X cuts the selected text, as in every text box; it
    // does not throw away the unsaved configuration.
    auto* value = f.find<QLineEdit>("LAGainValue");
    value->setFocus();
    value->selectAll();
    QTest::keyClick(value, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(f.window->isVisible());
    // The cut removes the whole selected text, leaving the box empty.
    QCOMPARE(value->text(), QString());

    // Ctrl+X is no exit anywhere; Ctrl+Q is, wherever the focus is.
    auto* combo = f.find<QComboBox>("LAFilterTypeCombo");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(f.window->isVisible());
    // No question was asked, so Ctrl+X did not start closing the window.
    QVERIFY(f.questions.empty());
    QTest::keyClick(combo, Qt::Key_Q, Qt::ControlModifier);
    // The cut gain is an unsaved change: it is asked about (and discarded).
    QCOMPARE(f.questions, std::vector<QString>{"Save changes to noname.vkd?"});
    QVERIFY(!f.window->isVisible());
    QVERIFY(!f.find<QWidget>("Graph")->isVisible());
    QVERIFY(!f.find<QDialog>("Configuration")->isVisible());
    QVERIFY(f.messages.empty());
}

// The window closes with its close box; the model must agree, or the next
// refresh from it shows the other windows again.
void MainWindowTest::closingKeepsTheOtherWindowsClosed() {
    Fixture f;
    f.action("mnuConf")->trigger();
    f.action("mnuCommunication")->trigger();
    f.press(Qt::Key_F1);
    QTRY_VERIFY(f.find<QWidget>("Graph")->isVisible());
    QVERIFY(f.find<QDialog>("Configuration")->isVisible());
    QVERIFY(f.find<QDialog>("Serial")->isVisible());

    // close returns true when the close was accepted, and the model must then record every window
    // as closed.
    QVERIFY(f.window->close());
    QVERIFY(!f.window->model().config.shown);
    QVERIFY(!f.window->model().serial.shown);
    QVERIFY(!f.window->model().plotsChecked);
    // Rebuilds the widgets from the model; any window the model still marked as shown would open
    // again here.
    f.window->syncFromModel();
    QVERIFY(!f.find<QWidget>("Graph")->isVisible());
    QVERIFY(!f.find<QDialog>("Configuration")->isVisible());
    QVERIFY(!f.find<QDialog>("Serial")->isVisible());
    QVERIFY(!f.action("mnuPlot")->isChecked());
}

#ifndef _WIN32
void MainWindowTest::openNeverWaitsOnATerminalOrPipe_data() {
    QTest::addColumn<BlockingSource::Kind>("kind");
    QTest::newRow("serial adapter") << BlockingSource::Kind::Terminal;
    QTest::newRow("named pipe") << BlockingSource::Kind::NamedPipe;
}

// Choosing /dev/ttyUSB0 or a pipe in the file dialog must not freeze the
// window: it is refused without being read.
void MainWindowTest::openNeverWaitsOnATerminalOrPipe() {
    QFETCH(BlockingSource::Kind, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Creates a terminal or a named pipe inside the temporary folder, whose path the file dialog
    // then returns.
    BlockingSource source(kind, dir.path().toStdString());
    Fixture f;
    f.nextFile = QString::fromStdString(source.path());
    // returnsByItself runs the Open and reports whether it came back without anyone writing to the
    // source; otherwise the test fails with the message given.
    QVERIFY2(source.returnsByItself([&] { f.action("mnuOpen")->trigger(); }), "Open waited for input");
    // fileRefusedMessage builds the expected message from the path and the reason, so the text is
    // not written out twice.
    QCOMPARE(f.messages,
             (std::vector<Message>{velkaron::fileRefusedMessage(source.path(), "it is not a regular file")}));
    // Refused: the window stays exactly as it was, its file unnamed.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Velkaron Configurator - Offline - noname.vkd"));
    QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 6dB/Oct"));
}
#endif

// Paths reach the files as UTF-8, whatever the system's code page.
void MainWindowTest::saveAndOpenUnderANonAsciiFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder name mixes a Latin-1 letter, an en dash and CJK characters, none of which fits a
    // single-byte code page.
    const QString folder = dir.filePath(QStringLiteral("Entw\u00fcrfe \u2013 \u65e5\u672c"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/Gr\u00f6\u00dfe.vkd");
    {
        Fixture f;
        Fixture::type(f.find<QLineEdit>("LALPFreqValue"), "1234");
        f.nextFile = target;
        f.action("mnuSaveAs")->trigger();
        QVERIFY(f.messages.empty());
    }
    // The file exists under the non-ASCII path with all 85 lines and the typed value.
    QCOMPARE(fileLines(target).size(), 85);
    QCOMPARE(fileLines(target)[8], QStringLiteral("1234"));

    Fixture f;
    f.nextFile = target;
    f.action("mnuOpen")->trigger();
    QVERIFY(f.messages.empty());
    // The caption shows the path exactly as given, non-ASCII characters included.
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + target);
    QCOMPARE(f.find<QLineEdit>("LALPFreqValue")->text(), QStringLiteral("1234"));
}

// QTEST_MAIN supplies main: it creates the application object and runs every private slot of the
// class.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
