// The window in a made-up language whose every text is the English one in
// brackets and a third longer ("[Apply~~~]"), made at test time from the two
// translation catalogues: a text shown without brackets escaped translation,
// and a label too narrow for its longer text would be cut off in German too.
//
// Environment: VELKARON_TS_FILES (the .ts files, separated by ";") and
// VELKARON_LRELEASE (Qt's lrelease); without them the test is skipped.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>
#include <functional>

#include "model/translation.h"
#include "ui/shell/eliding_widgets.h"
#include "ui/shell/language.h"
#include "ui_test_support.h"

using velkaron::ui::test::everySecondaryWindow;
using velkaron::ui::test::Fixture;
using velkaron::ui::test::NamedWindow;

namespace {

// "[text~~~]": the English, a third longer, in brackets. Placeholders (%1,
// %n), accelerators (&) and line ends stay as they are. A file dialog's
// filter keeps its patterns last, where the dialog looks for them.
QString pseudo(const QString& source) {
    if (source.contains(QStringLiteral(";;"))) {
        QStringList parts = source.split(QStringLiteral(";;"));
        for (QString& part : parts) part = pseudo(part);
        return parts.join(QStringLiteral(";;"));
    }
    static const QRegularExpression filter(QStringLiteral("^(.*?)( \\([*][^)]*\\))$"));
    if (const QRegularExpressionMatch m = filter.match(source); m.hasMatch())
        return pseudo(m.captured(1)) + m.captured(2);
    const qsizetype padding = (source.size() * 3 + 9) / 10;
    return QLatin1Char('[') + source + QString(padding, QLatin1Char('~')) + QLatin1Char(']');
}

// A copy of `ts` with every message translated into the pseudo language, as a
// finished translation (German plural rules: two forms).
bool writePseudo(const QString& ts, const QString& out, QString& error) {
    QFile in(ts), file(out);
    if (!in.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot read ") + ts + QStringLiteral(" or write ") + out;
        return false;
    }
    QXmlStreamReader reader(&in);
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    writer.writeStartElement(QStringLiteral("TS"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    writer.writeAttribute(QStringLiteral("language"), QStringLiteral("de_DE"));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QStringLiteral("context")) {
            writer.writeStartElement(QStringLiteral("context"));
        } else if (reader.isEndElement() && reader.name() == QStringLiteral("context")) {
            writer.writeEndElement();
        } else if (reader.isStartElement() && reader.name() == QStringLiteral("name")) {
            writer.writeTextElement(QStringLiteral("name"), reader.readElementText());
        } else if (reader.isStartElement() && reader.name() == QStringLiteral("message")) {
            const bool numerus = reader.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
            QString source, comment;
            while (!(reader.isEndElement() && reader.name() == QStringLiteral("message")) && !reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && reader.name() == QStringLiteral("source"))
                    source = reader.readElementText();
                else if (reader.isStartElement() && reader.name() == QStringLiteral("comment"))
                    comment = reader.readElementText();
            }
            writer.writeStartElement(QStringLiteral("message"));
            if (numerus) writer.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
            writer.writeTextElement(QStringLiteral("source"), source);
            if (!comment.isEmpty()) writer.writeTextElement(QStringLiteral("comment"), comment);
            writer.writeStartElement(QStringLiteral("translation"));
            if (numerus) {
                writer.writeTextElement(QStringLiteral("numerusform"), pseudo(source));
                writer.writeTextElement(QStringLiteral("numerusform"), pseudo(source));
            } else {
                writer.writeCharacters(pseudo(source));
            }
            writer.writeEndElement();
            writer.writeEndElement();
        }
    }
    writer.writeEndDocument();
    if (reader.hasError()) {
        error = ts + QStringLiteral(": ") + reader.errorString();
        return false;
    }
    return true;
}

// --- What a text must be -------------------------------------------------------

// The text without the bracketed (translated) parts, nested or side by side.
QString outsideBrackets(const QString& text) {
    QString out;
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']') && depth > 0) {
            --depth;
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

// What is left outside the brackets that is a word to translate: numbers,
// units and file or port names are no words of the program's. By rule: a
// token with a digit, a unit, a path or file name ("noname.vkd",
// "/dev/ttyUSB0"), the program's name, and the names a list of names offers
// (`names`: the entries of the boxes that take a typed name, the ports).
QString escapedWords(const QString& text, const QStringList& names) {
    QString rest = outsideBrackets(QTextDocumentFragment::fromHtml(text).toPlainText());
    rest.remove(QLatin1Char('&'));
    for (const QString& name : names)
        rest.remove(
            QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b")));
    static const QRegularExpression exempt(
        QStringLiteral("\\S*[0-9]\\S*"                              // numbers, "1/3", "6dB", "LA"+digit
                       "|\\b(Hz|kHz|dB|ms|mm|oct|Oct|dB/Oct|Q)\\b"  // units alone
                       "|\\S*[/\\\\]\\S*|\\S+\\.[A-Za-z]{2,4}\\b"   // paths and file names
                       "|\\bVelkaron( Configurator)?\\b"));         // the program's name
    rest.remove(exempt);
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return letter.match(rest).hasMatch() ? rest.simplified() : QString();
}

struct Problems {
    QStringList escaped, cut, shortened;
    QStringList names;
    void text(const QString& where, const QString& text) {
        if (!text.trimmed().isEmpty() && !escapedWords(text, names).isEmpty())
            escaped << where + QStringLiteral(": \"") + text + QStringLiteral("\"");
    }
};

QString where(const QString& window, const QWidget* w) {
    return window + QStringLiteral(": ") + w->objectName() + QStringLiteral(" (") + w->metaObject()->className() +
           QStringLiteral(")");
}

// Every menu entry, in submenus too.
void checkMenu(Problems& p, const QString& path, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        const QString here = path + QStringLiteral(" > ") + (a->objectName().isEmpty() ? a->text() : a->objectName());
        p.text(here, a->text());
        if (a->menu()) checkMenu(p, here, a->menu()->actions());
    }
}

bool standardButton(const QAbstractButton* b) {
    // Qt's own buttons (OK, Cancel, Close) are translated by Qt's catalogue,
    // which the pseudo language has none of.
    for (const QObject* o = b->parent(); o; o = o->parent()) {
        if (const auto* box = qobject_cast<const QDialogButtonBox*>(o))
            return box->standardButton(const_cast<QAbstractButton*>(b)) != QDialogButtonBox::NoButton;
    }
    return false;
}

// Inside a scroll area's view, where lying beyond the edge is what scrolling
// is for.
bool scrolled(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

void checkWindow(Problems& p, const QString& title, QWidget* window) {
    p.text(title + QStringLiteral(": window title"), window->windowTitle());
    if (auto* bar = window->findChild<QMenuBar*>(); bar && bar->window() == window)
        checkMenu(p, title + QStringLiteral(": menu"), bar->actions());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible()) continue;
        // A control laid out by hand past the window's edge (a row of
        // controls grown with its words) is cut off by the window.
        const QRect placed(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(placed) && !scrolled(w, window))
            p.cut << where(title, w) + QStringLiteral(": beyond the window's edge");
        if (auto* label = qobject_cast<QLabel*>(w)) {
            p.text(where(title, w), label->text());
            if (label->wordWrap() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                continue;
            // A label with a buddy shows its "&" as the underline of the next letter.
            QString shown = label->text();
            if (label->buddy()) shown.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
            const bool tooLong = label->fontMetrics().horizontalAdvance(shown) > label->contentsRect().width();
            const auto* eliding = dynamic_cast<velkaron::ui::ElidingLabel*>(label);
            // Cut off: too long and not ended in "..." with the whole text
            // in its tool tip.
            if (tooLong)
                (eliding ? p.shortened : p.cut) << where(title, w) + QStringLiteral(": \"") + label->text() + "\"";
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!standardButton(button)) p.text(where(title, w), button->text());
            const bool fixedPlace = !button->parentWidget() || !button->parentWidget()->layout() ||
                                    button->parentWidget()->layout()->indexOf(button) < 0;
            if ((qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) && fixedPlace &&
                button->sizeHint().width() > button->width())
                (dynamic_cast<velkaron::ui::ElidingCheckBox*>(w) ? p.shortened : p.cut)
                    << where(title, w) + QStringLiteral(": \"") + button->text() + "\"";
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            p.text(where(title, w), group->title());
            if (group->minimumSizeHint().width() > group->width())
                p.cut << where(title, w) + QStringLiteral(": \"") + group->title() + "\"";
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A box that takes typed text lists names (ports), not words.
            if (combo->isEditable()) continue;
            for (int i = 0; i < combo->count(); ++i)
                p.text(where(title, w) + QStringLiteral(" entry %1").arg(i), combo->itemText(i));
        }
    }
}

void chooseIndex(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

}  // namespace

class PseudoLocaleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyTextIsTranslatedAndFits();

private:
    QTemporaryDir folder_;
};

void PseudoLocaleTest::initTestCase() {
    const QStringList tsFiles = qEnvironmentVariable("VELKARON_TS_FILES").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString lrelease = qEnvironmentVariable("VELKARON_LRELEASE");
    if (tsFiles.isEmpty() || lrelease.isEmpty() || !QFileInfo(lrelease).isExecutable())
        QSKIP("no lrelease (qt6-l10n-tools) or no translation catalogues: the pseudo language cannot be made");
    QVERIFY(folder_.isValid());
    for (const QString& ts : tsFiles) {
        // velkaron_de.ts -> velkaron_xx, velkaron_core_de.ts -> velkaron_core_xx
        const QString base = QFileInfo(ts).completeBaseName().chopped(3) + QStringLiteral("_xx");
        const QString pseudoTs = folder_.filePath(base + QStringLiteral(".ts"));
        QString error;
        QVERIFY2(writePseudo(ts, pseudoTs, error), qPrintable(error));
        QProcess release;
        release.start(lrelease, {QStringLiteral("-silent"), pseudoTs, QStringLiteral("-qm"),
                                 folder_.filePath(base + QStringLiteral(".qm"))});
        QVERIFY(release.waitForFinished(60000));
        QVERIFY2(release.exitCode() == 0, release.readAllStandardError().constData());
    }
    QVERIFY(velkaron::ui::installLanguage(QStringLiteral("xx"), folder_.path()));
}

void PseudoLocaleTest::cleanupTestCase() {
    // The core's texts go back to English for whatever runs after.
    velkaron::setTranslator(nullptr);
}

void PseudoLocaleTest::everyTextIsTranslatedAndFits() {
    Fixture f;
    const auto click = [&f](const char* button) { f.find<QAbstractButton>(button)->click(); };
    using Open = std::function<QWidget*()>;
    const std::pair<const char*, Open> windows[] = {
        {"main window", [&] { return f.window.get(); }},
        // Both channels, and each way showing another of its filter types'
        // sections: every caption a panel has.
        {"main window, channels not linked, more sections",
         [&] {
             f.action("mnuConf")->trigger();
             auto* link = f.find<QCheckBox>("ConfLinkChannelsCheck");
             if (link->isChecked()) link->click();
             click("Command1");
             // The last entries of way A (steep low-passes), a band-pass, the
             // shelving and notch types further down the lists.
             const char* const types[] = {"LAFilterTypeCombo", "LBFilterTypeCombo", "LCFilterTypeCombo",
                                          "RAFilterTypeCombo", "RBFilterTypeCombo", "RCFilterTypeCombo"};
             int n = 0;
             for (const char* name : types) {
                 auto* combo = f.find<QComboBox>(name);
                 chooseIndex(combo, (combo->count() - 1) * (n + 1) / 7);
                 ++n;
             }
             chooseIndex(f.find<QComboBox>("LAFilterDesignCombo"), 3);  // Chebyshev: ripple shown
             chooseIndex(f.find<QComboBox>("RAFilterDesignCombo"), 2);
             return f.window.get();
         }},
    };
    std::vector<std::pair<const char*, Open>> all(std::begin(windows), std::end(windows));
    for (const NamedWindow& w : everySecondaryWindow(f)) all.emplace_back(w.title, w.open);
    Problems problems;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
            for (int i = 0; i < combo->count(); ++i) problems.names << combo->itemText(i);
    QStringList notShown;
    for (const auto& [title, open] : all) {
        QWidget* shown = open();
        if (!shown || !shown->isVisible()) {
            notShown << QString::fromLatin1(title);
            continue;
        }
        checkWindow(problems, QString::fromLatin1(title), shown);
        if (auto* dialog = qobject_cast<QDialog*>(shown); dialog && shown != f.window.get()) dialog->hide();
    }
    // A message the window says: the About box's.
    f.messages.clear();
    f.action("mnuAbout")->trigger();
    for (const velkaron::Message& m : f.messages) {
        problems.text(QStringLiteral("About: title"), QString::fromStdString(m.title));
        problems.text(QStringLiteral("About: text"), QString::fromStdString(m.text));
    }
    // One line each: a long message would be cut short.
    for (const QString& line : notShown) qWarning("not shown: %s", qPrintable(line));
    for (const QString& line : problems.escaped) qWarning("not translated: %s", qPrintable(line));
    for (const QString& line : problems.cut) qWarning("cut off: %s", qPrintable(line));
    // Allowed, but worth a look: ended in "..." with the whole text in its tip.
    for (const QString& line : problems.shortened) qInfo("shortened: %s", qPrintable(line));
    QVERIFY2(notShown.isEmpty(), "windows the test could not open: see above");
    QVERIFY2(problems.cut.isEmpty(), "texts cut off in a language a third longer: see above");
    QVERIFY2(problems.escaped.isEmpty(), "texts shown without translation: see above");
}

QTEST_MAIN(PseudoLocaleTest)
#include "pseudo_locale_test.moc"
