/*
 * Builds a non-modal dialog of five labelled combo boxes, two checks and OK and Cancel, each named
 * after the member of the configuration model it shows. sync copies that model into the controls,
 * including whether the window is shown. The controls change no model state themselves: each user
 * action only emits a signal, so the model decides every change. Escape and the close box both
 * emit cancelClicked instead of closing the dialog.
 */
#include "ui/panels/configuration_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/accessible_names.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/secondary_window.h"

namespace velkaron::ui {

ConfigurationDialog::ConfigurationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Configuration"));
    setWindowTitle(tr("General Configuration"));
    setModal(false);
    // The dialog is a top-level window, so without this attribute it would not inherit the main
    // window's font, palette and locale.
    setAttribute(Qt::WA_WindowPropagation);

    struct Row {
        ConfigCombo which;
        const char* name;
        const char* label;
    };
    // The order of this table is the order of the grid rows. Each name is the combo's object name
    // and matches the model member that sync reads for that combo.
    const Row rows[] = {
        {ConfigCombo::Path, "ConfPathCombo", QT_TR_NOOP("&Path")},
        {ConfigCombo::MainInput, "ConfMainInputCombo", QT_TR_NOOP("&Main Input")},
        {ConfigCombo::WayBIn, "ConfWayBInCombo", QT_TR_NOOP("Input to Way &B")},
        {ConfigCombo::WayCIn, "ConfWayCInCombo", QT_TR_NOOP("Input to &Way C")},
        {ConfigCombo::RemoteSense, "ConfRemoteSenseCombo", QT_TR_NOOP("&Remote On/Off Sense")},
    };
    auto* grid = new QGridLayout;
    int line = 0;
    for (const Row& row : rows) {
        // QT_TR_NOOP only marks the labels for translation; tr translates them here, at run time.
        // The "&" gives each label a keyboard mnemonic.
        auto* label = new QLabel(tr(row.label), this);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(row.name));
        nameControl(combo, label->text(), label);
        grid->addWidget(label, line, 0);
        grid->addWidget(combo, line, 1);
        ++line;
        // A local copy lets the lambda capture the enum by value rather than the loop's row.
        const ConfigCombo which = row.which;
        connect(combo, &QComboBox::activated, this,
                [this, which, combo](int index) { Q_EMIT comboChosen(which, modelItem(combo, index)); });
        // items starts empty and is handed to syncCombo on every sync.
        combos_.push_back({which, combo, {}});
    }
    gainLink_ = makeCheck(this, "GainLinkCheck");
    linkChannels_ = makeCheck(this, "ConfLinkChannelsCheck");
    grid->addWidget(gainLink_, line++, 0, 1, 2);
    grid->addWidget(linkChannels_, line++, 0, 1, 2);
    // clicked, unlike toggled, is not emitted by setChecked, so sync cannot trigger these signals.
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
    // Fixes the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Each combo is matched to its model member by its enum, then the checks, the buttons and the
// window's visibility follow.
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
    // The model's shown flag alone opens and hides the dialog.
    syncWindowShown(this, model.shown);
}

// QDialog calls reject for Escape. Emitting instead of hiding leaves the dialog open until the
// model's Cancel reaction hides it.
void ConfigurationDialog::reject() {
    Q_EMIT cancelClicked();
}

void ConfigurationDialog::closeEvent(QCloseEvent* event) {
    // The window stays; what happens to it is the model's Cancel.
    event->ignore();
    Q_EMIT cancelClicked();
}

}  // namespace velkaron::ui
