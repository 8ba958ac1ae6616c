// Measure each way and Fit to measurement: the Measure dialog's steps
// through the crossover (the rest of MeasureCommands is measure_commands.cpp).
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include "design/fit.h"
#include "files/vkd.h"
#include "loop/each_way.h"
#include "model/routing.h"
#include "plots/protection.h"
#include "ui/plots/measure_commands.h"
#include "ui/plots/measure_dialog.h"
#include "ui/plots/plot_coordinator.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// Every text the loop and the fit hand back as a std::string reaches the dialog through this
// conversion.
QString said(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Runs the whole each-way measurement on the GUI thread, which stays responsive only through the
// progress callback. It then writes each way's divided-out driver response as an FRD file and, if
// every file is written, makes those files the ways' drivers.
void MeasureCommands::measureEachWay() {
    // Returns before any setting is read when mayStart refuses.
    if (!mayStart()) return;
    // A copy: the measurement reads the crossover and works on that; the
    // window may not change meanwhile, but typing is not an action.
    const Window w = reactor_.window();
    loop::EachWayRequest request;
    request.side = dialog_->side();
    request.settings = dialog_->settings();
    request.stream = dialog_->stream();
    // An empty text means the sweep and the level limit are accepted. Any other text is shown as
    // it is, with a beep, and nothing starts; begin has not run yet, so no end is needed on this
    // path.
    if (const std::string wrong = measure::sweepSettingsError(request.settings.sweep, request.settings.levelLimitDbfs);
        !wrong.empty()) {
        dialog_->showStatus(said(wrong));
        QApplication::beep();
        return;
    }
    // From here every path reaches end() exactly once: at the written-files return, or at the end
    // of the function.
    begin(Kind::EachWay, tr("Reading the crossover..."));
    WindowEffects& fx = reactor_.fx();
    // What the crossover's exchanges would say in a box is said here, once
    // the sound card and the port are let go.
    std::vector<Message> messages;
    // Pointing heldMessages at the local vector collects the messages instead of showing them. It
    // is reset to nullptr before the vector goes out of scope, so the pointer never outlives it.
    fx.heldMessages = &messages;
    const loop::EachWayReport report =
        loop::measureEachWay(w, floorsOf(reactor_.document().drivers()), request, *metered_, session_, fx, stop_,
                             [this](const loop::EachWayProgress& p) {
                                 dialog_->showProgress(p.fraction, said(p.text));
                                 dialog_->showLevel(metered_->takePeak());
                                 // The window stays live between the sweep's blocks.
                                 QCoreApplication::processEvents();
                             });
    fx.heldMessages = nullptr;
    // letGo comes after the measurement, so the held messages are added to the status only after
    // the sound card and the port are released.
    fx.letGo();

    // The status is built in this order: the summary, then the report's own message if there is
    // one, then each held message in the order it was held.
    QStringList lines{said(loop::eachWaySummary(report))};
    if (!report.message.empty()) lines << said(report.message);
    for (const Message& m : messages) lines << said(m.text);
    // Files are written only when the measurement finished and has at least one way. Any other
    // outcome falls through to the summary in both status lines.
    if (report.end == loop::EachWayEnd::Measured && !report.ways.empty()) {
        // The drivers are files: kept in the program's data folder, one
        // folder a measurement, and named in the side file when saved.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                               QStringLiteral("/measurements/") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
        // The folder name is the time to the second, so two runs in the same second share a folder
        // and replace each other's files. A folder that cannot be made shows up below as each
        // file's write error.
        QDir().mkpath(folder);
        std::vector<std::string> paths;
        bool written = true;
        // Every way is tried, even after a failure, so that all problems are listed. paths gets
        // one entry per way, written or not, which keeps it aligned index by index with
        // report.ways for measuredDrivers.
        for (const loop::WayMeasurement& way : report.ways) {
            const std::string path = (folder + QLatin1Char('/')).toStdString() + loop::measuredDriverFileName(way.way);
            std::string error;
            // An empty frdText means no driver response could be divided out; that way counts as
            // not written.
            if (way.frdText.empty()) {
                lines << tr("%1: no driver response could be divided out of the measurement.").arg(shownText(way.name));
                written = false;
            } else if (!writeFileReplacing(path, way.frdText, error)) {
                lines << said(accessErrorText(path, error));
                written = false;
            }
            paths.push_back(path);
        }
        // The drivers change only when every way was written. A single failure leaves all ways'
        // drivers as they were and only reports the problem.
        if (written) {
            // Each way's offset is given to one decimal, such as "Woofer: 12.3 mm, inverted".
            QStringList offsets;
            for (const loop::WayMeasurement& way : report.ways)
                offsets << tr("%1: %2 mm%3")
                               .arg(shownText(way.name), QString::number(way.offsetMm, 'f', 1),
                                    way.inverted ? tr(", inverted") : QString());
            lines << tr("The drivers are written to %1 and are now the ways' drivers. Offsets: %2.")
                         .arg(QDir::toNativeSeparators(folder), offsets.join(QStringLiteral("; ")));
            end();
            plots_.chooseDrivers(loop::measuredDrivers(report, paths, reactor_.document().drivers()));
            // On success the lines go only to the dialog; the main window's status bar is not
            // touched.
            dialog_->showStatus(lines.join(QLatin1Char('\n')));
            return;
        }
    }
    end();
    dialog_->showStatus(lines.join(QLatin1Char('\n')));
    // Only the path without new drivers also puts the summary in the main window's status bar.
    reactor_.fx().showStatus(loop::eachWaySummary(report));
}

// Runs through the action gate. It fits the crossover to the drivers as read, reports each fitted
// channel's deviation before and after, and applies the changes as one undoable reaction. Nothing
// is sent to the device.
void MeasureCommands::fit() {
    reactor_.gate().run([this] {
        const FitRequest request;  // a flat sum from 150 Hz to 10 kHz
        // driversOnGrid may first reload changed driver files and redraw, and it returns them
        // unsmoothed.
        const FitResult result =
            fitToDrivers(reactor_.window(), plots_.driversOnGrid(), floorsOf(reactor_.document().drivers()), request);
        // A failed fit shows its problem and changes nothing.
        if (!result.ok) {
            dialog_->showStatus(said(result.problem));
            return;
        }
        const bool linked = channelsLinked(reactor_.window());
        QStringList lines;
        for (const ChannelFit& c : result.channels) {
            if (!c.fitted) continue;
            // With the channels linked, the fitted channel is named for both, such as "Left and
            // Right: predicted sum within ±0.7 dB from 150 Hz to 10 kHz, was ±4.2 dB".
            const QString channel = linked ? tr("Left and Right") : c.side == 0 ? tr("Left") : tr("Right");
            lines << tr("%1: predicted sum within \u00b1%2 dB from %3 to %4, was \u00b1%5 dB")
                         .arg(channel, dbText(c.afterDb), hzText(request.fromHz), hzText(request.toHz),
                              dbText(c.beforeDb));
        }
        // When no channel was fitted, no reaction runs, so no undo step is made.
        if (lines.isEmpty()) {
            dialog_->showStatus(tr("No way that is sent has a driver: nothing to fit."));
            return;
        }
        // The change runs as one reaction named "Fit to measurement". The reaction runs even when
        // result.changes is empty.
        reactor_.react([&] { applyFit(reactor_.window(), result, reactor_.fx()); },
                       tr("Fit to measurement").toStdString());
        lines << (result.changes.empty() ? tr("The values fit as they are.")
                                         : tr("%n value(s) changed; nothing is sent until you upload.", nullptr,
                                              static_cast<int>(result.changes.size())));
        dialog_->showStatus(lines.join(QLatin1Char('\n')));
        reactor_.fx().showStatus(tr("Fitted to the measurement; nothing is sent until you upload").toStdString());
        // The buttons' availability is refreshed after the values changed.
        showAvailable();
    });
}

}  // namespace velkaron::ui
