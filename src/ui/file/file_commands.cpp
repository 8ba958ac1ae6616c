/*
 * Connects the File and Edit menu items to the Document held by the Reactor. File commands run
 * through the ActionGate; Undo and Redo call reactor_.react directly. Before New, Open, a recent
 * file, or a named or dropped file replaces the document, confirmDiscard offers to save unsaved
 * changes through ask_, which shows a message box by default. Paths come from chooser_, which
 * opens in the last directory and remembers the new one. Each successful open or save is added to
 * the recent-files list in settings, and the Recent Files submenu is rebuilt from that list
 * whenever the File menu is about to show.
 */
#include "ui/file/file_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

#include "files/recent_files.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/mnemonics.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// Any outcome other than Save or Discard, including Escape or closing the box, counts as Cancel.
SaveChoice askInABox(QWidget* parent, const QString& text, SaveChoice byDefault) {
    const std::unique_ptr<QMessageBox> box = saveQuestionBox(parent, text, byDefault);
    switch (box->exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

}  // namespace

// The box is returned to the caller, who owns it. Its Enter button follows byDefault, and Escape
// always means Cancel.
std::unique_ptr<QMessageBox> saveQuestionBox(QWidget* parent, const QString& text, SaveChoice byDefault) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning,
                                             QCoreApplication::translate("FileCommands", "Velkaron Configurator"), text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box->setDefaultButton(byDefault == SaveChoice::Save      ? QMessageBox::Save
                          : byDefault == SaveChoice::Discard ? QMessageBox::Discard
                                                             : QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    giveStandardButtonsLetters(box.get());
    return box;
}

FileCommands::FileCommands(Reactor& reactor, QWidget* window)
    : QObject(window), reactor_(reactor), window_(window), chooser_(configurationFileDialog(window)) {
    // ask_ is a replaceable member; by default it shows a box parented to the window.
    ask_ = [this](const QString& text, SaveChoice byDefault) { return askInABox(window_, text, byDefault); };
}

void FileCommands::addFileItems(QMenu* file) {
    ActionGate& gate = reactor_.gate();
    connect(addMenuItem(file, "mnuOpen", QT_TRANSLATE_NOOP("Menu", "&Open"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [this, &gate] { gate.run([this] { openFile(); }); });
    save_ = addMenuItem(file, "mnuSave", QT_TRANSLATE_NOOP("Menu", "&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save_, &QAction::triggered, this, [this, &gate] { gate.run([this] { save(); }); });
    connect(addMenuItem(file, "mnuSaveAs", QT_TRANSLATE_NOOP("Menu", "Save &as...")), &QAction::triggered, this,
            [this, &gate] { gate.run([this] { saveAs(); }); });
    connect(addMenuItem(file, "mnuNew", QT_TRANSLATE_NOOP("Menu", "&New"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this, &gate] { gate.run([this] { newFile(); }); });
    recent_ = file->addMenu(QCoreApplication::translate("Menu", "&Recent Files"));
    recent_->setObjectName(QStringLiteral("mnuRecent"));
    // Another window of the program may have changed the list meanwhile.
    connect(file, &QMenu::aboutToShow, this, &FileCommands::rebuildRecentMenu);
    // Built once here as well, so the submenu's enabled state is right before the File menu is
    // first opened.
    rebuildRecentMenu();
}

void FileCommands::addEditItems(QMenu* edit) {
    // Undo changes the document only; nothing is sent.
    undo_ = addMenuItem(edit, "mnuUndo", QT_TRANSLATE_NOOP("Menu", "&Undo"), QKeySequence::Undo);
    // Undo and Redo go straight to react without passing through the gate used by the File items.
    connect(undo_, &QAction::triggered, this,
            [this] { reactor_.react([this] { reactor_.document().undo(reactor_.fx()); }); });
    redo_ = addMenuItem(edit, "mnuRedo", QT_TRANSLATE_NOOP("Menu", "&Redo"), QKeySequence::Redo);
    connect(redo_, &QAction::triggered, this,
            [this] { reactor_.react([this] { reactor_.document().redo(reactor_.fx()); }); });
}

void FileCommands::sync() {
    const Document& document = reactor_.document();
    // Save stays offered without a file: it asks for a name, as Save as.
    if (undo_) {
        undo_->setEnabled(document.canUndo());
        undo_->setText(document.canUndo() ? tr("&Undo %1").arg(QString::fromStdString(document.undoName()))
                                          : tr("&Undo"));
    }
    if (redo_) {
        redo_->setEnabled(document.canRedo());
        redo_->setText(document.canRedo() ? tr("&Redo %1").arg(QString::fromStdString(document.redoName()))
                                          : tr("&Redo"));
    }
}

QString FileCommands::chooseFile(FileRequest request) {
    // An empty directory is replaced by the last one used. The directory is remembered only when a
    // path is chosen, so a cancel leaves it as it was.
    if (request.directory.isEmpty()) request.directory = settings::lastDirectory();
    const QString path = chooser_(request);
    if (!path.isEmpty()) settings::rememberDirectoryOf(path);
    return path;
}

bool FileCommands::confirmDiscard() {
    // While the device is waited for, the command is refused anyway.
    if (!reactor_.gate().idle()) return false;
    Document& document = reactor_.document();
    // A document with nothing unsaved goes ahead without asking.
    if (!document.unsaved()) return true;
    bool goOn = false;
    // Enter must not write what was read from the crossover over a file of
    // the user's own.
    const bool overwritesDesign = document.readFromCrossover() && !document.window().filename.empty();
    switch (ask_(QString::fromStdString(document.discardQuestion()),
                 overwritesDesign ? SaveChoice::Cancel : SaveChoice::Save)) {
        case SaveChoice::Discard:
            goOn = true;
            break;
        case SaveChoice::Cancel:
            break;
        case SaveChoice::Save:
            // save() may fall through to Save as, whose dialog can be cancelled. The command goes
            // ahead only if the save succeeded and nothing is left unsaved.
            goOn = save() && !document.unsaved();
            break;
    }
    // Synced after the question so that the menus reflect any save just made.
    reactor_.sync();
    return goOn;
}

void FileCommands::newFile() {
    if (!confirmDiscard()) return;
    reactor_.react([this] { reactor_.document().renew(reactor_.fx()); });
    // onRenewed is called only when it is set, and only after the renew has run.
    if (onRenewed) onRenewed();
}

void FileCommands::openFile() {
    if (!confirmDiscard()) return;
    // The question comes before the dialog, so a save chosen there stands even if the dialog is
    // then cancelled.
    const QString path = chooseFile({tr("Open Configuration File"), FileMode::Open});
    if (path.isEmpty()) return;
    openPath(path, readConfigurationSource(path.toStdString(), Sources::RegularFiles));
}

void FileCommands::openRecentFile(const QString& path) {
    // A missing file is caught before confirmDiscard, so no save question comes first.
    if (!QFileInfo(path).isFile()) {
        // A file that has gone since: say so and drop it from the list.
        settings::setRecentFiles(withoutRecentFile(settings::recentFiles(), path.toStdString()));
        rebuildRecentMenu();
        reactor_.fx().notify({tr("%1 no longer exists.").arg(path).toStdString(), errorTitle(), Icon::Warning});
        return;
    }
    if (!confirmDiscard()) return;
    openPath(path, readConfigurationSource(path.toStdString(), Sources::RegularFiles));
}

void FileCommands::openPath(const QString& path, const SourceBytes& source) {
    OpenResult result = OpenResult::Refused;
    reactor_.react([&] {
        Document& document = reactor_.document();
        result = document.open(path.toStdString(), source, reactor_.fx());
        // The warning appears only for a document that did open and that reports a problem with
        // its side file.
        if (result == OpenResult::Opened && document.sideFileProblem())
            reactor_.fx().notify(
                {tr("The drivers beside this configuration cannot be read; every way is shown electrical, and "
                    "the protected ways are not known: every send asks first.\n%1")
                     .arg(QString::fromStdString(*document.sideFileProblem()))
                     .toStdString(),
                 warningTitle(), Icon::Warning});
    });
    // Only an opened file goes onto the recent list; any other result leaves the list as it was.
    if (result == OpenResult::Opened) rememberRecentFile(path);
}

void FileCommands::openNamedFile(const QString& given) {
    // Returns silently while the gate is busy, before any check or message.
    if (!reactor_.gate().idle()) return;
    // The caption and the recent files name a file by its full path.
    const QString path = QFileInfo(given).absoluteFilePath();
    // Told before anything is asked: there is nothing to open.
    auto cannotOpen = [&] {
        // The wording depends on whether the path exists, for example a directory or an unreadable
        // file rather than a missing one.
        const QString text = QFileInfo::exists(path) ? tr("%1 cannot be read.") : tr("%1 does not exist.");
        reactor_.fx().notify({text.arg(path).toStdString(), errorTitle(), Icon::Warning});
    };
    const QFileInfo file(path);
    // A directory or an unreadable file is reported before any question is asked.
    if (!file.isFile() || !file.isReadable()) {
        cannotOpen();
        return;
    }
    if (!confirmDiscard()) return;
    // Read after the question: its Save may have written this very file.
    const SourceBytes source = readConfigurationSource(path.toStdString(), Sources::RegularFiles);
    // The read can still fail after the earlier check; it is reported with the same message.
    if (source.result != SourceResult::Read) {
        cannotOpen();
        return;
    }
    openPath(path, source);
}

bool FileCommands::save() {
    Document& document = reactor_.document();
    const SaveResult result = document.save(reactor_.fx());
    // A document with no file name goes to Save as, and that result is returned.
    if (result == SaveResult::NeedsSaveAs) return saveAs();
    reactor_.sync();
    // Any result other than Saved, after syncing, returns false.
    return result == SaveResult::Saved;
}

bool FileCommands::saveAs() {
    const QString path = chooseFile({tr("Save Configuration File As"), FileMode::Save});
    if (path.isEmpty()) return false;
    bool saved = false;
    reactor_.react([&] { saved = reactor_.document().saveAs(path.toStdString(), reactor_.fx()); });
    // Only a file actually written goes onto the recent list.
    if (saved) rememberRecentFile(path);
    return saved;
}

void FileCommands::rememberRecentFile(const QString& path) {
    settings::setRecentFiles(withRecentFile(settings::recentFiles(), path.toStdString()));
    rebuildRecentMenu();
}

void FileCommands::rebuildRecentMenu() {
    // Does nothing until addFileItems has made the submenu.
    if (!recent_) return;
    recent_->clear();
    const std::vector<std::string> files = settings::recentFiles();
    // At most kRecentFileCount entries are shown, named mnuRecent1, mnuRecent2 and so on, numbered
    // from 1.
    for (std::size_t i = 0; i < files.size() && i < kRecentFileCount; ++i) {
        const QString path = QString::fromStdString(files[i]);
        QAction* item = recent_->addAction(QString::fromStdString(recentFileEntry(i, files[i])));
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        // Each item captures its own path by value, so it opens that file even after the list
        // changes.
        connect(item, &QAction::triggered, this,
                [this, path] { reactor_.gate().run([this, path] { openRecentFile(path); }); });
    }
    // The submenu is disabled only when the stored list is empty.
    recent_->menuAction()->setEnabled(!files.empty());
}

QString FileCommands::droppableFile(const QDropEvent* event) const {
    // An empty string means the drop is refused. That happens while the gate is busy, without
    // URLs, with more than one URL, with a non-local URL, or when the path is not a regular file.
    if (!reactor_.gate().idle()) return {};
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

void FileCommands::takeDrop(QDropEvent* event) {
    const QString path = droppableFile(event);
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Drag-enter and drag-move events are only accepted here; the file is opened only on an actual
    // Drop.
    if (event->type() != QEvent::Drop) return;
    // The question and any message come once the drop is over: a modal box
    // inside it would hold the file manager's drag until it closed.
    QMetaObject::invokeMethod(
        this, [this, path] { openNamedFile(path); }, Qt::QueuedConnection);
}

}  // namespace velkaron::ui
