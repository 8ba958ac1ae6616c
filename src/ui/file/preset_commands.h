// The Presets menu: the configurations of a folder the user chooses (kept in
// the settings), each switched to with a click or Ctrl+1 ... Ctrl+9 for A/B
// listening. A switch asks about unsaved work first, then sends the
// crossover only what differs (readback/presets.h) on the port in use; the
// document takes the preset as one undo step. A preset the crossover did not
// take leaves the window exactly as it was, and says so once the port is let
// go; offline, the preset is opened and nothing is sent.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "readback/presets.h"
#include "ui/file/file_commands.h"
#include "ui/shell/reactor.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace velkaron::ui {

class PresetCommands : public QObject {
    Q_OBJECT
public:
    PresetCommands(Reactor& reactor, FileCommands& files, QWidget* window);

    void addMenu(QMenuBar* bar);

    // How the folder is chosen (a folder dialog unless replaced): the folder
    // shown first in, the chosen one out (empty when cancelled).
    using FolderChooser = std::function<QString(const QString& current)>;
    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

    // Switches to a preset as its menu item does.
    void switchTo(const Preset& preset);

    // Called after a switch that reached the crossover: with true when it took
    // the preset (every line answered, after the comparison: it holds what
    // the window shows now), with false when a switch that failed has sent
    // lines (what it holds is then not known).
    void setOnCrossoverChanged(std::function<void(bool holdsWindow)> changed) {
        onCrossoverChanged_ = std::move(changed);
    }

    // The most presets the menu lists, and the longest name it shows whole:
    // the menu stays on the screen, Choose Folder... within reach.
    static constexpr int kMaxListed = 40;
    static constexpr int kLongestName = 60;

private:
    void choose();
    void rebuild();

    Reactor& reactor_;
    FileCommands& files_;
    QWidget* window_;
    FolderChooser chooseFolder_;
    std::function<void(bool holdsWindow)> onCrossoverChanged_;
    QMenu* menu_ = nullptr;
    QAction* separator_ = nullptr;
    std::vector<QAction*> items_;  // the presets listed now
};

}  // namespace velkaron::ui
