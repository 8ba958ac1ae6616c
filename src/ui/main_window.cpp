#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>

#include "design/design_flow.h"
#include "device/config_commands.h"
#include "device/firmware.h"
#include "device/way_commands.h"
#include "files/recent_files.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "model/shell.h"
#include "plots/response.h"
#include "readback/compare.h"
#include "readback/download.h"
#include "serial/system_port.h"
#include "ui/app_settings.h"
#include "ui/compare_dialog.h"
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

SaveChoice askInABox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velkaron Configurator"), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

bool askToUpdate(QWidget* parent, const Message& question) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(question.title), QString::fromStdString(question.text),
                    QMessageBox::NoButton, parent);
    QPushButton* update = box.addButton(QStringLiteral("Update"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == update;
}

// The window's side of the question: the box, and the File menu's Save.
class WindowPrompt : public UnsavedChangesPrompt {
public:
    std::function<SaveChoice(const std::string&)> asking;
    std::function<bool()> saving;
    SaveChoice ask(const std::string& text) override { return asking(text); }
    bool save(Window&) override { return saving(); }
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), twips_(screenDpi()) {
    setObjectName(QStringLiteral("Velkaron"));
    fx_.showMessage = messageBoxSink(this);
    fx_.redrawPlots = [this](const Window& w) { ensureGraph()->refresh(w); };
    setPort(std::make_unique<serial::SystemPort>());
    findPorts_ = [this](const std::string& confirmed) {
        std::map<std::string, std::string> descriptions;
        std::vector<std::string> names;
        for (const serial::PortDescription& port : serial::describePorts(confirmed)) {
            names.push_back(port.name);
            descriptions[port.name] = port.description;
        }
        serial_->setDescriptions(std::move(descriptions));
        return names;
    };
    // While the device is waited for, the window shows what is being sent.
    fx_.beforeWait = [this] {
        waitBegins();
        syncFromModel();
    };
    chooseFile_ = configurationFileDialog(this);
    askSave_ = [this](const QString& text) { return askInABox(this, text); };
    askUpdate_ = [this](const Message& question) { return askToUpdate(this, question); };
    model_ = freshWindow(fx_);
    markSaved(model_);
    history_.reset(model_);
    // What goes to the crossover outside a comparison makes its ways unknown.
    fx_.onExchange = [this, before = fx_.onExchange](const std::string& line, const std::string* answer) {
        if (before) before(line, answer);
        noteSent(step_, line);
    };

    setFont(fittedFont(twips_));
    // The panels scroll when the screen is narrower (or lower) than the
    // window: at a large scale factor no way is out of reach.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PanelsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("Panels"));
    for (Way way : kAllWays) panels_[static_cast<std::size_t>(way)] = new WayPanel(way, twips_, *this, central);
    scroll->setWidget(central);
    setCentralWidget(scroll);

    config_ = new ConfigurationDialog(this);
    serial_ = new SerialPortsDialog(this);
    slope_ = new SlopeSelectionDialog(twips_, this);
    compare_ = new CompareDialog(this);
    buildMenus();
    buildStatusBar();
    connectDialogs();
    // Whether the crossover holds what the window shows, beside whatever
    // else the status bar says; a click shows the comparison.
    stepLabel_ = new QLabel(this);
    stepLabel_->setObjectName(QStringLiteral("CrossoverStep"));
    stepLabel_->setTextFormat(Qt::RichText);
    connect(stepLabel_, &QLabel::linkActivated, this,
            [this] { compare_->isVisible() ? compare_->raise() : compare_->QDialog::show(); });
    statusBar()->addPermanentWidget(stepLabel_);
    connect(compare_, &CompareDialog::compareClicked, this, &MainWindow::compareWithTheCrossover);
    connect(compare_, &CompareDialog::uploadClicked, this, &MainWindow::uploadChanges);

    resize(twips_.size(model_.width, model_.height));
    syncFromModel();

    // A file dropped on a value box opens like one dropped beside it.
    setAcceptDrops(true);
    for (QWidget* child : central->findChildren<QWidget*>())
        if (child->acceptDrops()) child->installEventFilter(this);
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
            [this] { whenIdle([this] { openFile(); }); });
    saveAction_ = addItem(file, "mnuSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveAction_, &QAction::triggered, this, [this] { whenIdle([this] { saveFile(); }); });
    connect(addItem(file, "mnuSaveAs", "Save as..."), &QAction::triggered, this,
            [this] { whenIdle([this] { saveFileAs(); }); });
    connect(addItem(file, "mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
            [this] { whenIdle([this] { newFile(); }); });
    recentMenu_ = file->addMenu(QStringLiteral("&Recent Files"));
    recentMenu_->setObjectName(QStringLiteral("mnuRecent"));
    // Another window of the program may have changed the list meanwhile.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::rebuildRecentMenu);
    rebuildRecentMenu();
    addSeparator(file, "mnuSep1");
    connect(addItem(file, "mnuDownloadToApp", "Download &Configuration", QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, [this] { whenIdle([this] { downloadIntoTheWindow(); }); });
    connect(addItem(file, "mnuDownload", "&Download configuration to file", QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, [this] { whenIdle([this] { downloadFile(); }); });
    connect(addItem(file, "mnUpload", "&Upload full configuration", QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, this, &MainWindow::uploadFull);
    connect(addItem(file, "mnuUploadChanges", "Upload di&fferences", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)),
            &QAction::triggered, this, &MainWindow::uploadChanges);
    connect(addItem(file, "mnuCompare", "Compare with crossover"), &QAction::triggered, this,
            &MainWindow::compareWithTheCrossover);
    verifyAction_ = addItem(file, "mnuVerify", "Verify after upload");
    verifyAction_->setCheckable(true);
    verifyAction_->setChecked(settings::verifyAfterUpload());
    connect(verifyAction_, &QAction::toggled, this, [](bool on) { settings::setVerifyAfterUpload(on); });
    addSeparator(file, "mnuSep2");
    // Exit runs even while the device is waited for: closing decides itself
    // (closeEvent).
    connect(addItem(file, "mnuExit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
            &MainWindow::close);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    undoAction_ = addItem(edit, "mnuUndo", "Undo", QKeySequence::Undo);
    connect(undoAction_, &QAction::triggered, this, &MainWindow::undoStep);
    redoAction_ = addItem(edit, "mnuRedo", "Redo", QKeySequence::Redo);
    connect(redoAction_, &QAction::triggered, this, &MainWindow::redoStep);

    // Two menu-bar items with no menu of their own.
    QAction* ports = bar->addAction(QStringLiteral("COM &Port"));
    ports->setObjectName(QStringLiteral("mnuCommunication"));
    connect(ports, &QAction::triggered, this, [this] {
        react([this] {
            // The port confirmed last, in this run or an earlier one, is
            // looked for even when the system does not list it.
            const std::string usedLast = settings::lastPort();
            const std::string hint = model_.Used_COM != "Offline" ? model_.Used_COM : usedLast;
            serial_->setUsedLast(usedLast);
            openComPorts(model_, usedLastFirst(findPorts_(hint), usedLast));
        });
    });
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
        whenIdle([this] {
            fx_.notify({"Velkaron Configurator\nVersion " VELKARON_VERSION, "Velkaron Configurator", Icon::None});
        });
    });
    addSeparator(help, "mnuSep3");
    connect(addItem(help, "mnuQuery", "Query firmware version", QKeySequence(Qt::Key_F11)), &QAction::triggered, this,
            [this] { react([this] { queryFirmware(model_, fx_); }); });
    connect(addItem(help, "MnuUpdate", "Update Firmware", QKeySequence(Qt::Key_F12)), &QAction::triggered, this,
            [this] { react([this] { openUpdateDialog(model_); }); });
}

void MainWindow::connectDialogs() {
    connect(config_, &ConfigurationDialog::comboChosen, this, [this](ConfigCombo which, const std::string& text) {
        react([&] { selectConfigEntry(model_, which, configCombo(model_, which).indexOf(text), fx_); },
              "General Configuration");
    });
    connect(config_, &ConfigurationDialog::gainLinkClicked, this,
            [this](bool checked) { react([&] { setGainLink(model_, checked); }, "Link Ways Gain"); });
    connect(config_, &ConfigurationDialog::linkChannelsClicked, this, [this](bool checked) {
        react([&] { model_.config.ConfLinkChannelsCheck.checked = checked; }, "Link Channels");
    });
    connect(config_, &ConfigurationDialog::okClicked, this,
            [this] { react([this] { configOk(model_, fx_); }, "General Configuration"); });
    connect(config_, &ConfigurationDialog::cancelClicked, this,
            [this] { react([this] { configCancel(model_, fx_); }, "General Configuration"); });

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
        whenIdle([this] {
            // A download replaces the window as Open does: unsaved changes
            // are asked about first. Cancel loads nothing, but the port is
            // still confirmed. ("Offline" reads nothing: nothing to lose.)
            const bool wantsDownload =
                model_.serial.SerialDownloadCheck.checked && model_.serial.comports.text != "Offline";
            const bool mayLoad = !wantsDownload || confirmDiscard();
            // The dialog hides and the caption changes before the download starts.
            const bool download = serialOk(model_) && mayLoad;
            if (model_.Used_COM != "Offline") settings::setLastPort(model_.Used_COM);
            syncFromModel();
            if (download) downloadAndRemember();
        });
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
        connect(graph_, &GraphWindow::viewChanged, this, [this] { graph_->refresh(model_); });
        connect(graph_, &GraphWindow::savePictureRequested, this, [this] { whenIdle([this] { savePlotPicture(); }); });
        connect(graph_, &GraphWindow::saveDataRequested, this, [this] { whenIdle([this] { savePlotData(); }); });
        connect(graph_, &GraphWindow::driversChosen, this,
                [this](const DriverAssignments& drivers) { whenIdle([&] { chooseDrivers(drivers); }); });
        graph_->chooseDriverFile = [this](const QString& current) {
            QString path;
            whenIdle([&] {
                FileRequest request{QStringLiteral("Driver Response File"), FileMode::Open};
                request.filters = {QStringLiteral("Frequency response (*.frd *.txt)"), QStringLiteral("All files (*)")};
                request.directory = current.isEmpty() ? settings::lastDirectory() : current;
                path = chooseFile_(request);
                if (!path.isEmpty()) settings::rememberDirectoryOf(path);
            });
            return path;
        };
        graph_->setDrivers(drivers_, loadedDrivers_);
    }
    return graph_;
}

UpdateFirmwareDialog* MainWindow::ensureUpdateDialog() {
    if (update_) return update_;
    update_ = new UpdateFirmwareDialog(twips_, this);
    connect(update_, &UpdateFirmwareDialog::browseClicked, this, [this] {
        whenIdle([this] {
            const QString path = chooseFile_({QStringLiteral("Open Update File"), FileMode::Open, FileKind::Firmware});
            if (path.isEmpty()) return;
            react([&] { updateFileChosen(model_, path.toStdString()); });
        });
    });
    connect(update_, &UpdateFirmwareDialog::fileNameEdited, this, [this](const std::string& text) {
        // The file being sent stays named as it is.
        if (idle()) updateFileTyped(model_, text);
        update_->sync(model_.update);
    });
    connect(update_, &UpdateFirmwareDialog::updateClicked, this, [this] {
        // The dialog follows each step of the update; the rest of the window
        // does not change meanwhile.
        react([this] {
            UpdateHooks hooks;
            hooks.changed = [this] { update_->sync(model_.update); };
            hooks.confirm = [this](const Message& question) { return askUpdate_(question); };
            updateFirmware(model_, fx_, hooks);
        });
        // Once the update has ended there is nothing left to ask about.
        if (closeQuestion_ && !fx_.abandoned()) closeQuestion_->hide();
    });
    // Cancel only hides the dialog, also while an update runs (it reads
    // "Hide" then): that update goes on to its end, and its outcome still
    // shows.
    connect(update_, &UpdateFirmwareDialog::cancelClicked, this, [this] {
        if (fx_.abandoned()) return;
        updateCancel(model_);
        syncFromModel();
    });
    return update_;
}

// --- File menu -------------------------------------------------------------------

QString MainWindow::chooseFile(FileRequest request) {
    request.directory = settings::lastDirectory();
    const QString path = chooseFile_(request);
    if (!path.isEmpty()) settings::rememberDirectoryOf(path);
    return path;
}

bool MainWindow::confirmDiscard() {
    // While the device is waited for, the command is refused anyway.
    if (!idle()) return false;
    WindowPrompt prompt;
    prompt.asking = [this](const std::string& text) { return askSave_(QString::fromStdString(text)); };
    prompt.saving = [this] { return saveFile(); };
    const bool goOn = mayDiscardChanges(model_, prompt);
    syncFromModel();
    return goOn;
}

void MainWindow::newFile() {
    if (!confirmDiscard()) return;
    bool renewed = false;
    react(
        [&] {
            fileNew(model_, fx_);
            renewed = true;
        },
        "New");
    if (renewed) useDrivers({});
}

void MainWindow::openFile() {
    if (!confirmDiscard()) return;
    const QString path = chooseFile({QStringLiteral("Open Configuration File"), FileMode::Open});
    if (path.isEmpty()) return;
    openPath(path);
}

void MainWindow::openRecentFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        // A file that has gone since: say so and drop it from the list.
        settings::setRecentFiles(withoutRecentFile(settings::recentFiles(), path.toStdString()));
        rebuildRecentMenu();
        fx_.notify({path.toStdString() + " no longer exists.", "Error", Icon::Warning});
        return;
    }
    if (!confirmDiscard()) return;
    openPath(path);
}

void MainWindow::openPath(const QString& path) {
    OpenResult result = OpenResult::CannotRead;
    react([&] { result = fileOpen(model_, path.toStdString(), fx_); }, "Open");
    if (result == OpenResult::Opened) {
        rememberRecentFile(path);
        openDriversBeside(model_.filename);
    }
}

void MainWindow::openNamedFile(const QString& given) {
    if (!idle()) return;
    // The caption and the recent files name a file by its full path.
    const QString path = QFileInfo(given).absoluteFilePath();
    // Told before anything is asked: there is nothing to open.
    auto cannotOpen = [&] {
        const std::string reason = QFileInfo::exists(path) ? " cannot be read." : " does not exist.";
        fx_.notify({path.toStdString() + reason, "Error", Icon::Warning});
    };
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        cannotOpen();
        return;
    }
    if (!confirmDiscard()) return;
    // Read after the question: its Save may have written this very file.
    const SourceBytes source = readConfigurationSource(path.toStdString(), Sources::RegularFiles);
    if (source.result != SourceResult::Read) {
        cannotOpen();
        return;
    }
    OpenResult result = OpenResult::CannotRead;
    react([&] { result = fileOpen(model_, path.toStdString(), source, fx_); }, "Open");
    if (result == OpenResult::Opened) {
        rememberRecentFile(path);
        openDriversBeside(model_.filename);
    }
}

QString MainWindow::droppableFile(const QDropEvent* event) const {
    if (!idle()) return {};
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

void MainWindow::takeDrop(QDropEvent* event) {
    const QString path = droppableFile(event);
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (event->type() != QEvent::Drop) return;
    // The question and any message come once the drop is over: a modal box
    // inside it would hold the file manager's drag until it closed.
    QMetaObject::invokeMethod(
        this, [this, path] { openNamedFile(path); }, Qt::QueuedConnection);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    takeDrop(event);
}
void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    takeDrop(event);
}
void MainWindow::dropEvent(QDropEvent* event) {
    takeDrop(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Text without a file is the box's own; a file is the window's,
            // never put into the box as its name.
            if (!drop->mimeData() || !drop->mimeData()->hasUrls()) break;
            takeDrop(drop);
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::saveFile() {
    const SaveResult result = fileSave(model_, fx_);
    if (result == SaveResult::NeedsSaveAs) return saveFileAs();
    if (result == SaveResult::Saved) saveDriversBeside(model_.filename);
    syncFromModel();
    return result == SaveResult::Saved;
}

bool MainWindow::saveFileAs() {
    const QString path = chooseFile({QStringLiteral("Save Configuration File As"), FileMode::Save});
    if (path.isEmpty()) return false;
    bool saved = false;
    react([&] { saved = fileSaveAs(model_, path.toStdString(), fx_); });
    if (saved) {
        rememberRecentFile(path);
        saveDriversBeside(model_.filename);
    }
    return saved;
}

void MainWindow::rememberRecentFile(const QString& path) {
    settings::setRecentFiles(withRecentFile(settings::recentFiles(), path.toStdString()));
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu() {
    recentMenu_->clear();
    const std::vector<std::string> files = settings::recentFiles();
    for (std::size_t i = 0; i < files.size() && i < kRecentFileCount; ++i) {
        const QString path = QString::fromStdString(files[i]);
        QAction* item = recentMenu_->addAction(QString::fromStdString(recentFileEntry(i, files[i])));
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, path] { whenIdle([this, path] { openRecentFile(path); }); });
    }
    recentMenu_->menuAction()->setEnabled(!files.empty());
}

// --- Plot window exports ------------------------------------------------------------

void MainWindow::savePlotPicture() {
    const QString path =
        chooseFile({.title = QStringLiteral("Save Plot"),
                    .mode = FileMode::Save,
                    .filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")},
                    .defaultSuffix = QStringLiteral("png")});
    if (path.isEmpty() || !graph_) return;
    if (!graph_->savePicture(path)) fx_.notify({"Error accessing " + path.toStdString(), "Error", Icon::Warning});
}

void MainWindow::savePlotData() {
    const QString path = chooseFile({.title = QStringLiteral("Save Plot Data"),
                                     .mode = FileMode::Save,
                                     .filters = {QStringLiteral("CSV table (*.csv)")},
                                     .defaultSuffix = QStringLiteral("csv")});
    if (path.isEmpty() || !graph_) return;
    std::string error;
    if (!writeFileReplacing(path.toStdString(), graph_->dataCsv(model_), error))
        fx_.notify({accessErrorText(path.toStdString(), error), "Error", Icon::Warning});
}

void MainWindow::downloadIntoTheWindow() {
    // The device's configuration replaces the window: unsaved changes first.
    if (!confirmDiscard()) return;
    downloadAndRemember();
}

void MainWindow::downloadAndRemember() {
    react(
        [this] {
            ConfigurationDump read;
            if (downloadIntoWindow(model_, fx_, &read)) remember(compareWithDump(model_, read));
        },
        "Download");
}

// --- In step with the crossover -------------------------------------------------------

void MainWindow::remember(const Comparison& found) {
    rememberComparison(step_, model_, found);
    compare_->showFound(found);
}

void MainWindow::rememberAndSay(const Comparison& found) {
    remember(found);
    statusBar()->showMessage(QString::fromStdString(verificationText(found)), 10000);
}

void MainWindow::compareWithTheCrossover() {
    react([this] {
        if (const std::optional<Comparison> found = compareWithCrossover(model_, fx_)) {
            rememberAndSay(*found);
            compare_->show(*found);
        }
    });
}

void MainWindow::verifyAfterUpload() {
    if (!verifyAction_->isChecked() || model_.serial.comports.text == "Offline" || fx_.abandoned()) return;
    fx_.beginAction();
    if (const std::optional<Comparison> found = compareWithCrossover(model_, fx_)) rememberAndSay(*found);
}

void MainWindow::uploadFull() {
    react(
        [this] {
            uploadAll(model_, fx_);
            verifyAfterUpload();
        },
        "Upload");
}

void MainWindow::uploadChanges() {
    react(
        [this] {
            const std::optional<Comparison> found = uploadDifferences(model_, fx_);
            if (!found) return;
            if (found->agrees()) {
                // Nothing to send: the comparison itself is the verification.
                rememberAndSay(*found);
                return;
            }
            verifyAfterUpload();
        },
        "Upload differences");
}

void MainWindow::syncStep() {
    const StepState state = stepState(step_, model_);
    QString text = QString::fromStdString(stepText(state)).toHtmlEscaped();
    if (step_.known && state.knowledge != StepKnowledge::NotKnown && state.knowledge != StepKnowledge::NoPort)
        text += QStringLiteral(" <a href=\"compare\">Details</a>");
    if (stepLabel_->text() != text) stepLabel_->setText(text);
    stepLabel_->setVisible(state.knowledge != StepKnowledge::NoPort);

    // The frames of the ways the crossover holds otherwise are marked.
    std::array<bool, kWayCount> marks{};
    if (state.knowledge == StepKnowledge::Differs)
        for (Way way : state.differing) marks[static_cast<std::size_t>(sentFrom(model_, way))] = true;
    for (Way way : kAllWays) {
        const std::size_t i = static_cast<std::size_t>(way);
        if (marks[i] == marked_[i]) continue;
        marked_[i] = marks[i];
        panels_[i]->setProperty("differsFromCrossover", marks[i]);
        panels_[i]->setStyleSheet(marks[i]
                                      ? QStringLiteral("QGroupBox { border: 2px solid #c62828; border-radius: 3px; "
                                                       "margin-top: 0.6em; } QGroupBox::title { color: #c62828; "
                                                       "subcontrol-origin: margin; left: 6px; }")
                                      : QString());
    }
}

// --- Edit menu -----------------------------------------------------------------------

void MainWindow::undoStep() {
    // Undo changes the window only; nothing is sent.
    react([this] { history_.undo(model_, fx_); });
}

void MainWindow::redoStep() {
    react([this] { history_.redo(model_, fx_); });
}

void MainWindow::downloadFile() {
    react([this] {
        downloadToFile(model_, fx_, [this] {
            return chooseFile({QStringLiteral("Save Configuration As"), FileMode::Save}).toStdString();
        });
    });
}

// --- Panels ----------------------------------------------------------------------

void MainWindow::panelComboChosen(Way way, PanelMember box, const std::string& text) {
    react(
        [&] {
            const int index = (model_.way(way).*box).indexOf(text);
            if (index < 0) return;  // no longer an entry of the list
            if (box == &velkaron::WayPanel::FilterTypeCombo)
                selectFilterType(model_, way, index, fx_);
            else if (box == &velkaron::WayPanel::FilterDesignCombo)
                selectFilterDesign(model_, way, index, fx_);
            else
                (model_.way(way).*box).setListIndex(index);  // the ripple: a value, no reaction
        },
        (box == &velkaron::WayPanel::FilterTypeCombo     ? "Filter Type of "
         : box == &velkaron::WayPanel::FilterDesignCombo ? "Filter Design of "
                                                         : "Ripple of ") +
            wayTitle(way));
}

void MainWindow::panelCheckClicked(Way way, PanelMember box, bool checked) {
    react(
        [&] {
            if (box == &velkaron::WayPanel::Notch1Check)
                setNotch1(model_, way, checked, fx_);
            else if (box == &velkaron::WayPanel::Notch2Check)
                setNotch2(model_, way, checked, fx_);
            else if (box == &velkaron::WayPanel::AllPassCheck)
                setAllPass(model_, way, checked);
            else
                (model_.way(way).*box).checked = checked;  // polarity: a value, no reaction
            if (box == &velkaron::WayPanel::AllPassCheck || box == &velkaron::WayPanel::InvertCheck)
                phaseChanged(model_, fx_);
        },
        (box == &velkaron::WayPanel::Notch1Check    ? "Notch 1 of "
         : box == &velkaron::WayPanel::Notch2Check  ? "Notch 2 of "
         : box == &velkaron::WayPanel::AllPassCheck ? "All-pass of "
                                                    : "Polarity of ") +
            wayTitle(way));
}

void MainWindow::panelTextEdited(Way way, PanelMember box, const std::string& text) {
    // Typing changes the value; nothing is sent or refused until Enter or
    // Apply. While a way is being sent its values stay as they are.
    if (exchanging()) {
        syncFromModel();
        return;
    }
    (model_.way(way).*box).text = text;
    syncCaption();
    undoAction_->setEnabled(true);  // the typing can be undone
    // A text that is no value for its box is marked and changes nothing else;
    // a valid one redraws the plots at once, without sending anything (Enter
    // still sends).
    const std::optional<std::string> problem = valueTextProblem(model_, box, text);
    panels_[static_cast<std::size_t>(way)]->markValue(box, problem.value_or(""));
    // (The design frequency is drawn only once Enter has designed with it.)
    const bool drawn = box != &velkaron::WayPanel::FilterDesignFreqText;
    if (!problem && drawn && model_.plotsChecked) ensureGraph()->refresh(model_);
}

void MainWindow::markValues(Way way) {
    using P = velkaron::WayPanel;
    static const PanelMember kValueBoxes[] = {&P::LPFreqValue, &P::HPFreqValue,          &P::SVF1FreqValue,
                                              &P::SVF1QValue,  &P::SVF2FreqValue,        &P::SVF2QValue,
                                              &P::GainValue,   &P::AllPassFrequencyText, &P::FilterDesignFreqText};
    for (PanelMember box : kValueBoxes)
        panels_[static_cast<std::size_t>(way)]->markValue(
            box, valueTextProblem(model_, box, (model_.way(way).*box).text).value_or(""));
}

void MainWindow::panelEnterPressed(Way way, PanelMember box) {
    using P = velkaron::WayPanel;
    react(
        [&] {
            if (box == &P::FilterDesignFreqText)
                designFrequencyEnter(model_, way, fx_);
            else if (const std::optional<LiveBox> live = liveBoxOf(box)) {
                liveEntry(model_, way, *live, fx_);
                if (*live == LiveBox::AllPass) phaseChanged(model_, fx_);
            }
        },
        (box == &P::FilterDesignFreqText ? "Design of " : "Entry in ") + wayTitle(way));
}

void MainWindow::panelButtonClicked(Way way, PanelMember box) {
    if (box == &velkaron::WayPanel::ApplyButton)
        react([&] { applyWay(model_, way, fx_); }, "Apply of " + wayTitle(way));
}

// --- Status bar ----------------------------------------------------------------------

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    statusText_ = new QLabel(bar);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    stopButton_ = new QPushButton(QStringLiteral("Stop"), bar);
    stopButton_->setObjectName(QStringLiteral("StatusStop"));
    stopButton_->setToolTip(QStringLiteral("Stop after the command being sent (Esc)"));
    stopButton_->hide();
    statusPort_ = new QLabel(bar);
    statusPort_->setObjectName(QStringLiteral("StatusPort"));
    bar->addWidget(statusText_, 1);
    bar->addPermanentWidget(stopButton_);
    bar->addPermanentWidget(statusPort_);
    fx_.showStatusLine = [this](const std::string& text) {
        statusText_->setText(QString::fromStdString(text));
        stopButton_->setVisible(fx_.sending());
        stopShortcut_->setEnabled(fx_.sending());
    };
    // Stop and Esc are taken during a wait too: they end the action after
    // the command in flight, and start nothing.
    connect(stopButton_, &QPushButton::clicked, this, [this] { fx_.stopSending(); });
    // Esc is taken only while such an action runs: the dialogs keep theirs.
    stopShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopShortcut_->setEnabled(false);
    connect(stopShortcut_, &QShortcut::activated, this, [this] { fx_.stopSending(); });
}

void MainWindow::waitBegins() {
    QWidget* panels = centralWidget();
    if (panels && !panels->testAttribute(Qt::WA_SetCursor)) panels->setCursor(Qt::BusyCursor);
    if (fx_.sending() && !stopButton_->isVisible()) stopButton_->show();
    stopShortcut_->setEnabled(fx_.sending());
}

void MainWindow::actionEnded() {
    if (QWidget* panels = centralWidget()) panels->unsetCursor();
    stopButton_->hide();
    stopShortcut_->setEnabled(false);
}

// --- Refresh and window rules --------------------------------------------------------

void MainWindow::syncCaption() {
    const QString caption = QString::fromStdString(shownCaption(model_));
    if (windowTitle() != caption) setWindowTitle(caption);
}

void MainWindow::syncFromModel() {
    syncCaption();
    const QString port = QStringLiteral("Port: ") + QString::fromStdString(model_.serial.comports.text);
    if (statusPort_->text() != port) statusPort_->setText(port);
    for (Way way : kAllWays) {
        panels_[static_cast<std::size_t>(way)]->sync(model_.way(way));
        markValues(way);
    }
    config_->sync(model_.config);
    serial_->sync(model_.serial);
    slope_->sync(model_.slope);
    saveAction_->setEnabled(model_.saveEnabled);
    undoAction_->setEnabled(history_.canUndo() || history_.pending(model_));
    undoAction_->setText(history_.canUndo() && !history_.pending(model_)
                             ? QString::fromStdString("Undo " + history_.undoName())
                             : (history_.pending(model_) ? QStringLiteral("Undo Typing") : QStringLiteral("Undo")));
    redoAction_->setEnabled(history_.canRedo());
    redoAction_->setText(history_.canRedo() ? QString::fromStdString("Redo " + history_.redoName())
                                            : QStringLiteral("Redo"));
    syncStep();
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
    QSize target = twips_.size(model_.width, model_.height);
    // The panels keep their room inside the scroll area.
    QRect panels;
    for (const WayPanel* panel : panels_)
        if (panel->isVisibleTo(panel->parentWidget())) panels = panels.united(panel->geometry());
    if (QWidget* inner = panels_[0]->parentWidget()) inner->setMinimumSize(panels.right() + 1, panels.bottom() + 1);
    // A window never wider or taller than the screen's room: what does not
    // fit scrolls.
    if (const QScreen* s = screen()) {
        const QSize frame = frameGeometry().size() - geometry().size();
        target = target.boundedTo(s->availableGeometry().size() - frame);
    }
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

void MainWindow::refused() {
    syncFromModel();
    QApplication::beep();
}

QWidget* MainWindow::closeQuestion() const {
    return closeQuestion_ && closeQuestion_->isVisible() ? closeQuestion_ : nullptr;
}

void MainWindow::askBeforeClosingUpdate() {
    if (!closeQuestion_) {
        // Shown without a loop of its own, so the update goes on while the
        // user reads it.
        closeQuestion_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Velkaron Configurator"),
                                         QStringLiteral("A firmware update is under way. Closing now leaves the "
                                                        "crossover without working firmware until it is updated "
                                                        "again."),
                                         QMessageBox::NoButton, this);
        closeQuestion_->setObjectName(QStringLiteral("CloseDuringUpdate"));
        closeQuestion_->setWindowModality(Qt::NonModal);
        QPushButton* keep = closeQuestion_->addButton(QStringLiteral("Keep updating"), QMessageBox::RejectRole);
        keep->setObjectName(QStringLiteral("KeepUpdating"));
        QPushButton* closeAnyway =
            closeQuestion_->addButton(QStringLiteral("Close anyway"), QMessageBox::DestructiveRole);
        closeAnyway->setObjectName(QStringLiteral("CloseAnyway"));
        closeQuestion_->setDefaultButton(keep);
        closeQuestion_->setEscapeButton(keep);
        connect(closeQuestion_, &QMessageBox::buttonClicked, this, [this, closeAnyway](QAbstractButton* button) {
            closeQuestion_->hide();
            if (button != closeAnyway) return;
            closeAnyway_ = true;
            close();
        });
    }
    closeQuestion_->show();
    closeQuestion_->raise();
    closeQuestion_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An update must not end half-way by accident: the close box, Exit and
    // the window system's close all ask first, and the update goes on
    // while the question shows.
    if (model_.update.running && !fx_.abandoned() && !closeAnyway_) {
        event->ignore();
        askBeforeClosingUpdate();
        return;
    }
    // Unsaved changes are asked about first; Cancel keeps the window. While
    // an exchange waits for the device nothing is asked.
    if (!exchanging() && !fx_.abandoned() && !confirmDiscard()) {
        event->ignore();
        return;
    }
    // Closing the main window ends the program at once, with every other
    // window; an exchange waiting for the device ends with it, silently, and
    // the model says the other windows are closed, or the next refresh would
    // show them again. (No react(): it refuses while an exchange waits.)
    if (closeQuestion_) closeQuestion_->hide();
    fx_.abandon();
    mainWindowClosed(model_);
    syncFromModel();
    event->accept();
}

}  // namespace velkaron::ui
