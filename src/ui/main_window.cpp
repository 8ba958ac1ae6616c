#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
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

#include "model/reactions.h"
#include "model/shell.h"
#include "serial/system_port.h"
#include "ui/shell/accessible_names.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/secondary_window.h"

namespace velkaron::ui {

namespace {

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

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
      measure_(reactor_, plots_, files_, this),
      designer_(reactor_, plots_, this),
      presets_(reactor_, files_, this),
      sheet_(reactor_, files_, this),
      guide_(reactor_, this),
      panels_(reactor_, twips_, this) {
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

    setFont(panels_.font());
    // The panels scroll when the screen is narrower (or lower) than the
    // window: at a large scale factor no way is out of reach.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PanelsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    nameControl(scroll, tr("Way panels"));
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("Panels"));
    panels_.build(central);
    for (WayPanel* panel : panels_.panels())
        connect(panel, &WayPanel::crossoverDesignerRequested, &designer_, &CrossoverDesigner::open);
    // The caption's "*", Undo and the crossover's state follow the typing.
    panels_.typed = [this] {
        syncCaption();
        files_.sync();
        crossover_.sync();
    };
    scroll->setWidget(central);
    setCentralWidget(scroll);
    gate_.setBusyArea(scroll);

    crossover_.markFrame = [this](Way way, bool differs) { panels_.markFrame(way, differs); };
    buildMenus();
    buildStatusBar();
    installWindowKeys(this);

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

    QMenu* file = bar->addMenu(QCoreApplication::translate("Menu", "&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    files_.addFileItems(file);
    addMenuSeparator(file, "mnuSep1");
    crossover_.addFileItems(file);
    addMenuSeparator(file, "mnuSep2");
    sheet_.addFileItems(file);
    addMenuSeparator(file, "mnuSep4");
    // Exit runs even while the device is waited for: closing decides itself
    // (closeEvent). Ctrl+Q, the desktop's own: Ctrl+X cuts text in a box.
    connect(addMenuItem(file, "mnuExit", QT_TRANSLATE_NOOP("Menu", "&Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, &MainWindow::close);

    QMenu* edit = bar->addMenu(QCoreApplication::translate("Menu", "&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    files_.addEditItems(edit);

    // A menu title only opens its menu; the dialogs are its items.
    crossover_.addPortItem(bar);
    // Configure: the General Configuration dialog, and the Crossover Designer.
    QMenu* configure = bar->addMenu(QCoreApplication::translate("Menu", "&Configure"));
    configure->setObjectName(QStringLiteral("mnuConfigure"));
    connect(addMenuItem(configure, "mnuConf", QT_TRANSLATE_NOOP("Menu", "&General Configuration...")),
            &QAction::triggered, this, [this] { reactor_.react([this] { openConfiguration(document_.window()); }); });
    designer_.addConfigureItems(configure);
    measure_.addMenuItem(configure);
    measure_.uploadDifferences = [this] { crossover_.uploadDifferences(); };

    presets_.addMenu(bar);
    files_.onRenewed = [this] { plots_.forgetMeasured(); };
    presets_.setOnCrossoverChanged(
        [this](bool holdsWindow) { holdsWindow ? crossover_.crossoverHoldsWindow() : crossover_.forgetStep(); });

    QMenu* view = bar->addMenu(QCoreApplication::translate("Menu", "&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    plots_.addViewItems(view);

    QMenu* help = bar->addMenu(QCoreApplication::translate("Menu", "&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    guide_.addHelpItems(help);
    connect(addMenuItem(help, "mnuAbout", QT_TRANSLATE_NOOP("Menu", "&About...")), &QAction::triggered, this, [this] {
        gate_.run([this] {
            fx_.notify({tr("Velkaron Configurator\nVersion %1").arg(QStringLiteral(VELKARON_VERSION)).toStdString(),
                        tr("Velkaron Configurator").toStdString(), Icon::None});
        });
    });
    addMenuSeparator(help, "mnuSep3");
    crossover_.addHelpItems(help);
    update_.addHelpItems(help);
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
    const QString port = tr("Port: %1").arg(shownText(w.serial.comports.text));
    if (statusPort_->text() != port) statusPort_->setText(port);
    panels_.sync(w);
    files_.sync();
    crossover_.sync();
    plots_.sync();
    measure_.sync();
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
    for (const WayPanel* panel : panels_.panels())
        if (panel->isVisibleTo(panel->parentWidget())) panels = panels.united(panel->geometry());
    if (QWidget* inner = panels_.panels()[0]->parentWidget())
        inner->setMinimumSize(panels.right() + 1, panels.bottom() + 1);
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
    // A measurement stops first; one that muted ways of the crossover gives
    // it back what it held, and the window closes then.
    if (!measure_.stopForClosing()) {
        event->ignore();
        return;
    }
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
