// The main window "Velkaron": six way panels in a scroll area, the menu bar,
// the status bar, the window's geometry and its closing. Each promise the
// window makes has its owner, and the window only joins them:
// - the way panels and the dialogs that edit them (panels/panel_coordinator.h),
// - the document (document/document.h) and its commands (file/file_commands.h),
// - the one rule for what runs during a device wait (shell/action_gate.h),
// - the crossover's commands and session (crossover/crossover_commands.h),
// - the firmware update (crossover/update_controller.h),
// - the plot window (plots/plot_coordinator.h) and the Measure dialog (plots/measure_commands.h),
// - the Crossover Designer (designer/crossover_designer.h),
// - the question before a send that would hurt a protected way (crossover/send_guard.h),
// - the presets (file/preset_commands.h) and the settings sheet (file/sheet_command.h),
// - the user guide (shell/user_guide.h).
// Every user action calls one of the model's reactions through the reactor
// (shell/reactor.h), then every widget is refreshed from the model.
#pragma once

#include <QMainWindow>
#include <memory>

#include "document/document.h"
#include "ui/crossover/crossover_commands.h"
#include "ui/crossover/send_guard.h"
#include "ui/crossover/update_controller.h"
#include "ui/designer/crossover_designer.h"
#include "ui/file/file_commands.h"
#include "ui/file/preset_commands.h"
#include "ui/file/sheet_command.h"
#include "ui/panels/panel_coordinator.h"
#include "ui/plots/measure_commands.h"
#include "ui/plots/plot_coordinator.h"
#include "ui/shell/action_gate.h"
#include "ui/shell/reactor.h"
#include "ui/shell/twips.h"
#include "ui/shell/user_guide.h"
#include "ui/shell/window_effects.h"

class QLabel;

namespace velkaron::ui {

class GraphWindow;
class UpdateFirmwareDialog;

class MainWindow : public QMainWindow {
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
    // How the Measure dialog makes its sound card (RtAudio in the program;
    // none unless given: the dialog finds no device).
    void setAudioFactory(AudioFactory factory) { measure_.setAudioFactory(std::move(factory)); }
    // The Measure dialog, once opened.
    MeasureDialog* measureDialog() const { return measure_.dialog(); }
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
    void syncGeometry();
    void syncCaption();
    WindowState currentState() const;

    Twips twips_;
    std::unique_ptr<Port> port_;
    WindowEffects fx_;
    Document document_;
    ActionGate gate_;
    Reactor reactor_;
    SendGuard guard_;
    FileCommands files_;
    CrossoverCommands crossover_;
    UpdateController update_;
    PlotCoordinator plots_;
    MeasureCommands measure_;
    CrossoverDesigner designer_;
    PresetCommands presets_;
    SheetCommand sheet_;
    UserGuide guide_;
    PanelCoordinator panels_;
    QLabel* statusText_ = nullptr;
    QLabel* statusPort_ = nullptr;
};

}  // namespace velkaron::ui
