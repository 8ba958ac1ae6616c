// The File menu beyond its items: unsaved changes are asked about before
// New, Open, Exit or the close box would lose them, the caption marks them,
// recent files are kept between runs and the dialogs open where the last one
// was used. A file named on the command line or dropped on the window opens
// as Open opens it.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "../unit/configuration_lines.h"
#include "files/vkd.h"
#include "ui_test_support.h"

using velkaron::Message;
using velkaron::ui::SaveChoice;
using velkaron::ui::test::Fixture;

Q_DECLARE_METATYPE(SaveChoice)

namespace {

const QString kData = QStringLiteral(VELKARON_TEST_DATA);
const QString kFresh = QStringLiteral("Velkaron Configurator - Offline - noname.vkd");

QLineEdit* lowPass(const Fixture& f) {
    return f.find<QLineEdit>("LALPFreqValue");
}

QStringList recentEntries(const Fixture& f) {
    QStringList entries;
    for (QAction* item : f.find<QMenu>("mnuRecent")->actions()) entries << item->text();
    return entries;
}

// Drags `data` over `target` and drops it there, as the window system does;
// then lets the window finish what the drop started. True when both the drag
// and the drop were accepted.
bool dropOn(QWidget* target, const QMimeData& data) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return enter.isAccepted() && drop.isAccepted();
}

// What a file manager's drag carries: the files' addresses and, as text,
// their names.
std::unique_ptr<QMimeData> dragOf(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    QStringList names;
    for (const QUrl& url : urls) names << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    data->setText(names.join('\n'));
    return data;
}

// A copy of the test configuration cut short after `lines` lines.
QString truncatedCopy(const QTemporaryDir& dir, int lines) {
    QFile source(kData + "/ui_unlinked_ab.vkd");
    if (!source.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> all = source.readAll().split('\n');
    const QString path = dir.filePath("short.vkd");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    for (int i = 0; i < lines && i < all.size(); ++i) out.write(all[i] + '\n');
    return path;
}

}  // namespace

class FileMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionMarksUnsavedChanges();
    void commandsAskBeforeLosingChanges_data();
    void commandsAskBeforeLosingChanges();
    void saveInTheQuestionWritesFirst();
    void newShowsTheDefaultsAndUndoBringsTheFileBack();
    void saveAsCancelledInTheQuestionKeepsEverything();
    void recentFilesAreKeptBetweenRuns();
    void aRecentFileThatHasGoneIsDropped();
    void dialogsOpenInTheFolderUsedLast();
    void flagAndTypeLinesOpenByTheirOwnRules();
    void aNamedFileOpensAsOpenDoes_data();
    void aNamedFileOpensAsOpenDoes();
    void aNamedFileThatCannotBeReadIsSaidOnce_data();
    void aNamedFileThatCannotBeReadIsSaidOnce();
    void aDroppedFileOpens_data();
    void aDroppedFileOpens();
    void aDropAsksBeforeLosingChanges();
    void dropsOfAnythingButOneFileAreRefused_data();
    void dropsOfAnythingButOneFileAreRefused();
};

void FileMenuTest::captionMarksUnsavedChanges() {
    Fixture f;
    QCOMPARE(f.window->windowTitle(), kFresh);
    // Typing is a change at once, before Enter; typing it back is none.
    Fixture::type(lowPass(f), "1000");
    QCOMPARE(f.window->windowTitle(), kFresh + "*");
    Fixture::type(lowPass(f), "300");
    QCOMPARE(f.window->windowTitle(), kFresh);
    f.find<QCheckBox>("LAInvertCheck")->click();
    QCOMPARE(f.window->windowTitle(), kFresh + "*");

    QTemporaryDir dir;
    f.nextFile = dir.filePath("a.vkd");
    f.action("mnuSaveAs")->trigger();
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + f.nextFile);
    Fixture::choose(f.find<QComboBox>("LBFilterTypeCombo"), "Flat");
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + f.nextFile + "*");
    f.press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + f.nextFile);
    QVERIFY(f.questions.empty());
}

void FileMenuTest::commandsAskBeforeLosingChanges_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<SaveChoice>("answer");
    QTest::addColumn<bool>("goesOn");
    for (const char* command : {"new", "open", "exit", "close box"}) {
        QTest::addRow("%s, cancel", command) << command << SaveChoice::Cancel << false;
        QTest::addRow("%s, discard", command) << command << SaveChoice::Discard << true;
    }
}

void FileMenuTest::commandsAskBeforeLosingChanges() {
    QFETCH(QString, command);
    QFETCH(SaveChoice, answer);
    QFETCH(bool, goesOn);
    Fixture f;
    auto run = [&] {
        if (command == "new") f.press(Qt::Key_N, Qt::ControlModifier);
        if (command == "open") f.action("mnuOpen")->trigger();
        if (command == "exit") f.action("mnuExit")->trigger();
        if (command == "close box") f.window->close();
    };
    // Nothing to lose: nothing is asked.
    if (command == "new" || command == "open") {
        f.nextFile.clear();
        run();
        QVERIFY(f.questions.empty());
    }

    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 24dB/Oct");
    Fixture::type(lowPass(f), "1000");
    f.answer = answer;
    f.nextFile = kData + "/ui_unlinked_ab.vkd";
    const std::size_t requests = f.fileRequests.size();
    const QString caption = f.window->windowTitle();
    run();
    QCOMPARE(f.questions, std::vector<QString>{"Save changes to noname.vkd?"});
    if (!goesOn) {
        // Cancel keeps everything: window, values, types, file, caption.
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.fileRequests.size(), requests);
        QCOMPARE(lowPass(f)->text(), QStringLiteral("1000"));
        QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 24dB/Oct"));
        QCOMPARE(f.window->windowTitle(), caption);
        QVERIFY(caption.endsWith("*"));
        return;
    }
    if (command == "new") {
        QCOMPARE(f.find<QComboBox>("LAFilterTypeCombo")->currentText(), QStringLiteral("LowPass 6dB/Oct"));
        QCOMPARE(f.window->windowTitle(), kFresh);
    } else if (command == "open") {
        QCOMPARE(f.fileRequests.size(), requests + 1);
        QCOMPARE(lowPass(f)->text(), QStringLiteral("250"));
        QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + f.nextFile);
    } else {
        QVERIFY(!f.window->isVisible());
    }
    QVERIFY(f.messages.empty());
}

void FileMenuTest::saveInTheQuestionWritesFirst() {
    Fixture f;
    QTemporaryDir dir;
    const QString target = dir.filePath("kept.vkd");
    f.nextFile = target;
    f.action("mnuSaveAs")->trigger();
    Fixture::type(lowPass(f), "1234");
    f.answer = SaveChoice::Save;
    f.nextFile = kData + "/ui_unlinked_ab.vkd";
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.questions, std::vector<QString>{"Save changes to kept.vkd?"});
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\r\n1234\r\n"));
    // Then the command went on.
    QCOMPARE(lowPass(f)->text(), QStringLiteral("250"));
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + f.nextFile);
}

// New after a design: every box of the panels as a fresh window shows it
// (no way left inverted, no gain left cut); Undo brings the file back.
void FileMenuTest::newShowsTheDefaultsAndUndoBringsTheFileBack() {
    Fixture fresh;
    const QStringList boxes = {"LBInvertCheck", "LCGainValue", "LALPFreqValue", "LCFilterDesignFreqText"};
    const auto shown = [&boxes](Fixture& f) {
        QStringList texts;
        for (const QString& name : boxes) {
            if (auto* check = f.window->findChild<QCheckBox*>(name))
                texts << (check->isChecked() ? "checked" : "unchecked");
            else
                texts << f.find<QLineEdit>(name)->text();
        }
        return texts;
    };
    const QStringList defaults = shown(fresh);

    Fixture f;
    f.nextFile = kData + "/ui_unlinked_ab.vkd";
    f.action("mnuOpen")->trigger();
    auto* invert = f.find<QCheckBox>("LBInvertCheck");
    if (!invert->isChecked()) invert->click();
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "-4.5", true);
    Fixture::type(f.find<QLineEdit>("LCFilterDesignFreqText"), "351");
    const QStringList designed = shown(f);
    QVERIFY(designed != defaults);

    f.answer = SaveChoice::Discard;
    f.action("mnuNew")->trigger();
    QCOMPARE(shown(f), defaults);
    f.action("mnuUndo")->trigger();
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + f.nextFile + "*");
    QCOMPARE(shown(f).mid(0, 3), designed.mid(0, 3));
}

void FileMenuTest::saveAsCancelledInTheQuestionKeepsEverything() {
    Fixture f;
    Fixture::type(lowPass(f), "1234");
    f.answer = SaveChoice::Save;
    f.nextFile.clear();  // the Save as dialog is cancelled
    f.window->close();
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.fileRequests[0].title, QStringLiteral("Save Configuration File As"));
    QCOMPARE(lowPass(f)->text(), QStringLiteral("1234"));
    QCOMPARE(f.window->windowTitle(), kFresh + "*");
}

void FileMenuTest::recentFilesAreKeptBetweenRuns() {
    QTemporaryDir dir;
    QStringList paths;
    {
        Fixture f;
        QVERIFY(!f.find<QMenu>("mnuRecent")->menuAction()->isEnabled());
        for (int i = 0; i < 9; ++i) {
            paths << dir.filePath(QStringLiteral("c%1.vkd").arg(i));
            f.nextFile = paths.back();
            f.action("mnuSaveAs")->trigger();
        }
        f.nextFile = kData + "/ui_unlinked_ab.vkd";
        f.action("mnuOpen")->trigger();
        paths << f.nextFile;
    }
    // The next run lists the last eight, newest first.
    Fixture f(Fixture::Settings::Kept);
    QVERIFY(f.find<QMenu>("mnuRecent")->menuAction()->isEnabled());
    QStringList expected;
    for (int i = 0; i < 8; ++i) expected << QStringLiteral("&%1 %2").arg(i + 1).arg(paths[paths.size() - 1 - i]);
    QCOMPARE(recentEntries(f), expected);

    // Choosing one opens it, and it moves to the front.
    f.action("mnuRecent3")->trigger();
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + paths[7]);
    QVERIFY(f.fileRequests.empty());
    QCOMPARE(recentEntries(f).first(), "&1 " + paths[7]);
    QCOMPARE(recentEntries(f).size(), 8);
}

void FileMenuTest::aRecentFileThatHasGoneIsDropped() {
    QTemporaryDir dir;
    Fixture f;
    const QString path = dir.filePath("gone.vkd");
    f.nextFile = path;
    f.action("mnuSaveAs")->trigger();
    Fixture::type(lowPass(f), "1234");
    QVERIFY(QFile::remove(path));
    f.action("mnuRecent1")->trigger();
    QCOMPARE(f.messages,
             (std::vector<Message>{{path.toStdString() + " no longer exists.", "Error", velkaron::Icon::Warning}}));
    QVERIFY(f.questions.empty());  // nothing was going to be lost
    QCOMPARE(lowPass(f)->text(), QStringLiteral("1234"));
    QVERIFY(recentEntries(f).isEmpty());
    QVERIFY(!f.find<QMenu>("mnuRecent")->menuAction()->isEnabled());
}

void FileMenuTest::dialogsOpenInTheFolderUsedLast() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    {
        Fixture f;
        f.nextFile.clear();
        f.action("mnuOpen")->trigger();
        f.nextFile = dir.filePath("sub/a.vkd");
        f.action("mnuSaveAs")->trigger();
        f.press(Qt::Key_F1);
        f.nextFile = dir.filePath("plot.png");
        f.action("PlotSaveAction")->trigger();
        f.nextFile.clear();
        f.action("mnuOpen")->trigger();
        QCOMPARE(f.fileRequests.size(), std::size_t(4));
        QCOMPARE(f.fileRequests[0].directory, QString());  // the system's choice at first
        QCOMPARE(f.fileRequests[1].directory, QString());  // a cancelled dialog changes nothing
        QCOMPARE(f.fileRequests[2].directory, dir.filePath("sub"));
        QCOMPARE(f.fileRequests[3].directory, dir.path());
    }
    Fixture f(Fixture::Settings::Kept);
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.fileRequests[0].directory, dir.path());
}

// Files written by hand or by other tools: a flag line of any text but " 0 "
// checks its box, a type line no list holds leaves the way's default type.
// Open refused each of them before; now the boxes show what they say.
void FileMenuTest::flagAndTypeLinesOpenByTheirOwnRules() {
    using namespace velkaron::test;
    QTemporaryDir dir;
    const std::vector<std::string> fresh = velkaron::windowToLines(velkaron::makeDefaultWindow());
    auto write = [&](const std::vector<std::string>& lines) {
        const QString path = dir.filePath("hand.vkd");
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return QString();
        out.write(QByteArray::fromStdString(velkaron::joinVkdLines(lines)));
        return path;
    };
    for (const FlagLineCase& flag : flagLineCases()) {
        std::vector<std::string> lines = fresh;
        for (const FlagLine& line : flagLines()) lines[static_cast<std::size_t>(line.number - 1)] = flag.text;
        Fixture f;
        f.nextFile = write(lines);
        f.action("mnuOpen")->trigger();
        QVERIFY2(f.messages.empty(), flag.text.c_str());
        for (const FlagLine& line : flagLines()) {
            const std::string name = std::string(line.way) + line.field;
            QCOMPARE(line.box(f.window->model()).checked, flag.checked);
            if (*line.way) QCOMPARE(f.find<QCheckBox>(name.c_str())->isChecked(), flag.checked);
        }
    }
    for (const std::string& type : unlistedTypeLines()) {
        std::vector<std::string> lines = fresh;
        lines[kWayAType - 1] = type;
        Fixture f;
        auto* combo = f.find<QComboBox>("LAFilterTypeCombo");
        combo->setCurrentIndex(combo->findText(QStringLiteral("HighPass 12dB/Oct")));
        f.nextFile = write(lines);
        f.action("mnuOpen")->trigger();
        QVERIFY2(f.messages.empty(), type.c_str());
        QCOMPARE(combo->currentText(), QStringLiteral("LowPass 6dB/Oct"));
        QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + f.nextFile);
    }
}

void FileMenuTest::aNamedFileOpensAsOpenDoes_data() {
    QTest::addColumn<int>("lines");
    QTest::addRow("whole") << 85;
    QTest::addRow("cut short") << 84;
}

// A file named on the command line (the window starts, then opens it) ends
// exactly as File > Open of the same file ends: values, caption, messages.
void FileMenuTest::aNamedFileOpensAsOpenDoes() {
    QFETCH(int, lines);
    QTemporaryDir dir;
    const QString path = truncatedCopy(dir, lines);
    QVERIFY(!path.isEmpty());

    Fixture byMenu;
    byMenu.nextFile = path;
    byMenu.action("mnuOpen")->trigger();
    const auto menuMessages = byMenu.messages;
    const QString menuCaption = byMenu.window->windowTitle();
    const std::string menuRcGain = byMenu.window->model().way(velkaron::RC).GainValue.text;
    byMenu.window.reset();

    Fixture f;
    f.window->openNamedFile(path);
    QCOMPARE(f.messages, menuMessages);
    QCOMPARE(f.window->windowTitle(), menuCaption);
    QCOMPARE(f.window->model().way(velkaron::RC).GainValue.text, menuRcGain);
    if (lines == 85) {
        QVERIFY(f.action("mnuSave")->isEnabled());
        QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + path);
        QCOMPARE(lowPass(f)->text(), QStringLiteral("250"));
        QVERIFY(f.messages.empty());
        QCOMPARE(recentEntries(f), QStringList{"&1 " + path});
    } else {
        // Refused whole: the window stays new, its file unnamed.
        QCOMPARE(f.messages,
                 (std::vector<Message>{velkaron::fileRefusedMessage(
                     path.toStdString(), "line 85: the file ends after line 84; a configuration has 85 lines")}));
        QVERIFY(f.window->model().filename.empty());  // no file: Save would ask for a name
        QCOMPARE(f.window->windowTitle(), kFresh);
        QVERIFY(recentEntries(f).isEmpty());
    }
    QVERIFY(f.questions.empty());
}

void FileMenuTest::aNamedFileThatCannotBeReadIsSaidOnce_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing") << QStringLiteral("missing.vkd") << QStringLiteral(" does not exist.");
    QTest::addRow("a folder") << QStringLiteral("folder.vkd") << QStringLiteral(" cannot be read.");
}

void FileMenuTest::aNamedFileThatCannotBeReadIsSaidOnce() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder.vkd"));
    {
        // Started with the file: one message, and the window is the new one.
        Fixture f;
        f.window->openNamedFile(dir.filePath(name));
        QCOMPARE(f.messages, (std::vector<Message>{{dir.filePath(name).toStdString() + reason.toStdString(), "Error",
                                                    velkaron::Icon::Warning}}));
        QCOMPARE(f.window->windowTitle(), kFresh);
        QVERIFY(f.window->model().filename.empty());  // no file: Save would ask for a name
        QVERIFY(recentEntries(f).isEmpty());
    }
    // Named by a relative path: said with the full one. Nothing is asked
    // about changes that nothing is going to replace.
    Fixture f;
    Fixture::type(lowPass(f), "1000");
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    f.window->openNamedFile(name);
    QVERIFY(QDir::setCurrent(here));
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0].text, QDir(dir.path()).absoluteFilePath(name).toStdString() + reason.toStdString());
    QVERIFY(f.questions.empty());
    QCOMPARE(lowPass(f)->text(), QStringLiteral("1000"));
    QCOMPARE(f.window->windowTitle(), kFresh + "*");
}

void FileMenuTest::aDroppedFileOpens_data() {
    QTest::addColumn<QString>("target");
    QTest::addRow("on the window") << "Velkaron";
    // A value box takes dropped text; a dropped file opens all the same, and
    // its name does not land in the box.
    QTest::addRow("on a value box") << "LAGainValue";
}

void FileMenuTest::aDroppedFileOpens() {
    QFETCH(QString, target);
    Fixture f;
    QWidget* on = target == "Velkaron" ? f.window.get() : f.find<QWidget>(target);
    QVERIFY(on);
    const QString path = kData + "/ui_unlinked_ab.vkd";
    QVERIFY(dropOn(on, *dragOf({QUrl::fromLocalFile(path)})));
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + path);
    QCOMPARE(lowPass(f)->text(), QStringLiteral("250"));
    QCOMPARE(f.find<QLineEdit>("LAGainValue")->text(), QStringLiteral("-2.5"));
    QVERIFY(f.messages.empty());
    QVERIFY(f.fileRequests.empty());
    QCOMPARE(recentEntries(f), QStringList{"&1 " + path});
}

void FileMenuTest::aDropAsksBeforeLosingChanges() {
    Fixture f;
    Fixture::type(lowPass(f), "1000");
    const QString path = kData + "/ui_unlinked_ab.vkd";
    f.answer = SaveChoice::Cancel;
    QVERIFY(dropOn(f.window.get(), *dragOf({QUrl::fromLocalFile(path)})));
    QCOMPARE(f.questions, std::vector<QString>{"Save changes to noname.vkd?"});
    QCOMPARE(lowPass(f)->text(), QStringLiteral("1000"));
    QCOMPARE(f.window->windowTitle(), kFresh + "*");

    f.answer = SaveChoice::Discard;
    QVERIFY(dropOn(f.window.get(), *dragOf({QUrl::fromLocalFile(path)})));
    QCOMPARE(f.questions.size(), std::size_t(2));
    QCOMPARE(lowPass(f)->text(), QStringLiteral("250"));
    QCOMPARE(f.window->windowTitle(), "Velkaron Configurator - Offline - " + path);
}

void FileMenuTest::dropsOfAnythingButOneFileAreRefused_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    const QUrl file = QUrl::fromLocalFile(kData + "/ui_unlinked_ab.vkd");
    QTest::addRow("two files") << QList<QUrl>{file, QUrl::fromLocalFile(kData + "/design_single.vkd")};
    QTest::addRow("a web address") << QList<QUrl>{QUrl("https://example.invalid/speakers.vkd")};
    QTest::addRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(kData)};
    QTest::addRow("a file that is not there") << QList<QUrl>{QUrl::fromLocalFile(kData + "/no-such.vkd")};
    QTest::addRow("nothing") << QList<QUrl>{};
}

void FileMenuTest::dropsOfAnythingButOneFileAreRefused() {
    QFETCH(QList<QUrl>, urls);
    Fixture f;
    Fixture::type(lowPass(f), "1000");
    for (const char* target : {"Velkaron", "LAGainValue"}) {
        QWidget* on = QByteArray(target) == "Velkaron" ? f.window.get() : f.find<QWidget>(target);
        QVERIFY(!dropOn(on, *dragOf(urls)));
    }
    // Nothing said, asked or changed; the box did not take the names either.
    QVERIFY(f.messages.empty());
    QVERIFY(f.questions.empty());
    QVERIFY(f.fileRequests.empty());
    QCOMPARE(lowPass(f)->text(), QStringLiteral("1000"));
    QCOMPARE(f.find<QLineEdit>("LAGainValue")->text(), QStringLiteral("0"));
    QCOMPARE(f.window->windowTitle(), kFresh + "*");
}

QTEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
