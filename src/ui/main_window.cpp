#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>

#include "design/design_flow.h"
#include "device/config_commands.h"
#include "device/way_commands.h"
#include "model/reactions.h"
#include "model/shell.h"
#include "serial/system_port.h"
#include "ui/menu_items.h"
#include "ui/secondary_windows.h"
#include "ui/ui_font.h"

namespace velkaron::ui {

namespace {

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

const QString kDiffersFrame = QStringLiteral(
    "QGroupBox { border: 2px solid #c62828; border-radius: 3px; margin-top: 0.6em; } "
    "QGroupBox::title { color: #c62828; subcontrol-origin: margin; left: 6px; }");

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      twips_(screenDpi()),
      document_(fx_),
      gate_(fx_, this),
      reactor_(gate_, fx_, document_, [this] { syncFromModel(); }),
      guard_(reactor_, this),
      files_(reactor_, this),
      crossover_(reactor_, files_, this),
      update_(reactor_, files_, twips_, this),
      plots_(reactor_, files_, twips_, this),
      designer_(reactor_, plots_, this),
      presets_(reactor_, files_, this),
      sheet_(reactor_, files_, this),
      guide_(reactor_, this) {
    setObjectName(QStringLiteral("Velkaron"));
    fx_.showMessage = messageBoxSink(this);
    fx_.redrawPlots = [this](const Window&) { plots_.redraw(); };
    setPort(std::make_unique<serial::SystemPort>());
    // While the device is waited for, the window shows what is being sent.
    fx_.beforeWait = [this] {
        gate_.waitBegins();
        syncFromModel();
    };
    gate_.onRefused = [this] { syncFromModel(); };
    reactor_.maySend = [this](const Window& w, const SideFile& side, const PlannedSend& send) {
        return guard_.allows(w, side, send);
    };

    panelFont_ = fittedFont(twips_);
    setFont(panelFont_);
    // The panels scroll when the screen is narrower (or lower) than the
    // window: at a large scale factor no way is out of reach.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PanelsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("Panels"));
    for (Way way : kAllWays) {
        panels_[static_cast<std::size_t>(way)] = new WayPanel(way, twips_, *this, central);
        connect(panels_[static_cast<std::size_t>(way)], &WayPanel::crossoverDesignerRequested, &designer_,
                &CrossoverDesigner::open);
    }
    scroll->setWidget(central);
    setCentralWidget(scroll);
    gate_.setBusyArea(scroll);

    config_ = new ConfigurationDialog(this);
    slope_ = new SlopeSelectionDialog(twips_, this);
    crossover_.markFrame = [this](Way way, bool differs) { markFrame(way, differs); };
    buildMenus();
    buildStatusBar();
    installWindowKeys(this);
    connectDialogs();

    resize(twips_.size(model().width, model().height));
    syncFromModel();

    // A file dropped on a value box opens like one dropped beside it.
    setAcceptDrops(true);
    for (QWidget* child : central->findChildren<QWidget*>())
        if (child->acceptDrops()) child->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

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
    files_.addFileItems(file);
    addMenuSeparator(file, "mnuSep1");
    crossover_.addFileItems(file);
    addMenuSeparator(file, "mnuSep2");
    sheet_.addFileItems(file);
    addMenuSeparator(file, "mnuSep4");
    // Exit runs even while the device is waited for: closing decides itself
    // (closeEvent). Ctrl+Q, the desktop's own: Ctrl+X cuts text in a box.
    connect(addMenuItem(file, "mnuExit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this,
            &MainWindow::close);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    files_.addEditItems(edit);

    // A menu title only opens its menu; the dialogs are its items.
    crossover_.addPortItem(bar);
    // Configure: the General Configuration dialog, and the Crossover Designer.
    QMenu* configure = bar->addMenu(QStringLiteral("&Configure"));
    configure->setObjectName(QStringLiteral("mnuConfigure"));
    connect(addMenuItem(configure, "mnuConf", "&General Configuration..."), &QAction::triggered, this,
            [this] { reactor_.react([this] { openConfiguration(document_.window()); }); });
    designer_.addConfigureItems(configure);

    presets_.addMenu(bar);
    files_.onRenewed = [this] { plots_.forgetMeasured(); };
    presets_.setOnCrossoverChanged(
        [this](bool holdsWindow) { holdsWindow ? crossover_.crossoverHoldsWindow() : crossover_.forgetStep(); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    plots_.addViewItems(view);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    guide_.addHelpItems(help);
    connect(addMenuItem(help, "mnuAbout", "&About..."), &QAction::triggered, this, [this] {
        gate_.run([this] {
            fx_.notify({"Velkaron Configurator\nVersion " VELKARON_VERSION, "Velkaron Configurator", Icon::None});
        });
    });
    addMenuSeparator(help, "mnuSep3");
    crossover_.addHelpItems(help);
    update_.addHelpItems(help);
}

void MainWindow::connectDialogs() {
    Window& w = document_.window();
    connect(config_, &ConfigurationDialog::comboChosen, this, [this, &w](ConfigCombo which, const std::string& text) {
        reactor_.react([&] { selectConfigEntry(w, which, configCombo(w, which).indexOf(text), fx_); },
                       "General Configuration");
    });
    connect(config_, &ConfigurationDialog::gainLinkClicked, this,
            [this, &w](bool checked) { reactor_.react([&] { setGainLink(w, checked); }, "Link Ways Gain"); });
    connect(config_, &ConfigurationDialog::linkChannelsClicked, this, [this, &w](bool checked) {
        reactor_.react([&] { w.config.ConfLinkChannelsCheck.checked = checked; }, "Link Channels");
    });
    connect(config_, &ConfigurationDialog::okClicked, this,
            [this, &w] { reactor_.react([&] { configOk(w, fx_); }, "General Configuration"); });
    connect(config_, &ConfigurationDialog::cancelClicked, this,
            [this, &w] { reactor_.react([&] { configCancel(w, fx_); }, "General Configuration"); });

    connect(slope_, &SlopeSelectionDialog::optionChosen, this,
            [this, &w](bool lowPass) { reactor_.react([&] { w.slope.lowPassSelected = lowPass; }); });
    connect(slope_, &SlopeSelectionDialog::confirmClicked, this,
            [this, &w] { reactor_.react([&] { slopeConfirm(w); }); });
    connect(slope_, &SlopeSelectionDialog::closedByUser, this,
            [this, &w] { reactor_.react([&] { w.slope.shown = false; }); });
}

// --- Panels ----------------------------------------------------------------------

void MainWindow::panelComboChosen(Way way, PanelMember box, const std::string& text) {
    using P = velkaron::WayPanel;
    Window& w = document_.window();
    reactor_.react(
        [&] {
            const int index = (w.way(way).*box).indexOf(text);
            if (index < 0) return;  // no longer an entry of the list
            if (box == &P::FilterTypeCombo)
                selectFilterType(w, way, index, fx_);
            else if (box == &P::FilterDesignCombo)
                selectFilterDesign(w, way, index, fx_);
            else
                (w.way(way).*box).setListIndex(index);  // the ripple: a value, no reaction
        },
        (box == &P::FilterTypeCombo     ? "Filter Type of "
         : box == &P::FilterDesignCombo ? "Filter Design of "
                                        : "Ripple of ") +
            wayTitle(way));
}

void MainWindow::panelCheckClicked(Way way, PanelMember box, bool checked) {
    using P = velkaron::WayPanel;
    Window& w = document_.window();
    reactor_.react(
        [&] {
            if (box == &P::Notch1Check)
                setNotch1(w, way, checked, fx_);
            else if (box == &P::Notch2Check)
                setNotch2(w, way, checked, fx_);
            else if (box == &P::AllPassCheck)
                setAllPass(w, way, checked);
            else
                (w.way(way).*box).checked = checked;  // polarity: a value, no reaction
            if (box == &P::AllPassCheck || box == &P::InvertCheck) phaseChanged(w, fx_);
        },
        (box == &P::Notch1Check    ? "Notch 1 of "
         : box == &P::Notch2Check  ? "Notch 2 of "
         : box == &P::AllPassCheck ? "All-pass of "
                                   : "Polarity of ") +
            wayTitle(way));
}

void MainWindow::panelTextEdited(Way way, PanelMember box, const std::string& text) {
    // Typing changes the value; nothing is sent or refused until Enter or
    // Apply. While a way is being sent its values stay as they are.
    if (!gate_.idle()) {
        syncFromModel();
        return;
    }
    Window& w = document_.window();
    (w.way(way).*box).text = text;
    // A text that is no value for its box is marked and changes nothing else;
    // a valid one redraws the plots at once, without sending anything (Enter
    // still sends). (The design frequency is drawn only once Enter has
    // designed with it.)
    const std::optional<std::string> problem = valueTextProblem(w, box, text);
    panels_[static_cast<std::size_t>(way)]->markValue(box, problem.value_or(""));
    if (!problem && box != &velkaron::WayPanel::FilterDesignFreqText && w.plotsChecked) plots_.redraw();
    // The caption's "*", Undo and the crossover's state follow the typing.
    syncCaption();
    files_.sync();
    crossover_.sync();
}

void MainWindow::markValues(Way way) {
    using P = velkaron::WayPanel;
    static const PanelMember kValueBoxes[] = {&P::LPFreqValue, &P::HPFreqValue,          &P::SVF1FreqValue,
                                              &P::SVF1QValue,  &P::SVF2FreqValue,        &P::SVF2QValue,
                                              &P::GainValue,   &P::AllPassFrequencyText, &P::FilterDesignFreqText};
    const Window& w = document_.window();
    for (PanelMember box : kValueBoxes)
        panels_[static_cast<std::size_t>(way)]->markValue(
            box, valueTextProblem(w, box, (w.way(way).*box).text).value_or(""));
}

void MainWindow::panelEnterPressed(Way way, PanelMember box) {
    using P = velkaron::WayPanel;
    Window& w = document_.window();
    reactor_.react(
        [&] {
            if (box == &P::FilterDesignFreqText)
                designFrequencyEnter(w, way, fx_);
            else if (const std::optional<LiveBox> live = liveBoxOf(box)) {
                if (!reactor_.allows({PlannedSend::Kind::Entry, way, *live})) return;
                liveEntry(w, way, *live, fx_);
                if (*live == LiveBox::AllPass) phaseChanged(w, fx_);
            }
        },
        (box == &P::FilterDesignFreqText ? "Design of " : "Entry in ") + wayTitle(way), Confirms{way, box});
}

void MainWindow::panelButtonClicked(Way way, PanelMember box) {
    if (box == &velkaron::WayPanel::ApplyButton)
        reactor_.react(
            [&] {
                if (reactor_.allows({PlannedSend::Kind::Apply, way})) applyWay(document_.window(), way, fx_);
            },
            "Apply of " + wayTitle(way), Confirms{way});
}

void MainWindow::markFrame(Way way, bool differs) {
    WayPanel* panel = panels_[static_cast<std::size_t>(way)];
    panel->setProperty("differsFromCrossover", differs);
    panel->setStyleSheet(differs ? kDiffersFrame : QString());
    // A style sheet gives the frame the application's font; the panels keep
    // the one fitted to them at start-up.
    panel->setFont(panelFont_);
}

// --- Status bar ----------------------------------------------------------------------

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    statusText_ = new QLabel(bar);
    statusText_->setObjectName(QStringLiteral("StatusText"));
    // A long message takes a second line rather than losing its end.
    statusText_->setWordWrap(true);
    statusPort_ = new QLabel(bar);
    statusPort_->setObjectName(QStringLiteral("StatusPort"));
    bar->addWidget(statusText_, 1);
    bar->addPermanentWidget(gate_.stopButton());
    bar->addPermanentWidget(crossover_.stepLabel());
    bar->addPermanentWidget(statusPort_);
    // What the link says now replaces whatever was said before it.
    fx_.showStatusLine = [this](const std::string& text) {
        statusBar()->clearMessage();
        statusText_->setText(QString::fromStdString(text));
    };
    fx_.beforeMessage = [this] { gate_.actionEnded(); };
    connect(&crossover_, &CrossoverCommands::said, this, [this](const QString& text) {
        text.isEmpty() ? statusBar()->clearMessage() : statusBar()->showMessage(text, 10000);
    });
}

// --- Refresh and window rules --------------------------------------------------------

void MainWindow::syncCaption() {
    const QString caption = QString::fromStdString(document_.shownCaption());
    if (windowTitle() != caption) setWindowTitle(caption);
}

void MainWindow::syncFromModel() {
    const Window& w = document_.window();
    syncCaption();
    const QString port = QStringLiteral("Port: ") + QString::fromStdString(w.serial.comports.text);
    if (statusPort_->text() != port) statusPort_->setText(port);
    for (Way way : kAllWays) {
        panels_[static_cast<std::size_t>(way)]->sync(w.way(way));
        markValues(way);
    }
    config_->sync(w.config);
    slope_->sync(w.slope);
    files_.sync();
    crossover_.sync();
    plots_.sync();
    designer_.sync();
    update_.sync();
    syncGeometry();
}

WindowState MainWindow::currentState() const {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return WindowState::Minimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return WindowState::Maximized;
    return WindowState::Normal;
}

void MainWindow::syncGeometry() {
    const Window& w = document_.window();
    // A minimized or maximized window keeps the size the window system gives it.
    if (w.state != WindowState::Normal || currentState() != WindowState::Normal) return;
    QSize target = twips_.size(w.width, w.height);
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
    windowResized(document_.window(), twips_.twips(width()), twips_.twips(height()), currentState());
    syncGeometry();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) document_.window().state = currentState();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!update_.mayClose()) {
        event->ignore();
        return;
    }
    // Unsaved work is asked about first; Cancel keeps the window. While an
    // exchange waits for the device nothing is asked.
    if (gate_.idle() && !files_.confirmDiscard()) {
        event->ignore();
        return;
    }
    // Closing the main window ends the program at once, with every other
    // window; an exchange waiting for the device ends with it, silently, and
    // the model says the other windows are closed, or the next refresh would
    // show them again. (No reactor: it refuses while an exchange waits.)
    fx_.abandon();
    mainWindowClosed(document_.window());
    syncFromModel();
    event->accept();
}

// --- Drops -----------------------------------------------------------------------

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    files_.takeDrop(event);
}
void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    files_.takeDrop(event);
}
void MainWindow::dropEvent(QDropEvent* event) {
    files_.takeDrop(event);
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
            files_.takeDrop(drop);
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace velkaron::ui
