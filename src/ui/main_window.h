// The main window "Velkaron": six way panels, the menu bar and the secondary
// windows, bound to the model. Every user action calls one of the model's
// reactions, then every widget is refreshed from the model.
#pragma once

#include <QMainWindow>
#include <array>

#include "model/controls.h"
#include "ui/file_chooser.h"
#include "ui/twips.h"
#include "ui/way_panel.h"
#include "ui/window_effects.h"

class QAction;

namespace velkaron::ui {

class ConfigurationDialog;
class SerialPortsDialog;
class SlopeSelectionDialog;
class GraphWindow;

class MainWindow : public QMainWindow, private PanelEvents {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const Window& model() const { return model_; }
    const Twips& twips() const { return twips_; }
    // Where message boxes go (a modal box unless replaced).
    void setMessageSink(MessageSink sink);
    // The file dialog of Open, Save as and the downloads.
    void setFileChooser(FileChooser chooser);
    // The plot window, once "Plots" has been used.
    GraphWindow* graph() const { return graph_; }

    // Mirrors the whole model into the widgets.
    void syncFromModel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void connectDialogs();
    GraphWindow* ensureGraph();
    void syncGeometry();
    WindowState currentState() const;
    // Runs a reaction of the model, then refreshes the widgets.
    template <typename F>
    void react(F&& reaction) {
        reaction();
        syncFromModel();
    }

    // File menu.
    void openFile();
    void saveFile();
    void saveFileAs();

    // PanelEvents
    void panelComboChosen(Way way, PanelMember box, int index) override;
    void panelCheckClicked(Way way, PanelMember box, bool checked) override;
    void panelTextEdited(Way way, PanelMember box, const std::string& text) override;
    void panelEnterPressed(Way way, PanelMember box) override;
    void panelButtonClicked(Way way, PanelMember box) override;

    Twips twips_;
    WindowEffects fx_;
    Window model_;
    FileChooser chooseFile_;
    std::array<WayPanel*, kWayCount> panels_{};
    ConfigurationDialog* config_ = nullptr;
    SerialPortsDialog* serial_ = nullptr;
    SlopeSelectionDialog* slope_ = nullptr;
    GraphWindow* graph_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* plotAction_ = nullptr;
    bool graphPlaced_ = false;
};

}  // namespace velkaron::ui
