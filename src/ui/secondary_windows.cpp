/*
 * Builds the three non-modal secondary windows (general configuration, serial ports, slope
 * selection) and a key filter for the windows the main window owns. Each dialog only turns the
 * user's actions into signals; its sync method takes a model struct, copies it into the controls
 * through syncCombo and syncButton, and then shows or hides the window with syncWindowShown.
 * Closing a dialog or pressing Escape never hides it directly: it emits the dialog's cancel
 * signal, and the window goes only when a later sync brings a model with shown false.
 */
#include "ui/secondary_windows.h"

#include <QKeyEvent>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/control_sync.h"

namespace velkaron::ui {

// The show, raise and activate happen only on the change from hidden to shown, so a sync repeated
// with shown true neither pulls the window to the front again nor takes the focus from another
// window.
void syncWindowShown(QWidget* window, bool shown) {
    if (shown && !window->isVisible()) {
        window->show();
        window->raise();
        window->activateWindow();
    } else if (!shown && window->isVisible()) {
        window->hide();
    }
}

namespace {

QCheckBox* makeCheck(QWidget* parent, const char* name) {
    auto* check = new QCheckBox(parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

// With autoDefault off, Enter does not press whichever button has the focus. It goes only to a
// button made default, as SerialOK is.
QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch();
    return row;
}

}  // namespace

// --- General Configuration ---------------------------------------------------

ConfigurationDialog::ConfigurationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Configuration"));
    setWindowTitle(QStringLiteral("General Configuration"));
    setModal(false);
    // The window takes its font and palette from its parent, as a child widget would.
    setAttribute(Qt::WA_WindowPropagation);

    // Each row ties one model combo to its object name and label; the order of the table is the
    // order of the grid's rows.
    struct Row {
        ConfigCombo which;
        const char* name;
        const char* label;
    };
    const Row rows[] = {
        {ConfigCombo::Path, "ConfPathCombo", "Path"},
        {ConfigCombo::MainInput, "ConfMainInputCombo", "Main Input"},
        {ConfigCombo::WayBIn, "ConfWayBInCombo", "Input to Way B"},
        {ConfigCombo::WayCIn, "ConfWayCInCombo", "Input to Way C"},
        {ConfigCombo::RemoteSense, "ConfRemoteSenseCombo", "Remote On/Off Sense"},
    };
    auto* grid = new QGridLayout;
    int line = 0;
    for (const Row& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.label), this);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(row.name));
        label->setBuddy(combo);
        grid->addWidget(label, line, 0);
        grid->addWidget(combo, line, 1);
        ++line;
        // The value is copied for the lambda because rows is a local array that is gone once the
        // constructor returns.
        const ConfigCombo which = row.which;
        // activated comes only from the user's choice, not from sync setting the index, so a sync
        // is not echoed back as a choice. It sends the item's text, not its index.
        connect(combo, &QComboBox::activated, this,
                [this, which, combo](int index) { Q_EMIT comboChosen(which, combo->itemText(index).toStdString()); });
        // The empty list holds the items last put into the box and is kept by syncCombo between
        // syncs.
        combos_.push_back({which, combo, {}});
    }
    gainLink_ = makeCheck(this, "GainLinkCheck");
    linkChannels_ = makeCheck(this, "ConfLinkChannelsCheck");
    // Each check box spans both columns, under the label and combo pairs.
    grid->addWidget(gainLink_, line++, 0, 1, 2);
    grid->addWidget(linkChannels_, line++, 0, 1, 2);
    // clicked comes only from the user, while setChecked from sync does not emit it.
    connect(gainLink_, &QCheckBox::clicked, this, &ConfigurationDialog::gainLinkClicked);
    connect(linkChannels_, &QCheckBox::clicked, this, &ConfigurationDialog::linkChannelsClicked);

    ok_ = makeButton(this, "Command1");
    cancel_ = makeButton(this, "Command3");
    connect(ok_, &QPushButton::clicked, this, &ConfigurationDialog::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &ConfigurationDialog::cancelClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttonRow(ok_, cancel_));
    // The dialog is sized to its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The switch picks the model field that matches each bound combo; the check boxes and buttons
// follow, each from its own field.
void ConfigurationDialog::sync(const ConfigDialog& model) {
    for (BoundCombo& b : combos_) {
        const Control* c = nullptr;
        switch (b.which) {
            case ConfigCombo::Path:
                c = &model.ConfPathCombo;
                break;
            case ConfigCombo::MainInput:
                c = &model.ConfMainInputCombo;
                break;
            case ConfigCombo::WayBIn:
                c = &model.ConfWayBInCombo;
                break;
            case ConfigCombo::WayCIn:
                c = &model.ConfWayCInCombo;
                break;
            case ConfigCombo::RemoteSense:
                c = &model.ConfRemoteSenseCombo;
                break;
        }
        syncCombo(b.combo, *c, b.items);
    }
    syncButton(gainLink_, model.GainLinkCheck);
    syncButton(linkChannels_, model.ConfLinkChannelsCheck);
    syncButton(ok_, model.Command1);
    syncButton(cancel_, model.Command3);
    // The window is shown last, so it appears with its controls already filled.
    syncWindowShown(this, model.shown);
}

// Escape and the other paths that reject the dialog become the model's Cancel; the dialog is not
// hidden here.
void ConfigurationDialog::reject() {
    Q_EMIT cancelClicked();
}

void ConfigurationDialog::closeEvent(QCloseEvent* event) {
    // The window stays; what happens to it is the model's Cancel.
    event->ignore();
    Q_EMIT cancelClicked();
}

// --- COM Ports ---------------------------------------------------------------

SerialPortsDialog::SerialPortsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Serial"));
    setWindowTitle(QStringLiteral("COM Ports"));
    setModal(false);
    setAttribute(Qt::WA_WindowPropagation);

    auto* label = new QLabel(QStringLiteral("COM Ports"), this);
    label->setObjectName(QStringLiteral("SerialLabel"));
    ports_ = new QComboBox(this);
    ports_->setObjectName(QStringLiteral("comports"));
    // The box stays wide enough for twelve characters, even when the list is empty.
    ports_->setMinimumContentsLength(12);
    label->setBuddy(ports_);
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
    // Typed text is never added as an item; it reaches the model only through portTyped.
    ports_->setInsertPolicy(QComboBox::NoInsert);
    connect(ports_, &QComboBox::activated, this,
            [this](int index) { Q_EMIT portChosen(ports_->itemText(index).toStdString()); });
    // textEdited fires for the user's typing only, not when sync sets the box's text.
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

// Clearing portItems_ makes the next sync see an empty "before" list, so it writes the tips and
// bold fonts again with the new descriptions.
void SerialPortsDialog::setDescriptions(std::map<std::string, std::string> descriptions) {
    descriptions_ = std::move(descriptions);
    portItems_.clear();  // the entries' tips are set again at the next sync
}

void SerialPortsDialog::setUsedLast(std::string name) {
    usedLast_ = std::move(name);
    portItems_.clear();
}

// For example, with descriptions {"COM3": "USB Serial"} and usedLast_ "COM3", port COM3 gives "USB
// Serial (used last)". A used-last port with no description gives "used last", and any other port
// without a description gives an empty string.
QString SerialPortsDialog::describe(const std::string& port) const {
    const auto found = descriptions_.find(port);
    std::string text = found == descriptions_.end() ? std::string() : found->second;
    if (!usedLast_.empty() && port == usedLast_) text += text.empty() ? "used last" : " (used last)";
    return QString::fromStdString(text);
}

// For example, with COM1 chosen and described as "Bluetooth" and usedLast_ "COM3", the label reads
// "Bluetooth", a new line, and "Used last: COM3". An empty text hides the label.
void SerialPortsDialog::showDescription() {
    const std::string chosen = ports_->currentText().toStdString();
    QString text = describe(chosen);
    // The port used last is named whatever is chosen: the mark is seen
    // without opening the list.
    if (!usedLast_.empty() && chosen != usedLast_)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Used last: ") +
                QString::fromStdString(usedLast_);
    // The text is set only when it differs, so a sync that changes nothing leaves the label alone.
    if (description_->text() != text) description_->setText(text);
    description_->setVisible(!text.isEmpty());
}

void SerialPortsDialog::sync(const SerialDialog& model) {
    // The copy lets the code tell whether syncCombo replaced the list.
    const std::vector<std::string> before = portItems_;
    syncCombo(ports_, model.choice, portItems_);
    // Tips and fonts are rewritten only when the items changed or the cache was empty, as on the
    // first sync or after setDescriptions or setUsedLast.
    if (portItems_ != before || before.empty())
        for (int i = 0; i < ports_->count(); ++i) {
            const std::string port = ports_->itemText(i).toStdString();
            ports_->setItemData(i, describe(port), Qt::ToolTipRole);
            // The port used last stands out in the list.
            QFont font = ports_->font();
            font.setBold(!usedLast_.empty() && port == usedLast_);
            ports_->setItemData(i, font, Qt::FontRole);
        }
    // This runs on every sync, because the chosen or typed text can change while the list stays
    // the same.
    showDescription();
    syncButton(notify_, model.NotifyCheck);
    syncButton(download_, model.SerialDownloadCheck);
    syncButton(ok_, model.SerialOK);
    syncButton(cancel_, model.SerialCancel);
    syncWindowShown(this, model.shown);
}

void SerialPortsDialog::reject() {
    Q_EMIT cancelClicked();
}

void SerialPortsDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    Q_EMIT cancelClicked();
}

// --- Slope selection ---------------------------------------------------------

SlopeSelectionDialog::SlopeSelectionDialog(const Twips& twips, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Slope"));
    setWindowTitle(QStringLiteral("Velkaron Slope Selection"));
    setModal(false);
    setAttribute(Qt::WA_WindowPropagation);
    // The size is given in twips and turned into pixels by twips; the window cannot be resized.
    setFixedSize(twips.size(3630, 2835));

    auto* text = new QLabel(QStringLiteral("Please choose the slopes to design"), this);
    text->setObjectName(QStringLiteral("SlopeText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    lowPass_ = new QRadioButton(QStringLiteral("Low Pass"), this);
    lowPass_->setObjectName(QStringLiteral("SlopeOption0"));
    highPass_ = new QRadioButton(QStringLiteral("High Pass"), this);
    highPass_->setObjectName(QStringLiteral("SlopeOption1"));
    auto* ok = makeButton(this, "SlopeConfirmCommand");
    ok->setText(QStringLiteral("OK"));
    // Low Pass reports true and High Pass reports false.
    connect(lowPass_, &QRadioButton::clicked, this, [this] { Q_EMIT optionChosen(true); });
    connect(highPass_, &QRadioButton::clicked, this, [this] { Q_EMIT optionChosen(false); });
    connect(ok, &QPushButton::clicked, this, &SlopeSelectionDialog::confirmClicked);
    // Cancel chooses no side: the way keeps the slope choice it had, as with
    // the close box.
    auto* cancel = makeButton(this, "SlopeCancelCommand");
    cancel->setText(QStringLiteral("Cancel"));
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
        // The blockers keep the buttons from emitting signals while sync checks one of them.
        const QSignalBlocker blockLow(lowPass_);
        const QSignalBlocker blockHigh(highPass_);
        // Checking one auto-exclusive radio button unchecks the other, so only the one to be
        // checked is set.
        if (lowPass_->isChecked() != model.lowPassSelected) {
            (model.lowPassSelected ? lowPass_ : highPass_)->setChecked(true);
        }
        // One button is always checked once sync ends, with Low Pass as the fallback when neither
        // is.
        if (!lowPass_->isChecked() && !highPass_->isChecked()) lowPass_->setChecked(true);
    }
    syncWindowShown(this, model.shown);
}

// Escape counts as the close box: no slope side is chosen.
void SlopeSelectionDialog::reject() {
    Q_EMIT closedByUser();
}

void SlopeSelectionDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    Q_EMIT closedByUser();
}

// --- Window keys -------------------------------------------------------------

namespace {

// An application-wide filter that gives Ctrl+W and Ctrl+Q to windows the main window owns.
class WindowKeys : public QObject {
public:
    explicit WindowKeys(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl on its own counts; Ctrl+Shift+W and the like pass on.
        if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_W && key->key() != Qt::Key_Q))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // The key may reach any child widget, so the check is made on its top-level window.
        QWidget* window = widget ? widget->window() : nullptr;
        // Only the main window's own secondary windows; the main window
        // has Exit in its menu.
        if (!window || window == main_ || !ownedByMain(window)) return false;
        // A modal question is answered first: quitting from inside it
        // would ask again from inside itself.
        if (key->key() == Qt::Key_Q && window->isModal()) return false;
        // Closing a secondary window goes through its closeEvent, which for these dialogs emits
        // their cancel signal. Ctrl+Q instead closes the main window and so takes its normal exit
        // path.
        if (key->key() == Qt::Key_W)
            window->close();
        else
            main_->close();
        // The key is consumed so that the widget with the focus does not also get it.
        return true;
    }

private:
    // Through any number of windows between (the plot window's dialogs).
    bool ownedByMain(const QWidget* window) const {
        // The walk follows parentWidget up to the top. A window with no parent chain up to main_
        // is left alone.
        for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
            if (w == main_) return true;
        return false;
    }

    QWidget* main_;
};

}  // namespace

void installWindowKeys(QWidget* mainWindow) {
    // On qApp the filter sees each key press before its target does. The filter is a child of the
    // main window and is deleted with it.
    qApp->installEventFilter(new WindowKeys(mainWindow));
}

}  // namespace velkaron::ui
