// The main window "Velkaron": six way panels, the menu bar and the secondary
// windows, bound to the model. Every user action calls one of the model's
// reactions, then every widget is refreshed from the model.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/unsaved.h"
#include "model/controls.h"
#include "model/history.h"
#include "plots/drivers.h"
#include "readback/in_step.h"
#include "ui/file_chooser.h"
#include "ui/twips.h"
#include "ui/way_panel.h"
#include "ui/window_effects.h"

class QAction;
class QLabel;
class QMenu;
class QMessageBox;
class QPushButton;
class QShortcut;

namespace velkaron::ui {

class ConfigurationDialog;
class SerialPortsDialog;
class SlopeSelectionDialog;
class GraphWindow;
class UpdateFirmwareDialog;
class CompareDialog;

class MainWindow : public QMainWindow, private PanelEvents {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const Window& model() const { return model_; }
    const Twips& twips() const { return twips_; }
    // Where message boxes go (a modal box unless replaced).
    void setMessageSink(MessageSink sink);
    // The file dialog of Open, Save as, the downloads and the plot exports.
    void setFileChooser(FileChooser chooser);
    // The question before unsaved changes would be lost ("Save changes to
    // NAME?"): a box with Save, Discard and Cancel unless replaced.
    using SaveQuestion = std::function<SaveChoice(const QString& text)>;
    void setSaveQuestion(SaveQuestion question) { askSave_ = std::move(question); }
    // The question before an update erases the device: true goes on. A box
    // with Update and Cancel unless replaced.
    using UpdateQuestion = std::function<bool(const Message& question)>;
    void setUpdateQuestion(UpdateQuestion question) { askUpdate_ = std::move(question); }
    // The question shown, without waiting for it, when the window is closed
    // while an update runs; null when none shows.
    QWidget* closeQuestion() const;
    // How the COM Port menu looks for ports (the serial ports of the system
    // unless replaced): given the port confirmed last, the names to offer.
    using PortFinder = std::function<std::vector<std::string>(const std::string& confirmed)>;
    void setPortFinder(PortFinder finder) { findPorts_ = std::move(finder); }
    // The port the exchanges go through (the system's serial port unless replaced).
    void setPort(std::unique_ptr<Port> port);
    // The plot window, once "Plots" has been used.
    GraphWindow* graph() const { return graph_; }
    // The Update dialog, once "Update Firmware" has been used.
    UpdateFirmwareDialog* updateDialog() const { return update_; }

    // Mirrors the whole model into the widgets.
    void syncFromModel();

    // Opens a file named outside the File menu (on the command line, or
    // dropped on the window) as Open does, after the unsaved-changes
    // question. A file that does not exist or cannot be read is said once
    // and the window stays as it was. Refused while an exchange waits.
    void openNamedFile(const QString& path);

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
    void connectDialogs();
    GraphWindow* ensureGraph();
    UpdateFirmwareDialog* ensureUpdateDialog();
    void syncGeometry();
    WindowState currentState() const;
    // What may run while an exchange waits for the device, decided here
    // for every menu item, shortcut, button and secondary window. The wait
    // runs the window's events, so a user action could start: no modal
    // dialog (its own loop would hold the wait until it closes, with the
    // port held), no second exchange, no change to the window being sent.
    // Such an action is refused until the wait ends. Closing the window is
    // the one exception: see closeEvent.
    bool idle() const { return !fx_.busy() && !fx_.abandoned(); }
    template <typename F>
    void whenIdle(F&& action) {
        if (!idle()) {
            refused();
            return;
        }
        action();
    }
    // An action refused while the device is waited for: the widgets show
    // the model again, and a beep says it did not run.
    void refused();
    // Runs a reaction of the model when idle, then refreshes the widgets. A
    // reaction that changes the window names its undo step ("Design of Way A
    // Left").
    template <typename F>
    void react(F&& reaction, const std::string& step = {}) {
        whenIdle([&] {
            fx_.beginAction();
            reaction();
            if (!step.empty()) history_.record(model_, step);
            // A window closed while the reaction waited stays closed, with
            // every window it owns.
            if (!fx_.abandoned()) {
                actionEnded();
                syncFromModel();
            }
        });
    }
    // The status bar: the port, what the link is doing, and Stop.
    void buildStatusBar();
    // A wait for the device begins: the panels show a busy cursor, and Stop
    // is offered during an action of several commands.
    void waitBegins();
    void actionEnded();
    // True while an exchange waits: events are then refused.
    bool exchanging() const { return fx_.busy(); }
    // Closing while an update runs asks first, without stopping the update.
    void askBeforeClosingUpdate();

    // File menu. The saves return true when the window was written.
    void newFile();
    void openFile();
    void openRecentFile(const QString& path);
    bool saveFile();
    bool saveFileAs();
    void downloadFile();
    // "Download Configuration": asks about unsaved changes, then reads the device.
    void downloadIntoTheWindow();
    // Reads the device into the window and remembers that they match.
    void downloadAndRemember();

    // The crossover in step with the window: compare, upload what differs,
    // verify after an upload, and what the status bar says about it.
    void compareWithTheCrossover();
    void uploadFull();
    void uploadChanges();
    void verifyAfterUpload();
    void remember(const Comparison& found);
    // The same, and the verdict in the status bar.
    void rememberAndSay(const Comparison& found);
    void syncStep();

    // Edit menu.
    void undoStep();
    void redoStep();
    // Asks before unsaved changes would be lost; true when the command may go on.
    bool confirmDiscard();
    void openPath(const QString& path);
    // The file a drag brings when the window may open it now, else empty.
    QString droppableFile(const QDropEvent* event) const;
    // Answers a drag over the window or one of its boxes; a drop opens.
    void takeDrop(QDropEvent* event);
    void rememberRecentFile(const QString& path);
    void rebuildRecentMenu();
    // A file dialog that opens in the folder used last, and remembers the new one.
    QString chooseFile(FileRequest request);
    void syncCaption();
    // Marks every value box of a way whose text its place does not accept.
    void markValues(Way way);

    // The plot window's exports.
    void savePlotPicture();
    void savePlotData();

    // The drivers of the ways (main_window_drivers.cpp): read onto the plot
    // grid, chosen in the plot window, and kept in the side file beside the
    // configuration file by Save and Save as, read back by Open.
    void showDrivers(const DriverAssignments& drivers, const WayDrivers& loaded);
    std::vector<std::string> useDrivers(const DriverAssignments& drivers);
    void chooseDrivers(const DriverAssignments& drivers);
    void openDriversBeside(const std::string& configurationPath);
    void saveDriversBeside(const std::string& configurationPath);

    // PanelEvents
    void panelComboChosen(Way way, PanelMember box, const std::string& text) override;
    void panelCheckClicked(Way way, PanelMember box, bool checked) override;
    void panelTextEdited(Way way, PanelMember box, const std::string& text) override;
    void panelEnterPressed(Way way, PanelMember box) override;
    void panelButtonClicked(Way way, PanelMember box) override;

    Twips twips_;
    std::unique_ptr<Port> port_;
    WindowEffects fx_;
    Window model_;
    FileChooser chooseFile_;
    SaveQuestion askSave_;
    UpdateQuestion askUpdate_;
    QMessageBox* closeQuestion_ = nullptr;
    bool closeAnyway_ = false;
    PortFinder findPorts_;
    std::array<WayPanel*, kWayCount> panels_{};
    ConfigurationDialog* config_ = nullptr;
    SerialPortsDialog* serial_ = nullptr;
    SlopeSelectionDialog* slope_ = nullptr;
    GraphWindow* graph_ = nullptr;
    UpdateFirmwareDialog* update_ = nullptr;
    QAction* saveAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* plotAction_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusPort_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QShortcut* stopShortcut_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* verifyAction_ = nullptr;
    QLabel* stepLabel_ = nullptr;
    CompareDialog* compare_ = nullptr;
    History history_;
    CrossoverStep step_;
    std::array<bool, kWayCount> marked_{};
    bool graphPlaced_ = false;
    DriverAssignments drivers_{};
    WayDrivers loadedDrivers_{};
};

}  // namespace velkaron::ui
