/*
 * Dialog that gives each way a driver response file, an acoustic offset, a reversed-wiring flag
 * and a protected frequency floor, one grid row per way. load() fills the rows from the current
 * assignments and hides or disables rows according to the model's routing. OK checks every floor
 * and, only when all of them read, hides the dialog and emits driversChosen with assignments().
 * Each row remembers what was loaded, and the offset and floor are returned as loaded unless their
 * edited flags are set, so values the controls cannot show exactly pass through unchanged.
 */
#include "ui/plots/drivers_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "model/routing.h"
#include "plots/acoustic.h"
#include "ui/shell/accessible_names.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/mnemonics.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// Restored as the floor box's tooltip after an edit or a load, replacing the error text that OK
// may have set.
QString floorTip() {
    return DriversDialog::tr(
        "The way plays nothing below this frequency: a send that would leave it louder than -12 dB there asks "
        "first, and the plots shade what lies below. Empty: not protected.");
}
// Used both for the column head and in each floor box's accessible name, so the two read alike.
QString floorHead() {
    return DriversDialog::tr("Protect below (Hz)");
}

}  // namespace

// What a screen reader calls a row's controls: the way, then the column or
// the control's own text, so that the six rows' controls differ.
void DriversDialog::nameRow(const Row& row, Way way, const QString& fileHead, const QString& offsetHead) {
    // For example, the offset box's name reads the way's shown title, a comma and a space, then
    // the offset column's head.
    const QString ofWay = shownWayTitle(wayTitle(way)) + QStringLiteral(", ");
    nameControl(row.file, ofWay + fileHead);
    nameControl(row.browse, ofWay + row.browse->text());
    nameControl(row.offset, ofWay + offsetHead);
    nameControl(row.inverted, ofWay + row.inverted->text());
    nameControl(row.clear, ofWay + row.clear->text());
    nameControl(row.floor, ofWay + floorHead());
}

DriversDialog::DriversDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DriversDialog"));
    setWindowTitle(tr("Drivers"));
    auto* grid = new QGridLayout;
    const QString heads[] = {tr("Way"), tr("Response file (FRD)"), QString(), tr("Offset (mm)"), QString(), QString()};
    // Columns 2, 4 and 5 hold the browse button, the check box and the clear button and carry no
    // head. The floor's head goes in column 6.
    for (int column = 0; column < 6; ++column) grid->addWidget(new QLabel(heads[column]), 0, column);
    grid->addWidget(new QLabel(floorHead()), 0, 6);
    for (Way way : kAllWays) {
        const QString code = QString::fromLatin1(wayCode(way).data(), static_cast<int>(wayCode(way).size()));
        // A reference into the dialog's own rows_, which the lambdas below capture. Nothing here
        // resizes rows_, so the reference stays valid as long as the dialog lives.
        Row& row = rows_[static_cast<std::size_t>(way)];
        row.way = new QLabel;
        row.file = new QLineEdit;
        row.file->setObjectName(code + QStringLiteral("DriverFileText"));
        row.file->setMinimumWidth(320);
        row.file->setPlaceholderText(tr("none: the way is shown electrical"));
        row.browse = new QPushButton(tr("Browse..."));
        row.browse->setObjectName(code + QStringLiteral("DriverBrowseButton"));
        row.offset = new QDoubleSpinBox;
        row.offset->setObjectName(code + QStringLiteral("DriverOffsetValue"));
        // The side file's range; a hundredth of a millimetre is more than
        // a measurement of an acoustic centre tells.
        row.offset->setRange(-kMaxDriverOffsetMm, kMaxDriverOffsetMm);
        row.offset->setDecimals(2);
        row.offset->setToolTip(tr("The driver's acoustic centre behind the reference plane"));
        row.inverted = new QCheckBox(tr("Wired in reverse"));
        // The driver's wiring, not the way's electrical polarity ("Inverting"
        // on its panel): its file was measured with the leads swapped.
        row.inverted->setToolTip(tr("The driver is connected with + and - swapped"));
        row.inverted->setObjectName(code + QStringLiteral("DriverInvertedCheck"));
        row.clear = new QPushButton(tr("Clear"));
        row.clear->setObjectName(code + QStringLiteral("DriverClearButton"));
        // Grid row 0 holds the heads, so way n sits in grid row n + 1.
        const int r = static_cast<int>(way) + 1;
        grid->addWidget(row.way, r, 0);
        grid->addWidget(row.file, r, 1);
        grid->addWidget(row.browse, r, 2);
        grid->addWidget(row.offset, r, 3);
        grid->addWidget(row.inverted, r, 4);
        grid->addWidget(row.clear, r, 5);
        connect(row.browse, &QPushButton::clicked, this, [this, &row] {
            // chooseFile is a public member: it is set to a file dialog at the end of the
            // constructor and can be replaced. An unset chooser or an empty returned path leaves
            // the text as it was.
            const QString path = chooseFile ? chooseFile(row.file->text()) : QString();
            if (!path.isEmpty()) row.file->setText(path);
        });
        // Any value change sets the flag, including one made by load() through setValue. load()
        // therefore clears the flag again after setting the value.
        connect(row.offset, &QDoubleSpinBox::valueChanged, this, [&row] { row.offsetEdited = true; });
        // A floor: whole or decimal hertz, the side file's range; empty for none.
        row.floor = new QLineEdit;
        row.floor->setObjectName(code + QStringLiteral("DriverFloorValue"));
        row.floor->setPlaceholderText(tr("none"));
        row.floor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.floor->setMaximumWidth(110);
        // Accepts up to six digits and up to two decimals, so partial input such as "." or "80."
        // passes while typing. floorOf checks the value and its range on OK.
        row.floor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,6}([.][0-9]{0,2})?")), row.floor));
        row.floor->setToolTip(floorTip());
        grid->addWidget(row.floor, r, 6);
        nameRow(row, way, heads[1], heads[3]);
        connect(row.floor, &QLineEdit::textEdited, this, [&row] {
            row.floorEdited = true;
            // Clears the red border and the error tooltip that OK may have set.
            row.floor->setStyleSheet(QString());
            row.floor->setToolTip(floorTip());
        });
        // Resets only the file, offset and wiring; the floor is kept. setValue(0) also sets
        // offsetEdited, so the 0 is what assignments() returns.
        connect(row.clear, &QPushButton::clicked, this, [&row] {
            row.file->clear();
            row.offset->setValue(0);
            row.inverted->setChecked(false);
        });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("DriversOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("DriversCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A floor that is none stops OK, its box marked with what it takes.
        bool floorsRead = true;
        // Every row is checked, not just the first bad one, so all unreadable floors are marked;
        // focus goes to the first of them.
        for (Row& row : rows_) {
            if (floorOf(row)) continue;
            row.floor->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d01c1c; }"));
            row.floor->setToolTip(tr("Accepts a frequency from 1 to 100000 Hz, or nothing."));
            if (floorsRead) row.floor->setFocus();
            floorsRead = false;
        }
        if (!floorsRead) return;
        hide();
        Q_EMIT driversChosen(assignments());
    });
    // Cancel hides the dialog without emitting anything, and the rows keep their edits until the
    // next load().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    giveStandardButtonsLetters(buttons);

    chooseFile = [this](const QString& current) {
        return QFileDialog::getOpenFileName(this, tr("Driver Response File"), current,
                                            tr("Frequency response (*.frd *.txt);;All files (*)"));
    };
}

void DriversDialog::load(const DriverAssignments& drivers, const Window& model) {
    const bool linked = channelsLinked(model);
    const Routing routing = routingOf(model);
    for (Way way : kAllWays) {
        Row& row = rows_[static_cast<std::size_t>(way)];
        const DriverAssignment& d = drivers[static_cast<std::size_t>(way)];
        row.file->setText(QString::fromStdString(d.path));
        row.loadedPath = d.path;
        // setValue rounds to two decimals, clamps to the range and emits valueChanged. The exact
        // loaded value is therefore kept separately, and offsetEdited is reset after it.
        row.offset->setValue(d.offsetMm);
        row.loadedOffset = d.offsetMm;
        row.offsetEdited = false;
        row.loadedFloor = d.floorHz;
        row.floorEdited = false;
        // 'g' with ten digits shows 80.5 as "80.5" rather than with a fixed count of decimals. A
        // floor of 0 or less shows as empty, meaning none.
        row.floor->setText(d.floorHz > 0 ? QString::number(d.floorHz, 'g', 10) : QString());
        row.floor->setStyleSheet(QString());
        row.floor->setToolTip(floorTip());
        row.inverted->setChecked(d.inverted);
        // With channels linked, only side 0's rows are shown. A way missing from its side's series
        // outputs keeps its caption enabled, but its controls are disabled.
        const bool shown = !linked || sideOf(way) == 0;
        const std::vector<Way> outputs = seriesOutputWays(model, sideOf(way));
        const bool heard = std::find(outputs.begin(), outputs.end(), way) != outputs.end();
        QString caption = shownText(frameCaption(routing, way, linked));
        if (!heard) caption = tr("%1 (feeds the next way)").arg(caption);
        row.way->setText(caption);
        for (QWidget* w : std::initializer_list<QWidget*>{row.way, row.file, row.browse, row.offset, row.inverted,
                                                          row.clear, row.floor}) {
            w->setVisible(shown);
            if (w != row.way) w->setEnabled(heard);
        }
    }
    adjustSize();
}

std::optional<double> DriversDialog::floorOf(const Row& row) {
    if (!row.floorEdited) return row.loadedFloor;
    const QString text = row.floor->text().trimmed();
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    const double hz = text.toDouble(&ok);  // "." as the decimal point, whatever the locale
    if (!ok || hz < kLowestFloorHz || hz > kHighestFloorHz) return std::nullopt;
    return hz;
}

DriverAssignments DriversDialog::assignments() const {
    DriverAssignments out{};
    for (Way way : kAllWays) {
        const Row& row = rows_[static_cast<std::size_t>(way)];
        DriverAssignment& d = out[static_cast<std::size_t>(way)];
        // An unchanged text keeps the loaded path exactly as written. An empty text leaves d.path
        // as out{} set it.
        const QString path = row.file->text().trimmed();
        // A typed relative name is taken from the working folder, once, and
        // written as the system writes paths.
        if (path == QString::fromStdString(row.loadedPath))
            d.path = row.loadedPath;
        else if (!path.isEmpty())
            d.path = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString();
        // The spin box's value is used only after an edit, which avoids its two-decimal rounding:
        // a loaded 12.345 comes back as 12.345 unless the box was touched.
        d.offsetMm = row.offsetEdited ? row.offset->value() : row.loadedOffset;
        // value_or falls back to the loaded floor when the text does not read as a floor; OK
        // refuses to accept the dialog in that case anyway.
        d.floorHz = floorOf(row).value_or(row.loadedFloor);
        d.inverted = row.inverted->isChecked();
    }
    return out;
}

}  // namespace velkaron::ui
