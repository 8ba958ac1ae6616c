/*
 * Keeps the window's remembered choices, each accessor opening the same named store afresh through
 * store(), so no value is held in memory between calls. Most values sit under top-level keys and
 * the plot window's under "plots/". plotOptions checks every stored number and range as it reads,
 * so a damaged or outdated entry falls back to the PlotOptions defaults.
 */
#include "ui/shell/app_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <algorithm>

#include "plots/smoothing.h"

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
    // A missing key reads as an empty list, so the first run has no recent files.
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
    store().setValue(kLastDirectory, QFileInfo(path).absolutePath());
}

bool verifyAfterUpload() {
    // Stays on until the user's choice has been written.
    return store().value(QStringLiteral("verifyAfterUpload"), true).toBool();
}

void setVerifyAfterUpload(bool on) {
    store().setValue(QStringLiteral("verifyAfterUpload"), on);
}

std::string lastPort() {
    return store().value(QStringLiteral("lastPort")).toString().toStdString();
}

void setLastPort(const std::string& name) {
    store().setValue(QStringLiteral("lastPort"), QString::fromStdString(name));
}

namespace {

// Both loops use one index as the PlotAxis and to pick its key here, so this order ties each axis
// to its stored name.
const char* const kAxisKeys[] = {"level", "phase", "delay", "step"};

}  // namespace

PlotOptions plotOptions() {
    QSettings s = store();
    PlotOptions o;
    s.beginGroup(QStringLiteral("plots"));
    // One number holds view and step: 0 to 2 are the quantities and 3 is the step view, read back
    // with quantity 2. Out-of-range values clamp, so 7 reads as step and -1 as the first quantity.
    const int view = std::clamp(s.value(QStringLiteral("view"), 0).toInt(), 0, 3);
    o.step = view == 3;
    o.view.quantity = static_cast<PlotQuantity>(std::min(view, 2));
    o.view.sum = s.value(QStringLiteral("sum"), true).toBool();
    o.acoustic = s.value(QStringLiteral("acoustic"), false).toBool();
    const int smoothing = s.value(QStringLiteral("smoothing"), 0).toInt();
    // A stored smoothing counts only if it equals one of the offered choices' fractions; any other
    // value leaves the default.
    for (const SmoothingChoice& choice : smoothingChoices())
        if (choice.fraction == smoothing) o.smoothing = smoothing;
    for (int axis = 0; axis < 4; ++axis) {
        // "bottom top", as typed; anything else is no range.
        const QStringList parts = s.value(QStringLiteral("range/") + QString::fromLatin1(kAxisKeys[axis]))
                                      .toString()
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 2) continue;
        bool okBottom = false, okTop = false;
        const LevelRange range{parts[0].toDouble(&okBottom), parts[1].toDouble(&okTop)};
        // Both halves must parse and usableRange must accept the pair: "-60 10" may become a fixed
        // range, while "-60" or "a b" are skipped.
        if (okBottom && okTop && usableRange(static_cast<PlotAxis>(axis), range))
            o.fixed[static_cast<PlotAxis>(axis)] = range;
    }
    return o;
}

void setPlotOptions(const PlotOptions& o) {
    QSettings s = store();
    s.beginGroup(QStringLiteral("plots"));
    // The inverse of plotOptions' coding: step wins over the quantity and is stored as 3.
    s.setValue(QStringLiteral("view"), o.step ? 3 : static_cast<int>(o.view.quantity));
    s.setValue(QStringLiteral("sum"), o.view.sum);
    s.setValue(QStringLiteral("acoustic"), o.acoustic);
    s.setValue(QStringLiteral("smoothing"), o.smoothing);
    for (int axis = 0; axis < 4; ++axis) {
        const QString key = QStringLiteral("range/") + QString::fromLatin1(kAxisKeys[axis]);
        const auto typed = o.fixed.find(static_cast<PlotAxis>(axis));
        // An axis with no typed range loses its key, so an older range is not read back. A kept
        // range is written with 17 significant digits, enough for each double to read back
        // exactly.
        if (typed == o.fixed.end())
            s.remove(key);
        else
            s.setValue(key, QString::number(typed->second.bottom, 'g', 17) + QLatin1Char(' ') +
                                QString::number(typed->second.top, 'g', 17));
    }
}

QSize plotWindowSize() {
    // A missing key reads as an invalid QSize, which tells the caller no size was saved.
    return store().value(QStringLiteral("plots/size")).toSize();
}

void setPlotWindowSize(QSize size) {
    store().setValue(QStringLiteral("plots/size"), size);
}

QByteArray plotWindowGeometry() {
    return store().value(QStringLiteral("plots/geometry")).toByteArray();
}

void setPlotWindowGeometry(const QByteArray& geometry) {
    store().setValue(QStringLiteral("plots/geometry"), geometry);
}

QByteArray designerGeometry() {
    return store().value(QStringLiteral("designer/geometry")).toByteArray();
}

void setDesignerGeometry(const QByteArray& geometry) {
    store().setValue(QStringLiteral("designer/geometry"), geometry);
}

std::array<QString, 2> measuredFiles() {
    QSettings s = store();
    return {s.value(QStringLiteral("plots/measuredLeft")).toString(),
            s.value(QStringLiteral("plots/measuredRight")).toString()};
}

void setMeasuredFiles(const std::array<QString, 2>& paths) {
    QSettings s = store();
    const QString keys[] = {QStringLiteral("plots/measuredLeft"), QStringLiteral("plots/measuredRight")};
    for (std::size_t side = 0; side < 2; ++side) {
        // An empty path removes the key, so measuredFiles reads it back empty.
        if (paths[side].isEmpty())
            s.remove(keys[side]);
        else
            s.setValue(keys[side], paths[side]);
    }
}

QString presetFolder() {
    return store().value(QStringLiteral("presetFolder")).toString();
}

void setPresetFolder(const QString& folder) {
    store().setValue(QStringLiteral("presetFolder"), folder);
}

}  // namespace velkaron::ui::settings
