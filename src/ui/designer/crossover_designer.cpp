/*
 * Runs the Crossover Designer dialog against the reactor's window and document. Each change of the
 * request replans on a copy of the window (planned_). The Fit button fits that copy to the drivers
 * on the plot grid (fit_). OK plans again on the live window and writes the plan, plus the fit
 * when taken, inside one react() call. plannedFor_ keeps the driver assignments the last plan saw,
 * so sync() replans only when they change while the dialog shows. Every replan drops the fit and
 * clears it from the dialog.
 */
#include "ui/designer/crossover_designer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/routing.h"
#include "plots/protection.h"
#include "plots/response.h"
#include "ui/designer/crossover_designer_dialog.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// Mono is recognised by the path combo's text; every other path is treated as stereo, and the
// linked state picks between the two stereo texts.
QString pathText(const Window& w) {
    if (w.config.ConfPathCombo.text == "Mono")
        return CrossoverDesigner::tr(
            "Path: Mono. One loudspeaker; the ways of both channels are used where one channel cannot hold it.");
    return channelsLinked(w)
               ? CrossoverDesigner::tr("Path: Stereo, channels linked. Both channels take the same crossover.")
               : CrossoverDesigner::tr("Path: Stereo. Both channels take the same crossover.");
}

// Each driver's way (or chain) as the plan leaves it, then the sum it predicts.
std::vector<PreviewCurve> planCurves(const Window& planned, const CrossoverPlan& plan) {
    // Empty when the plan does not hold.
    std::vector<PreviewCurve> curves;
    if (!plan.holds) return curves;
    const Response r = computeResponse(planned);
    // Each planned output finds its series by the position of its head letter among the routing's
    // heads. With heads {A, C}, an output on head C takes channel.series[1] of its side. Outputs
    // whose letter is missing, or whose position is past the series, are skipped, and the colour
    // advances only for curves that are drawn.
    const std::vector<int> heads = headLetters(plan.routing);
    int colour = 0;
    for (const PlannedOutput& o : plan.outputs) {
        const ChannelResponse& channel = o.side == 0 ? r.left : r.right;
        const auto at = std::find(heads.begin(), heads.end(), letterOf(o.head));
        if (at == heads.end()) continue;
        const auto index = static_cast<std::size_t>(at - heads.begin());
        if (index >= channel.series.size()) continue;
        curves.push_back(
            {CrossoverDesigner::tr("%1 (%2)").arg(shownText(o.title), shownText(roleName(o.role))).toStdString(),
             channel.series[index].values,
             PreviewCurve::Kind::Way,
             colour++,
             {}});
    }
    // The plan's predicted sum always comes last, with colour 0.
    curves.push_back({CrossoverDesigner::tr("Sum").toStdString(), plan.sumDb, PreviewCurve::Kind::Sum, 0, {}});
    return curves;
}

// Two decimals: -3.456 gives "-3.46 dB".
std::string decibels(double db) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dB", db);
    return text;
}

}  // namespace

// Parented to the main window, so Qt deletes it with that window.
CrossoverDesigner::CrossoverDesigner(Reactor& reactor, PlotCoordinator& plots, QWidget* window)
    : QObject(window), reactor_(reactor), plots_(plots), window_(window) {}

void CrossoverDesigner::addConfigureItems(QMenu* configure) {
    connect(addMenuItem(configure, "mnuCrossoverDesigner", QT_TRANSLATE_NOOP("Menu", "Crossover &Designer...")),
            &QAction::triggered, this, &CrossoverDesigner::open);
}

void CrossoverDesigner::open() {
    // Building and showing the dialog all happen inside the gate's run.
    reactor_.gate().run([this] {
        // Made once and reused, so the request's controls keep their values between openings.
        if (!dialog_) {
            dialog_ = new CrossoverDesignerDialog(window_);
            // WindowModal blocks only the parent window, not the application's other windows.
            dialog_->setWindowModality(Qt::WindowModal);
            connect(dialog_, &CrossoverDesignerDialog::requestChanged, this, &CrossoverDesigner::replan);
            connect(dialog_, &CrossoverDesignerDialog::fitRequested, this, &CrossoverDesigner::fit);
            connect(dialog_, &CrossoverDesignerDialog::fitChannelChanged, this, &CrossoverDesigner::showFitChannel);
            connect(dialog_, &QDialog::accepted, this, &CrossoverDesigner::accept);
        }
        const Window& w = reactor_.window();
        // Path text, fit availability and plan are refreshed on every opening, so the dialog
        // starts from the window as it is now.
        dialog_->showPath(pathText(w));
        showFitAvailable();
        replan();
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    });
}

void CrossoverDesigner::showFitAvailable() {
    // Fit needs both a driver in the document and at least one way on the plot grid whose driver
    // pointer is set.
    const bool drivers = anyDriver(reactor_.document().drivers()) &&
                         std::any_of(plots_.driversOnGrid().begin(), plots_.driversOnGrid().end(),
                                     [](const WayDriver& d) { return d.driver != nullptr; });
    dialog_->showFitAvailable(drivers, tr("No way has a driver: give each way its driver's response file in the plot "
                                          "window's Drivers... (View > Plots) to fit the design to them."));
}

void CrossoverDesigner::sync() {
    // Nothing to do while no dialog exists or it is hidden, or while the drivers equal those of
    // the last plan.
    if (!dialog_ || !dialog_->isVisible() || reactor_.document().drivers() == plannedFor_) return;
    // Drivers chosen in the plot window while the designer shows.
    showFitAvailable();
    replan();
}

void CrossoverDesigner::replan() {
    const Window& w = reactor_.window();
    // Recorded first, so a sync() after this plan sees its drivers as current.
    plannedFor_ = reactor_.document().drivers();
    plan_ = planCrossover(w, dialog_->request());
    // Both are reset so that a refused plan leaves no earlier window or fit for fit() and accept()
    // to use.
    planned_.reset();
    fit_.reset();
    if (plan_.holds) {
        // The copy is written with a local RecordingEffects rather than reactor_.fx().
        RecordingEffects quiet;
        planned_ = w;
        planned_->plotsChecked = false;
        applyCrossover(*planned_, plan_, quiet);
        // The designer lays out the frequencies asked for: a protected way
        // they would hurt is said before anything is taken or sent.
        const Document& document = reactor_.document();
        // The notes are added to this plan_ only; the next replan starts from a fresh plan, so
        // they never pile up.
        if (document.sideFileProblem()) plan_.notes.push_back(protectionUnknownText(*document.sideFileProblem()) + ".");
        for (const ProtectionBreach& b : protectionBreaches(*planned_, floorsOf(document.drivers())))
            plan_.notes.push_back(tr("Protected way: %1; a send of it asks first.")
                                      .arg(QString::fromStdString(breachText(b)))
                                      .toStdString());
    }
    // A plan that does not hold gets no curves.
    dialog_->showPlan(plan_, planned_ ? planCurves(*planned_, plan_) : std::vector<PreviewCurve>{});
    // A new plan makes any shown fit stale.
    dialog_->clearFit();
}

void CrossoverDesigner::fit() {
    const std::optional<FitRequest> request = dialog_->fitRequest();
    // No plan, or a band whose lower end is not below its upper end (fitRequest() gives nullopt
    // then): nothing is fitted.
    if (!planned_ || !request) return;
    dialog_->showFitting();
    // A fit of a stereo three-way takes a few tenths of a second.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The fit runs synchronously on the GUI thread; the request is kept so the preview draws
    // targets over the band this fit used.
    fit_ = fitToDrivers(*planned_, plots_.driversOnGrid(), floorsOf(reactor_.document().drivers()), *request);
    fitRequest_ = *request;
    QApplication::restoreOverrideCursor();

    const bool linked = channelsLinked(*planned_);
    const QString band =
        tr("from %1 Hz to %2 Hz").arg(QString::number(request->fromHz, 'g'), QString::number(request->toHz, 'g'));
    QStringList lines;
    bool right = false;
    for (const ChannelFit& c : fit_->channels) {
        if (!c.fitted) continue;
        // Records whether the right side got a fit of its own; the channel chooser shows only for
        // that case and only while unlinked.
        right = right || c.side == 1;
        const QString channel = linked ? tr("Left and Right") : c.side == 0 ? tr("Left") : tr("Right");
        lines << tr("%1: worst deviation %2: before %3, after %4")
                     .arg(channel, band, QString::fromStdString(decibels(c.beforeDb)),
                          QString::fromStdString(decibels(c.afterDb)));
    }
    // false when no channel fitted; the explanation line then replaces the per-channel lines.
    const bool fitted = !lines.isEmpty();
    if (!fitted)
        lines << tr(
            "No way that is sent has a driver (while the channels are linked, the left ways' drivers are "
            "heard on both): nothing to fit.");
    // A failed fit's problem is added after whatever lines there are.
    if (!fit_->ok) lines << QString::fromStdString(fit_->problem);
    // While the channels are linked the right panels only follow the left.
    QStringList changes;
    for (const FitChange& c : fit_->changes)
        if (!linked || sideOf(c.way) == 0)
            changes << tr("%1, %2: %3 \u2192 %4")
                           .arg(shownWayTitle(wayTitle(c.way)), shownText(c.label), QString::fromStdString(c.before),
                                QString::fromStdString(c.after));
    // Says so outright when a good fit changed nothing, so an empty list is not mistaken for a
    // failure.
    if (fit_->ok && fitted && changes.isEmpty()) changes << tr("(the design's values fit as they are)");
    dialog_->showFit(lines.join(QStringLiteral("\n")), changes, fit_->ok && fitted, !linked && right);
    // showFit has just set the chooser back to Left; this draws that channel's preview.
    showFitChannel();
}

void CrossoverDesigner::showFitChannel() {
    // Without a successful fit of a planned window the preview is emptied.
    if (!fit_ || !planned_ || !fit_->ok) {
        dialog_->showFitPreview({});
        return;
    }
    const int side = dialog_->fitChannel();
    // Looks for a fitted entry of the chosen side; with the chooser hidden the side is 0, the
    // left.
    const auto fitted = std::find_if(fit_->channels.begin(), fit_->channels.end(),
                                     [side](const ChannelFit& c) { return c.side == side && c.fitted; });
    if (fitted == fit_->channels.end()) {
        dialog_->showFitPreview({});
        return;
    }
    // What the listener hears after the fit: each way through its driver,
    // the sum, and the targets dashed.
    Window after = *planned_;
    RecordingEffects quiet;
    applyFit(after, *fit_, quiet);
    const WayDrivers& drivers = plots_.driversOnGrid();
    const AcousticResponse acoustic = acousticResponse(after, computeResponse(after), drivers);
    const ChannelResponse& channel = side == 0 ? acoustic.response.left : acoustic.response.right;
    // Indexed by side. An entry for each series says whether it has a driver, and an extra entry
    // past the series, when present, carries the sum's extrapolated points.
    const std::vector<AcousticCurveInfo>& info = acoustic.info[static_cast<std::size_t>(side)];
    std::vector<PreviewCurve> curves;
    std::vector<std::size_t> heard;  // the series with a driver, in order
    for (std::size_t i = 0; i < channel.series.size(); ++i) {
        if (i >= info.size() || !info[i].hasDriver) continue;
        heard.push_back(i);
        // Each way curve takes its series index as colour, so a Linkwitz-Riley target can take the
        // same colour below.
        curves.push_back({channel.series[i].label, channel.series[i].values, PreviewCurve::Kind::Way,
                          static_cast<int>(i), info[i].extrapolated});
    }
    curves.push_back({tr("Sum").toStdString(), fitted->sumDb, PreviewCurve::Kind::Sum, 0,
                      info.size() > channel.series.size() ? info.back().extrapolated : std::vector<char>{}});
    // Flat: the level the sum is held to; Linkwitz-Riley: one target per
    // way that has a driver, in the colour of its way.
    // Drawn over the band only, where the fit judges them.
    const bool perWay = fitRequest_.target == FitTarget::LinkwitzRiley;
    const std::vector<float>& grid = PlotFrequencies();
    for (std::size_t t = 0; t < fitted->targetDb.size(); ++t) {
        // Target t belongs to the t-th heard series: with heard {0, 2}, target 1 is labelled and
        // coloured as series 2. With no heard series left for t, series 0 is used.
        const std::size_t series = perWay && t < heard.size() ? heard[t] : 0;
        const std::string label =
            (perWay ? tr("Target, %1").arg(shownText(channel.series[series].label)) : tr("Target")).toStdString();
        std::vector<double> db = fitted->targetDb[t];
        for (std::size_t i = 0; i < db.size() && i < grid.size(); ++i)
            if (grid[i] < fitRequest_.fromHz || grid[i] > fitRequest_.toHz) db[i] = NAN;
        curves.push_back(
            {label, std::move(db), PreviewCurve::Kind::Target, perWay ? static_cast<int>(series) : -1, {}});
    }
    QStringList phases;
    for (const CrossoverPhase& p : fitted->phases) phases << QString::fromStdString(crossoverPhaseText(p));
    dialog_->showFitPreview(curves, phases);
}

void CrossoverDesigner::accept() {
    // The window cannot have changed under the modal dialog; planned again
    // all the same, so that OK writes exactly what the request gives now.
    const CrossoverPlan plan = planCrossover(reactor_.window(), dialog_->request());
    // Nothing is written when the request no longer holds.
    if (!plan.holds) return;
    // The fit is written only if it succeeded, the user kept Apply checked, and a planned window
    // exists.
    const bool withFit = fit_ && fit_->ok && dialog_->fitTaken() && planned_;
    const bool done = reactor_.react(
        [&] {
            Window& w = reactor_.window();
            applyCrossover(w, plan, reactor_.fx());
            // The fit was made for the window as the plan left it.
            if (withFit && w.ways == planned_->ways && w.config == planned_->config) applyFit(w, *fit_, reactor_.fx());
        },
        tr("Crossover design").toStdString());
    // The status appears only when react() reports the change done.
    if (done)
        reactor_.fx().showStatus(
            (withFit ? tr("Crossover designed and fitted to the drivers; nothing is sent until you upload")
                     : tr("Crossover designed; nothing is sent until you upload"))
                .toStdString());
}

}  // namespace velkaron::ui
