// The plot window: draws a plot model (plots/plot_model.h), the left channel
// and the right one, one curve per way or chain, on a logarithmic frequency
// axis. Below the charts: magnitude, phase or group delay, the sum of each
// channel, the acoustic view, the drivers, a reset of the zoom, and saving
// the picture or the data. Over the charts: the values under the cursor and
// the crossover points of the ways. It decides nothing about the curves:
// what they are comes from the model, who asks for them from outside.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plots/plot_model.h"
#include "ui/twips.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QCheckBox;
class QComboBox;
class QLineSeries;
class QLogValueAxis;
class QPushButton;
class QRubberBand;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    GraphWindow(const Twips& twips, QWidget* parent);

    // What the controls below the charts choose.
    PlotOptions options() const;
    PlotView view() const { return options().view; }
    bool acoustic() const { return options().acoustic; }
    // Refresh_Plots: draws the model's curves, labels and values, and sets
    // the window height for one chart or two.
    void draw(const PlotModel& model);

    QChartView* leftChart() const { return views_[0]; }
    QChartView* rightChart() const { return views_[1]; }

    // The read-out of a chart while the cursor is over it (empty otherwise):
    // the frequency under the cursor and the value of each shown curve.
    QString readout(int side) const;
    // The crossover marks of a chart, as written on it ("-6.0 dB at 2.00 kHz").
    QStringList crossoverMarks(int side) const;
    // The shaded protected regions of a chart: each one's words and its right
    // edge (the floor) in the chart's pixels; none when out of view.
    std::vector<std::pair<QString, double>> protectedShades(int side) const;
    // Whether a chart's curve is hidden from its legend entry.
    bool curveHidden(int side, const QString& label) const;
    // A click on a legend entry: hides or shows that curve.
    void toggleCurve(int side, const QString& label);
    // The frequency range and the vertical range drawn.
    std::pair<double, double> frequencyRange() const;
    std::pair<double, double> verticalRange() const;
    // Zooms as the user does, the one way in for a dragged rectangle and the
    // wheel: to a frequency and vertical range, kept through redraws (one
    // vertical range per view); and back to the full ranges.
    void zoomTo(double lowHz, double highHz, double bottom, double top);
    void resetZoom();
    // Writes the charts as shown into a picture: SVG when the path ends in
    // ".svg", PNG otherwise. False with the reason when the file cannot be
    // written.
    bool savePicture(const QString& path, std::string& error) const;

Q_SIGNALS:
    void closedByUser();
    // The user chose another view; the charts need a refresh.
    void viewChanged();
    void savePictureRequested();
    void saveDataRequested();
    void driversRequested();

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
        // The protected ways' regions, shaded below their floors.
        std::vector<ProtectedRegion> protectedRegions;
        std::vector<QGraphicsRectItem*> shades;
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
    // The protected regions likewise.
    void placeShades(int side);
    // The cursor at a point of a chart's view (in its viewport's pixels).
    void hover(int side, QPointF position);
    void leave(int side);
    void applyRanges();

    Twips twips_;
    QChartView* views_[2];
    Chart charts_[2];
    QComboBox* quantity_;
    QCheckBox* sum_;
    QCheckBox* acoustic_;
    QPushButton* drivers_;
    QPushButton* resetZoom_;
    QPushButton* savePicture_;
    QPushButton* saveData_;
    PlotView shown_;
    // The full ranges of the last refresh, and the ranges the user chose: the
    // frequency range, and a vertical range per view (dB, degrees, ms).
    std::pair<double, double> autoLevel_{-70, 10};
    std::optional<std::pair<double, double>> userFrequency_;
    std::map<PlotQuantity, std::pair<double, double>> userLevel_;
};

}  // namespace velkaron::ui
