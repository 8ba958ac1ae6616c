#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>

#include "design/design_flow.h"
#include "device/firmware.h"
#include "device/way_commands.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "model/shell.h"
#include "serial/qt_serial_port.h"
#include "ui/device_commands.h"
#include "ui/graph_window.h"
#include "ui/secondary_windows.h"
#include "ui/ui_font.h"
#include "ui/update_dialog.h"

namespace velkaron::ui {

namespace {

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), twips_(screenDpi()) {
    setObjectName(QStringLiteral("Velkaron"));
    fx_.showMessage = messageBoxSink(this);
    fx_.redrawPlots = [this](const Window& w) { ensureGraph()->refresh(w); };
    setPort(std::make_unique<serial::QtSerialPort>());
    findPorts_ = [](const std::string& confirmed) { return serial::findPorts(confirmed); };
    // While the device is waited for, the window shows what is being sent.
    fx_.beforeWait = [this] { syncFromModel(); };
    chooseFile_ = configurationFileDialog(this);
    model_ = freshWindow(fx_);

    setFont(fittedFont(twips_));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Panels"));
    for (Way way : kAllWays) panels_[static_cast<std::size_t>(way)] = new WayPanel(way, twips_, *this, central);
    setCentralWidget(central);

    config_ = new ConfigurationDialog(this);
    serial_ = new SerialPortsDialog(this);
    slope_ = new SlopeSelectionDialog(twips_, this);
    buildMenus();
    connectDialogs();

    resize(twips_.size(model_.width, model_.height));
    syncFromModel();
}

MainWindow::~MainWindow() = default;

void MainWindow::setMessageSink(MessageSink sink) {
    fx_.showMessage = std::move(sink);
}
void MainWindow::setFileChooser(FileChooser chooser) {
    chooseFile_ = std::move(chooser);
}
void MainWindow::setPort(std::unique_ptr<Port> port) {
    if (fx_.busy()) return;  // never while an exchange uses the old one
    port_ = std::move(port);
    fx_.port = port_.get();
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // The menus keep the desktop's usual font; the panels use the fitted one.
    bar->setFont(QApplication::font());

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(file, "mnuOpen", "Open", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this,
            &MainWindow::openFile);
    saveAction_ = addItem(file, "mnuSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveAction_, &QAction::triggered, this, &MainWindow::saveFile);
    connect(addItem(file, "mnuSaveAs", "Save as..."), &QAction::triggered, this, &MainWindow::saveFileAs);
    connect(addItem(file, "mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
            [this] { react([this] { fileNew(model_, fx_); }); });
    addSeparator(file, "mnuSep1");
    connect(addItem(file, "mnuDownloadToApp", "Download &Configuration", QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, [this] { react([this] { device::downloadIntoWindow(model_, fx_); }); });
    connect(addItem(file, "mnuDownload", "&Download configuration to file", QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, [this] { react([this] { device::downloadToFile(model_, fx_); }); });
    connect(addItem(file, "mnUpload", "&Upload full configuration", QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, this, [this] { react([this] { uploadAll(model_, fx_); }); });
    addSeparator(file, "mnuSep2");
    connect(addItem(file, "mnuExit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
            &MainWindow::close);

    // Two menu-bar items with no menu of their own.
    QAction* ports = bar->addAction(QStringLiteral("COM &Port"));
    ports->setObjectName(QStringLiteral("mnuCommunication"));
    connect(ports, &QAction::triggered, this, [this] { react([this] { openComPorts(model_, findPorts_(model_.Used_COM)); }); });
    QAction* configure = bar->addAction(QStringLiteral("&Configure"));
    configure->setObjectName(QStringLiteral("mnuConf"));
    connect(configure, &QAction::triggered, this, [this] { react([this] { openConfiguration(model_); }); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    plotAction_ = addItem(view, "mnuPlot", "Plots", QKeySequence(Qt::Key_F1));
    plotAction_->setCheckable(true);
    connect(plotAction_, &QAction::triggered, this, [this] { react([this] { plotsClick(model_, fx_); }); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(help, "mnuAbout", "&About..."), &QAction::triggered, this, [this] {
        fx_.notify({"Velkaron Configurator", "Velkaron Configurator", Icon::None});
    });
    addSeparator(help, "mnuSep3");
    connect(addItem(help, "mnuQuery", "Query firmware version", QKeySequence(Qt::Key_F11)), &QAction::triggered, this,
            [this] { react([this] { queryFirmware(model_, fx_); }); });
    connect(addItem(help, "MnuUpdate", "Update Firmware", QKeySequence(Qt::Key_F12)), &QAction::triggered, this,
            [this] { react([this] { openUpdateDialog(model_); }); });
}

void MainWindow::connectDialogs() {
    connect(config_, &ConfigurationDialog::comboChosen, this, [this](ConfigCombo which, const std::string& text) {
        react([&] { selectConfigEntry(model_, which, configCombo(model_, which).indexOf(text), fx_); });
    });
    connect(config_, &ConfigurationDialog::gainLinkClicked, this,
            [this](bool checked) { react([&] { setGainLink(model_, checked); }); });
    connect(config_, &ConfigurationDialog::linkChannelsClicked, this,
            [this](bool checked) { react([&] { model_.config.ConfLinkChannelsCheck.checked = checked; }); });
    connect(config_, &ConfigurationDialog::okClicked, this, [this] { react([this] { configOk(model_, fx_); }); });
    connect(config_, &ConfigurationDialog::cancelClicked, this,
            [this] { react([this] { configCancel(model_, fx_); }); });

    connect(serial_, &SerialPortsDialog::portChosen, this, [this](const std::string& text) {
        react([&] { selectComPort(model_, model_.serial.comports.indexOf(text)); });
    });
    connect(serial_, &SerialPortsDialog::portTyped, this,
            [this](const std::string& text) { react([&] { typeComPort(model_, text); }); });
    connect(serial_, &SerialPortsDialog::notifyClicked, this,
            [this](bool checked) { react([&] { model_.serial.NotifyCheck.checked = checked; }); });
    connect(serial_, &SerialPortsDialog::downloadClicked, this,
            [this](bool checked) { react([&] { model_.serial.SerialDownloadCheck.checked = checked; }); });
    connect(serial_, &SerialPortsDialog::okClicked, this, [this] {
        if (exchanging()) return;
        // The dialog hides and the caption changes before the download starts.
        const bool download = serialOk(model_);
        syncFromModel();
        if (download) react([this] { device::downloadIntoWindow(model_, fx_); });
    });
    connect(serial_, &SerialPortsDialog::cancelClicked, this, [this] { react([this] { serialCancel(model_); }); });

    connect(slope_, &SlopeSelectionDialog::optionChosen, this,
            [this](bool lowPass) { react([&] { model_.slope.lowPassSelected = lowPass; }); });
    connect(slope_, &SlopeSelectionDialog::confirmClicked, this, [this] { react([this] { slopeConfirm(model_); }); });
    connect(slope_, &SlopeSelectionDialog::closedByUser, this,
            [this] { react([this] { model_.slope.shown = false; }); });
}

GraphWindow* MainWindow::ensureGraph() {
    if (!graph_) {
        graph_ = new GraphWindow(twips_, this);
        connect(graph_, &GraphWindow::closedByUser, this, [this] { react([this] { plotWindowClosed(model_); }); });
    }
    return graph_;
}

UpdateFirmwareDialog* MainWindow::ensureUpdateDialog() {
    if (update_) return update_;
    update_ = new UpdateFirmwareDialog(twips_, this);
    connect(update_, &UpdateFirmwareDialog::browseClicked, this, [this] {
        if (exchanging()) return;
        const QString path =
            chooseFile_({QStringLiteral("Open Update File"), FileMode::Open, FileKind::Firmware});
        if (path.isEmpty()) return;
        react([&] { updateFileChosen(model_, path.toStdString()); });
    });
    connect(update_, &UpdateFirmwareDialog::fileNameEdited, this, [this](const std::string& text) {
        // The file being sent stays named as it is.
        if (exchanging()) {
            syncFromModel();
            return;
        }
        model_.update.UpdateTextBox_Filename.text = text;
    });
    connect(update_, &UpdateFirmwareDialog::updateClicked, this, [this] {
        // The dialog follows each step of the update; the rest of the window
        // does not change meanwhile.
        react([this] { updateFirmware(model_, fx_, [this] { update_->sync(model_.update); }); });
    });
    // Cancel only hides the dialog, also while an update runs: that update
    // goes on to its end, and its closing messages still show.
    connect(update_, &UpdateFirmwareDialog::cancelClicked, this, [this] {
        if (fx_.abandoned()) return;
        updateCancel(model_);
        syncFromModel();
    });
    return update_;
}

// --- File menu -------------------------------------------------------------------

void MainWindow::openFile() {
    const QString path = chooseFile_({QStringLiteral("Open Configuration File"), FileMode::Open});
    if (path.isEmpty()) return;
    react([&] { fileOpen(model_, path.toStdString(), fx_); });
}

void MainWindow::saveFile() {
    if (fileSave(model_, fx_) == SaveResult::NeedsSaveAs) {
        saveFileAs();
        return;
    }
    syncFromModel();
}

void MainWindow::saveFileAs() {
    const QString path = chooseFile_({QStringLiteral("Save Configuration File As"), FileMode::Save});
    if (path.isEmpty()) return;
    react([&] { fileSaveAs(model_, path.toStdString(), fx_); });
}

// --- Panels ----------------------------------------------------------------------

void MainWindow::panelComboChosen(Way way, PanelMember box, const std::string& text) {
    react([&] {
        const int index = (model_.way(way).*box).indexOf(text);
        if (index < 0) return;  // no longer an entry of the list
        if (box == &velkaron::WayPanel::FilterTypeCombo)
            selectFilterType(model_, way, index, fx_);
        else if (box == &velkaron::WayPanel::FilterDesignCombo)
            selectFilterDesign(model_, way, index, fx_);
        else
            (model_.way(way).*box).setListIndex(index);  // the ripple: a value, no reaction
    });
}

void MainWindow::panelCheckClicked(Way way, PanelMember box, bool checked) {
    react([&] {
        if (box == &velkaron::WayPanel::Notch1Check)
            setNotch1(model_, way, checked, fx_);
        else if (box == &velkaron::WayPanel::Notch2Check)
            setNotch2(model_, way, checked, fx_);
        else if (box == &velkaron::WayPanel::AllPassCheck)
            setAllPass(model_, way, checked);
        else
            (model_.way(way).*box).checked = checked;  // polarity: a value, no reaction
    });
}

void MainWindow::panelTextEdited(Way way, PanelMember box, const std::string& text) {
    // Typing only changes the value; nothing is checked until Enter or Apply.
    // While a way is being sent its values stay as they are.
    if (exchanging()) {
        syncFromModel();
        return;
    }
    (model_.way(way).*box).text = text;
}

void MainWindow::panelEnterPressed(Way way, PanelMember box) {
    using P = velkaron::WayPanel;
    react([&] {
        if (box == &P::FilterDesignFreqText)
            designFrequencyEnter(model_, way, fx_);
        else if (const std::optional<LiveBox> live = liveBoxOf(box))
            liveEntry(model_, way, *live, fx_);
    });
}

void MainWindow::panelButtonClicked(Way way, PanelMember box) {
    if (box == &velkaron::WayPanel::ApplyButton) react([&] { applyWay(model_, way, fx_); });
}

// --- Refresh and window rules --------------------------------------------------------

void MainWindow::syncFromModel() {
    const QString caption = QString::fromStdString(model_.caption);
    if (windowTitle() != caption) setWindowTitle(caption);
    for (Way way : kAllWays) panels_[static_cast<std::size_t>(way)]->sync(model_.way(way));
    config_->sync(model_.config);
    serial_->sync(model_.serial);
    slope_->sync(model_.slope);
    saveAction_->setEnabled(model_.saveEnabled);
    if (plotAction_->isChecked() != model_.plotsChecked) plotAction_->setChecked(model_.plotsChecked);
    if (model_.plotsChecked || graph_) {
        GraphWindow* graph = ensureGraph();
        if (model_.plotsChecked && !graph->isVisible() && !graphPlaced_) {
            // First showing: beside the main window when the screen has room.
            graphPlaced_ = true;
            const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
            const QPoint beside = frameGeometry().topRight() + QPoint(8, 0);
            if (screen.contains(QRect(beside, graph->frameGeometry().size()))) graph->move(beside);
        }
        syncWindowShown(graph, model_.plotsChecked);
    }
    if (model_.update.shown || update_) ensureUpdateDialog()->sync(model_.update);
    syncGeometry();
}

WindowState MainWindow::currentState() const {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return WindowState::Minimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return WindowState::Maximized;
    return WindowState::Normal;
}

void MainWindow::syncGeometry() {
    // A minimized or maximized window keeps the size the window system gives it.
    if (model_.state != WindowState::Normal || currentState() != WindowState::Normal) return;
    const QSize target = twips_.size(model_.width, model_.height);
    if (size() != target) resize(target);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    windowResized(model_, twips_.twips(width()), twips_.twips(height()), currentState());
    syncGeometry();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) model_.state = currentState();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program at once, with every other
    // window; an exchange waiting for the device ends with it, silently.
    fx_.abandon();
    for (QWidget* window : {static_cast<QWidget*>(config_), static_cast<QWidget*>(serial_),
                            static_cast<QWidget*>(slope_), static_cast<QWidget*>(graph_),
                            static_cast<QWidget*>(update_)})
        if (window) window->hide();
    event->accept();
}

}  // namespace velkaron::ui
