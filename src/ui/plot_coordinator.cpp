/*
 * Coordinates the plots with the model: the checkable Plots menu item, the lazily built graph
 * window, and the drivers dialog. loaded_ caches the driver responses read for the assignments in
 * loadedFor_, so files are read again only when the document's assignments change. sync is the
 * entry point after model changes: it reloads drivers, redraws, mirrors the menu check and the
 * window's visibility, and refreshes an open drivers dialog. The graph window's requests run
 * through the reactor's gate, while Plots clicks and closes go through reactor.react so the
 * model's plotsChecked changes first.
 */
#include "ui/plot_coordinator.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

#include "model/shell.h"
#include "plots/plot_model.h"
#include "ui/app_settings.h"
#include "ui/drivers_dialog.h"
#include "ui/graph_window.h"
#include "ui/menu_items.h"
#include "ui/secondary_windows.h"

namespace velkaron::ui {

namespace {

// Puts each problem on its own line under the heading, for example "heading\na.frd\nb.frd". An
// empty list gives the heading alone.
std::string joinedProblems(const std::string& heading, const std::vector<std::string>& problems) {
    std::string text = heading;
    for (const std::string& p : problems) text += "\n" + p;
    return text;
}

}  // namespace

PlotCoordinator::PlotCoordinator(Reactor& reactor, FileCommands& files, const Twips& twips, QWidget* window)
    : QObject(window), reactor_(reactor), files_(files), twips_(twips), window_(window) {}

void PlotCoordinator::addViewItems(QMenu* view) {
    plots_ = addMenuItem(view, "mnuPlot", "Plots", QKeySequence(Qt::Key_F1));
    plots_->setCheckable(true);
    // The click does not set the check itself: plotsClick changes the model, and sync then copies
    // plotsChecked back onto the item.
    connect(plots_, &QAction::triggered, this,
            [this] { reactor_.react([this] { plotsClick(reactor_.window(), reactor_.fx()); }); });
}

// Created once and then kept, so its connections are made only once. It is parented to the main
// window.
GraphWindow* PlotCoordinator::ensureGraph() {
    if (graph_) return graph_;
    graph_ = new GraphWindow(twips_, window_);
    ActionGate& gate = reactor_.gate();
    connect(graph_, &GraphWindow::closedByUser, this,
            [this] { reactor_.react([this] { plotWindowClosed(reactor_.window()); }); });
    // A view change redraws directly, with no step through the model.
    connect(graph_, &GraphWindow::viewChanged, this, &PlotCoordinator::redraw);
    connect(graph_, &GraphWindow::savePictureRequested, this, [this, &gate] { gate.run([this] { savePicture(); }); });
    connect(graph_, &GraphWindow::saveDataRequested, this, [this, &gate] { gate.run([this] { saveData(); }); });
    connect(graph_, &GraphWindow::driversRequested, this, [this, &gate] { gate.run([this] { openDrivers(); }); });
    return graph_;
}

void PlotCoordinator::redraw() {
    // Nothing is drawn while there is no graph window and plots are off, so a window is never
    // created just to draw. A window that exists but is hidden is still redrawn.
    if (!graph_ && !reactor_.window().plotsChecked) return;
    GraphWindow* graph = ensureGraph();
    PlotModel model = plotModel(reactor_.window(), loaded_, graph->options());
    const ProtectionFloors floors = floorsOf(reactor_.document().drivers());
    // One set of protected regions for each of the two sides, 0 and 1, computed from the drivers'
    // protection floors.
    for (int side = 0; side < 2; ++side)
        model.channels[static_cast<std::size_t>(side)].protectedRegions =
            protectedRegions(reactor_.window(), floors, side);
    graph->draw(model);
}

const WayDrivers& PlotCoordinator::driversOnGrid() {
    // Only while the gate is idle; otherwise it returns whatever was loaded last.
    if (reactor_.gate().idle() && loadDrivers() && reactor_.window().plotsChecked) redraw();
    return loaded_;
}

bool PlotCoordinator::loadDrivers() {
    const DriverAssignments& assigned = reactor_.document().drivers();
    // Returns false when nothing changed, so callers skip the redraw and no file is read again.
    if (assigned == loadedFor_) return false;
    LoadedDrivers loaded = velkaron::loadDrivers(assigned);
    loaded_ = loaded.drivers;
    loadedFor_ = assigned;
    // Said once, for every file that is missing.
    if (!loaded.problems.empty())
        reactor_.fx().notify(
            {joinedProblems("These driver files cannot be read; their ways are shown electrical:", loaded.problems),
             "Warning", Icon::Warning});
    return true;
}

void PlotCoordinator::sync() {
    const Window& w = reactor_.window();
    // The drivers change only by a user's action, never during a wait; the
    // charts follow new ones at once.
    if (reactor_.gate().idle() && loadDrivers() && w.plotsChecked) redraw();
    // Set only when it differs, which mirrors the model without setting the item needlessly.
    if (plots_ && plots_->isChecked() != w.plotsChecked) plots_->setChecked(w.plotsChecked);
    if (w.plotsChecked || graph_) {
        GraphWindow* graph = ensureGraph();
        // placed_ makes this happen only on the first showing; later showings keep wherever the
        // user moved the window.
        if (w.plotsChecked && !graph->isVisible() && !placed_) {
            // First showing: beside the main window when the screen has room.
            placed_ = true;
            // With no screen the rect is empty and contains nothing, so the window is not moved.
            const QRect screen = window_->screen() ? window_->screen()->availableGeometry() : QRect();
            // 8 pixels to the right of the main window frame's top-right corner.
            const QPoint beside = window_->frameGeometry().topRight() + QPoint(8, 0);
            if (screen.contains(QRect(beside, graph->frameGeometry().size()))) graph->move(beside);
        }
        syncWindowShown(graph, w.plotsChecked);
    }
    if (drivers_ && drivers_->isVisible()) {
        const std::pair<Routing, bool> routing{routingOf(w), channelsLinked(w)};
        // The dialog is reloaded only when the drivers, the routing or the channel link changed
        // since its last load.
        if (reactor_.document().drivers() != dialogFor_ || routing != dialogRouting_) {
            dialogFor_ = reactor_.document().drivers();
            dialogRouting_ = routing;
            drivers_->load(dialogFor_, w);
        }
    }
}

void PlotCoordinator::openDrivers() {
    if (!drivers_) {
        // Parented to the graph window when one exists, otherwise to the main window.
        drivers_ = new DriversDialog(graph_ ? static_cast<QWidget*>(graph_) : window_);
        // Browse goes through the window's file dialog, and its rule for waits.
        drivers_->chooseFile = [this](const QString& current) {
            // Stays empty, and is returned empty, unless the request runs and the file dialog
            // gives a path.
            QString path;
            reactor_.gate().run([&] {
                FileRequest request{QStringLiteral("Driver Response File"), FileMode::Open};
                request.filters = {QStringLiteral("Frequency response (*.frd *.txt)"), QStringLiteral("All files (*)")};
                request.directory = current;
                path = files_.chooseFile(request);
            });
            return path;
        };
        connect(drivers_, &DriversDialog::driversChosen, this,
                [this](const DriverAssignments& chosen) { reactor_.gate().run([&] { chooseDrivers(chosen); }); });
    }
    const Window& w = reactor_.window();
    // Records what the dialog was loaded from, so that sync can tell when it needs loading again.
    dialogFor_ = reactor_.document().drivers();
    dialogRouting_ = {routingOf(w), channelsLinked(w)};
    drivers_->load(dialogFor_, w);
    drivers_->show();
    drivers_->raise();
    drivers_->activateWindow();
}

void PlotCoordinator::chooseDrivers(const DriverAssignments& chosen) {
    const DriverAssignments& had = reactor_.document().drivers();
    if (chosen == had) return;
    LoadedDrivers loaded = velkaron::loadDrivers(chosen);
    // A file that cannot be read changes nothing: its way keeps the driver it
    // had.
    DriverAssignments kept = chosen;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // An empty path is kept as chosen. A path whose driver could not be read reverts both its
        // assignment and its loaded entry to what that way had before.
        if (chosen[i].path.empty() || loaded.drivers[i].driver) continue;
        kept[i] = had[i];
        loaded.drivers[i] = loaded_[i];
    }
    // The cache is updated before react, so that when the document's drivers become kept,
    // loadDrivers finds them equal to loadedFor_ and reads nothing again.
    loaded_ = loaded.drivers;
    loadedFor_ = kept;
    // One undo step; Save writes the drivers beside the file.
    reactor_.react([&] { reactor_.document().chooseDrivers(kept); }, "Drivers");
    // Safe to call unconditionally: redraw returns at once while there is no graph window and
    // plots are off.
    redraw();
    if (!loaded.problems.empty())
        reactor_.fx().notify({joinedProblems("These driver files cannot be read; their ways keep the drivers they had:",
                                             loaded.problems),
                              "Warning", Icon::Warning});
}

void PlotCoordinator::savePicture() {
    const QString path =
        files_.chooseFile({.title = QStringLiteral("Save Plot"),
                           .mode = FileMode::Save,
                           .filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")},
                           .defaultSuffix = QStringLiteral("png")});
    // An empty path means no file was chosen, and nothing is saved without a graph window to save
    // from.
    if (path.isEmpty() || !graph_) return;
    std::string error;
    if (!graph_->savePicture(path, error))
        reactor_.fx().notify({accessErrorText(path.toStdString(), error), "Error", Icon::Warning});
}

void PlotCoordinator::saveData() {
    const QString path = files_.chooseFile({.title = QStringLiteral("Save Plot Data"),
                                            .mode = FileMode::Save,
                                            .filters = {QStringLiteral("CSV table (*.csv)")},
                                            .defaultSuffix = QStringLiteral("csv")});
    if (path.isEmpty() || !graph_) return;
    std::string error;
    // The table is built from the window state, the loaded drivers and the graph's current
    // options; a failed write is reported with its error.
    if (!writeFileReplacing(path.toStdString(), plotCsv(reactor_.window(), loaded_, graph_->options()), error))
        reactor_.fx().notify({accessErrorText(path.toStdString(), error), "Error", Icon::Warning});
}

}  // namespace velkaron::ui
