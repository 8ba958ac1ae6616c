// The main window "Velkaron": six way panels in a scroll area, the menu bar,
// the status bar, the window's geometry and its closing. Each promise the
// window makes has its owner, and the window only joins them:
// - the document (document/document.h) and its commands (file_commands.h),
// - the one rule for what runs during a device wait (action_gate.h),
// - the crossover's commands and session (crossover_commands.h),
// - the firmware update (update_controller.h),
// - the plot window (plot_coordinator.h),
// - the Crossover Designer (crossover_designer.h),
// - the question before a send that would hurt a protected way (send_guard.h),
// - the presets (preset_commands.h) and the settings sheet (sheet_command.h),
// - the user guide (user_guide.h).
// Every user action calls one of the model's reactions through the reactor
// (reactor.h), then every widget is refreshed from the model.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "document/document.h"
#include "ui/action_gate.h"
#include "ui/crossover_commands.h"
#include "ui/crossover_designer.h"
#include "ui/file_commands.h"
#include "ui/plots/plot_coordinator.h"
#include "ui/preset_commands.h"
#include "ui/reactor.h"
#include "ui/send_guard.h"
#include "ui/sheet_command.h"
#include "ui/twips.h"
#include "ui/update_controller.h"
#include "ui/user_guide.h"
#include "ui/way_panel.h"
#include "ui/window_effects.h"

class QLabel;

namespace velkaron::ui {

class ConfigurationDialog;
class SlopeSelectionDialog;
class GraphWindow;
class UpdateFirmwareDialog;

class MainWindow : public QMainWindow, private PanelEvents {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const Window& model() const { return document_.window(); }
    const Document& document() const { return document_; }
    const Twips& twips() const { return twips_; }
    // Where message boxes go (a modal box unless replaced).
    void setMessageSink(MessageSink sink) { fx_.showMessage = std::move(sink); }
    // The file dialog of Open, Save as, the downloads and the plot exports.
    void setFileChooser(FileChooser chooser) { files_.setFileChooser(std::move(chooser)); }
    // The question before unsaved work would be lost.
    void setSaveQuestion(FileCommands::SaveQuestion question) { files_.setSaveQuestion(std::move(question)); }
    // The question before an update erases the device.
    void setUpdateQuestion(UpdateController::Question question) { update_.setQuestion(std::move(question)); }
    // The question before a send that would hurt a protected way.
    void setSendQuestion(SendGuard::Question question) { guard_.setQuestion(std::move(question)); }
    // The question shown, without waiting for it, when the window is closed
    // while an update runs; null when none shows.
    QWidget* closeQuestion() const { return update_.closeQuestion(); }
    // The question when connecting would read the crossover over unsaved work.
    void setConnectQuestion(CrossoverCommands::ConnectQuestion question) {
        crossover_.setConnectQuestion(std::move(question));
    }
    // How the COM Port menu looks for ports.
    void setPortFinder(CrossoverCommands::PortFinder finder) { crossover_.setPortFinder(std::move(finder)); }
    // The port the exchanges go through (the system's serial port unless replaced).
    void setPort(std::unique_ptr<Port> port);
    // The plot window, once "Plots" has been used.
    GraphWindow* graph() const { return plots_.graph(); }
    // The Update dialog, once "Update Firmware" has been used.
    UpdateFirmwareDialog* updateDialog() const { return update_.dialog(); }
    // The Crossover Designer, once opened.
    CrossoverDesignerDialog* crossoverDesigner() const { return designer_.dialog(); }

    // Mirrors the whole model into the widgets.
    void syncFromModel();

    // Opens a file named outside the File menu (on the command line, or
    // dropped on the window) as Open does, after the unsaved-changes
    // question. Refused while an exchange waits.
    void openNamedFile(const QString& path) { files_.openNamedFile(path); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // One local file dropped anywhere on the window opens; anything else is
    // refused without a word.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The value boxes take dropped text themselves; dropped files go to the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void connectDialogs();
    void syncGeometry();
    void syncCaption();
    WindowState currentState() const;
    // Marks every value box of a way whose text its place does not accept.
    void markValues(Way way);
    void markFrame(Way way, bool differs);

    // PanelEvents
    void panelComboChosen(Way way, PanelMember box, const std::string& text) override;
    void panelCheckClicked(Way way, PanelMember box, bool checked) override;
    void panelTextEdited(Way way, PanelMember box, const std::string& text) override;
    void panelEnterPressed(Way way, PanelMember box) override;
    void panelButtonClicked(Way way, PanelMember box) override;
    bool escapeStopsAnAction() const override { return gate_.escapeStops(); }

    Twips twips_;
    std::unique_ptr<Port> port_;
    WindowEffects fx_;
    Document document_;
    QFont panelFont_;
    std::array<WayPanel*, kWayCount> panels_{};
    ActionGate gate_;
    Reactor reactor_;
    SendGuard guard_;
    FileCommands files_;
    CrossoverCommands crossover_;
    UpdateController update_;
    PlotCoordinator plots_;
    CrossoverDesigner designer_;
    PresetCommands presets_;
    SheetCommand sheet_;
    UserGuide guide_;
    ConfigurationDialog* config_ = nullptr;
    SlopeSelectionDialog* slope_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusPort_ = nullptr;
};

}  // namespace velkaron::ui
