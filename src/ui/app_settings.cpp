/*
 * Keeps the window's choices between runs in one QSettings store, under fixed keys. Every call
 * opens the store afresh, so nothing is cached in this code. Recent files are stored as a string
 * list, and the last directory as the folder of the path it was given.
 */
#include "ui/app_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace velkaron::ui::settings {

namespace {

// Named here rather than taken from the application object, so that every
// program and test that makes the window reads the same store.
QSettings store() {
    return QSettings(QStringLiteral("Velkaron"), QStringLiteral("Velkaron Configurator"));
}

const QString kRecentFiles = QStringLiteral("recentFiles");
const QString kLastDirectory = QStringLiteral("lastDirectory");

}  // namespace

std::vector<std::string> recentFiles() {
    std::vector<std::string> files;
    // A key never written reads as an empty list, so the result is then empty.
    for (const QString& file : store().value(kRecentFiles).toStringList()) files.push_back(file.toStdString());
    return files;
}

void setRecentFiles(const std::vector<std::string>& files) {
    QStringList list;
    for (const std::string& file : files) list << QString::fromStdString(file);
    store().setValue(kRecentFiles, list);
}

QString lastDirectory() {
    return store().value(kLastDirectory).toString();
}

void rememberDirectoryOf(const QString& path) {
    // Keeps the folder, not the file: "/a/b/c.vkd" stores "/a/b". A relative path is resolved
    // against the current directory.
    store().setValue(kLastDirectory, QFileInfo(path).absolutePath());
}

bool verifyAfterUpload() {
    // True until the user has stored a value.
    return store().value(QStringLiteral("verifyAfterUpload"), true).toBool();
}

void setVerifyAfterUpload(bool on) {
    store().setValue(QStringLiteral("verifyAfterUpload"), on);
}

std::string lastPort() {
    // Empty when no port has been stored.
    return store().value(QStringLiteral("lastPort")).toString().toStdString();
}

void setLastPort(const std::string& name) {
    store().setValue(QStringLiteral("lastPort"), QString::fromStdString(name));
}

QString presetFolder() {
    return store().value(QStringLiteral("presetFolder")).toString();
}

void setPresetFolder(const QString& folder) {
    store().setValue(QStringLiteral("presetFolder"), folder);
}

}  // namespace velkaron::ui::settings
