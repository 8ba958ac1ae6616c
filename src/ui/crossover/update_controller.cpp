#include "ui/crossover/update_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "device/firmware.h"
#include "ui/crossover/update_dialog.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/mnemonics.h"

namespace velkaron::ui {

namespace {

bool askInABox(QWidget* parent, const Message& question) {
    const std::unique_ptr<QMessageBox> box = UpdateController::updateQuestionBox(parent, question);
    box->exec();
    return box->clickedButton() && box->clickedButton()->objectName() == QLatin1String("UpdateConfirm");
}

}  // namespace

std::unique_ptr<QMessageBox> UpdateController::updateQuestionBox(QWidget* parent, const Message& question) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromStdString(question.title),
                                             QString::fromStdString(question.text), QMessageBox::NoButton, parent);
    box->addButton(QCoreApplication::translate("UpdateController", "&Update"), QMessageBox::AcceptRole)
        ->setObjectName(QStringLiteral("UpdateConfirm"));
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    giveStandardButtonsLetters(box.get());
    return box;
}

std::unique_ptr<QMessageBox> UpdateController::closeDuringUpdateBox(QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, tr("Velkaron Configurator"),
                                             tr("A firmware update is under way. Closing now leaves the "
                                                "crossover without working firmware until it is updated "
                                                "again."),
                                             QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("CloseDuringUpdate"));
    box->setWindowModality(Qt::NonModal);
    QPushButton* keep = box->addButton(tr("&Keep updating"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("KeepUpdating"));
    box->addButton(tr("&Close anyway"), QMessageBox::DestructiveRole)->setObjectName(QStringLiteral("CloseAnyway"));
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    return box;
}

UpdateController::UpdateController(Reactor& reactor, FileCommands& files, const Twips& twips, QWidget* window)
    : QObject(window), reactor_(reactor), files_(files), twips_(twips), window_(window) {
    ask_ = [this](const Message& question) { return askInABox(window_, question); };
}

void UpdateController::addHelpItems(QMenu* help) {
    connect(addMenuItem(help, "MnuUpdate", QT_TRANSLATE_NOOP("Menu", "Update &Firmware"), QKeySequence(Qt::Key_F12)),
            &QAction::triggered, this, [this] {
                // While an update runs its dialog is shown again (after
                // "Hide" nothing else shows its progress); nothing else runs.
                if (reactor_.gate().revealUpdate()) return;
                reactor_.react([this] { openUpdateDialog(reactor_.window()); });
            });
}

UpdateFirmwareDialog* UpdateController::ensureDialog() {
    if (dialog_) return dialog_;
    dialog_ = new UpdateFirmwareDialog(twips_, window_);
    Window& w = reactor_.window();
    connect(dialog_, &UpdateFirmwareDialog::browseClicked, this, [this, &w] {
        reactor_.gate().run([&] {
            const QString path = files_.chooseFile({tr("Open Update File"), FileMode::Open, FileKind::Firmware});
            if (path.isEmpty()) return;
            reactor_.react([&] { updateFileChosen(w, path.toStdString()); });
        });
    });
    connect(dialog_, &UpdateFirmwareDialog::fileNameEdited, this, [this, &w](const std::string& text) {
        // The file being sent stays named as it is.
        if (reactor_.gate().idle()) updateFileTyped(w, text);
        dialog_->sync(w.update);
    });
    connect(dialog_, &UpdateFirmwareDialog::updateClicked, this, &UpdateController::update);
    // Cancel only hides the dialog, also while an update runs (it reads
    // "Hide" then): that update goes on to its end, and its outcome still
    // shows.
    connect(dialog_, &UpdateFirmwareDialog::cancelClicked, this, [this, &w] {
        if (reactor_.fx().abandoned()) return;
        updateCancel(w);
        reactor_.sync();
    });
    return dialog_;
}

void UpdateController::update() {
    Window& w = reactor_.window();
    // The dialog follows each step of the update; the rest of the window does
    // not change meanwhile.
    reactor_.react([this, &w] {
        reactor_.gate().updateBegins([this, &w] {
            w.update.shown = true;
            dialog_->sync(w.update);
        });
        UpdateHooks hooks;
        hooks.changed = [this, &w] { dialog_->sync(w.update); };
        hooks.confirm = [this](const Message& question) { return ask_(question); };
        updateFirmware(w, reactor_.fx(), hooks);
        reactor_.gate().updateEnds();
    });
    // Once the update has ended there is nothing left to ask about.
    if (closeQuestion_ && !reactor_.fx().abandoned()) closeQuestion_->hide();
}

void UpdateController::sync() {
    const Window& w = reactor_.window();
    if (w.update.shown || dialog_) ensureDialog()->sync(w.update);
}

QWidget* UpdateController::closeQuestion() const {
    return closeQuestion_ && closeQuestion_->isVisible() ? closeQuestion_ : nullptr;
}

bool UpdateController::mayClose() {
    // An update must not end half-way by accident: the close box, Exit and
    // the window system's close all ask first, and the update goes on while
    // the question shows.
    if (reactor_.window().update.running && !reactor_.fx().abandoned() && !closeAnyway_) {
        askBeforeClosing();
        return false;
    }
    if (closeQuestion_) closeQuestion_->hide();
    return true;
}

void UpdateController::askBeforeClosing() {
    if (!closeQuestion_) {
        // Shown without a loop of its own, so the update goes on while the
        // user reads it.
        closeQuestion_ = closeDuringUpdateBox(window_).release();  // the window's child
        QAbstractButton* closeAnyway = closeQuestion_->findChild<QAbstractButton*>(QStringLiteral("CloseAnyway"));
        connect(closeQuestion_, &QMessageBox::buttonClicked, this, [this, closeAnyway](QAbstractButton* button) {
            closeQuestion_->hide();
            if (button != closeAnyway) return;
            closeAnyway_ = true;
            window_->close();
        });
    }
    closeQuestion_->show();
    closeQuestion_->raise();
    closeQuestion_->activateWindow();
}

}  // namespace velkaron::ui
