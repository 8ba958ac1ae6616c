// Texts a user reads are written here in English and shown in the user's
// language by the window. The command line installs no translator and stays
// English (scripts read it); lines of files and whatever goes to the device
// are never marked, so they never change with the language.
#pragma once

#include <initializer_list>
#include <string>

// Marks a text for the translators without translating it: for a text kept in
// a table or in the model (a caption, a combo entry) and translated where the
// window shows it. lupdate reads it as QT_TRANSLATE_NOOP.
#define VK_TRANSLATE_NOOP(context, text) text

namespace velkaron {

using Translator = std::string (*)(const char* context, const char* text);

// The window installs Qt's translation at start; without one, texts stay as
// written.
void setTranslator(Translator translator);

// The text in the user's language, for a message put together here (a status
// line, a message box). lupdate reads a call as QCoreApplication::translate.
// Placeholders are %1, %2 ... as in Qt, filled with fillText.
std::string trText(const char* context, const char* text);

// Replaces %1, %2 ... (up to %9) in text by the arguments, in one pass: an
// argument holding "%2" stays as it is.
std::string fillText(const std::string& text, std::initializer_list<std::string> arguments);

}  // namespace velkaron
