// The window in the user's language: the language is the first of the
// system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) that the program has a
// translation for, unless English comes first; then Qt's own texts, the
// window's and the core's are installed from the .qm files built in.
// Nothing is installed for English: the texts are written in it.
#pragma once

#include <QString>
#include <QStringList>

namespace velkaron::ui {

// The languages the program carries, as "de" (from the .qm files in `folder`).
QStringList availableLanguages(const QString& folder = QStringLiteral(":/i18n"));

// The first of the user's languages (best first, "de-DE", "en_GB", "de")
// that is available, or an empty text for English: a user who puts English
// before German reads English.
QString chooseLanguage(const QStringList& userLanguages, const QStringList& available);

// Installs Qt's translation (qtbase_<language>.qm, from `folder` or else Qt's
// own folder), the window's and the core's, and routes the core's trText
// through QCoreApplication::translate. False when the window's own
// translation is not found.
bool installLanguage(const QString& language, const QString& folder = QStringLiteral(":/i18n"));

// The user's language as the system gives it, installed; the language or
// an empty text for English.
QString installSystemLanguage();

}  // namespace velkaron::ui
