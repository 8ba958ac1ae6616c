// The plot window's owner: shows it as "Plots" says, draws the plot model of
// the document whenever it changes, brings the document's drivers onto the
// plot grid (the drivers themselves are the document's, held there once;
// their files are read once and smoothed as the view asks), keeps the
// window's view, options and size across runs, and runs the plot window's
// Drivers dialog, its measured responses and its exports.
#pragma once

#include <QObject>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "model/routing.h"
#include "plots/acoustic.h"
#include "plots/driver_files.h"
#include "plots/drivers.h"
#include "plots/plot_model.h"
#include "ui/file/file_commands.h"
#include "ui/shell/reactor.h"
#include "ui/shell/twips.h"

class QAction;
class QMenu;
class QWidget;

namespace velkaron::ui {

class DriversDialog;
class GraphWindow;

// The ways and the general configuration as the charts draw them.
using PlottedValues = std::pair<std::array<velkaron::WayPanel, kWayCount>, ConfigDialog>;

class PlotCoordinator : public QObject {
    Q_OBJECT
public:
    PlotCoordinator(Reactor& reactor, FileCommands& files, const Twips& twips, QWidget* window);

    // The View menu's "Plots" (F1).
    void addViewItems(QMenu* view);
    // The plot window, once "Plots" has been used.
    GraphWindow* graph() const { return graph_; }
    DriversDialog* driversDialog() const { return drivers_; }
    // What the plot window shows (kept in the settings).
    const PlotOptions& options() const { return options_; }

    // Follows the document: its drivers read onto the grid when they changed
    // (files that cannot be read said once; new drivers turn the acoustic
    // view on), the window shown or hidden as "Plots" says, the charts
    // redrawn while shown.
    void sync();
    // Refresh_Plots: the charts follow the model now.
    void redraw();
    // A new design: the measured responses of the loudspeaker before are
    // taken away (their sound level would push its electrical curves off
    // the scale).
    void forgetMeasured() {
        if (measured_[0] || measured_[1]) removeMeasured();
    }
    // The document's drivers on the plot grid, read when they changed: what
    // the plots show, and what a fit to the drivers uses.
    const WayDrivers& driversOnGrid();

    // A measurement of the loudspeaker laid over a channel's predicted sum
    // (the plot window shown, in the acoustic view).
    void showMeasured(int side, std::shared_ptr<const Measurement> measurement);
    // The measurement over `side` was saved as `path`: named by it, and
    // laid over again at the next run.
    void measuredSaved(int side, const std::string& path);
    // New drivers for the document, as one undo step; a file that cannot be
    // read keeps its way's driver.
    void chooseDrivers(const DriverAssignments& chosen);

Q_SIGNALS:
    // The strip's "Measure...".
    void measureRequested();

private:
    GraphWindow* ensureGraph();
    // True when the drivers on the grid changed.
    bool loadDrivers();
    // The drivers' files on the grid at the smoothing the view asks for.
    const WayDrivers& placedDrivers();
    // Drivers that a way did not have before turn the acoustic view on.
    void acousticForNewDrivers(const DriverAssignments& before, const DriverAssignments& now);
    void optionsChosen();
    void openDrivers();
    void openMeasured(int side);
    void removeMeasured();
    // The measured responses' files kept for the next run.
    void rememberMeasured();
    void exportWay(Way way);
    void savePicture();
    void saveData();

    Reactor& reactor_;
    FileCommands& files_;
    const Twips& twips_;
    QWidget* window_;
    GraphWindow* graph_ = nullptr;
    DriversDialog* drivers_ = nullptr;
    QAction* plots_ = nullptr;
    bool placed_ = false;
    PlotOptions options_;
    // The drivers' files as read for the document's drivers.
    DriverCache driverCache_;
    // Measured responses of the finished loudspeaker, per channel.
    Measurements measured_{};
    // The values the charts were last drawn for.
    std::optional<PlottedValues> drawnFor_;
    // What the Drivers dialog shows: a document that changes under it (an
    // Open, New, Undo) shows its own drivers there.
    DriverAssignments dialogFor_{};
    std::pair<Routing, bool> dialogRouting_{Routing::None, true};
};

}  // namespace velkaron::ui
