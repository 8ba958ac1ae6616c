/*
 * Builds the non-modal Update dialog and keeps it in step with the model's UpdateDialog. Each
 * widget's object name is the name of its model field, so sync() copies caption, path, buttons,
 * labels and bar across by name, and it sets the caption and the bar only when they differ. User
 * actions leave only as signals. Escape and the close box never hide the window themselves: both
 * emit cancelClicked, and whether the dialog stays up is left to the model's shown flag on the
 * next sync.
 */
#include "ui/crossover/update_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/control_sync.h"
#include "ui/shell/secondary_window.h"

namespace velkaron::ui {

UpdateFirmwareDialog::UpdateFirmwareDialog(const Twips& twips, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Update"));
    // Non-modal, so the main window stays usable while the dialog is up.
    setModal(false);
    // Lets this top-level window take font, palette and locale from its parent window.
    setAttribute(Qt::WA_WindowPropagation);

    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("UpdateTextBox_Filename"));
    fileName_->setMinimumWidth(twips.px(4800));
    browse_ = makeButton(this, "UpdateCommand_Browse");
    update_ = makeButton(this, "UpdateCommand_Update");
    cancel_ = makeButton(this, "UpdateCommand_Cancel");
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("UpdateSummary"));
    summary_->setWordWrap(true);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("UpdateLabel"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("UpdateNote"));
    note_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("UpdateProgressBar"));
    progress_->setTextVisible(false);
    // The dialog keeps its size while the bar comes and goes.
    QSizePolicy keepPlace = progress_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepPlace);
    // Starts hidden; sync() shows it when the model's bar is visible.
    progress_->hide();

    // textEdited fires only for the user's typing, not for text set by code, so writing the
    // model's name back in sync() raises no fileNameEdited.
    connect(fileName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Q_EMIT fileNameEdited(text.toStdString()); });
    connect(browse_, &QPushButton::clicked, this, &UpdateFirmwareDialog::browseClicked);
    connect(update_, &QPushButton::clicked, this, &UpdateFirmwareDialog::updateClicked);
    connect(cancel_, &QPushButton::clicked, this, &UpdateFirmwareDialog::cancelClicked);

    // The path box says what it wants.
    auto* fileLabel = new QLabel(tr("&Firmware file (.hex):"), this);
    fileLabel->setObjectName(QStringLiteral("UpdateFileLabel"));
    // The label's &F mnemonic moves focus to the path box.
    fileLabel->setBuddy(fileName_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(summary_);
    layout->addSpacing(twips.px(120));
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addWidget(note_);
    layout->addSpacing(twips.px(120));
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized; with the bar's space kept, showing
    // the bar never resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void UpdateFirmwareDialog::sync(const UpdateDialog& model) {
    // The model names the window "Update - FILE" in English; shown with the
    // word in the user's language and the file as it is.
    static const std::string kUpdatePrefix = "Update - ";
    // rfind(prefix, 0) == 0 is a starts-with test. "Update - fw.hex" becomes tr("Update - %1")
    // with "fw.hex" kept unchanged; any other caption goes through shownText.
    const QString caption =
        model.caption.rfind(kUpdatePrefix, 0) == 0
            ? tr("Update - %1").arg(QString::fromStdString(model.caption.substr(kUpdatePrefix.size())))
            : shownText(model.caption);
    if (windowTitle() != caption) setWindowTitle(caption);
    syncLineEdit(fileName_, model.UpdateTextBox_Filename);
    syncButton(browse_, model.UpdateCommand_Browse);
    syncButton(update_, model.UpdateCommand_Update);
    syncButton(cancel_, model.UpdateCommand_Cancel);
    syncLabel(summary_, model.UpdateSummary);
    syncLabel(status_, model.UpdateLabel);
    syncLabel(note_, model.UpdateNote);
    const ProgressBar& bar = model.UpdateProgressBar;
    // The range is set before the value because QProgressBar ignores a value outside its current
    // range.
    if (progress_->minimum() != bar.min || progress_->maximum() != bar.max) progress_->setRange(bar.min, bar.max);
    if (progress_->value() != bar.value) progress_->setValue(bar.value);
    // isVisibleTo(this) reads the bar's own flag even while the whole dialog is hidden, so a
    // hidden dialog does not look out of step.
    if (progress_->isVisibleTo(this) != bar.visible) progress_->setVisible(bar.visible);
    syncWindowShown(this, model.shown);
}

// Escape comes here; the dialog stays open and only reports Cancel.
void UpdateFirmwareDialog::reject() {
    Q_EMIT cancelClicked();
}

void UpdateFirmwareDialog::closeEvent(QCloseEvent* event) {
    // Ignored so the window stays; the model decides whether it hides.
    event->ignore();
    Q_EMIT cancelClicked();
}

}  // namespace velkaron::ui
