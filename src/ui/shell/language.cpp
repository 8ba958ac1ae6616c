/*
 * Picks the interface language from the system's list and installs its translators. chooseLanguage
 * checks the user's languages against those that availableLanguages finds as
 * velkaron_<language>.qm files; installLanguage installs Qt's translator, then the window's, then
 * the core's, and routes the core's translation hook to QCoreApplication::translate.
 * installSystemLanguage joins the two steps.
 */
#include "ui/shell/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "model/translation.h"

namespace velkaron::ui {

namespace {

// "de-DE", "de_DE.UTF-8", "de" -> "de".
QString languageOf(const QString& name) {
    // E.g. "de_DE.UTF-8": splitting at '-' keeps it whole, at '_' gives "de"; "C.UTF-8" becomes
    // "c" through the dot and toLower.
    QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    return language.section(QLatin1Char('.'), 0, 0).toLower();
}

std::string translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

bool install(const QString& file, const QString& folder) {
    // Parented to the application, so an installed translator lives as long as it; one that does
    // not load or install is deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder) && QCoreApplication::installTranslator(translator)) return true;
    delete translator;
    return false;
}

}  // namespace

QStringList availableLanguages(const QString& folder) {
    QStringList languages;
    const QStringList files = QDir(folder).entryList({QStringLiteral("velkaron_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // mid(9) drops "velkaron_" and chopped(3) drops ".qm": "velkaron_de.qm" gives "de".
        const QString language = file.mid(9).chopped(3);  // velkaron_<language>.qm
        // The core's files, velkaron_core_<language>.qm, match the same pattern and are skipped;
        // installLanguage installs them along with their language.
        if (!language.startsWith(QStringLiteral("core_"))) languages << language;
    }
    return languages;
}

QString chooseLanguage(const QStringList& userLanguages, const QStringList& available) {
    for (const QString& name : userLanguages) {
        const QString language = languageOf(name);
        // The C locale counts as English too: either one before any available language stops the
        // search with no translation.
        if (language == QStringLiteral("en") || language == QStringLiteral("c")) return {};
        if (available.contains(language)) return language;
    }
    return {};
}

bool installLanguage(const QString& language, const QString& folder) {
    const QString qt = QStringLiteral("qtbase_") + language;
    // If neither folder has Qt's file, Qt's own texts stay in English; this does not change the
    // result.
    if (!install(qt, folder)) install(qt, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const bool window = install(QStringLiteral("velkaron_") + language, folder);
    install(QStringLiteral("velkaron_core_") + language, folder);
    // Set even when no file loaded; translate then returns the text it was given.
    velkaron::setTranslator(&translated);
    return window;
}

QString installSystemLanguage() {
    const QString language = chooseLanguage(QLocale::system().uiLanguages(), availableLanguages());
    // With no language chosen, nothing is installed and setTranslator is not called.
    if (!language.isEmpty()) installLanguage(language);
    return language;
}

}  // namespace velkaron::ui
