/*
 * Shows a non-modal, fixed-size dialog with Low Pass and High Pass radio buttons and OK and Cancel
 * buttons. It decides nothing itself. A radio click emits optionChosen, OK emits confirmClicked,
 * and Cancel, Esc and the close box all emit closedByUser. sync mirrors the model's choice and its
 * shown flag, so the dialog opens and closes only when the model says so.
 */
#include "ui/panels/slope_selection_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/shell/secondary_window.h"

namespace velkaron::ui {

SlopeSelectionDialog::SlopeSelectionDialog(const Twips& twips, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Slope"));
    setWindowTitle(tr("Velkaron Slope Selection"));
    setModal(false);
    setAttribute(Qt::WA_WindowPropagation);
    // 3630 by 2835 twips, converted to pixels for the current screen.
    setFixedSize(twips.size(3630, 2835));

    auto* text = new QLabel(tr("Please choose the slopes to design"), this);
    text->setObjectName(QStringLiteral("SlopeText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    lowPass_ = new QRadioButton(tr("&Low Pass"), this);
    lowPass_->setObjectName(QStringLiteral("SlopeOption0"));
    highPass_ = new QRadioButton(tr("&High Pass"), this);
    highPass_->setObjectName(QStringLiteral("SlopeOption1"));
    auto* ok = makeButton(this, "SlopeConfirmCommand");
    ok->setText(tr("&OK"));
    // Connected to clicked, which fires only on the user's action, so checking a button from sync
    // reports nothing back to the model.
    connect(lowPass_, &QRadioButton::clicked, this, [this] { Q_EMIT optionChosen(true); });
    connect(highPass_, &QRadioButton::clicked, this, [this] { Q_EMIT optionChosen(false); });
    connect(ok, &QPushButton::clicked, this, &SlopeSelectionDialog::confirmClicked);
    // Cancel chooses no side: the way keeps the slope choice it had, as with
    // the close box.
    auto* cancel = makeButton(this, "SlopeCancelCommand");
    cancel->setText(tr("&Cancel"));
    connect(cancel, &QPushButton::clicked, this, &SlopeSelectionDialog::closedByUser);

    auto* options = new QVBoxLayout;
    options->addWidget(lowPass_);
    options->addWidget(highPass_);
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(options);
    centred->addStretch();
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(ok);
    okRow->addWidget(cancel);
    okRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addStretch();
    layout->addLayout(centred);
    layout->addStretch();
    layout->addLayout(okRow);
}

void SlopeSelectionDialog::sync(const SlopeDialog& model) {
    {
        // No signal of either button fires while the model's state is being copied in.
        const QSignalBlocker blockLow(lowPass_);
        const QSignalBlocker blockHigh(highPass_);
        // Checking one button unchecks the other, because radio buttons under the same parent are
        // auto-exclusive. Only a differing state is changed.
        if (lowPass_->isChecked() != model.lowPassSelected) {
            (model.lowPassSelected ? lowPass_ : highPass_)->setChecked(true);
        }
        // Keeps the dialog from ever showing with neither side checked, as a freshly built one
        // would.
        if (!lowPass_->isChecked() && !highPass_->isChecked()) lowPass_->setChecked(true);
    }
    syncWindowShown(this, model.shown);
}

void SlopeSelectionDialog::reject() {
    // Esc arrives here. Instead of hiding the dialog, it reports the request and leaves the hiding
    // to sync.
    Q_EMIT closedByUser();
}

void SlopeSelectionDialog::closeEvent(QCloseEvent* event) {
    // The window stays open; it closes only when sync sees the model's shown flag cleared.
    event->ignore();
    Q_EMIT closedByUser();
}

}  // namespace velkaron::ui
