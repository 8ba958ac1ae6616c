/*
 * A non-modal window showing a comparison's summary and its differences, one line each. Its two
 * action buttons only emit signals, leaving comparing and uploading to whatever connects them.
 * Close hides the dialog rather than destroying it, so it can be filled and shown again.
 */
#include "ui/crossover/compare_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "readback/in_step.h"
#include "ui/shell/accessible_names.h"
#include "ui/shell/focus_frame.h"
#include "ui/shell/mnemonics.h"

namespace velkaron::ui {

CompareDialog::CompareDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Compare"));
    setWindowTitle(tr("Compare with crossover"));
    // Non-modal, so the panels stay usable while it is open.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("CompareSummary"));
    summary_->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("CompareList"));
    list_->setMinimumWidth(460);
    nameControl(list_, tr("Differences"));
    takeFocusWhenFilled(list_);
    auto* buttons = new QDialogButtonBox(this);
    auto* again = buttons->addButton(tr("Compare &again"), QDialogButtonBox::ActionRole);
    again->setObjectName(QStringLiteral("CompareAgain"));
    upload_ = buttons->addButton(tr("&Upload differences"), QDialogButtonBox::ActionRole);
    upload_->setObjectName(QStringLiteral("CompareUpload"));
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CompareClose"));
    layout->addWidget(summary_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    giveStandardButtonsLetters(buttons);
    connect(again, &QPushButton::clicked, this, &CompareDialog::compareClicked);
    connect(upload_, &QPushButton::clicked, this, &CompareDialog::uploadClicked);
    // Hides rather than closes; the widget and its list stay for the next comparison.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

// Refills without showing. The list is cleared first so lines do not pile up, and Upload is
// enabled only while the comparison does not agree.
void CompareDialog::showFound(const Comparison& found) {
    summary_->setText(QString::fromStdString(verificationText(found)));
    list_->clear();
    for (const Difference& d : found.differences) list_->addItem(QString::fromStdString(differenceLine(d)));
    upload_->setEnabled(!found.agrees());
}

// Refills, then shows, raises and activates, so a dialog already open behind the window comes
// forward.
void CompareDialog::show(const Comparison& found) {
    showFound(found);
    QDialog::show();
    raise();
    activateWindow();
}

}  // namespace velkaron::ui
