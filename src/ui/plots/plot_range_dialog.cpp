/*
 * Builds the Vertical Range dialog and turns what the user types into a range for one axis. load
 * fills the fields from the range drawn now and remembers the axis. OK runs the overridden accept,
 * which either shows the problem line and stays open, or hides the dialog and emits rangeChosen
 * with the typed ends. Automatic hides it and emits rangeChosen with no range, and showEvent
 * rebuilds the tab order each time the dialog appears.
 */
#include "ui/plots/plot_range_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "plots/decimal_text.h"
#include "ui/shell/mnemonics.h"

namespace velkaron::ui {

namespace {

// A number as typed, with a point or a comma as the decimal mark.
std::optional<double> typedNumber(const QString& text) {
    QString t = text.trimmed();
    // A comma becomes a point, so "62,5" reads as 62.5, while "1,000.5" becomes "1.000.5" and
    // fails to parse.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);  // always with a point, whatever the locale
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString shown(double value) {
    return QString::fromStdString(shortText(value, 4));
}

}  // namespace

PlotRangeDialog::PlotRangeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PlotRangeDialog"));
    setWindowTitle(tr("Vertical Range"));
    title_ = new QLabel(this);
    bottom_ = new QLineEdit(this);
    bottom_->setObjectName(QStringLiteral("PlotRangeBottom"));
    top_ = new QLineEdit(this);
    top_->setObjectName(QStringLiteral("PlotRangeTop"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("PlotRangeProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #c62828;"));
    // Hidden until accept finds a bad entry; load hides it again for the next showing.
    problem_->hide();
    auto* form = new QFormLayout;
    form->addRow(tr("&Top:"), top_);
    form->addRow(tr("&Bottom:"), bottom_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("PlotRangeOK"));
    // Automatic's click goes straight to the lambda below, so the typed fields are never checked
    // for it.
    QPushButton* automatic = buttons->addButton(tr("&Automatic"), QDialogButtonBox::ResetRole);
    automatic->setObjectName(QStringLiteral("PlotRangeAutomatic"));
    automatic->setToolTip(tr("The range that fits the curves, as they change"));
    // OK reaches the overridden accept, which may refuse and keep the dialog open; Cancel is the
    // plain reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &PlotRangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(automatic, &QPushButton::clicked, this, [this] {
        hide();
        // Hidden before emitting, in the same order as accept; nullopt asks for the range that
        // fits the curves.
        Q_EMIT rangeChosen(axis_, std::nullopt);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    giveStandardButtonsLetters(buttons);
    buttons_ = buttons;
}

void PlotRangeDialog::showEvent(QShowEvent* event) {
    // Tab runs in reading order: Top, Bottom, then the buttons from left to
    // right as the style lays them out ("Top, Tab, a value, Enter" sets both).
    layout()->activate();
    QList<QAbstractButton*> row = buttons_->buttons();
    // Sorted by each button's x on screen, because the box's list order need not match where the
    // style draws them.
    std::sort(row.begin(), row.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QWidget* previous = bottom_;
    // The chain then continues from Bottom through the sorted buttons, one setTabOrder call per
    // button.
    setTabOrder(top_, bottom_);
    for (QAbstractButton* button : row) {
        setTabOrder(previous, button);
        previous = button;
    }
    QDialog::showEvent(event);
}

void PlotRangeDialog::load(PlotAxis axis, const QString& title, LevelRange range, bool typed) {
    axis_ = axis;
    title_->setText((typed ? tr("%1: as typed") : tr("%1: automatic")).arg(title));
    bottom_->setText(shown(range.bottom));
    top_->setText(shown(range.top));
    problem_->hide();
    // Top gets the focus with its text selected, so typing replaces the shown value.
    top_->setFocus();
    top_->selectAll();
}

void PlotRangeDialog::accept() {
    const std::optional<double> bottom = typedNumber(bottom_->text()), top = typedNumber(top_->text());
    // usableRange judges the pair for this axis; a field that does not parse fails before it is
    // asked.
    if (!bottom || !top || !usableRange(axis_, {*bottom, *top})) {
        problem_->setText(
            tr("Type the top and the bottom as numbers, the top above the bottom "
               "(for example 100 and 60)."));
        problem_->show();
        // The dialog stays open with the text as typed, and QDialog::accept is not called on this
        // path.
        return;
    }
    hide();
    // Bottom comes first, as LevelRange is built: typing 100 over 60 gives LevelRange{60, 100}.
    Q_EMIT rangeChosen(axis_, LevelRange{*bottom, *top});
}

}  // namespace velkaron::ui
