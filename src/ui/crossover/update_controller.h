// The firmware update as the window runs it: the Update dialog's wiring, the
// question before the erase, and the question when the window is closed
// while an update runs. The update itself is device/firmware.h's.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "ui/file/file_commands.h"
#include "ui/shell/reactor.h"
#include "ui/shell/twips.h"

class QMenu;
class QMessageBox;
class QWidget;

namespace velkaron::ui {

class UpdateFirmwareDialog;

class UpdateController : public QObject {
    Q_OBJECT
public:
    UpdateController(Reactor& reactor, FileCommands& files, const Twips& twips, QWidget* window);

    // The question before an update erases the crossover ("&Update", named
    // UpdateConfirm, and Cancel), and the one on closing while it runs
    // (KeepUpdating, CloseAnyway).
    static std::unique_ptr<QMessageBox> updateQuestionBox(QWidget* parent, const Message& question);
    static std::unique_ptr<QMessageBox> closeDuringUpdateBox(QWidget* parent);

    // Help's "Update Firmware" (F12): opens the dialog, or, while an update
    // runs, shows its dialog again.
    void addHelpItems(QMenu* help);

    // The question before an update erases the device: true goes on. A box
    // with Update and Cancel unless replaced.
    using Question = std::function<bool(const Message& question)>;
    void setQuestion(Question question) { ask_ = std::move(question); }

    // The dialog, once it has been used.
    UpdateFirmwareDialog* dialog() const { return dialog_; }
    void sync();

    // Closing the window: true when it may close now. While an update runs
    // it asks first, without waiting for the answer (the update goes on
    // meanwhile); "Close anyway" then closes the window.
    bool mayClose();
    // The question shown when the window is closed during an update; null
    // when none shows.
    QWidget* closeQuestion() const;

private:
    UpdateFirmwareDialog* ensureDialog();
    void update();
    void askBeforeClosing();

    Reactor& reactor_;
    FileCommands& files_;
    const Twips& twips_;
    QWidget* window_;
    Question ask_;
    UpdateFirmwareDialog* dialog_ = nullptr;
    QMessageBox* closeQuestion_ = nullptr;
    bool closeAnyway_ = false;
};

}  // namespace velkaron::ui
