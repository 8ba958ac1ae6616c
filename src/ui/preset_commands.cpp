#include "ui/preset_commands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

#include "ui/app_settings.h"
#include "ui/menu_items.h"

namespace velkaron::ui {

PresetCommands::PresetCommands(Reactor& reactor, FileCommands& files, QWidget* window)
    : QObject(window), reactor_(reactor), files_(files), window_(window) {
    chooseFolder_ = [this](const QString& current) {
        return QFileDialog::getExistingDirectory(window_, QStringLiteral("Presets Folder"), current);
    };
}

void PresetCommands::addMenu(QMenuBar* bar) {
    menu_ = bar->addMenu(QStringLiteral("Pre&sets"));
    menu_->setObjectName(QStringLiteral("mnuPresets"));
    separator_ = menu_->addSeparator();
    separator_->setObjectName(QStringLiteral("mnuPresetSep"));
    connect(addMenuItem(menu_, "mnuPresetFolder", "Choose &Folder..."), &QAction::triggered, this,
            [this] { reactor_.gate().run([this] { choose(); }); });
    // Files come and go in the folder: the list is read again each time the
    // menu opens (and at start, so that Ctrl+1 ... Ctrl+9 work at once).
    connect(menu_, &QMenu::aboutToShow, this, &PresetCommands::rebuild);
    rebuild();
}

void PresetCommands::rebuild() {
    // An item may be the one whose switch is running: the list stays until
    // it ends. Old items go once the event loop is back (one may be the
    // sender of the signal being handled).
    if (!menu_ || !reactor_.gate().idle()) return;
    for (QAction* item : items_) {
        menu_->removeAction(item);
        item->setParent(nullptr);  // no longer found as the window's
        item->deleteLater();
    }
    items_.clear();
    const QString folder = settings::presetFolder();
    const std::vector<Preset> presets =
        folder.isEmpty() ? std::vector<Preset>{} : listPresets(QDir::cleanPath(folder).toStdString());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const Preset preset = presets[i];
        auto* item = new QAction(QString::fromStdString(preset.name), menu_);
        item->setObjectName(QStringLiteral("mnuPreset%1").arg(i + 1));
        item->setShortcut(QKeySequence(QString::fromStdString(presetShortcut(i))));
        connect(item, &QAction::triggered, this, [this, preset] { switchTo(preset); });
        items_.push_back(item);
    }
    if (presets.empty()) {
        auto* none = new QAction(folder.isEmpty()
                                     ? QStringLiteral("No folder chosen")
                                     : QStringLiteral("No configurations in %1").arg(QDir::toNativeSeparators(folder)),
                                 menu_);
        none->setObjectName(QStringLiteral("mnuPresetNone"));
        none->setEnabled(false);
        items_.push_back(none);
    }
    for (QAction* item : items_) menu_->insertAction(separator_, item);
}

void PresetCommands::choose() {
    const QString folder = chooseFolder_(settings::presetFolder());
    if (folder.isEmpty()) return;
    settings::setPresetFolder(QDir::cleanPath(folder));
    rebuild();
}

void PresetCommands::switchTo(const Preset& preset) {
    reactor_.gate().run([this, preset] {
        if (!files_.confirmDiscard()) return;
        WindowEffects& fx = reactor_.fx();
        // Whether the port's failure has been said already, by the exchange.
        int said = 0;
        const MessageSink sink = fx.showMessage;
        fx.showMessage = [&said, &sink](const Message& m) {
            ++said;
            if (sink) sink(m);
        };
        PresetSwitch result;
        reactor_.react([&] {
            Document& document = reactor_.document();
            // Worked on copies: the document changes only when the crossover
            // took the preset (or nothing is sent, offline).
            Window next = document.window();
            DriverAssignments drivers = document.drivers();
            // A protected way of the preset is asked about before anything
            // is sent, as every send is.
            result = switchToPreset(next, drivers, preset, fx,
                                    [this](const Window& opened, const DriverAssignments& openedDrivers) {
                                        return reactor_.allows(opened, openedDrivers, {PlannedSend::Kind::Upload});
                                    });
            if (result.result == PresetSwitchResult::Switched || result.result == PresetSwitchResult::OpenedOffline)
                document.tookPreset(preset.name, std::move(next), drivers, result.driversProblem);
        });
        fx.showMessage = sink;
        if (fx.abandoned()) return;
        fx.showStatus(result.status);
        // A failure the exchange did not say (a stop by the user is no failure).
        const bool stopped = fx.lastOutcome().end == PortEffects::Outcome::End::Stopped;
        if (result.result == PresetSwitchResult::NotReached && said == 0 && !stopped)
            fx.notify({"The crossover did not take the preset " + preset.name + "; the window is as it was.", "Error",
                       Icon::Warning});
        if (!result.driversProblem.empty() &&
            (result.result == PresetSwitchResult::Switched || result.result == PresetSwitchResult::OpenedOffline))
            fx.notify({"The drivers beside this preset cannot be read; every way is shown electrical:\n" +
                           result.driversProblem,
                       "Warning", Icon::Warning});
        reactor_.sync();
    });
}

}  // namespace velkaron::ui
