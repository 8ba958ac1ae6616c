/*
 * Owns the plot window, the drivers dialog and the two measured responses, and keeps them in step
 * with the window's values. sync is the regular entry point: when the action gate is idle it
 * reloads driver files if the document's assignments changed, and it redraws when those files or
 * the plotted values differ from the last drawing. It then shows or hides the plot window to match
 * plotsChecked. ensureGraph creates the GraphWindow on first need, restores its place, options and
 * last measured files from the settings, and routes its requests through the gate. options_,
 * measured_ and the driver cache are shared by drawing, export and fitting, and every change to
 * the options or to the measured files is written back to the settings.
 */
#include "ui/plots/plot_coordinator.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

#include "model/shell.h"
#include "plots/frd_export.h"
#include "plots/plot_model.h"
#include "plots/smoothing.h"
#include "ui/plots/drivers_dialog.h"
#include "ui/plots/graph_window.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/secondary_window.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// The heading comes first, then each problem on its own line; an empty list gives the heading
// alone.
std::string joinedProblems(const std::string& heading, const std::vector<std::string>& problems) {
    std::string text = heading;
    for (const std::string& p : problems) text += "\n" + p;
    return text;
}

}  // namespace

// options_ start from the saved plot options. The main window is the QObject parent, so the
// coordinator is destroyed with it.
PlotCoordinator::PlotCoordinator(Reactor& reactor, FileCommands& files, const Twips& twips, QWidget* window)
    : QObject(window),
      reactor_(reactor),
      files_(files),
      twips_(twips),
      window_(window),
      options_(settings::plotOptions()) {}

void PlotCoordinator::addViewItems(QMenu* view) {
    // Plots is a checkable item on F1. Its trigger runs plotsClick inside a reaction, and sync
    // keeps its check mark equal to plotsChecked.
    plots_ = addMenuItem(view, "mnuPlot", QT_TRANSLATE_NOOP("Menu", "&Plots"), QKeySequence(Qt::Key_F1));
    plots_->setCheckable(true);
    connect(plots_, &QAction::triggered, this,
            [this] { reactor_.react([this] { plotsClick(reactor_.window(), reactor_.fx()); }); });
}

namespace {

// What the charts are drawn from: the ways and the general configuration,
// without the Filter Design boxes (a design is drawn once it is entered).
PlottedValues plottedValues(const Window& w) {
    PlottedValues values{w.ways, w.config};
    for (velkaron::WayPanel& p : values.first) {
        // The design boxes and slopes are blanked, so typing in them does not count as a change
        // when sync compares against drawnFor_.
        p.FilterDesignCombo = p.RippleCombo = p.FilterDesignFreqText = Control{};
        p.slopes.clear();
    }
    return values;
}

}  // namespace

GraphWindow* PlotCoordinator::ensureGraph() {
    // Once the window exists, every later call returns that same window.
    if (graph_) return graph_;
    graph_ = new GraphWindow(twips_, window_);
    // As the user left it at the last run.
    graph_->setOptions(options_);
    // A saved geometry takes priority over a saved size. placed_ set to true stops sync from
    // moving the window beside the main window.
    if (const QByteArray place = settings::plotWindowGeometry(); !place.isEmpty()) {
        graph_->restorePlace(place);
        placed_ = true;  // where the user put it, not beside the main window
    } else if (const QSize size = settings::plotWindowSize(); size.isValid()) {
        graph_->resize(size);
    }
    // The measured responses laid over the channels at the last run, when
    // they can still be read (a file gone since is dropped without a word).
    const std::array<QString, 2> measured = settings::measuredFiles();
    for (std::size_t side = 0; side < 2; ++side) {
        // A side that already holds a measurement keeps it, for example one shown by showMeasured
        // before the window existed.
        if (measured[side].isEmpty() || measured_[side]) continue;
        auto measurement = std::make_shared<Measurement>();
        FrdError error;
        if (!readFrdFile(measured[side].toStdString(), measurement->data, error)) continue;
        measurement->name = driverFileName(measured[side].toStdString());
        measurement->path = measured[side].toStdString();
        measured_[side] = std::move(measurement);
    }
    // The settings are rewritten, so a file dropped here is forgotten at the next run.
    rememberMeasured();
    ActionGate& gate = reactor_.gate();
    graph_->escapeTaken = [this] {
        // Esc stops sending only when the gate allows it and then reports the key as taken;
        // otherwise returning false leaves Esc to the window.
        if (!reactor_.gate().escapeStops()) return false;
        reactor_.fx().stopSending();
        return true;
    };
    connect(graph_, &GraphWindow::closedByUser, this,
            [this] { reactor_.react([this] { plotWindowClosed(reactor_.window()); }); });
    connect(graph_, &GraphWindow::viewChanged, this, &PlotCoordinator::optionsChosen);
    connect(graph_, &GraphWindow::resized, this, [this](QSize size) {
        // The size is always saved; the geometry is saved only while the window is shown.
        settings::setPlotWindowSize(size);
        if (graph_->isVisible()) settings::setPlotWindowGeometry(graph_->saveGeometry());
    });
    connect(graph_, &GraphWindow::moved, this, [this] {
        if (graph_->isVisible()) settings::setPlotWindowGeometry(graph_->saveGeometry());
    });
    // Each file and dialog request goes through gate.run, so it follows the gate's rule for waits.
    connect(graph_, &GraphWindow::savePictureRequested, this, [this, &gate] { gate.run([this] { savePicture(); }); });
    connect(graph_, &GraphWindow::saveDataRequested, this, [this, &gate] { gate.run([this] { saveData(); }); });
    connect(graph_, &GraphWindow::driversRequested, this, [this, &gate] { gate.run([this] { openDrivers(); }); });
    connect(graph_, &GraphWindow::measuredRequested, this,
            [this, &gate](int side) { gate.run([this, side] { openMeasured(side); }); });
    // Measure is forwarded directly, not through the gate.
    connect(graph_, &GraphWindow::measureRequested, this, &PlotCoordinator::measureRequested);
    connect(graph_, &GraphWindow::measuredRemoved, this, [this, &gate] { gate.run([this] { removeMeasured(); }); });
    connect(graph_, &GraphWindow::exportRequested, this,
            [this, &gate](Way way) { gate.run([this, way] { exportWay(way); }); });
    return graph_;
}

void PlotCoordinator::optionsChosen() {
    // The window's options are taken, saved to the settings and drawn.
    options_ = graph_->options();
    settings::setPlotOptions(options_);
    redraw();
}

void PlotCoordinator::redraw() {
    // Nothing is drawn while no window exists and Plots is off. Once the window exists, it is
    // redrawn even while hidden.
    if (!graph_ && !reactor_.window().plotsChecked) return;
    GraphWindow* graph = ensureGraph();
    const Window& w = reactor_.window();
    // What Export offers: the ways of the charts shown, as the plots name them.
    std::vector<std::pair<QString, Way>> ways;
    const bool linked = channelsLinked(w);
    // With the channels linked only side 0's series are offered. Labels and output ways are paired
    // up to the shorter of the two lists.
    for (int side = 0; side < (linked ? 1 : 2); ++side) {
        const std::vector<std::string> labels = seriesLabels(w, side, linked);
        const std::vector<Way> outputs = seriesOutputWays(w, side);
        for (std::size_t i = 0; i < labels.size() && i < outputs.size(); ++i)
            ways.emplace_back(shownText(labels[i]), outputs[i]);
    }
    graph->setExportWays(std::move(ways));
    std::array<QString, 2> names;
    for (std::size_t side = 0; side < 2; ++side)
        if (measured_[side]) names[side] = QString::fromStdString(measured_[side]->name);
    graph->setMeasuredNames(names);
    // drawnFor_ records the values this drawing used, which sync compares against to decide the
    // next redraw.
    drawnFor_ = plottedValues(w);
    PlotModel model = plotModel(w, placedDrivers(), options_, measured_);
    const ProtectionFloors floors = floorsOf(reactor_.document().drivers());
    // Each channel gets its protected regions from the drivers' protection floors.
    for (int side = 0; side < 2; ++side)
        model.channels[static_cast<std::size_t>(side)].protectedRegions = protectedRegions(w, floors, side);
    graph->draw(model);
}

const WayDrivers& PlotCoordinator::placedDrivers() {
    // The cached drivers come back on the grid, smoothed as the current options ask.
    return driverCache_.onGrid(driverSmoothing(options_));
}

void PlotCoordinator::acousticForNewDrivers(const DriverAssignments& before, const DriverAssignments& now) {
    bool added = false;
    // Only a way that gets a new, non-empty path counts as added; a driver removed or left
    // unchanged does not.
    for (std::size_t i = 0; i < now.size(); ++i)
        added = added || (!now[i].path.empty() && now[i].path != before[i].path);
    // Nothing changes when the view is already acoustic or no driver was added.
    if (!added || options_.acoustic) return;
    // Drivers are loaded to hear them: the view shows what the listener hears.
    options_.acoustic = true;
    settings::setPlotOptions(options_);
    if (graph_) graph_->setOptions(options_);
}

const WayDrivers& PlotCoordinator::driversOnGrid() {
    // Changed drivers are loaded only while the gate is idle, and a redraw follows only when Plots
    // is on.
    if (reactor_.gate().idle() && loadDrivers() && reactor_.window().plotsChecked) redraw();
    // A fit takes the drivers as read: the view's smoothing is for the eye.
    return driverCache_.asRead();
}

bool PlotCoordinator::loadDrivers() {
    const DriverAssignments& assigned = reactor_.document().drivers();
    // Unchanged assignments return false, with nothing read and no notice shown.
    if (assigned == driverCache_.assignments()) return false;
    // The comparison uses the cache's old assignments, so it has to run before read replaces them.
    acousticForNewDrivers(driverCache_.assignments(), assigned);
    const DriverCache::Reading reading = driverCache_.read(assigned);
    // Said once, for every file that is missing.
    if (!reading.problems.empty())
        reactor_.fx().notify(
            {joinedProblems(tr("These driver files cannot be read; their ways are shown electrical:").toStdString(),
                            reading.problems),
             warningTitle(), Icon::Warning});
    return true;
}

void PlotCoordinator::sync() {
    const Window& w = reactor_.window();
    // The drivers change only by a user's action, never during a wait; the
    // charts follow new ones at once, and any values that changed since the
    // last drawing (a preset, a download, an undo, a fit), whichever way they
    // came into the window.
    if (reactor_.gate().idle()) {
        const bool newDrivers = loadDrivers();
        // A missing drawnFor_ means nothing has been drawn yet, which counts as new values.
        const bool newValues = !drawnFor_ || *drawnFor_ != plottedValues(w);
        if (w.plotsChecked && (newDrivers || newValues)) redraw();
    }
    if (plots_ && plots_->isChecked() != w.plotsChecked) plots_->setChecked(w.plotsChecked);
    if (w.plotsChecked || graph_) {
        GraphWindow* graph = ensureGraph();
        // This happens only at the first showing, when neither a saved geometry nor an earlier
        // showing has set placed_.
        if (w.plotsChecked && !graph->isVisible() && !placed_) {
            // First showing: beside the main window when the screen has room.
            placed_ = true;
            const QRect screen = window_->screen() ? window_->screen()->availableGeometry() : QRect();
            const QPoint beside = window_->frameGeometry().topRight() + QPoint(8, 0);
            // The window moves 8 px right of the main window's frame only if its whole frame fits
            // the available screen; otherwise it stays where the system put it.
            if (screen.contains(QRect(beside, graph->frameGeometry().size()))) graph->move(beside);
        }
        syncWindowShown(graph, w.plotsChecked);
    }
    if (drivers_ && drivers_->isVisible()) {
        const std::pair<Routing, bool> routing{routingOf(w), channelsLinked(w)};
        // The open dialog reloads only when the assignments, the routing or the linking changed
        // since its last load; otherwise it is left as it is.
        if (reactor_.document().drivers() != dialogFor_ || routing != dialogRouting_) {
            dialogFor_ = reactor_.document().drivers();
            dialogRouting_ = routing;
            drivers_->load(dialogFor_, w);
        }
    }
}

void PlotCoordinator::openDrivers() {
    if (!drivers_) {
        // The dialog is made once, as a child of the plot window when one exists and of the main
        // window otherwise.
        drivers_ = new DriversDialog(graph_ ? static_cast<QWidget*>(graph_) : window_);
        // Browse goes through the window's file dialog, and its rule for waits.
        drivers_->chooseFile = [this](const QString& current) {
            QString path;
            reactor_.gate().run([&] {
                FileRequest request{tr("Driver Response File"), FileMode::Open};
                request.filters = {tr("Frequency response (*.frd *.txt)"), tr("All files (*)")};
                request.directory = current;
                path = files_.chooseFile(request);
            });
            return path;
        };
        connect(drivers_, &DriversDialog::driversChosen, this,
                [this](const DriverAssignments& chosen) { reactor_.gate().run([&] { chooseDrivers(chosen); }); });
    }
    const Window& w = reactor_.window();
    // The loaded assignments and routing are recorded for sync's comparison.
    dialogFor_ = reactor_.document().drivers();
    dialogRouting_ = {routingOf(w), channelsLinked(w)};
    drivers_->load(dialogFor_, w);
    drivers_->show();
    drivers_->raise();
    drivers_->activateWindow();
}

void PlotCoordinator::chooseDrivers(const DriverAssignments& chosen) {
    const DriverAssignments had = reactor_.document().drivers();
    // The same assignments return at once: no undo step and no redraw.
    if (chosen == had) return;
    // A file that cannot be read changes nothing: its way keeps the driver it
    // had.
    const DriverCache::Choice choice = driverCache_.choose(had, chosen);
    const DriverAssignments& kept = choice.kept;
    const std::vector<std::string>& problems = choice.problems;
    // The acoustic switch looks at the kept assignments, so a way whose file failed does not count
    // as added.
    acousticForNewDrivers(had, kept);
    // One undo step; Save writes the drivers beside the file.
    reactor_.react([&] { reactor_.document().chooseDrivers(kept); }, tr("Drivers").toStdString());
    // The redraw is immediate; it does nothing only when no window exists and Plots is off.
    redraw();
    if (!problems.empty())
        reactor_.fx().notify(
            {joinedProblems(
                 tr("These driver files cannot be read; their ways keep the drivers they had:").toStdString(),
                 problems),
             warningTitle(), Icon::Warning});
}

void PlotCoordinator::openMeasured(int side) {
    const QString path =
        files_.chooseFile({.title = side == 0 ? tr("Measured Response") : tr("Measured Response, Right Channel"),
                           .mode = FileMode::Open,
                           .filters = {tr("Frequency response (*.frd *.txt)"), tr("All files (*)")}});
    // A cancelled file dialog changes nothing.
    if (path.isEmpty()) return;
    auto measurement = std::make_shared<Measurement>();
    FrdError error;
    // An unreadable file shows one warning and keeps that side's previous measurement.
    if (!readFrdFile(path.toStdString(), measurement->data, error)) {
        reactor_.fx().notify({tr("This measured response cannot be read:").toStdString() + "\n" +
                                  frdErrorText(path.toStdString(), error),
                              warningTitle(), Icon::Warning});
        return;
    }
    measurement->name = driverFileName(path.toStdString());
    measurement->path = path.toStdString();
    // Only this side's measurement is replaced; the other side keeps its own.
    measured_[static_cast<std::size_t>(side)] = std::move(measurement);
    rememberMeasured();
    // It is laid over what the listener hears.
    if (!options_.acoustic || options_.step) {
        options_.acoustic = true;
        options_.step = false;
        settings::setPlotOptions(options_);
        if (graph_) graph_->setOptions(options_);
    }
    redraw();
}

void PlotCoordinator::showMeasured(int side, std::shared_ptr<const Measurement> measurement) {
    // The side is clamped, so 2 becomes the right channel and -1 the left.
    measured_[static_cast<std::size_t>(std::clamp(side, 0, 1))] = std::move(measurement);
    rememberMeasured();
    if (!options_.acoustic || options_.step) {
        options_.acoustic = true;
        options_.step = false;
        settings::setPlotOptions(options_);
        if (graph_) graph_->setOptions(options_);
    }
    // Shown where the user looks at it: the plot window.
    if (!reactor_.window().plotsChecked) reactor_.react([this] { plotsClick(reactor_.window(), reactor_.fx()); });
    redraw();
}

void PlotCoordinator::measuredSaved(int side, const std::string& path) {
    auto& measured = measured_[static_cast<std::size_t>(std::clamp(side, 0, 1))];
    // A side without a measurement ignores the save.
    if (!measured) return;
    // A new Measurement is made with the file's name and path; anything still holding the old
    // pointer keeps the old name.
    auto named = std::make_shared<Measurement>(*measured);
    named->name = driverFileName(path);
    named->path = path;
    measured = std::move(named);
    rememberMeasured();
    redraw();
}

void PlotCoordinator::removeMeasured() {
    // Both sides are cleared together.
    measured_ = {};
    rememberMeasured();
    redraw();
}

void PlotCoordinator::rememberMeasured() {
    std::array<QString, 2> paths;
    for (std::size_t side = 0; side < 2; ++side)
        if (measured_[side]) paths[side] = QString::fromStdString(measured_[side]->path);
    settings::setMeasuredFiles(paths);
}

void PlotCoordinator::exportWay(Way way) {
    const Window& w = reactor_.window();
    const QString label = QString::fromStdString(
        seriesLabels(w, sideOf(way), false)[static_cast<std::size_t>(std::max(seriesOfWay(w, way), 0))]);
    const QString path = files_.chooseFile({.title = tr("Export %1 as FRD").arg(label),
                                            .mode = FileMode::Save,
                                            .filters = {tr("Frequency response (*.frd)")},
                                            .defaultSuffix = QStringLiteral("frd")});
    if (path.isEmpty()) return;
    // As the view shows it: acoustic or electrical, smoothed or not.
    const int smoothing = driverSmoothing(options_);
    const Response electrical = computeResponse(w);
    // The acoustic export uses the drivers smoothed as in the view, while the electrical export
    // pairs the response with an empty acoustic part.
    const AcousticResponse heard = options_.acoustic ? acousticResponse(w, electrical, driverCache_.onGrid(smoothing))
                                                     : AcousticResponse{electrical, {}};
    std::vector<std::string> notes;
    // With a smoothing of 6 the file notes "driver files smoothed over 1/6 octave".
    if (options_.acoustic && smoothing > 0)
        notes.push_back("driver files smoothed over 1/" + std::to_string(smoothing) + " octave");
    const std::string text = wayFrdText(w, way, heard, options_.acoustic, reactor_.document().drivers(), notes);
    std::string error;
    if (!writeFileReplacing(path.toStdString(), text, error)) {
        reactor_.fx().notify({accessErrorText(path.toStdString(), error), errorTitle(), Icon::Warning});
        return;
    }
    // On success the label and path go to the status bar; a failed write gives a notice instead.
    reactor_.fx().showStatus(tr("%1 written to %2").arg(label, path).toStdString());
}

void PlotCoordinator::savePicture() {
    const QString path = files_.chooseFile({.title = tr("Save Plot"),
                                            .mode = FileMode::Save,
                                            .filters = {tr("PNG image (*.png)"), tr("SVG image (*.svg)")},
                                            .defaultSuffix = QStringLiteral("png")});
    // Nothing is saved when the dialog is cancelled or no plot window exists.
    if (path.isEmpty() || !graph_) return;
    std::string error;
    if (!graph_->savePicture(path, error))
        reactor_.fx().notify({accessErrorText(path.toStdString(), error), errorTitle(), Icon::Warning});
}

void PlotCoordinator::saveData() {
    const QString path = files_.chooseFile({.title = tr("Save Plot Data"),
                                            .mode = FileMode::Save,
                                            .filters = {tr("CSV table (*.csv)")},
                                            .defaultSuffix = QStringLiteral("csv")});
    if (path.isEmpty() || !graph_) return;
    std::string error;
    // The CSV is built from the current window values, the view-smoothed drivers and the current
    // options.
    if (!writeFileReplacing(path.toStdString(), plotCsv(reactor_.window(), placedDrivers(), options_), error))
        reactor_.fx().notify({accessErrorText(path.toStdString(), error), errorTitle(), Icon::Warning});
}

}  // namespace velkaron::ui
