// The main window's part in the drivers of the ways: the side file beside the
// configuration file and the assignment chosen in the plot window.
#include <filesystem>
#include <fstream>

#include "files/unsaved.h"
#include "files/vkd.h"
#include "model/routing.h"
#include "model/utf8_path.h"
#include "ui/graph_window.h"
#include "ui/main_window.h"

namespace velkaron::ui {

namespace {

std::string joinedProblems(const std::string& heading, const std::vector<std::string>& problems) {
    std::string text = heading;
    for (const std::string& p : problems) text += "\n" + p;
    return text;
}

const char* const kShownElectrical = "These driver files cannot be read; their ways are shown electrical:";

}  // namespace

void MainWindow::showDrivers(const DriverAssignments& drivers, const WayDrivers& loaded) {
    drivers_ = drivers;
    loadedDrivers_ = loaded;
    if (graph_) {
        graph_->setDrivers(drivers_, loadedDrivers_);
        if (model_.plotsChecked) graph_->refresh(model_);
    }
}

std::vector<std::string> MainWindow::useDrivers(const DriverAssignments& drivers) {
    LoadedDrivers loaded = loadDrivers(drivers);
    showDrivers(drivers, loaded.drivers);
    return loaded.problems;
}

void MainWindow::chooseDrivers(const DriverAssignments& chosen) {
    if (chosen == drivers_) return;
    LoadedDrivers loaded = loadDrivers(chosen);
    // A file that cannot be read changes nothing: its way keeps the driver
    // it had.
    DriverAssignments kept = chosen;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (chosen[i].path.empty() || loaded.drivers[i].driver) continue;
        kept[i] = drivers_[i];
        loaded.drivers[i] = loadedDrivers_[i];
    }
    if (kept != drivers_) {
        showDrivers(kept, loaded.drivers);
        // Save writes the drivers beside the file: the window has changed.
        markChanged(model_);
        syncCaption();
    }
    if (!loaded.problems.empty())
        fx_.notify({joinedProblems("These driver files cannot be read; their ways keep the drivers they had:",
                                   loaded.problems),
                    "Warning", Icon::Warning});
}

void MainWindow::openDriversBeside(const std::string& configurationPath) {
    DriverAssignments drivers{};
    FrdError error;
    std::vector<std::string> problems;
    if (readDriversFile(configurationPath, drivers, error) == DriversFileResult::Refused) {
        problems.push_back(frdErrorText(driversFilePath(configurationPath), error));
        drivers = {};
    }
    for (std::string& p : useDrivers(drivers)) problems.push_back(std::move(p));
    // Said once, for every file that is missing.
    if (!problems.empty()) fx_.notify({joinedProblems(kShownElectrical, problems), "Warning", Icon::Warning});
}

void MainWindow::saveDriversBeside(const std::string& configurationPath) {
    const std::string side = driversFilePath(configurationPath);
    DriverAssignments drivers = drivers_;
    // While the channels are linked the right ways take the left drivers, as
    // the configuration file takes the left blocks.
    if (channelsLinked(model_))
        for (int letter = 0; letter < 3; ++letter)
            drivers[static_cast<std::size_t>(wayAt(1, letter))] = drivers[static_cast<std::size_t>(wayAt(0, letter))];
    if (!anyDriver(drivers)) {
        // A list left from an earlier save would bring back drivers that are
        // gone; only a file of this format is removed.
        std::ifstream in(pathFromUtf8(side), std::ios::binary);
        std::string first;
        if (in && std::getline(in, first)) {
            if (!first.empty() && first.back() == '\r') first.pop_back();
            in.close();
            std::error_code ec;
            if (first == kDriversFileHeader) std::filesystem::remove(pathFromUtf8(side), ec);
        }
        return;
    }
    const std::string folder = utf8FromPath(pathFromUtf8(side).parent_path());
    std::string error;
    if (!writeFileReplacing(side, formatDriversFile(drivers, folder), error))
        fx_.notify({accessErrorText(side, error), "Error", Icon::Warning});
}

}  // namespace velkaron::ui
