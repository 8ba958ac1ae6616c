// What the window keeps between runs, in the user's settings (QSettings,
// organisation "Velkaron", application "Velkaron Configurator"): the recent
// configuration files, the folder the file dialogs used last, the port
// confirmed last, whether uploads are verified, the presets' folder, and
// the plot window's size, view and options.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "plots/plot_model.h"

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

// The port confirmed last in COM Ports, by the name it was chosen by (empty
// at first): offered first in the list at the next run, so that a USB
// adapter named by its stable /dev/serial/by-id/ link is found again after
// it was plugged into another socket.
std::string lastPort();
void setLastPort(const std::string& name);

// The plot window's view and options (the ranges typed per view among
// them), and its size; an invalid size at first.
PlotOptions plotOptions();
void setPlotOptions(const PlotOptions& options);
QSize plotWindowSize();
void setPlotWindowSize(QSize size);
// Where the plot window was and how large (QWidget::saveGeometry), empty at
// first; and the measured responses laid over the channels (left, right;
// empty: none).
QByteArray plotWindowGeometry();
void setPlotWindowGeometry(const QByteArray& geometry);
std::array<QString, 2> measuredFiles();
// Where the Crossover Designer was and how large, empty at first.
QByteArray designerGeometry();
void setDesignerGeometry(const QByteArray& geometry);
void setMeasuredFiles(const std::array<QString, 2>& paths);

// The folder whose configurations the Presets menu lists (empty at first).
QString presetFolder();
void setPresetFolder(const QString& folder);

}  // namespace velkaron::ui::settings
