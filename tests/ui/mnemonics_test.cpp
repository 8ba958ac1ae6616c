// The keyboard reaches every command: each menu item, each menu title and
// each dialog control with a text of its own (or a label beside it) has an
// underlined letter, no two in one menu or dialog share it, and Alt with the
// letter reaches the control. In English and in German, whose words bring
// other letters.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>

#include "model/translation.h"
#include "ui/crossover/crossover_commands.h"
#include "ui/crossover/send_guard.h"
#include "ui/crossover/update_controller.h"
#include "ui/file/file_commands.h"
#include "ui/plots/graph_window.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/language.h"
#include "ui_test_support.h"

using velkaron::ui::test::everySecondaryWindow;
using velkaron::ui::test::Fixture;
using velkaron::ui::test::NamedWindow;

namespace {

const QString kData = QStringLiteral(VELKARON_TEST_DATA);

// The letter a text underlines ("&&" is a plain "&"), lower case; none: 0.
QChar keyOf(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

QString plain(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// A control the keyboard reaches by a letter: a button or a checkable group
// by its own text, a field by its label's.
struct Keyed {
    QWidget* carrier;  // what shows the letter
    QWidget* target;   // what the letter reaches
    QString text;
};

bool reachable(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

std::vector<Keyed> keyedControls(QWidget* window) {
    std::vector<Keyed> keyed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && reachable(button)) {
            if (!button->text().isEmpty()) keyed.push_back({button, button, button->text()});
        } else if (auto* group = qobject_cast<QGroupBox*>(w); group && group->isCheckable() && group->isVisible() &&
                                                              group->isEnabled() && !group->title().isEmpty()) {
            keyed.push_back({group, group, group->title()});
        } else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && label->isVisible() &&
                                                           reachable(label->buddy()) && !label->text().isEmpty()) {
            keyed.push_back({label, label->buddy(), label->text()});
        }
    }
    return keyed;
}

QString describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
             plain(text));
}

// Items without a letter and letters taken twice, among `texts` (what shows
// them, and the text).
QStringList letterProblems(const std::vector<std::pair<QString, QString>>& texts) {
    QStringList problems;
    std::multimap<QChar, QString> byKey;
    for (const auto& [who, text] : texts) {
        const QChar key = keyOf(text);
        if (key.isNull())
            problems << who + ": no letter";
        else
            byKey.emplace(key, who);
    }
    for (auto it = byKey.begin(); it != byKey.end(); it = byKey.upper_bound(it->first)) {
        if (byKey.count(it->first) < 2) continue;
        QStringList sharing;
        for (auto [from, to] = byKey.equal_range(it->first); from != to; ++from) sharing << from->second;
        problems << QStringLiteral("'%1' shared by %2").arg(it->first, sharing.join(QStringLiteral(", ")));
    }
    return problems;
}

// Alt and the letter, typed where the focus is in `window`.
void pressKey(QWidget* window, const QString& text) {
    const QKeySequence sequence = QKeySequence::mnemonic(text);
    QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(at, static_cast<Qt::Key>(sequence[0].key()), sequence[0].keyboardModifiers());
}

// What a dialog's letters do: a label's moves the focus to its field, a
// button's presses it (its press is let go unseen: the test only looks).
QStringList reachProblems(QWidget* window, const std::vector<Keyed>& keyed) {
    QStringList problems;
    QApplication::setActiveWindow(window);
    for (const Keyed& k : keyed) {
        if (keyOf(k.text).isNull()) continue;
        if (qobject_cast<QLabel*>(k.carrier)) {
            pressKey(window, k.text);
            QWidget* focus = QApplication::focusWidget();
            const bool there = focus && (focus == k.target || focus->focusProxy() == k.target ||
                                         k.target->focusProxy() == focus || k.target->isAncestorOf(focus));
            if (!there)
                problems << describe(k.carrier, k.text) + QStringLiteral(": Alt+letter does not reach ") +
                                k.target->objectName();
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(k.carrier);
        auto* group = qobject_cast<QGroupBox*>(k.carrier);
        const bool checked = button ? button->isChecked() : group->isChecked();
        const QSignalBlocker quiet(k.carrier);
        pressKey(window, k.text);
        const bool reached =
            button ? button->isDown() || QTest::qWaitFor([&] { return button->isChecked() != checked; }, 300)
                   : group->isChecked() != checked;
        if (!reached) problems << describe(k.carrier, k.text) + QStringLiteral(": Alt+letter does not press it");
        if (button) (void)QTest::qWaitFor([button] { return !button->isDown(); }, 1000);
        // Back as it was, unseen by the window.
        if (button && button->isChecked() != checked) button->setChecked(checked);
        if (group && group->isChecked() != checked) group->setChecked(checked);
    }
    return problems;
}

// The letters of one menu, and of each menu below it.
void menuProblems(QMenu* menu, const QString& path, QStringList& problems) {
    menu->setAttribute(Qt::WA_DontShowOnScreen);  // filled on showing, not seen
    Q_EMIT menu->aboutToShow();
    std::vector<std::pair<QString, QString>> texts;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible() || !item->isEnabled() || item->text().isEmpty()) continue;
        texts.emplace_back(QStringLiteral("\"%1\"").arg(plain(item->text())), item->text());
        if (item->menu()) menuProblems(item->menu(), path + QStringLiteral(" > ") + plain(item->text()), problems);
    }
    for (const QString& p : letterProblems(texts)) problems << path + QStringLiteral(": ") + p;
}

QStringList menuBarProblems(QMenuBar* bar, const QString& title) {
    QStringList problems;
    std::vector<std::pair<QString, QString>> texts;
    for (QAction* item : bar->actions()) {
        if (!item->isVisible() || !item->menu()) continue;
        texts.emplace_back(QStringLiteral("\"%1\"").arg(plain(item->text())), item->text());
        menuProblems(item->menu(), title + QStringLiteral(" > ") + plain(item->text()), problems);
    }
    for (const QString& p : letterProblems(texts)) problems << title + QStringLiteral(" menu bar: ") + p;
    // Alt and a title's letter opens its menu.
    QWidget* window = bar->window();
    QApplication::setActiveWindow(window);
    for (QAction* item : bar->actions()) {
        if (!item->isVisible() || !item->menu() || keyOf(item->text()).isNull()) continue;
        pressKey(window, item->text());
        if (!QTest::qWaitFor([item] { return item->menu()->isVisible(); }, 1000))
            problems << title + QStringLiteral(" menu bar: Alt+letter does not open \"") + plain(item->text()) + '"';
        item->menu()->close();
        QCoreApplication::processEvents();
    }
    return problems;
}

QStringList dialogProblems(QWidget* window) {
    // A control repeated in each row of a table (a way's Browse...) has no
    // letter that could be its own: Tab reaches it from its row.
    std::vector<Keyed> keyed = keyedControls(window);
    std::erase_if(keyed, [all = keyed](const Keyed& k) {
        return std::count_if(all.begin(), all.end(), [&k](const Keyed& other) {
                   return other.text == k.text && other.carrier->metaObject() == k.carrier->metaObject();
               }) > 1;
    });
    std::vector<std::pair<QString, QString>> texts;
    for (const Keyed& k : keyed) texts.emplace_back(describe(k.carrier, k.text), k.text);
    QStringList problems = letterProblems(texts);
    // The letters are pressed only where each is its own: a shared one
    // moves between its controls.
    if (problems.isEmpty()) problems << reachProblems(window, keyed);
    return problems;
}

// The Tab stops of `window` whose look does not change when the keyboard
// brings the focus to them: the user would not see where the focus is.
QStringList unseenFocus(QWidget* window) {
    const auto takesTab = [window](QWidget* w) {
        return w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               !w->focusProxy();
    };
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!takesTab(w)) continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget()) part = part || takesTab(up);
        if (!part) stops << w;
    }
    QStringList problems;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) return {QStringLiteral("the window does not become active")};
    // The user's first Tab: from then on the window shows where the focus is
    // (a mouse click alone does not draw a focus frame on a button).
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Tab);
    for (int i = 0; i < stops.size(); ++i) {
        QWidget* stop = stops[i];
        // The focus first on a stop apart from this one (not inside it).
        QWidget* other = nullptr;
        for (int j = 1; j < stops.size() && !other; ++j) {
            QWidget* w = stops[(i + j) % stops.size()];
            if (!stop->isAncestorOf(w) && !w->isAncestorOf(stop)) other = w;
        }
        if (!other) continue;
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage before = stop->grab().toImage();
        stop->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage after = stop->grab().toImage();
        if (!stop->hasFocus())
            problems << stop->objectName() + QStringLiteral(": does not take the focus");
        else if (before == after)
            problems << QStringLiteral("%1 (%2): the focus is not shown")
                            .arg(stop->objectName(), QString::fromLatin1(stop->metaObject()->className()));
    }
    return problems;
}

// A preset folder with two configurations, and a recent file: the menus
// whose items come from files show some.
struct Files {
    QTemporaryDir presets;
    Files() {
        QFile::copy(kData + QStringLiteral("/design_single.vkd"), presets.filePath(QStringLiteral("Club.vkd")));
        QFile::copy(kData + QStringLiteral("/design_single.vkd"), presets.filePath(QStringLiteral("Home.vkd")));
        velkaron::ui::settings::setPresetFolder(presets.path());
    }
};

}  // namespace

class MnemonicsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCommandHasALetterOfItsOwn_data();
    void everyCommandHasALetterOfItsOwn();
    void questionsHaveLettersOfTheirOwn_data();
    void questionsHaveLettersOfTheirOwn();
    void theFocusIsAlwaysSeen();
    void cleanup();
};

void MnemonicsTest::everyCommandHasALetterOfItsOwn_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void MnemonicsTest::everyCommandHasALetterOfItsOwn() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(velkaron::ui::installLanguage(language));
    Files files;
    Fixture f;
    // A recent file, so that the list has an entry.
    f.nextFile = files.presets.filePath(QStringLiteral("Club.vkd"));
    f.action("mnuOpen")->trigger();
    QVERIFY(f.messages.empty());

    // The walk is in the language asked for.
    if (!language.isEmpty()) QCOMPARE(f.find<QMenu>("mnuFile")->title(), QStringLiteral("&Datei"));

    QStringList problems;
    const auto report = [&problems](const QString& where, const QStringList& found) {
        for (const QString& p : found) problems << where + QStringLiteral(": ") + p;
    };
    // The main window's menus. Its six way panels are alike (six "Apply",
    // six "Inverting"): no letter could be one panel's own; Tab runs down
    // each panel instead.
    report(QStringLiteral("main window"), menuBarProblems(f.window->menuBar(), QStringLiteral("main window")));

    using Open = std::function<QWidget*()>;
    const auto window = [&f](const char* control) -> QWidget* {
        QWidget* w = f.find<QWidget>(control);
        return w ? w->window() : nullptr;
    };
    const auto click = [&f](const char* button) { f.find<QPushButton>(button)->click(); };
    // Chebyshev asks for its ripple; a request the hardware cannot hold
    // offers what fits.
    const std::pair<const char*, Open> dialogs[] = {
        {"Crossover Designer, Chebyshev beyond the hardware",
         [&] {
             f.action("mnuCrossoverDesigner")->trigger();
             // By the entries' data: their texts are in the user's language.
             const auto chooseData = [](QComboBox* combo, const QVariant& data) {
                 combo->setCurrentIndex(combo->findData(data));
                 Q_EMIT combo->activated(combo->currentIndex());
             };
             chooseData(f.find<QComboBox>("CrossoverAlignmentCombo"), QStringLiteral("Chebishev"));
             for (const char* slope : {"CrossoverSlope1Combo", "CrossoverSlope2Combo"})
                 chooseData(f.find<QComboBox>(slope), 24);
             const bool shown = f.find<QWidget>("CrossoverRippleCombo")->isVisible() &&
                                f.find<QWidget>("CrossoverNearestButton")->isVisible();
             return shown ? window("CrossoverWaysCombo") : nullptr;
         }},
    };
    // Drivers for the designer's fit, chosen in the plot window.
    const std::pair<const char*, Open> withDrivers[] = {
        {"Crossover Designer with drivers",
         [&] {
             click("PlotDriversButton");
             const char* const files[] = {"woofer", "midrange", "tweeter"};
             for (int i = 0; i < 3; ++i)
                 f.find<QLineEdit>(QStringLiteral("L") + QChar('A' + i) + QStringLiteral("DriverFileText"))
                     ->setText(kData + QStringLiteral("/fit/%1.frd").arg(QString::fromLatin1(files[i])));
             click("DriversOK");
             f.action("mnuCrossoverDesigner")->trigger();
             // Back to a design the hardware holds, which can be fitted.
             if (auto* nearest = f.find<QPushButton>("CrossoverNearestButton"); nearest->isVisible()) nearest->click();
             return f.find<QWidget>("FitButton")->isEnabled() ? window("CrossoverWaysCombo") : nullptr;
         }},
    };
    std::vector<std::pair<const char*, Open>> all;
    for (const NamedWindow& w : everySecondaryWindow(f)) all.emplace_back(w.title, w.open);
    all.insert(all.end(), std::begin(dialogs), std::end(dialogs));
    all.insert(all.end(), std::begin(withDrivers), std::end(withDrivers));
    for (const auto& [title, open] : all) {
        const QString name = QString::fromLatin1(title);
        QWidget* shown = open();
        if (!shown || !shown->isVisible()) {
            problems << name + QStringLiteral(": not shown");
            continue;
        }
        QApplication::setActiveWindow(shown);
        report(name, dialogProblems(shown));
        if (shown == static_cast<QWidget*>(f.window->graph())) {
            // The plot window's own menu: its File button's.
            auto* file = f.find<QPushButton>("PlotFileButton");
            QVERIFY(file && file->menu());
            menuProblems(file->menu(), QStringLiteral("plot window > File"), problems);
        } else {
            shown->hide();
        }
    }
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "commands without a letter of their own: see above");
}

// The questions the window asks in a box with buttons of its own.
void MnemonicsTest::questionsHaveLettersOfTheirOwn_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void MnemonicsTest::questionsHaveLettersOfTheirOwn() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(velkaron::ui::installLanguage(language));
    using namespace velkaron::ui;
    const velkaron::Message question{"Question?", "Title", velkaron::Icon::Warning};
    std::vector<std::pair<const char*, std::unique_ptr<QMessageBox>>> boxes;
    boxes.emplace_back("save", saveQuestionBox(nullptr, QStringLiteral("Save?"), SaveChoice::Save));
    boxes.emplace_back("connect", CrossoverCommands::connectQuestionBox(nullptr, QStringLiteral("Connect?")));
    boxes.emplace_back("update", UpdateController::updateQuestionBox(nullptr, question));
    boxes.emplace_back("send anyway", sendAnywayQuestionBox(nullptr, question));
    boxes.emplace_back("close during update", UpdateController::closeDuringUpdateBox(nullptr));
    QStringList problems;
    for (auto& [name, box] : boxes) {
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        for (const QString& p : dialogProblems(box.get())) problems << QString::fromLatin1(name) + ": " + p;
        box->hide();
    }
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "buttons without a letter of their own: see above");
}

// Every control Tab stops at looks otherwise while it has the focus (a frame
// round a box or button, a line round a check box's text, the read-out on a
// chart), in every window.
void MnemonicsTest::theFocusIsAlwaysSeen() {
    Fixture f;
    QStringList problems;
    const auto look = [&problems](const QString& where, QWidget* window) {
        if (!window || !window->isVisible()) {
            problems << where + QStringLiteral(": not shown");
            return;
        }
        for (const QString& p : unseenFocus(window)) problems << where + QStringLiteral(": ") + p;
    };
    const auto window = [&f](const char* control) -> QWidget* {
        QWidget* w = f.find<QWidget>(control);
        return w ? w->window() : nullptr;
    };
    look(QStringLiteral("main window"), f.window.get());
    const std::pair<const char*, const char*> dialogs[] = {
        {"mnuConf", "ConfPathCombo"},
        {"mnuCommunication", "comports"},
        {"MnuUpdate", "UpdateTextBox_Filename"},
        {"mnuCrossoverDesigner", "CrossoverWaysCombo"},
        {"mnuPlot", "PlotQuantityCombo"},
    };
    for (const auto& [item, control] : dialogs) {
        f.action(item)->trigger();
        look(QString::fromLatin1(item), window(control));
        if (qstrcmp(item, "mnuPlot") != 0) window(control)->hide();
    }
    for (const auto& [button, dialog] :
         {std::pair{"PlotDriversButton", "DriversDialog"}, std::pair{"PlotRangeButton", "PlotRangeDialog"}}) {
        f.find<QPushButton>(button)->click();
        look(QString::fromLatin1(dialog), f.find<QWidget>(dialog));
        f.find<QWidget>(dialog)->hide();
    }
    for (const char* dialog : {"Slope", "Compare"}) {
        f.find<QDialog>(dialog)->show();
        look(QString::fromLatin1(dialog), f.find<QWidget>(dialog));
        f.find<QWidget>(dialog)->hide();
    }
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "controls whose focus cannot be seen: see above");
}

void MnemonicsTest::cleanup() {
    velkaron::setTranslator(nullptr);
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(t);
}

QTEST_MAIN(MnemonicsTest)
#include "mnemonics_test.moc"
