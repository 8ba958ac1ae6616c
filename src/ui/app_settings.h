// What the window keeps between runs, in the user's settings (QSettings,
// organisation "Velkaron", application "Velkaron Configurator"): the recent
// configuration files and the folder the file dialogs used last.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace velkaron::ui::settings {

std::vector<std::string> recentFiles();
void setRecentFiles(const std::vector<std::string>& files);

// The folder of the last file chosen in any file dialog (empty at first).
QString lastDirectory();
void rememberDirectoryOf(const QString& path);

// "Verify after upload": read the crossover back after every upload (on
// unless the user turned it off).
bool verifyAfterUpload();
void setVerifyAfterUpload(bool on);

}  // namespace velkaron::ui::settings
