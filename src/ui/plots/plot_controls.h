// The strip below the plot window's charts: the view (magnitude, phase,
// group delay or step), the sums, the acoustic view and its smoothing, the
// vertical range (typed in its own dialog), a reset of the zoom, the
// drivers, and the File menu (a measured response, the picture, the data,
// a way as an FRD file). It holds the options the charts are drawn with;
// what they draw is the window's.
#pragma once

#include <QWidget>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "model/controls.h"
#include "plots/plot_model.h"

QT_BEGIN_NAMESPACE
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
QT_END_NAMESPACE

namespace velkaron::ui {

class PlotRangeDialog;

class PlotControls : public QWidget {
    Q_OBJECT
public:
    explicit PlotControls(QWidget* parent);

    // What the controls choose, with the vertical ranges the user typed.
    PlotOptions options() const;
    // Shows these options (no optionsChanged).
    void setOptions(const PlotOptions& options);
    // What the menus and the range dialog offer: the charts drawn (linked or
    // not, the automatic range and the axis title), the ways Export offers
    // (their series labels), and the measured files laid over each channel.
    void showFor(const PlotModel& model);
    void setExportWays(std::vector<std::pair<QString, Way>> ways) { exportWays_ = std::move(ways); }
    void setMeasuredNames(const std::array<QString, 2>& names) { measuredNames_ = names; }
    void setZoomed(bool zoomed);
    void openRangeDialog();
    // The controls in a row of this height, from the left.
    void layOut(int rowHeight, int left, int gap);
    // The width the row takes from `left` on, laid out with `gap` between
    // the controls (longer in a language with longer words).
    int rowWidth(int left, int gap) const;
    int rowHeight() const;

Q_SIGNALS:
    void optionsChanged();
    // A vertical range typed for a view (or set back to automatic).
    void rangeTyped(velkaron::PlotAxis axis);
    void resetZoomClicked();
    void driversRequested();
    void measureRequested();
    void measuredRequested(int side);
    void measuredRemoved();
    void savePictureRequested();
    void saveDataRequested();
    void exportRequested(velkaron::Way way);

private:
    void optionChanged();
    void syncControls();
    void fillFileMenu();
    void fillExportMenu();

    QComboBox* quantity_;
    QCheckBox* sum_;
    QCheckBox* acoustic_;
    QComboBox* smoothing_;
    QPushButton* range_;
    QPushButton* resetZoom_;
    QPushButton* drivers_;
    QPushButton* measure_;
    QPushButton* file_;
    QMenu* fileMenu_;
    QMenu* exportMenu_;
    PlotRangeDialog* rangeDialog_ = nullptr;
    std::map<PlotAxis, LevelRange> fixed_;
    bool linked_ = false;
    LevelRange automatic_{-70, 10};
    QString axisTitle_;
    std::vector<std::pair<QString, Way>> exportWays_;
    std::array<QString, 2> measuredNames_;
};

}  // namespace velkaron::ui
