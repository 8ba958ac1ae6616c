#include "ui/file/preset_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "ui/shell/app_settings.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// A name as the menu shows it: at most kLongestName characters.
QString elided(const QString& name) {
    if (name.size() <= PresetCommands::kLongestName) return name;
    return name.left(PresetCommands::kLongestName - 3) + QStringLiteral("...");
}

}  // namespace

PresetCommands::PresetCommands(Reactor& reactor, FileCommands& files, QWidget* window)
    : QObject(window), reactor_(reactor), files_(files), window_(window) {
    chooseFolder_ = [this](const QString& current) {
        return QFileDialog::getExistingDirectory(window_, tr("Presets Folder"), current);
    };
}

void PresetCommands::addMenu(QMenuBar* bar) {
    menu_ = bar->addMenu(QCoreApplication::translate("Menu", "Pre&sets"));
    menu_->setObjectName(QStringLiteral("mnuPresets"));
    separator_ = menu_->addSeparator();
    separator_->setObjectName(QStringLiteral("mnuPresetSep"));
    connect(addMenuItem(menu_, "mnuPresetFolder", QT_TRANSLATE_NOOP("Menu", "Choose &Folder...")), &QAction::triggered,
            this, [this] { reactor_.gate().run([this] { choose(); }); });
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
    // The menu stays on the screen: so many presets are listed, each name
    // cut short with "..." (the whole name in its tip).
    const std::size_t listed = std::min<std::size_t>(presets.size(), kMaxListed);
    for (std::size_t i = 0; i < listed; ++i) {
        const Preset preset = presets[i];
        const QString name = QString::fromStdString(preset.name);
        // Numbered as the recent files are: a name's "&" is its own.
        QString shown = elided(name);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* item = new QAction(QStringLiteral("&%1 ").arg(i + 1) + shown, menu_);
        if (name.size() > kLongestName) item->setToolTip(name);
        item->setObjectName(QStringLiteral("mnuPreset%1").arg(i + 1));
        item->setShortcut(QKeySequence(QString::fromStdString(presetShortcut(i))));
        connect(item, &QAction::triggered, this, [this, preset] { switchTo(preset); });
        items_.push_back(item);
    }
    if (presets.size() > listed) {
        auto* more = new QAction(
            tr("%n more not listed (choose a folder with fewer)", nullptr, static_cast<int>(presets.size() - listed)),
            menu_);
        more->setObjectName(QStringLiteral("mnuPresetMore"));
        more->setEnabled(false);
        items_.push_back(more);
    }
    if (presets.empty()) {
        auto* none =
            new QAction(folder.isEmpty() ? tr("No folder chosen")
                                         : tr("No configurations in %1").arg(elided(QDir::toNativeSeparators(folder))),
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
        // Nothing is shown while the switch holds the port: its messages (a
        // refused line each, a time-out) are kept, and one is said once the
        // port is let go.
        std::vector<Message> held;
        fx.heldMessages = &held;
        PresetSwitch result;
        reactor_.react([&] {
            Document& document = reactor_.document();
            // Worked on copies: the document changes only when the crossover
            // took the preset (or nothing is sent, offline).
            Window next = document.window();
            DriverAssignments drivers = document.drivers();
            // A protected way of the preset is asked about before anything
            // is sent, as every send is.
            auto sideOf = [&preset](const DriverAssignments& openedDrivers, const std::string& problem) {
                return sideFileAsRead(preset.path, openedDrivers, problem);
            };
            result = switchToPreset(next, drivers, preset, fx,
                                    [this, &sideOf](const Window& opened, const DriverAssignments& openedDrivers,
                                                    const std::string& problem) {
                                        return reactor_.allows(opened, sideOf(openedDrivers, problem),
                                                               {PlannedSend::Kind::Upload});
                                    });
            if (result.result == PresetSwitchResult::Switched || result.result == PresetSwitchResult::OpenedOffline)
                document.tookPreset(preset.name, std::move(next), sideOf(drivers, result.driversProblem));
        });
        fx.heldMessages = nullptr;
        fx.letGo();
        if (fx.abandoned()) return;
        // Lines were sent and the switch failed: what the crossover holds is
        // no longer known, whatever was compared before.
        if (result.result == PresetSwitchResult::NotReached && result.commandsSent > 0 && onCrossoverChanged_)
            onCrossoverChanged_(false);
        if (result.result == PresetSwitchResult::Switched && result.commandsRefused == 0 && onCrossoverChanged_)
            onCrossoverChanged_(true);
        fx.showStatus(result.status);
        // One message: the refusal in words, or the failure the exchange said
        // first (a stop by the user is no failure).
        const bool stopped = fx.lastOutcome().end == PortEffects::Outcome::End::Stopped;
        if (result.result == PresetSwitchResult::NotReached && !stopped) {
            if (result.commandsRefused > 0)
                fx.notify({tr("The crossover did not take the preset %1: it answered \"%2\" to \"%3\" (%4 of %5 "
                              "commands refused). It may hold part of the preset; the window is as it was.")
                               .arg(QString::fromStdString(preset.name), QString::fromStdString(result.refusedAnswer),
                                    QString::fromStdString(result.refusedLine))
                               .arg(result.commandsRefused)
                               .arg(result.commandsSent)
                               .toStdString(),
                           errorTitle(), Icon::Warning});
            else if (!held.empty())
                fx.notify(held.front());
            else
                fx.notify({tr("The crossover did not take the preset %1; the window is as it was.")
                               .arg(QString::fromStdString(preset.name))
                               .toStdString(),
                           errorTitle(), Icon::Warning});
        } else if (!held.empty() && !stopped) {
            fx.notify(held.front());
        }
        if (!result.driversProblem.empty() &&
            (result.result == PresetSwitchResult::Switched || result.result == PresetSwitchResult::OpenedOffline))
            fx.notify(
                {tr("The drivers beside this preset cannot be read; every way is shown electrical, and the protected "
                    "ways are not known: every send asks first.\n%1")
                     .arg(QString::fromStdString(result.driversProblem))
                     .toStdString(),
                 warningTitle(), Icon::Warning});
        reactor_.sync();
    });
}

}  // namespace velkaron::ui
