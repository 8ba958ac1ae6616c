/*
 * Builds the Crossover Designer dialog and turns its controls into a CrossoverRequest and a
 * FitRequest; planning and fitting are left to whoever listens to its signals. Changes of ways,
 * alignment, ripple, a crossover frequency or a slope emit requestChanged, while changes of the
 * fit's target, band or hold only clear the shown fit. Results come back through the show...
 * methods: showPlan sets planHolds_ and showFitAvailable sets fitAvailable_, and each of them and
 * clearFit enable Fit only when both are true, clearFit also needing a valid band. Apply is
 * enabled by a successful showFit and reset by clearFit, so fitTaken() refers to the fit on
 * screen.
 */
#include "ui/designer/crossover_designer_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/shell/accessible_names.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/focus_frame.h"
#include "ui/shell/mnemonics.h"

namespace velkaron::ui {

// Saved on every hide (OK, Cancel or the close box) and restored by the constructor.
void CrossoverDesignerDialog::hideEvent(QHideEvent* event) {
    settings::setDesignerGeometry(saveGeometry());
    QDialog::hideEvent(event);
}

namespace {

// Rows are built for both points; a two-way design shows only the first.
constexpr int kPoints = 2;  // crossover points of a three-way

// Made without a parent; the layout it is added to gives it one.
QSpinBox* hertzBox(const QString& name, int low, int high, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" Hz"));
    // A new design once the number is complete, not at every digit.
    box->setKeyboardTracking(false);
    return box;
}

// {24, 48} gives "24 / 48 dB/Oct".
QString slopesText(const std::vector<int>& slopes) {
    QStringList parts;
    for (int s : slopes) parts << QString::number(s);
    return CrossoverDesignerDialog::tr("%1 dB/Oct").arg(parts.join(QStringLiteral(" / ")));
}

// Red text for refusals and failed fits; an empty style sheet takes it off again.
const QString kWarning = QStringLiteral("color: #c62828;");

// A control read by the label beside it.
void nameCaptioned(QWidget* control, QLabel* caption) {
    nameControl(control, caption->text(), caption);
}

}  // namespace

CrossoverDesignerDialog::CrossoverDesignerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CrossoverDesigner"));
    setWindowTitle(tr("Crossover Designer"));

    // --- The loudspeaker ---------------------------------------------------------
    ways_ = new QComboBox;
    ways_->setObjectName(QStringLiteral("CrossoverWaysCombo"));
    // The item data is the number of ways, which request() and syncRows() read instead of the
    // shown text.
    ways_->addItem(tr("2 ways: woofer and tweeter"), 2);
    ways_->addItem(tr("3 ways: woofer, midrange and tweeter"), 3);
    ways_->setCurrentIndex(1);
    alignment_ = new QComboBox;
    alignment_->setObjectName(QStringLiteral("CrossoverAlignmentCombo"));
    // As each way's Filter Design box names them.
    alignment_->addItem(tr("User (types and chaining only)"), QStringLiteral("User"));
    for (const char* name : {QT_TRANSLATE_NOOP("Panels", "Bessel"), QT_TRANSLATE_NOOP("Panels", "Butterworth"),
                             QT_TRANSLATE_NOOP("Panels", "Chebishev"), QT_TRANSLATE_NOOP("Panels", "Linkwitz-Riley")})
        alignment_->addItem(QCoreApplication::translate("Panels", name), QString::fromLatin1(name));
    // User is item 0, followed by the four alignments, so 4 starts on Linkwitz-Riley.
    alignment_->setCurrentIndex(4);
    rippleLabel_ = new QLabel(tr("&Ripple (dB)"));
    ripple_ = new QComboBox;
    ripple_->setObjectName(QStringLiteral("CrossoverRippleCombo"));
    // request() sends the ripple's shown text, so these strings are the values themselves.
    ripple_->addItems({QStringLiteral("0.5"), QStringLiteral("1.0")});
    auto* alignmentRow = new QHBoxLayout;
    alignmentRow->addWidget(alignment_, 1);
    alignmentRow->addWidget(rippleLabel_);
    alignmentRow->addWidget(ripple_);

    auto* form = new QFormLayout;
    form->addRow(tr("&Drivers"), ways_);
    form->addRow(tr("&Alignment"), alignmentRow);
    // addRow with a string creates a QLabel, which labelForField returns as a widget.
    nameCaptioned(ways_, qobject_cast<QLabel*>(form->labelForField(ways_)));
    nameCaptioned(alignment_, qobject_cast<QLabel*>(form->labelForField(alignmentRow)));
    nameCaptioned(ripple_, rippleLabel_);
    // Default points: 300 Hz and 3000 Hz.
    const int defaults[kPoints] = {300, 3000};
    for (int i = 0; i < kPoints; ++i) {
        const QString n = QString::number(i + 1);
        QSpinBox* f = hertzBox(QStringLiteral("CrossoverFreq%1Value").arg(n), 45, 25000, defaults[i]);
        auto* slope = new QComboBox;
        slope->setObjectName(QStringLiteral("CrossoverSlope%1Combo").arg(n));
        // Thirteen slopes, 6 to 78 dB/Oct in steps of 6; index 1 makes 12 dB/Oct the default. The
        // data is the number of dB, which setSlopes looks up.
        for (int db = 6; db <= 78; db += 6) slope->addItem(tr("%1 dB/Oct").arg(db), db);
        slope->setCurrentIndex(1);
        auto* row = new QHBoxLayout;
        row->addWidget(f, 1);
        row->addWidget(slope, 1);
        auto* label = new QLabel(tr("Crossover &%1").arg(n));
        form->addRow(label, row);
        nameControl(f, tr("%1, frequency").arg(label->text()), label);
        nameControl(slope, tr("%1, slope").arg(label->text()));
        pointLabels_.push_back(label);
        frequencies_.push_back(f);
        slopes_.push_back(slope);
        // With keyboard tracking off, this fires when the edit finishes, not at every digit typed.
        connect(f, &QSpinBox::valueChanged, this, &CrossoverDesignerDialog::requestChanged);
        connect(slope, &QComboBox::currentIndexChanged, this, &CrossoverDesignerDialog::requestChanged);
    }
    path_ = new QLabel;
    path_->setObjectName(QStringLiteral("CrossoverPathText"));
    path_->setWordWrap(true);
    form->addRow(path_);
    auto* speaker = new QGroupBox(tr("Loudspeaker"));
    speaker->setLayout(form);

    // --- What it would give ------------------------------------------------------
    sum_ = new PreviewChart(QStringLiteral("CrossoverSumChart"));
    notes_ = new QLabel;
    notes_->setObjectName(QStringLiteral("CrossoverNotes"));
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    nearest_ = new QPushButton;
    nearest_->setObjectName(QStringLiteral("CrossoverNearestButton"));
    nearest_->hide();
    // Applies the refused plan's suggested slopes; the slope combos' changes then emit
    // requestChanged, which replans.
    connect(nearest_, &QPushButton::clicked, this, [this] {
        if (!nearestSlopes_.empty()) setSlopes(nearestSlopes_);
    });
    auto* predicted = new QGroupBox(tr("Predicted electrical sum"));
    auto* predictedLayout = new QVBoxLayout(predicted);
    predictedLayout->addWidget(sum_, 1);
    // What the designer chose and why, or why the hardware cannot hold it.
    auto* notes = new QGroupBox(tr("Notes"));
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(notes_, 1);
    notesLayout->addWidget(nearest_, 0, Qt::AlignLeft);
    auto* left = new QVBoxLayout;
    left->addWidget(speaker);
    left->addWidget(notes, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addWidget(predicted, 3);

    // --- Fit to the drivers ------------------------------------------------------
    target_ = new QComboBox;
    target_->setObjectName(QStringLiteral("FitTargetCombo"));
    target_->addItem(tr("Flat sum"), static_cast<int>(FitTarget::Flat));
    target_->addItem(tr("Linkwitz-Riley slopes"), static_cast<int>(FitTarget::LinkwitzRiley));
    target_->setToolTip(
        tr("Flat: each channel's acoustic sum flat over the band. Linkwitz-Riley: each way's acoustic "
           "response on the Linkwitz-Riley target of its slopes at the crossover points."));
    // The band runs from 16 to 22400 Hz and starts at 150 to 10000 Hz.
    from_ = hertzBox(QStringLiteral("FitFromValue"), 16, 22400, 150);
    to_ = hertzBox(QStringLiteral("FitToValue"), 16, 22400, 10000);
    holdFrequencies_ = new QCheckBox(tr("&Hold crossover frequencies"));
    holdFrequencies_->setObjectName(QStringLiteral("FitHoldFrequenciesCheck"));
    holdFrequencies_->setToolTip(
        tr("Every section keeps the frequency designed above: the fit changes only Qs, gains, polarity "
           "and the all-pass"));
    fit_ = new QPushButton(tr("&Fit"));
    fit_->setObjectName(QStringLiteral("FitButton"));
    fit_->setToolTip(tr("Search the design's values among those the hardware holds"));
    channel_ = new QComboBox;
    channel_->setObjectName(QStringLiteral("FitChannelCombo"));
    channel_->addItems({tr("Left"), tr("Right")});
    // Hidden until showFit says both channels were fitted separately.
    channel_->hide();
    auto* targetLabel = new QLabel(tr("&Target"));
    auto* bandLabel = new QLabel(tr("&Band"));
    auto* toLabel = new QLabel(tr("t&o"));
    nameCaptioned(target_, targetLabel);
    nameControl(from_, tr("Band from"), bandLabel);
    nameControl(to_, tr("Band to"), toLabel);
    nameControl(channel_, tr("Channel"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(targetLabel);
    controls->addWidget(target_);
    controls->addSpacing(12);
    controls->addWidget(bandLabel);
    controls->addWidget(from_);
    controls->addWidget(toLabel);
    controls->addWidget(to_);
    controls->addSpacing(12);
    controls->addWidget(holdFrequencies_);
    controls->addSpacing(12);
    controls->addWidget(fit_);
    controls->addStretch(1);
    controls->addWidget(channel_);
    fitResult_ = new QLabel;
    fitResult_->setObjectName(QStringLiteral("FitResultText"));
    fitResult_->setWordWrap(true);
    fitResult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fitChart_ = new PreviewChart(QStringLiteral("FitPreviewChart"));
    // How the neighbouring ways track each other where they cross.
    phases_ = new QLabel;
    phases_->setObjectName(QStringLiteral("FitPhaseText"));
    phases_->setWordWrap(true);
    phases_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    phases_->setToolTip(
        tr("At the frequency where two neighbouring ways play equally loud, the phase of each: 0\u00b0 "
           "apart adds them up (+6 dB), 180\u00b0 apart cancels them"));
    changes_ = new QListWidget;
    changes_->setObjectName(QStringLiteral("FitChangesList"));
    changes_->setMinimumWidth(300);
    takeFocusWhenFilled(changes_);
    takeFit_ = new QCheckBox(tr("A&pply the fitted values with OK"));
    takeFit_->setObjectName(QStringLiteral("FitApplyCheck"));
    // Disabled until a fit succeeds.
    takeFit_->setEnabled(false);
    auto* results = new QHBoxLayout;
    auto* chartColumn = new QVBoxLayout;
    chartColumn->addWidget(fitChart_, 1);
    chartColumn->addWidget(phases_);
    results->addLayout(chartColumn, 3);
    auto* changeColumn = new QVBoxLayout;
    auto* changesLabel = new QLabel(tr("Chan&ges"));
    nameCaptioned(changes_, changesLabel);
    changeColumn->addWidget(changesLabel);
    changeColumn->addWidget(changes_, 1);
    changeColumn->addWidget(takeFit_);
    results->addLayout(changeColumn, 2);
    fitGroup_ = new QGroupBox(tr("Fit to the drivers"));
    fitGroup_->setObjectName(QStringLiteral("FitGroup"));
    auto* fitLayout = new QVBoxLayout(fitGroup_);
    fitLayout->addLayout(controls);
    fitLayout->addWidget(fitResult_);
    fitLayout->addLayout(results, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("CrossoverOK"));
    ok_->setToolTip(tr("Writes the design into the window as one step; nothing is sent until you upload"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CrossoverCancel"));
    // OK goes through QDialog::accept, whose accepted signal the owner writes from; Cancel closes
    // without writing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Everything but the buttons scrolls when the dialog is made smaller
    // than it needs: no note or refusal is ever cut off unseen.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(top, 1);
    contentLayout->addWidget(fitGroup_, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("CrossoverDesignerScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // No stop of its own (it would show no focus): Tab goes through its
    // controls, and the area scrolls to each.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    nameControl(scroll, windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    giveStandardButtonsLetters(buttons);
    // As the user left it; else as large as everything needs, within the screen.
    if (!restoreGeometry(settings::designerGeometry())) {
        QSize wanted = content->sizeHint() + QSize(40, buttons->sizeHint().height() + 40);
        if (const QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
        resize(wanted);
    }

    // Rows are shown or hidden for the new choice before the owner replans.
    connect(ways_, &QComboBox::currentIndexChanged, this, [this] {
        syncRows();
        Q_EMIT requestChanged();
    });
    connect(alignment_, &QComboBox::currentIndexChanged, this, [this] {
        syncRows();
        Q_EMIT requestChanged();
    });
    connect(ripple_, &QComboBox::currentIndexChanged, this, &CrossoverDesignerDialog::requestChanged);
    // A fit belongs to its target, band and holds: another one needs Fit again.
    for (QSpinBox* box : {from_, to_}) connect(box, &QSpinBox::valueChanged, this, [this] { clearFit(); });
    connect(target_, &QComboBox::currentIndexChanged, this, [this] { clearFit(); });
    connect(holdFrequencies_, &QCheckBox::toggled, this, [this] { clearFit(); });
    connect(fit_, &QPushButton::clicked, this, &CrossoverDesignerDialog::fitRequested);
    connect(channel_, &QComboBox::currentIndexChanged, this, &CrossoverDesignerDialog::fitChannelChanged);
    // Starts with the rows of the default three-way and the fit area in its empty state.
    syncRows();
    clearFit();
}

void CrossoverDesignerDialog::syncRows() {
    // One crossover point fewer than ways: 2 ways show one row, 3 show two.
    const int points = ways_->currentData().toInt() - 1;
    for (int i = 0; i < kPoints; ++i) {
        const bool shown = i < points;
        pointLabels_[static_cast<std::size_t>(i)]->setVisible(shown);
        frequencies_[static_cast<std::size_t>(i)]->setVisible(shown);
        slopes_[static_cast<std::size_t>(i)]->setVisible(shown);
    }
    // Compared with the item data, which is spelled as added above.
    const bool chebyshev = alignment_->currentData().toString() == QStringLiteral("Chebishev");
    rippleLabel_->setVisible(chebyshev);
    ripple_->setVisible(chebyshev);
}

CrossoverRequest CrossoverDesignerDialog::request() const {
    CrossoverRequest r;
    r.ways = ways_->currentData().toInt();
    r.alignment = alignment_->currentData().toString().toStdString();
    r.ripple = ripple_->currentText().toStdString();
    // Only the first ways - 1 rows are read; a hidden row's values never reach the request.
    for (int i = 0; i < r.ways - 1; ++i) {
        r.slopes.push_back(slopes_[static_cast<std::size_t>(i)]->currentData().toInt());
        r.frequencies.push_back(frequencies_[static_cast<std::size_t>(i)]->value());
    }
    return r;
}

void CrossoverDesignerDialog::setSlopes(const std::vector<int>& slopes) {
    for (std::size_t i = 0; i < slopes.size() && i < slopes_.size(); ++i) {
        const int index = slopes_[i]->findData(slopes[i]);
        // A slope not in the combo is skipped and that combo keeps its choice.
        if (index >= 0) slopes_[i]->setCurrentIndex(index);
    }
}

std::optional<FitRequest> CrossoverDesignerDialog::fitRequest() const {
    // An empty or reversed band, such as 150 to 150 Hz, gives no request.
    if (from_->value() >= to_->value()) return std::nullopt;
    FitRequest r;
    r.target = static_cast<FitTarget>(target_->currentData().toInt());
    r.fromHz = from_->value();
    r.toHz = to_->value();
    r.holdFrequencies = holdFrequencies_->isChecked();
    return r;
}

bool CrossoverDesignerDialog::fitTaken() const {
    // A disabled box is never taken, even if it is still checked.
    return takeFit_->isEnabled() && takeFit_->isChecked();
}

int CrossoverDesignerDialog::fitChannel() const {
    // A hidden chooser means the left channel.
    return channel_->isHidden() ? 0 : channel_->currentIndex();
}

void CrossoverDesignerDialog::showPath(const QString& text) {
    path_->setText(text);
}

void CrossoverDesignerDialog::showPlan(const CrossoverPlan& plan, const std::vector<PreviewCurve>& curves) {
    // Kept so that showFitAvailable and clearFit can enable Fit without a plan at hand.
    planHolds_ = plan.holds;
    sum_->show(curves);
    if (plan.holds) {
        QStringList lines;
        for (const std::string& note : plan.notes) lines << QString::fromStdString(note);
        notes_->setText(lines.join(QStringLiteral("\n")));
        notes_->setStyleSheet(QString());
        nearest_->hide();
        nearestSlopes_.clear();
    } else {
        notes_->setText(QString::fromStdString(plan.refusal));
        notes_->setStyleSheet(kWarning);
        nearestSlopes_ = plan.nearestSlopes;
        nearest_->setText(tr("&Use %1").arg(slopesText(nearestSlopes_)));
        // The button appears only when the refused plan suggests slopes.
        nearest_->setVisible(!nearestSlopes_.empty());
    }
    ok_->setEnabled(plan.holds);
    fit_->setEnabled(plan.holds && fitAvailable_);
}

void CrossoverDesignerDialog::showFitAvailable(bool available, const QString& why) {
    fitAvailable_ = available;
    fit_->setEnabled(available && planHolds_);
    // The reason shows only while the fit is unavailable; otherwise the line is cleared.
    fitResult_->setText(available ? QString() : why);
    fitResult_->setStyleSheet(QString());
}

void CrossoverDesignerDialog::showFitting() {
    fitResult_->setStyleSheet(QString());
    fitResult_->setText(tr("Fitting to the drivers..."));
    // Painted at once, because the fit runs on the GUI thread before any queued paint would
    // happen.
    fitResult_->repaint();
}

void CrossoverDesignerDialog::showFit(const QString& result, const QStringList& changes, bool ok, bool channels) {
    fitResult_->setText(result);
    fitResult_->setStyleSheet(ok ? QString() : kWarning);
    changes_->clear();
    changes_->addItems(changes);
    takeFit_->setEnabled(ok);
    // A successful fit is checked for OK by default; a failed one cannot be taken.
    takeFit_->setChecked(ok);
    {
        // Resetting to Left must not emit fitChannelChanged; the owner draws the preview itself
        // after showFit.
        const QSignalBlocker quiet(channel_);
        channel_->setCurrentIndex(0);
    }
    channel_->setVisible(channels);
}

void CrossoverDesignerDialog::showFitPreview(const std::vector<PreviewCurve>& curves, const QStringList& phases) {
    fitChart_->show(curves);
    phases_->setText(phases.isEmpty() ? QString()
                                      : tr("Phase at the crossovers:\n") + phases.join(QStringLiteral("\n")));
    phases_->setVisible(!phases.isEmpty());
}

void CrossoverDesignerDialog::clearFit() {
    changes_->clear();
    fitChart_->clear();
    phases_->clear();
    phases_->hide();
    takeFit_->setChecked(false);
    takeFit_->setEnabled(false);
    channel_->hide();
    // While the fit is unavailable, the reason set by showFitAvailable stays in place.
    if (fitAvailable_) {
        fitResult_->setStyleSheet(QString());
        fitResult_->setText(from_->value() < to_->value()
                                ? tr("Fit searches the design's values among those the hardware holds.")
                                : tr("The band's lower end must lie below its upper end."));
    }
    // Fit needs a plan that holds, a driver to fit, and a band whose lower end lies below its
    // upper end.
    fit_->setEnabled(planHolds_ && fitAvailable_ && from_->value() < to_->value());
}

}  // namespace velkaron::ui
