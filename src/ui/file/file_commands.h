// The document's commands: New, Open, Save, Save as and the recent files of
// the File menu, Undo and Redo of the Edit menu, a file named on the command
// line or dropped on the window, and the question before unsaved work would
// be lost. The document itself (document/document.h) decides; this is its
// binding to menus and dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "ui/file/file_chooser.h"
#include "ui/shell/reactor.h"

class QAction;
class QDropEvent;
class QMenu;
class QMessageBox;
class QWidget;

namespace velkaron::ui {

enum class SaveChoice { Save, Discard, Cancel };

// The question "Save changes?" in a box: Save, Discard and Cancel, the
// default as given.
std::unique_ptr<QMessageBox> saveQuestionBox(QWidget* parent, const QString& text, SaveChoice byDefault);

class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(Reactor& reactor, QWidget* window);

    // The File menu's document items and the Edit menu.
    void addFileItems(QMenu* file);
    void addEditItems(QMenu* edit);
    // The menu items follow the document: Save, the names of Undo and Redo.
    void sync();

    // The file dialog of every command (replaceable: tests need none). It
    // opens in the folder used last and remembers the new one.
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    QString chooseFile(FileRequest request);
    // The question before unsaved work would be lost ("Save changes to
    // NAME?"): a box with Save, Discard and Cancel unless replaced, with the
    // button Enter presses. Save is that button unless saving would write
    // the crossover's configuration over the user's own file.
    using SaveQuestion = std::function<SaveChoice(const QString& text, SaveChoice byDefault)>;
    void setSaveQuestion(SaveQuestion question) { ask_ = std::move(question); }
    // Asks that question when there is unsaved work; true when the command
    // may go on (nothing unsaved, Discard, or Save and the document was saved).
    bool confirmDiscard();

    // Opens a file named outside the File menu (on the command line, or
    // dropped) as Open does, after the question. A file that does not exist
    // or cannot be read is said once and the window stays as it was.
    void openNamedFile(const QString& path);
    // A drag over the window or one of its boxes: one local file is taken,
    // and opens once the drop is over; anything else is refused silently.
    void takeDrop(QDropEvent* event);

    bool save();

    // Called after New has made a new design (the plots forget what was
    // measured of the loudspeaker before).
    std::function<void()> onRenewed;

private:
    void newFile();
    void openFile();
    void openRecentFile(const QString& path);
    void openPath(const QString& path, const SourceBytes& source);
    bool saveAs();
    void rememberRecentFile(const QString& path);
    void rebuildRecentMenu();
    QString droppableFile(const QDropEvent* event) const;

    Reactor& reactor_;
    QWidget* window_;
    FileChooser chooser_;
    SaveQuestion ask_;
    QAction* save_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QMenu* recent_ = nullptr;
};

}  // namespace velkaron::ui
