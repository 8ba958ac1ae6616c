// The plot window: the computed response of the left channel and of the
// right one, one curve per way or chain, on a logarithmic frequency axis.
// Below the charts: magnitude, phase or group delay, the sum of each
// channel, a reset of the zoom, and saving the picture or the data. Over the
// charts: the values under the cursor and the crossover points of the ways.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "plots/readout.h"
#include "plots/response.h"
#include "ui/twips.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QLabel;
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

    // What the charts show: magnitude, phase or group delay, with or without
    // the sums.
    PlotView view() const;
    // The "Acoustic" choice: each way through its driver, and their sums.
    bool acoustic() const;
    // The drivers of the ways: as assigned (for the Drivers dialog) and as
    // read onto the plot grid (for the acoustic curves).
    void setDrivers(const DriverAssignments& assigned, const WayDrivers& loaded);
    // The file dialog of Browse in the Drivers dialog (the current file in,
    // the chosen one out, empty when cancelled); the main window's, so that
    // its rule for dialogs during a device wait holds here too.
    std::function<QString(const QString& current)> chooseDriverFile;
    // The shown view as the CSV table of velkaron-cli response.
    std::string dataCsv(const Window& model) const;

    // The read-out of a chart while the cursor is over it (empty otherwise):
    // the frequency under the cursor and the value of each shown curve.
    QString readout(int side) const;
    // The crossover marks of a chart, as written on it ("-6.0 dB at 2.00 kHz").
    QStringList crossoverMarks(int side) const;
    // Whether a chart's curve is hidden from its legend entry.
    bool curveHidden(int side, const QString& label) const;
    // A click on a legend entry: hides or shows that curve.
    void toggleCurve(int side, const QString& label);
    // The frequency range and the vertical range drawn.
    std::pair<double, double> frequencyRange() const;
    std::pair<double, double> verticalRange() const;
    // Zooms as the user does: to a frequency and vertical range (a dragged
    // rectangle or the wheel), and back to the full ranges.
    void zoomTo(double lowHz, double highHz, double bottom, double top);
    void resetZoom();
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
    void changeEvent(QEvent* event) override;

private:
    struct Chart {
        QChart* chart;
        QLogValueAxis* frequency;
        QValueAxis* level;
        std::vector<Curve> curves;  // as drawn, for the read-out and the marks
        std::set<std::string> hidden;
        QLabel* readout = nullptr;
        QGraphicsLineItem* cursor = nullptr;
        std::vector<Crossover> crossovers;
        std::vector<std::pair<QGraphicsEllipseItem*, QGraphicsSimpleTextItem*>> marks;
    };
    friend class ChartView;
    void layoutCharts();
    // Draws the curves into one chart; `wrapped`: the values are phases;
    // `dashed`: per curve, the points drawn dashed (none when empty).
    void fill(int side, const std::vector<Curve>& curves, double bottom, double top, bool wrapped,
              const std::vector<std::vector<char>>& dashed);
    QRect chartsArea() const;
    // Colours from the application's palette: charts, axes, text and curves.
    void applyPalette();
    QColor curveColour(const Curve& curve, std::size_t index) const;
    // The hidden curves and their faded legend entries.
    void applyHidden(int side);
    // The crossover marks at their points, after a refresh, zoom or resize.
    void placeMarks(int side);
    // The cursor at a point of a chart's view (in its viewport's pixels).
    void hover(int side, QPointF position);
    void leave(int side);
    // The user changed the ranges on a chart: keep them, and the other
    // chart's frequency range with them.
    void userZoomed(int side);
    void applyRanges();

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
    QPushButton* resetZoom_;
    QPushButton* savePicture_;
    QPushButton* saveData_;
    PlotView shown_;
    // The full ranges of the last refresh, and the ranges the user chose: the
    // frequency range, and a vertical range per view (dB, degrees, ms).
    std::pair<double, double> autoLevel_{-70, 10};
    std::optional<std::pair<double, double>> userFrequency_;
    std::map<PlotQuantity, std::pair<double, double>> userLevel_;
    bool settingRanges_ = false;
};

// The level range drawn: the loudest point rounded up to 10 dB plus 10 dB
// of headroom, and 80 dB below that, so that a notch's depth of hundreds of
// dB does not flatten the curves.
struct LevelRange {
    double bottom, top;
};
LevelRange levelRange(const std::vector<std::vector<double>>& values);
// The range of group delays drawn: from zero (or the most negative delay)
// to the longest, in round steps.
LevelRange delayRange(const std::vector<std::vector<double>>& values);

}  // namespace velkaron::ui
