/*
 * Builds the row of controls under the charts and turns what they show into PlotOptions. The view
 * combo, the two check boxes and the smoothing combo all pass through optionChanged, which updates
 * the controls' own state and then emits optionsChanged; the buttons forward their clicks as
 * signals. Typed vertical ranges live in fixed_, keyed by axis, and are edited in a
 * PlotRangeDialog that is created on first use. The File and Export menus are rebuilt from
 * linked_, measuredNames_ and exportWays_ each time they are about to show, so the setters only
 * store data. layOut and rowWidth walk the same nine controls in the same order, so a width
 * measured by one matches the placing done by the other.
 */
#include "ui/plots/plot_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "plots/smoothing.h"
#include "ui/plots/plot_range_dialog.h"
#include "ui/shell/accessible_names.h"

namespace velkaron::ui {

PlotControls::PlotControls(QWidget* parent) : QWidget(parent) {
    quantity_ = new QComboBox(this);
    quantity_->setObjectName(QStringLiteral("PlotQuantityCombo"));
    // The item order is relied on. options() maps indexes 0 to 2 onto Magnitude, Phase and
    // GroupDelay and index 3 onto the step view, and setOptions writes the enum's value back as
    // the index.
    quantity_->addItems({tr("Magnitude"), tr("Phase"), tr("Group Delay"), tr("Step")});
    nameControl(quantity_, tr("View"));
    quantity_->setToolTip(
        tr("The view: level, phase or group delay over frequency, or the step "
           "response over time"));
    sum_ = new QCheckBox(tr("&Sum"), this);
    sum_->setObjectName(QStringLiteral("PlotSumCheck"));
    // Sum starts checked; setOptions replaces this when saved options are loaded.
    sum_->setChecked(true);
    acoustic_ = new QCheckBox(tr("&Acoustic"), this);
    acoustic_->setObjectName(QStringLiteral("PlotAcousticCheck"));
    acoustic_->setToolTip(tr("What the listener hears: each way through its driver"));
    smoothing_ = new QComboBox(this);
    smoothing_->setObjectName(QStringLiteral("PlotSmoothingCombo"));
    // Each item stores its fraction as item data: 0 reads "No smoothing", 6 reads "1/6 oct".
    // options() and setOptions go by this data, not by the item's index.
    for (const SmoothingChoice& choice : smoothingChoices())
        smoothing_->addItem(choice.fraction == 0 ? tr("No smoothing") : tr("1/%1 oct").arg(choice.fraction),
                            choice.fraction);
    nameControl(smoothing_, tr("Smoothing"));
    smoothing_->setToolTip(
        tr("Smoothing of the acoustic curves: the driver files and a measured "
           "response are averaged over a fraction of an octave"));
    range_ = new QPushButton(tr("&Range..."), this);
    range_->setObjectName(QStringLiteral("PlotRangeButton"));
    resetZoom_ = new QPushButton(tr("Reset &Zoom"), this);
    resetZoom_->setObjectName(QStringLiteral("PlotResetZoomButton"));
    resetZoom_->setToolTip(tr("Back to the full ranges (also a double or right click on a chart)"));
    // Reset Zoom stays disabled until setZoomed(true).
    resetZoom_->setEnabled(false);
    drivers_ = new QPushButton(tr("&Drivers..."), this);
    drivers_->setObjectName(QStringLiteral("PlotDriversButton"));
    measure_ = new QPushButton(tr("&Measure..."), this);
    measure_->setObjectName(QStringLiteral("PlotMeasureButton"));
    measure_->setToolTip(
        tr("Measure the loudspeaker through the sound card, each way through the crossover, and fit "
           "the crossover to the measurement"));
    // A measured response and the exports: a menu, so that the row fits the
    // window's width.
    file_ = new QPushButton(tr("&File"), this);
    file_->setObjectName(QStringLiteral("PlotFileButton"));
    file_->setToolTip(
        tr("A measured response of the finished loudspeaker; the picture, the data or a "
           "way's response as a file"));
    // The menu is the button's child, so it is destroyed along with the button.
    fileMenu_ = new QMenu(file_);
    fileMenu_->setObjectName(QStringLiteral("PlotFileMenu"));
    file_->setMenu(fileMenu_);
    exportMenu_ = new QMenu(tr("&Export Way as FRD"), fileMenu_);
    exportMenu_->setObjectName(QStringLiteral("PlotExportMenu"));
    exportMenu_->setToolTip(
        tr("A way's response as an FRD file (for REW or VituixCAD), as the view "
           "shows it: acoustic or electrical"));

    // The connections are made after the combos are filled, so adding their items does not emit
    // optionsChanged during construction.
    connect(quantity_, &QComboBox::currentIndexChanged, this, &PlotControls::optionChanged);
    connect(sum_, &QCheckBox::toggled, this, &PlotControls::optionChanged);
    connect(acoustic_, &QCheckBox::toggled, this, &PlotControls::optionChanged);
    connect(smoothing_, &QComboBox::currentIndexChanged, this, &PlotControls::optionChanged);
    connect(range_, &QPushButton::clicked, this, &PlotControls::openRangeDialog);
    connect(drivers_, &QPushButton::clicked, this, &PlotControls::driversRequested);
    connect(measure_, &QPushButton::clicked, this, &PlotControls::measureRequested);
    connect(resetZoom_, &QPushButton::clicked, this, &PlotControls::resetZoomClicked);
    // Both menus are refilled just before they show, so their items follow the latest linked
    // state, measured names and export ways.
    connect(fileMenu_, &QMenu::aboutToShow, this, &PlotControls::fillFileMenu);
    connect(exportMenu_, &QMenu::aboutToShow, this, &PlotControls::fillExportMenu);
    // The menu is filled once now so that it has items from the start. syncControls sets the
    // smoothing combo's enabled state and the range button's look for the starting options.
    fillFileMenu();
    syncControls();
}

void PlotControls::showFor(const PlotModel& model) {
    // showFor only stores what the menus and the range dialog need; automatic_ is the range the
    // dialog offers when none is typed.
    linked_ = model.linked;
    automatic_ = model.automatic;
    axisTitle_ = QString::fromStdString(model.axisTitle);
    // The File menu's items follow the channels and the ways shown.
    fillFileMenu();
}

void PlotControls::fillFileMenu() {
    // Each fill starts over. The menu owns the actions it creates, and clear deletes them together
    // with their connections, so connections do not pile up.
    fileMenu_->clear();
    auto add = [this](const QString& text, const char* name) {
        QAction* item = fileMenu_->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    // measured(side) builds a slot that emits measuredRequested for that side. Linked channels get
    // one item for side 0; otherwise each channel gets its own item.
    auto measured = [this](int side) { return [this, side] { Q_EMIT measuredRequested(side); }; };
    // Remove is enabled when either channel has a measured file laid over it.
    const bool any = !measuredNames_[0].isEmpty() || !measuredNames_[1].isEmpty();
    if (linked_) {
        connect(add(tr("&Measured Response..."), "PlotMeasuredOpen"), &QAction::triggered, this, measured(0));
    } else {
        connect(add(tr("&Measured Response, Left Channel..."), "PlotMeasuredOpen"), &QAction::triggered, this,
                measured(0));
        connect(add(tr("Measured Response, &Right Channel..."), "PlotMeasuredOpenRight"), &QAction::triggered, this,
                measured(1));
    }
    QAction* remove = add(tr("Remo&ve Measured Response"), "PlotMeasuredRemove");
    remove->setEnabled(any);
    connect(remove, &QAction::triggered, this, &PlotControls::measuredRemoved);
    fileMenu_->addSeparator();
    connect(add(tr("Save &Plot..."), "PlotSaveAction"), &QAction::triggered, this, &PlotControls::savePictureRequested);
    connect(add(tr("Save &Data..."), "PlotDataAction"), &QAction::triggered, this, &PlotControls::saveDataRequested);
    // The Export submenu is appended last and refilled at the same time.
    fileMenu_->addMenu(exportMenu_);
    fillExportMenu();
}

void PlotControls::fillExportMenu() {
    exportMenu_->clear();
    // Numbered: the ways' names share their letters.
    int number = 0;
    for (const auto& [label, way] : exportWays_) {
        // Three ways give "&1 Woofer...", "&2 Mid..." and "&3 Tweeter...": the number gives each
        // item its own accelerator.
        QAction* item = exportMenu_->addAction(QStringLiteral("&%1 ").arg(++number) + label + QStringLiteral("..."));
        item->setObjectName(QStringLiteral("PlotExport") +
                            QString::fromLatin1(wayCode(way).data(), static_cast<int>(wayCode(way).size())));
        // The lambda keeps its own copy of the way, so the slot does not depend on exportWays_
        // after that list is replaced.
        connect(item, &QAction::triggered, this, [this, way = way] { Q_EMIT exportRequested(way); });
    }
    // With no ways, the menu holds a single disabled placeholder.
    if (exportWays_.empty()) exportMenu_->addAction(tr("(no way to export)"))->setEnabled(false);
}

PlotOptions PlotControls::options() const {
    const PlotQuantity quantities[] = {PlotQuantity::Magnitude, PlotQuantity::Phase, PlotQuantity::GroupDelay};
    PlotOptions o;
    // The clamp turns -1 (no current item) into 0. Index 3, the step view, sets step and keeps
    // GroupDelay as the view's quantity through min(index, 2).
    const int index = std::clamp(quantity_->currentIndex(), 0, 3);
    o.step = index == 3;
    o.view = {quantities[std::min(index, 2)], sum_->isChecked()};
    o.acoustic = acoustic_->isChecked();
    o.smoothing = smoothing_->currentData().toInt();
    // The typed ranges travel with the options, so the charts are drawn with them.
    o.fixed = fixed_;
    return o;
}

void PlotControls::setOptions(const PlotOptions& o) {
    // The blockers keep these programmatic changes from emitting optionsChanged; they are released
    // at the end of the scope.
    const QSignalBlocker a(quantity_), b(sum_), c(acoustic_), d(smoothing_);
    // With step set, the index is 3 whatever the quantity is; otherwise the enum's value is used
    // as the index.
    quantity_->setCurrentIndex(o.step ? 3 : static_cast<int>(o.view.quantity));
    sum_->setChecked(o.view.sum);
    acoustic_->setChecked(o.acoustic);
    const int smoothing = smoothing_->findData(o.smoothing);
    // A smoothing value that is not among the choices falls back to the first item.
    smoothing_->setCurrentIndex(smoothing < 0 ? 0 : smoothing);
    fixed_ = o.fixed;
    // syncControls is called here directly, because the blocked signals skip optionChanged.
    syncControls();
}

void PlotControls::syncControls() {
    const PlotOptions o = options();
    // Smoothing averages what the driver files add: the acoustic views over
    // frequency only.
    smoothing_->setEnabled(driverSmoothing({o.view, o.acoustic, o.step, 6, {}}) != 0);
    // typed tells whether the current view's axis has a range in fixed_.
    const bool typed = fixed_.count(plotAxis(o)) != 0;
    // Bold while the range is as typed (the row has no room for more words).
    QFont font = range_->font();
    font.setBold(typed);
    range_->setFont(font);
    range_->setToolTip(typed ? tr("The vertical range is as typed; Range... takes it back to automatic")
                             : tr("Type the vertical range (such as 60 to 100 dB); it stays until set "
                                  "back to automatic"));
}

// Every user change updates the controls first, so their states match the new options before
// listeners redraw.
void PlotControls::optionChanged() {
    syncControls();
    Q_EMIT optionsChanged();
}

void PlotControls::setZoomed(bool zoomed) {
    resetZoom_->setEnabled(zoomed);
}

void PlotControls::openRangeDialog() {
    // The dialog is created once, as a child of the top-level window, and reused; its handler is
    // connected only on that first creation.
    if (!rangeDialog_) {
        rangeDialog_ = new PlotRangeDialog(window());
        connect(rangeDialog_, &PlotRangeDialog::rangeChosen, this,
                [this](PlotAxis axis, std::optional<LevelRange> range) {
                    // A range stores a typed range for that axis; no range erases the entry, which
                    // returns the axis to automatic. rangeTyped is emitted before optionsChanged.
                    if (range)
                        fixed_[axis] = *range;
                    else
                        fixed_.erase(axis);
                    Q_EMIT rangeTyped(axis);
                    optionChanged();
                });
    }
    const PlotAxis axis = plotAxis(options());
    const auto typed = fixed_.find(axis);
    // The dialog is loaded for the axis of the current view, showing the typed range if there is
    // one and otherwise the automatic range from the last showFor. The last argument tells the
    // dialog whether the range is typed.
    const LevelRange shown = typed != fixed_.end() ? typed->second : automatic_;
    rangeDialog_->load(axis, axisTitle_, shown, typed != fixed_.end());
    // show, raise and activate together bring an already open dialog to the front instead of
    // opening a second one.
    rangeDialog_->show();
    rangeDialog_->raise();
    rangeDialog_->activateWindow();
}

int PlotControls::rowHeight() const {
    return quantity_->sizeHint().height();
}

// Adds each control's size-hint width plus the gap, then drops the trailing gap. With left 8,
// widths 100 and 60 and a gap of 6: 8 + 106 + 66 - 6 = 174.
int PlotControls::rowWidth(int left, int gap) const {
    int width = left;
    for (const QWidget* control : std::initializer_list<const QWidget*>{quantity_, sum_, acoustic_, smoothing_, range_,
                                                                        resetZoom_, drivers_, measure_, file_})
        width += control->sizeHint().width() + gap;
    return width - gap;
}

void PlotControls::layOut(int rowHeight, int left, int gap) {
    // The controls are placed left to right at y 0, each at its size-hint width and the given
    // height.
    for (QWidget* control : std::initializer_list<QWidget*>{quantity_, sum_, acoustic_, smoothing_, range_, resetZoom_,
                                                            drivers_, measure_, file_}) {
        const int controlWidth = control->sizeHint().width();
        control->setGeometry(left, 0, controlWidth, rowHeight);
        left += controlWidth + gap;
    }
}

}  // namespace velkaron::ui
