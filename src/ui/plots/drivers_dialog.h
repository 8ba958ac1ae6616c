// The plot window's "Drivers" dialog: per way the driver's response file, its
// acoustic offset in millimetres, whether it is wired inverted, and the floor
// below which the way plays nothing (a protected way). Modeless: OK hands the
// assignment on with driversChosen, Cancel forgets the edits.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "model/controls.h"
#include "plots/drivers.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkaron::ui {

class DriversDialog : public QDialog {
    Q_OBJECT
public:
    explicit DriversDialog(QWidget* parent);

    // Fills the rows from the assignment and the window: a row per way, the
    // right ways hidden while the channels are linked, and a way that feeds
    // the next way of its chain disabled (its output is not heard).
    void load(const DriverAssignments& drivers, const Window& model);
    // What the rows hold now.
    DriverAssignments assignments() const;

    // The file dialog of Browse; replaceable so that tests need none.
    std::function<QString(const QString& current)> chooseFile;

Q_SIGNALS:
    void driversChosen(const velkaron::DriverAssignments& drivers);

private:
    struct Row {
        QLabel* way;
        QLineEdit* file;
        QPushButton* browse;
        QDoubleSpinBox* offset;
        QCheckBox* inverted;
        QPushButton* clear;
        // The offset as loaded, kept whole unless the user changes the box
        // (which shows it to a hundredth of a millimetre).
        double loadedOffset = 0;
        bool offsetEdited = false;
        // The driver file as loaded, kept as it was while its box shows it
        // (a path written otherwise, "C:/x" for "C:\\x", is the same file).
        std::string loadedPath;
        // The floor below which the way plays nothing ("Protect below
        // (Hz)"), empty: not protected. Kept whole unless the user edits it.
        QLineEdit* floor;
        double loadedFloor = 0;
        bool floorEdited = false;
    };
    // The floor a row's box gives; none when its text is no floor.
    static std::optional<double> floorOf(const Row& row);
    static void nameRow(const Row& row, Way way, const QString& fileHead, const QString& offsetHead);
    std::array<Row, kWayCount> rows_;
};

}  // namespace velkaron::ui
