// The window in German, as `LANGUAGE=de velkaron` starts it: the language
// chosen from the user's list, the catalogues built into the program, Qt's
// own buttons in German, and the model still English underneath (its rules
// compare the English entries; files and the device take them).
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "model/translation.h"
#include "ui/shell/language.h"
#include "ui_test_support.h"

using velkaron::ui::test::Fixture;

namespace {

// Every caption and entry the model holds shown otherwise than in English,
// whatever the catalogues hold yet: what reaches the model can only be the
// English if it is taken by its place, not read back from the widget.
class CaptionTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "Panels") != 0 || !*source) return {};
        return QStringLiteral("\u00bb") + QString::fromUtf8(source) + QStringLiteral("\u00ab");
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

class GermanWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLanguageIsTheUsersFirstThatIsCarried_data();
    void theLanguageIsTheUsersFirstThatIsCarried();
    void germanIsCarried();
    void theWindowSpeaksGermanAndTheModelStaysEnglish();
    void cleanupTestCase();
};

void GermanWindowTest::theLanguageIsTheUsersFirstThatIsCarried_data() {
    QTest::addColumn<QStringList>("user");
    QTest::addColumn<QString>("chosen");
    const QStringList carried{QStringLiteral("de")};
    QTest::newRow("German") << QStringList{"de-DE"} << "de";
    QTest::newRow("Austrian, as LANG spells it") << QStringList{"de_AT.UTF-8"} << "de";
    QTest::newRow("French first, then German") << QStringList{"fr-FR", "fr", "de-DE"} << "de";
    // English is the language the texts are written in: put first, nothing
    // else is loaded after it.
    QTest::newRow("English first, then German") << QStringList{"en-GB", "de"} << "";
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("only a language not carried") << QStringList{"fr-FR", "fr"} << "";
    QTest::newRow("none") << QStringList{} << "";
}

void GermanWindowTest::theLanguageIsTheUsersFirstThatIsCarried() {
    QFETCH(QStringList, user);
    QFETCH(QString, chosen);
    QCOMPARE(velkaron::ui::chooseLanguage(user, {QStringLiteral("de")}), chosen);
}

void GermanWindowTest::germanIsCarried() {
    // Built in, so that every package carries it without files of its own.
    QVERIFY(velkaron::ui::availableLanguages().contains(QStringLiteral("de")));
    QVERIFY(QFile::exists(QStringLiteral(":/i18n/qtbase_de.qm")));
}

void GermanWindowTest::theWindowSpeaksGermanAndTheModelStaysEnglish() {
    QVERIFY(velkaron::ui::installLanguage(QStringLiteral("de")));
    CaptionTranslator captions;
    QCoreApplication::installTranslator(&captions);
    Fixture f;
    // The window's own texts.
    QCOMPARE(f.find<QMenu>("mnuFile")->title(), QStringLiteral("&Datei"));
    QCOMPARE(f.action("mnuNew")->text(), QStringLiteral("&Neu"));
    // Qt's own buttons, from Qt's catalogue.
    QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    // A message the core puts together goes through the same catalogues.
    QCOMPARE(velkaron::trText("Message", "Error"), std::string("Fehler"));

    // A choice in a panel's list reaches the model as its English entry,
    // whatever the list shows: by its place in the list.
    auto* type = f.find<QComboBox>("LAFilterTypeCombo");
    const std::vector<std::string>& entries = f.window->model().way(velkaron::LA).FilterTypeCombo.items;
    QVERIFY(entries.size() > 3);
    const int index = 3;
    type->setCurrentIndex(index);
    Q_EMIT type->activated(index);
    QCOMPARE(f.window->model().way(velkaron::LA).FilterTypeCombo.text, entries[index]);
    QCOMPARE(type->itemText(index), QCoreApplication::translate("Panels", entries[index].c_str()));
    // So too in the General Configuration dialog.
    f.action("mnuConf")->trigger();
    auto* wayB = f.find<QComboBox>("ConfWayBInCombo");
    wayB->setCurrentIndex(1);
    Q_EMIT wayB->activated(1);
    QCOMPARE(f.window->model().config.ConfWayBInCombo.text, std::string("Way A Output"));
    QCOMPARE(wayB->itemText(1), QStringLiteral("\u00bbWay A Output\u00ab"));
    QCoreApplication::removeTranslator(&captions);
}

void GermanWindowTest::cleanupTestCase() {
    velkaron::setTranslator(nullptr);
}

QTEST_MAIN(GermanWindowTest)
#include "german_window_test.moc"
