// The plot window: the computed response of the left channel and of the
// right one, one curve per way or chain, on a logarithmic frequency axis.
// Below the charts: magnitude or phase, the sum of each channel, and saving
// the picture or the data.
#pragma once

#include <QWidget>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "plots/response.h"
#include "ui/twips.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLineSeries;
class QLogValueAxis;
class QPushButton;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

class DriversDialog;

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    GraphWindow(const Twips& twips, QWidget* parent);

    // Refresh_Plots: the charts' series, labels and values, and the window
    // height for one chart or two.
    void refresh(const Window& model);

    QChartView* leftChart() const { return views_[0]; }
    QChartView* rightChart() const { return views_[1]; }

    // What the charts show: magnitude or phase, with or without the sums.
    PlotView view() const;
    // The "Acoustic" choice: each way through its driver, and their sums.
    bool acoustic() const;
    // The drivers of the ways: as assigned (for the Drivers dialog) and as
    // read onto the plot grid (for the acoustic curves).
    void setDrivers(const DriverAssignments& assigned, const WayDrivers& loaded);
    // The shown view as the CSV table of velkaron-cli response.
    std::string dataCsv(const Window& model) const;
    // Writes the charts as shown into a picture: SVG when the path ends in
    // ".svg", PNG otherwise. False when the file cannot be written.
    bool savePicture(const QString& path) const;

Q_SIGNALS:
    void closedByUser();
    // The user chose another view; the charts need a refresh.
    void viewChanged();
    void savePictureRequested();
    void saveDataRequested();
    // The user chose drivers in the Drivers dialog.
    void driversChosen(const velkaron::DriverAssignments& drivers);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Chart {
        QChart* chart;
        QLogValueAxis* frequency;
        QValueAxis* level;
    };
    void layoutCharts();
    // Draws the curves into one chart; `wrapped`: the values are phases;
    // `dashed`: per curve, the points drawn dashed (none when empty).
    void fill(int side, const std::vector<Curve>& curves, double bottom, double top, bool wrapped,
              const std::vector<std::vector<char>>& dashed);
    QRect chartsArea() const;

    Twips twips_;
    QChartView* views_[2];
    Chart charts_[2];
    QComboBox* quantity_;
    QCheckBox* sum_;
    QCheckBox* acoustic_;
    QPushButton* drivers_;
    DriversDialog* driversDialog_ = nullptr;
    Window drawn_;  // the window last drawn: the Drivers dialog's rows follow its routing
    DriverAssignments assigned_{};
    WayDrivers loaded_{};
    QPushButton* savePicture_;
    QPushButton* saveData_;
};

// The level range drawn: the loudest point rounded up to 10 dB plus 10 dB
// of headroom, and 80 dB below that, so that a notch's depth of hundreds of
// dB does not flatten the curves.
struct LevelRange {
    double bottom, top;
};
LevelRange levelRange(const std::vector<std::vector<double>>& values);

}  // namespace velkaron::ui
