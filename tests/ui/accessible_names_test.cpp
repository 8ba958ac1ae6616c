// What a screen reader says for each control a user can reach with Tab: a
// name of its own in its window, which says what the control is and, in the
// way panels, which way it belongs to.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <map>

#include "ui/plots/graph_window.h"
#include "ui_test_support.h"

using velkaron::ui::test::everySecondaryWindow;
using velkaron::ui::test::Fixture;
using velkaron::ui::test::NamedWindow;

namespace {

QString accessibleText(QWidget* w, QAccessible::Text which) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(which) : QString();
}

// The label whose buddy is `field`, in the field's window.
QLabel* buddyOf(QWidget* field) {
    for (QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field) return label;
    return nullptr;
}

// What is read for a control. On Linux the bridge names a combo box by its
// current entry: what tells the user which box it is, is its label, or its
// description where no label stands beside it.
QString spokenName(QWidget* w) {
    if (qobject_cast<QComboBox*>(w)) {
        QLabel* label = buddyOf(w);
        return label ? accessibleText(label, QAccessible::Name) : accessibleText(w, QAccessible::Description);
    }
    return accessibleText(w, QAccessible::Name);
}

// The parts of a combo box or a spin box (its text field), and a part that
// passes its focus on (a chart's viewport), are the whole to the user.
bool partOfAnother(const QWidget* w) {
    if (w->focusProxy()) return true;
    for (const QObject* p = w->parent(); p; p = p->parent())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return true;
    return false;
}

// Every shown control of `window` that Tab reaches, with no name or with a
// name it shares, as "objectName: problem".
QStringList namingProblems(QWidget* window) {
    std::multimap<QString, QString> byName, byDescription;
    QStringList problems;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || partOfAnother(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        const QString name = spokenName(w);
        if (name.trimmed().isEmpty())
            problems << w->objectName() + QStringLiteral(" (") + w->metaObject()->className() + "): no name";
        else
            byName.emplace(name, w->objectName());
        if (qobject_cast<QComboBox*>(w)) {
            const QString description = accessibleText(w, QAccessible::Description);
            if (description.trimmed().isEmpty())
                problems << w->objectName() + ": no description";
            else
                byDescription.emplace(description, w->objectName());
        }
    }
    for (const auto* names : {&byName, &byDescription})
        for (const auto& [text, object] : *names)
            if (names->count(text) > 1) problems << object + ": \"" + text + "\" is not its own";
    return problems;
}

}  // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlHasANameOfItsOwn();
    void valueBoxesAreNamedByTheirCaption();
    void valueBoxesFollowTheFilterType();
};

void AccessibleNamesTest::everyControlHasANameOfItsOwn() {
    Fixture f;
    using Open = std::function<QWidget*()>;
    const auto click = [&f](const char* button) { f.find<QPushButton>(button)->click(); };
    const std::pair<const char*, Open> windows[] = {
        {"main window", [&] { return f.window.get(); }},
        // Both channels, and a design that shows its frequency and ripple.
        {"main window, channels not linked",
         [&] {
             f.action("mnuConf")->trigger();
             auto* link = f.find<QCheckBox>("ConfLinkChannelsCheck");
             if (link->isChecked()) link->click();
             click("Command1");
             Fixture::choose(f.find<QComboBox>("LAFilterDesignCombo"), QStringLiteral("Chebishev"));
             Fixture::choose(f.find<QComboBox>("RAFilterDesignCombo"), QStringLiteral("Butterworth"));
             const bool laidOut = f.find<QWidget>("LARippleCombo")->isVisible() &&
                                  f.find<QWidget>("RAFilterDesignFreqText")->isVisible();
             return laidOut ? f.window.get() : nullptr;
         }},
    };
    std::vector<std::pair<const char*, Open>> all(std::begin(windows), std::end(windows));
    for (const NamedWindow& w : everySecondaryWindow(f)) all.emplace_back(w.title, w.open);
    QStringList problems;
    for (const auto& [title, open] : all) {
        QWidget* shown = open();
        if (!shown || !shown->isVisible()) {
            problems << QString::fromLatin1(title) + ": not shown";
            continue;
        }
        for (const QString& problem : namingProblems(shown)) problems << QString::fromLatin1(title) + ": " + problem;
        if (auto* dialog = qobject_cast<QDialog*>(shown); dialog && shown != f.window.get()) dialog->hide();
    }
    // One line each: a long message would be cut short.
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "controls without a name of their own: see above");
}

void AccessibleNamesTest::valueBoxesAreNamedByTheirCaption() {
    Fixture f;
    const struct {
        const char* control;
        const char* name;
    } rows[] = {
        {"LALPFreqValue", "Way A Left, 1 Pole Low Pass Freq. (Hz)"},
        {"RBHPFreqValue", "Way B Right, 1 Pole High Pass Freq. (Hz)"},
        {"LCGainValue", "Way C Left, Gain (dB)"},
        {"RBInvertCheck", "Way B Right, Inverting"},
        {"LCApplyButton", "Apply Way C Left"},
        {"RACrossoverDesignButton", "Way A Right, Crossover Designer"},
    };
    for (const auto& row : rows) {
        QWidget* w = f.find<QWidget>(row.control);
        QVERIFY2(w, row.control);
        QCOMPARE(spokenName(w), QString::fromUtf8(row.name));
    }
    // A value box's label is its buddy.
    QCOMPARE(buddyOf(f.find<QWidget>("LCGainValue")), f.find<QLabel>("LCGainLabel"));
    // A combo box: its label reads the way and the box, as does its description.
    auto* type = f.find<QComboBox>("LAFilterTypeCombo");
    QCOMPARE(spokenName(type), QStringLiteral("Way A Left, Filter Type"));
    QCOMPARE(accessibleText(type, QAccessible::Description), QStringLiteral("Way A Left, Filter Type"));
    QCOMPARE(buddyOf(type), f.find<QLabel>("LAFilterTypeLabel"));
}

void AccessibleNamesTest::valueBoxesFollowTheFilterType() {
    Fixture f;
    const struct {
        const char* type;
        const char* box;
        const char* name;
    } rows[] = {
        {"LowPass 24dB/Oct", "LASVF1FreqValue", "Way A Left, 2 Poles Low Pass Freq. (Hz)"},
        {"LowPass 24dB/Oct", "LASVF2QValue", "Way A Left, 2P LP Q"},
        {"Shelving", "LALPFreqValue", "Way A Left, Shelving Low Pass Freq. (Hz)"},
        {"Shelving", "LAHPFreqValue", "Way A Left, Shelving High Pass Freq. (Hz)"},
    };
    for (const auto& row : rows) {
        Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), QString::fromLatin1(row.type));
        auto* box = f.find<QLineEdit>(row.box);
        QVERIFY2(box->isVisible(), row.box);
        QCOMPARE(spokenName(box), QString::fromUtf8(row.name));
        // The label beside it says the same, without the way.
        QCOMPARE(QStringLiteral("Way A Left, ") + buddyOf(box)->text(), QString::fromUtf8(row.name));
    }
}

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
