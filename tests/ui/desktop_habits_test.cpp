// The desktop's habits a new user brings: Esc in a box whose text is no
// value, menu titles that open menus (never a dialog), the user guide, and
// captions that say what a box is for.
#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>

#include "ui/plots/graph_window.h"
#include "ui/shell/user_guide.h"
#include "ui_test_support.h"

using velkaron::ui::test::Fixture;

namespace {

const QString kData = QStringLiteral(VELKARON_TEST_DATA);

bool framedRed(const QLineEdit* edit) {
    return edit->property("invalidValue").toBool();
}

}  // namespace

class DesktopHabitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapeRestoresTheLastGoodValue_data();
    void escapeRestoresTheLastGoodValue();
    void escapeInABoxWithoutARedFrameKeepsItsText();
    void menuShortcutsWorkFromAValueBox();
    void escapeRestoresWhatEnterSentNotAKeystrokeOnTheWay();
    void menuTitlesOpenMenusWhoseItemsOpenTheDialogs();
    void theUserGuideShowsTheInstalledManual();
    void captionsSayWhatABoxIsFor();
    void ctrlWClosesASecondaryWindowAndCtrlQQuitsFromIt();
    void tabRunsInReadingOrderInEveryDialog_data();
    void tabRunsInReadingOrderInEveryDialog();
};

void DesktopHabitsTest::tabRunsInReadingOrderInEveryDialog_data() {
    QTest::addColumn<QString>("opens");   // the menu item, or the plot window's button
    QTest::addColumn<QString>("dialog");  // the dialog's name
    // The main window: down each way panel, then on to the next.
    QTest::newRow("main window") << ""
                                 << "Velkaron";
    QTest::newRow("COM Ports") << "mnuCommunication"
                               << "Serial";
    QTest::newRow("General Configuration") << "mnuConf"
                                           << "Configuration";
    QTest::newRow("Update Firmware") << "MnuUpdate"
                                     << "Update";
    QTest::newRow("Crossover Designer") << "mnuCrossoverDesigner"
                                        << "CrossoverDesigner";
    QTest::newRow("Drivers") << "PlotDriversButton"
                             << "DriversDialog";
}

// From each stop the next is further down, or to the right on the same
// line, or the top of a column further right: never back up or left, where
// a user typing "value, Tab, value" would not look for it. Every stop is
// reached before the first comes round again.
void DesktopHabitsTest::tabRunsInReadingOrderInEveryDialog() {
    QFETCH(QString, opens);
    QFETCH(QString, dialog);
    Fixture f;
    if (opens.isEmpty()) {
        f.window->show();
    } else if (opens.startsWith(QStringLiteral("Plot"))) {
        f.press(Qt::Key_F1);
        f.find<QPushButton>(opens)->click();
    } else {
        f.action(opens)->trigger();
    }
    QWidget* window = opens.isEmpty() ? static_cast<QWidget*>(f.window.get()) : f.find<QWidget>(dialog);
    QVERIFY(window && window->isVisible());
    QCoreApplication::processEvents();
    // A widget that hands its focus on (a combo box to its line edit) is
    // no stop of its own, nor is a part of a stop (a chart's viewport).
    const auto takesTab = [window](QWidget* w) {
        return w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               !w->focusProxy();
    };
    const auto stop = [window, takesTab](QWidget* w) {
        if (!takesTab(w)) return false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            if (takesTab(up)) return false;
        return true;
    };
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (stop(w)) stops << w;
    QVERIFY(!stops.isEmpty());
    // The chain from the stop nearest the top left.
    const auto at = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
    QWidget* first = *std::min_element(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
        return std::make_pair(at(a).top(), at(a).left()) < std::make_pair(at(b).top(), at(b).left());
    });
    QList<QWidget*> chain{first};
    QWidget* w = first;
    for (int guard = 0; guard < 1000; ++guard) {
        w = w->nextInFocusChain();
        if (w == first) break;
        if (stop(w) && !chain.contains(w)) chain << w;
    }
    for (QWidget* s : stops) QVERIFY2(chain.contains(s), qPrintable(s->objectName() + " is never reached"));
    // A group's stops (a way panel's) come one after another: Tab leaves a
    // group only when it is done with it.
    const auto groupOf = [window](QWidget* w) -> QWidget* {
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            if (qobject_cast<QGroupBox*>(up)) return up;
        return nullptr;
    };
    QList<QWidget*> left;
    for (int i = 0; i < chain.size(); ++i) {
        QWidget* group = groupOf(chain[i]);
        if (!group || (i > 0 && groupOf(chain[i - 1]) == group)) continue;
        QVERIFY2(!left.contains(group), qPrintable(chain[i]->objectName() + " is reached after its group was left"));
        left << group;
    }
    for (int i = 1; i < chain.size(); ++i) {
        const QRect a = at(chain[i - 1]), b = at(chain[i]);
        const bool sameLine = std::abs(a.center().y() - b.center().y()) <= a.height() / 2;
        const bool onward = sameLine ? b.left() > a.left() : b.top() > a.top() || b.left() >= a.right();
        QVERIFY2(onward, qPrintable(QStringLiteral("%1 (%2,%3) then %4 (%5,%6)")
                                        .arg(chain[i - 1]->objectName())
                                        .arg(a.left())
                                        .arg(a.top())
                                        .arg(chain[i]->objectName())
                                        .arg(b.left())
                                        .arg(b.top())));
    }
}

// The desktop's window keys from the windows the main window owns: the
// Drivers dialog (over the plot window) and the comparison.
void DesktopHabitsTest::ctrlWClosesASecondaryWindowAndCtrlQQuitsFromIt() {
    Fixture f;
    f.press(Qt::Key_F1);
    f.find<QPushButton>("PlotDriversButton")->click();
    auto* drivers = f.find<QDialog>("DriversDialog");
    QVERIFY(drivers && drivers->isVisible());
    // The keys go to the window in front, as the desktop gives them.
    QApplication::setActiveWindow(drivers);
    QWidget* inside = drivers->focusWidget() ? drivers->focusWidget() : drivers;
    QTest::keyClick(inside, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!drivers->isVisible());
    QVERIFY(f.window->isVisible());
    QVERIFY(f.window->graph()->isVisible());  // only the window the keys were typed in

    f.find<QPushButton>("PlotDriversButton")->click();
    QVERIFY(drivers->isVisible());
    QApplication::setActiveWindow(drivers);
    QTest::keyClick(drivers, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!f.window->isVisible());  // nothing unsaved: no question, the program ends
}

// The box holds a good value from the file; the user types something its
// place does not accept, then presses Esc.
void DesktopHabitsTest::escapeRestoresTheLastGoodValue_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("bad");
    QTest::newRow("frequency above the range") << "LALPFreqValue"
                                               << "99999";
    QTest::newRow("frequency with a letter") << "LALPFreqValue"
                                             << "25o";
    QTest::newRow("frequency emptied") << "LALPFreqValue"
                                       << "";
    QTest::newRow("Q of zero") << "LASVF1QValue"
                               << "0";
    QTest::newRow("gain below the range") << "LAGainValue"
                                          << "-200";
}

void DesktopHabitsTest::escapeRestoresTheLastGoodValue() {
    QFETCH(QString, box);
    QFETCH(QString, bad);
    Fixture f;
    f.nextFile = kData + "/ui_unlinked_ab.vkd";
    f.action("mnuOpen")->trigger();
    auto* edit = f.find<QLineEdit>(box);
    const QString good = edit->text();  // what the file holds there
    QVERIFY(!good.isEmpty() && !framedRed(edit));
    QVERIFY(!f.window->windowTitle().endsWith("*"));
    // The red frame changes the frame only: the text keeps the panel's size.
    const QFont fitted = edit->font();

    Fixture::type(edit, bad);
    QVERIFY(framedRed(edit));
    QCOMPARE(edit->font(), fitted);
    QVERIFY(f.window->windowTitle().endsWith("*"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), good);
    QVERIFY(!framedRed(edit));
    QCOMPARE(edit->font(), fitted);
    // The model holds it again: nothing unsaved, Undo has nothing of it.
    QVERIFY(!f.window->windowTitle().endsWith("*"));
    QVERIFY(!f.window->document().typingPending());
    QVERIFY(f.messages.empty());
}

void DesktopHabitsTest::escapeInABoxWithoutARedFrameKeepsItsText() {
    Fixture f;
    auto* edit = f.find<QLineEdit>("LALPFreqValue");
    Fixture::type(edit, "1234");
    QVERIFY(!framedRed(edit));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QStringLiteral("1234"));
    QVERIFY(f.window->document().typingPending());
}

// Every shortcut of the window's menus works with the focus in a value box;
// the box keeps its text. Ctrl+U emptied the box and uploaded nothing, the
// line edit taking it as "delete the line"; Ctrl+D deleted a character.
// The keys that edit text (Ctrl+Z, Ctrl+C, Ctrl+V, ...) stay the box's.
void DesktopHabitsTest::menuShortcutsWorkFromAValueBox() {
    Fixture f;
    auto* edit = f.find<QLineEdit>("LBGainValue");
    const QString text = edit->text();
    QList<QKeySequence> tried;
    for (QAction* action : f.window->findChildren<QAction*>()) {
        if (!action->isEnabled() || action->shortcuts().isEmpty()) continue;
        // Only whether the key reaches the item: what the item does is
        // tested elsewhere.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::disconnect(action, &QAction::toggled, nullptr, nullptr);
        int fired = 0;
        QObject::connect(action, &QAction::triggered, action, [&fired] { ++fired; });
        for (const QKeySequence& keys : action->shortcuts()) {
            const QKeyEvent probe(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers());
            bool editing = false;
            for (QKeySequence::StandardKey k : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                                QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
                editing = editing || probe.matches(k);
            if (editing) continue;
            fired = 0;
            edit->setFocus();
            edit->end(false);
            QTest::keySequence(edit, keys);
            QVERIFY2(fired == 1, qPrintable(action->objectName() + " by " + keys.toString()));
            QCOMPARE(edit->text(), text);
            tried << keys;
        }
    }
    for (const char* keys : {"Ctrl+U", "Ctrl+D", "Ctrl+S", "Ctrl+Q", "F1"})
        QVERIFY2(tried.contains(QKeySequence(QString::fromLatin1(keys))), keys);
}

// Enter confirms "1000" (shown as the 1006 Hz the hardware realizes); the
// typing after it goes through "50", "500", "5000" (good values on the way
// to "50000"): Esc brings back what the model settled on, not a keystroke's
// text.
void DesktopHabitsTest::escapeRestoresWhatEnterSentNotAKeystrokeOnTheWay() {
    Fixture f;
    auto* edit = f.find<QLineEdit>("LALPFreqValue");
    Fixture::type(edit, "1000", true);
    Fixture::type(edit, "50000");
    QVERIFY(framedRed(edit));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QStringLiteral("1006"));
    QCOMPARE(f.window->model().way(velkaron::Way::LA).LPFreqValue.text, std::string("1006"));
}

void DesktopHabitsTest::menuTitlesOpenMenusWhoseItemsOpenTheDialogs() {
    Fixture f;
    struct Row {
        const char* title;
        const char* item;
        const char* dialog;
    };
    const Row rows[] = {{"&Configure", "mnuConf", "Configuration"}, {"COM &Port", "mnuCommunication", "Serial"}};
    for (const Row& row : rows) {
        QAction* title = nullptr;
        for (QAction* a : f.window->menuBar()->actions())
            if (a->text() == QLatin1String(row.title)) title = a;
        QVERIFY2(title, row.title);
        // The title opens a menu; triggering it opens no dialog.
        QVERIFY2(title->menu(), row.title);
        title->trigger();
        QVERIFY2(!f.find<QDialog>(row.dialog)->isVisible(), row.dialog);
        QVERIFY(title->menu()->actions().contains(f.action(row.item)));
        f.action(row.item)->trigger();
        QVERIFY2(f.find<QDialog>(row.dialog)->isVisible(), row.dialog);
    }
}

void DesktopHabitsTest::theUserGuideShowsTheInstalledManual() {
    Fixture f;
    // The build tree holds the guide where an installation puts it.
    QVERIFY2(QFileInfo(velkaron::ui::UserGuide::guideFile()).isFile(),
             qPrintable(velkaron::ui::UserGuide::guideFile()));
    f.action("mnuGuide")->trigger();
    auto* text = f.find<QTextBrowser>("UserGuideText");
    QVERIFY(text);
    QTRY_VERIFY(text->window()->isVisible());
    // Rendered, not shown as Markdown source.
    const QString shown = text->toPlainText();
    QVERIFY(shown.contains("Velkaron Configurator: User Guide"));
    QVERIFY(!shown.contains("# Velkaron"));
    QVERIFY(!shown.contains("**"));
    QVERIFY(shown.contains("Esc puts back the last good value"));
    QVERIFY(f.messages.empty());
}

void DesktopHabitsTest::captionsSayWhatABoxIsFor() {
    Fixture f;
    // The Update dialog's path box has a label that names it.
    f.action("MnuUpdate")->trigger();
    auto* label = f.find<QLabel>("UpdateFileLabel");
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->buddy(), f.find<QLineEdit>("UpdateTextBox_Filename"));
    QVERIFY(label->text().contains("Firmware file"));
    f.find<QPushButton>("UpdateCommand_Cancel")->click();

    // Electrical polarity on the panel, wiring in the Drivers dialog: two
    // different words.
    QCOMPARE(f.find<QCheckBox>("LAInvertCheck")->text(), QStringLiteral("Inverting"));
    f.press(Qt::Key_F1);
    f.find<QPushButton>("PlotDriversButton")->click();
    QCOMPARE(f.find<QCheckBox>("LADriverInvertedCheck")->text(), QStringLiteral("Wired in reverse"));
}

QTEST_MAIN(DesktopHabitsTest)
#include "desktop_habits_test.moc"
