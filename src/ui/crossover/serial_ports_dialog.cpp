/*
 * Builds the non-modal COM Ports dialog, copies the model's SerialDialog into its widgets on each
 * sync, and turns the user's actions into signals: a port chosen or typed, the two checks, OK and
 * Cancel. Descriptions and the port used last are set apart from the model; setting either clears
 * the cached list of items, so the next sync rewrites every entry's tip and bold font.
 * showDescription fills a label under the list with the chosen port's description and a note
 * naming the port used last, hiding it when empty. Escape and the close box only emit
 * cancelClicked; whether the dialog is shown follows model.shown at sync.
 */
#include "ui/crossover/serial_ports_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/accessible_names.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/secondary_window.h"

namespace velkaron::ui {

SerialPortsDialog::SerialPortsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Serial"));
    setWindowTitle(tr("COM Ports"));
    setModal(false);
    setAttribute(Qt::WA_WindowPropagation);

    auto* label = new QLabel(tr("COM &Ports"), this);
    label->setObjectName(QStringLiteral("SerialLabel"));
    ports_ = new QComboBox(this);
    ports_->setObjectName(QStringLiteral("comports"));
    ports_->setMinimumContentsLength(12);
    nameControl(ports_, label->text(), label);
    notify_ = makeCheck(this, "NotifyCheck");
    download_ = makeCheck(this, "SerialDownloadCheck");
    ok_ = makeButton(this, "SerialOK");
    cancel_ = makeButton(this, "SerialCancel");
    // Enter presses OK, also in the list's box.
    ok_->setDefault(true);
    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("SerialPortDescription"));
    // Besides the ports found, a device path can be typed (a port the system
    // does not list, such as a pseudo-terminal).
    ports_->setEditable(true);
    // A typed path is reported through portTyped but never added to the list, so the entries stay
    // those the model gives.
    ports_->setInsertPolicy(QComboBox::NoInsert);
    connect(ports_, &QComboBox::activated, this,
            [this](int index) { Q_EMIT portChosen(ports_->itemText(index).toStdString()); });
    connect(ports_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { Q_EMIT portTyped(text.toStdString()); });
    connect(notify_, &QCheckBox::clicked, this, &SerialPortsDialog::notifyClicked);
    connect(download_, &QCheckBox::clicked, this, &SerialPortsDialog::downloadClicked);
    connect(ok_, &QPushButton::clicked, this, &SerialPortsDialog::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &SerialPortsDialog::cancelClicked);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(label);
    portRow->addWidget(ports_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addWidget(description_);
    layout->addWidget(notify_);
    layout->addWidget(download_);
    layout->addSpacing(8);
    layout->addLayout(buttonRow(ok_, cancel_));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SerialPortsDialog::setDescriptions(std::map<std::string, std::string> descriptions) {
    descriptions_ = std::move(descriptions);
    // An empty portItems_ makes the next sync treat the list as new and rewrite each tip.
    portItems_.clear();  // the entries' tips are set again at the next sync
}

void SerialPortsDialog::setUsedLast(std::string name) {
    usedLast_ = std::move(name);
    portItems_.clear();
}

QString SerialPortsDialog::describe(const std::string& port) const {
    const auto found = descriptions_.find(port);
    std::string text = found == descriptions_.end() ? std::string() : found->second;
    QString described = QString::fromStdString(text);
    if (!usedLast_.empty() && port == usedLast_)
        described = text.empty() ? tr("used last") : tr("%1 (used last)").arg(described);
    return described;
}

void SerialPortsDialog::showDescription() {
    const std::string chosen = ports_->currentText().toStdString();
    QString text = describe(chosen);
    // The port used last is named whatever is chosen: the mark is seen
    // without opening the list.
    if (!usedLast_.empty() && chosen != usedLast_)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) +
                tr("Used last: %1").arg(QString::fromStdString(usedLast_));
    if (description_->text() != text) description_->setText(text);
    // The layout's fixed size constraint makes the dialog shrink when the empty label hides.
    description_->setVisible(!text.isEmpty());
}

void SerialPortsDialog::sync(const SerialDialog& model) {
    // The items are copied before syncCombo rewrites portItems_; tips and fonts are redone only
    // when the list changed, on the first sync, or after setDescriptions or setUsedLast cleared
    // it.
    const std::vector<std::string> before = portItems_;
    syncCombo(ports_, model.choice, portItems_, false);
    if (portItems_ != before || before.empty())
        for (int i = 0; i < ports_->count(); ++i) {
            const std::string port = ports_->itemText(i).toStdString();
            ports_->setItemData(i, describe(port), Qt::ToolTipRole);
            // The port used last stands out in the list.
            QFont font = ports_->font();
            font.setBold(!usedLast_.empty() && port == usedLast_);
            ports_->setItemData(i, font, Qt::FontRole);
        }
    showDescription();
    syncButton(notify_, model.NotifyCheck);
    syncButton(download_, model.SerialDownloadCheck);
    syncButton(ok_, model.SerialOK);
    syncButton(cancel_, model.SerialCancel);
    syncWindowShown(this, model.shown);
}

void SerialPortsDialog::reject() {
    // Escape calls reject; emitting cancelClicked instead of hiding leaves the dialog open until a
    // sync follows model.shown.
    Q_EMIT cancelClicked();
}

void SerialPortsDialog::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open; the close box then acts exactly as Cancel.
    event->ignore();
    Q_EMIT cancelClicked();
}

}  // namespace velkaron::ui
