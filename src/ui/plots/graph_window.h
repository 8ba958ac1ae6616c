// The plot window: draws a plot model (plots/plot_model.h), the left channel
// and the right one, one curve per way or chain, over a logarithmic
// frequency axis (or over time, for the step response). Below the charts:
// the view (magnitude, phase, group delay or step response), the sum of each
// channel, the acoustic view and its smoothing, the vertical range, a reset
// of the zoom, the drivers, and a File menu with a measured response and the
// exports (the picture, the data, a way as an FRD file). Over the
// charts: the values under the cursor and the crossover points of the ways.
// It decides nothing about the curves: what they are comes from the model,
// who asks for them from outside.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plots/plot_model.h"
#include "ui/shell/twips.h"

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
class QMenu;
class QPushButton;
class QRubberBand;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

class FrequencyLabels;
class PlotRangeDialog;

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    GraphWindow(const Twips& twips, QWidget* parent);
    ~GraphWindow() override;

    // What the controls below the charts choose, and the vertical ranges
    // the user typed.
    PlotOptions options() const;
    PlotView view() const { return options().view; }
    bool acoustic() const { return options().acoustic; }
    // Shows these options in the controls (no viewChanged).
    void setOptions(const PlotOptions& options);
    // Refresh_Plots: draws the model's curves, labels and values, and sets
    // the window height for one chart or two.
    void draw(const PlotModel& model);

    QChartView* leftChart() const { return views_[0]; }
    QChartView* rightChart() const { return views_[1]; }

    // The read-out of a chart while the cursor is over it (empty otherwise):
    // the frequency (or time) under the cursor and the value of each shown
    // curve.
    QString readout(int side) const;
    // The crossover marks of a chart, as written on it ("-6.0 dB at 2.00 kHz"),
    // and where their texts stand (in the chart's coordinates).
    QStringList crossoverMarks(int side) const;
    std::vector<QRectF> crossoverMarkAreas(int side) const;
    // The labels of a chart's frequency axis, left to right.
    QStringList frequencyLabels(int side) const;
    // Whether a chart's curve is hidden from its legend entry.
    bool curveHidden(int side, const QString& label) const;
    // A click on a legend entry: hides or shows that curve.
    void toggleCurve(int side, const QString& label);
    // The frequency range (the time range in ms, in the step view) and the
    // vertical range drawn.
    std::pair<double, double> frequencyRange() const;
    std::pair<double, double> verticalRange() const;
    // Zooms as the user does, the one way in for a dragged rectangle and the
    // wheel: to a horizontal and vertical range, kept through redraws (one
    // vertical range per view); and back to the full ranges.
    void zoomTo(double lowX, double highX, double bottom, double top);
    void resetZoom();
    // Writes the charts as shown into a picture: SVG when the path ends in
    // ".svg", PNG otherwise. False with the reason when the file cannot be
    // written.
    bool savePicture(const QString& path, std::string& error) const;

    // The ways whose response Export offers as an FRD file (their series
    // labels), and the measured files laid over each channel (empty: none).
    void setExportWays(std::vector<std::pair<QString, Way>> ways) { exportWays_ = std::move(ways); }
    void setMeasuredNames(const std::array<QString, 2>& names) { measuredNames_ = names; }
    // Puts the window where and as large as the user left it (from
    // saveGeometry()): the first refresh keeps that size rather than
    // working one out for its charts.
    void restorePlace(const QByteArray& geometry);
    // Asked when Esc is pressed here: true when it was taken (an action that
    // sends was stopped), so the window stays.
    std::function<bool()> escapeTaken;
    // Opens it for the view shown.
    void openRangeDialog();

Q_SIGNALS:
    void closedByUser();
    // The user chose another view or option; the charts need a refresh.
    void viewChanged();
    void savePictureRequested();
    void saveDataRequested();
    void driversRequested();
    // A measured response to lay over a channel (0 left, 1 right; while the
    // channels are linked, 0); and all of them taken away.
    void measuredRequested(int side);
    void measuredRemoved();
    // A way's response to write as an FRD file.
    void exportRequested(velkaron::Way way);
    // The window's size changed by the user or a refresh.
    void resized(QSize size);
    // The window was moved.
    void moved();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Chart {
        QChart* chart;
        QLogValueAxis* frequency;
        QValueAxis* time;  // the step view's horizontal axis
        QValueAxis* level;
        QValueAxis* difference;  // a measurement's difference, on the right
        FrequencyLabels* labels = nullptr;
        bool overTime = false;  // the time axis is in the chart
        bool withDifference = false;
        std::set<std::string> hidden;
        QLabel* readout = nullptr;
        QGraphicsLineItem* cursor = nullptr;
        std::optional<QPointF> hoveredAt;  // where the cursor was, for a zoom
        std::vector<std::pair<QGraphicsEllipseItem*, QGraphicsRectItem*>> marks;
        std::vector<QRectF> markAreas;
        // The protected ways' regions, shaded below their floors.
        std::vector<ProtectedRegion> protectedRegions;
        std::vector<QGraphicsRectItem*> shades;
    };
    friend class ChartView;
    void buildControls();
    void layoutCharts();
    // Puts the axes a view needs into a chart.
    void useAxes(int side, bool overTime, bool withDifference);
    // Draws the curves (and a measurement) into one chart.
    void fill(int side, const ChannelPlot& channel, double bottom, double top, bool wrapped);
    QRect chartsArea() const;
    // Colours from the application's palette: charts, axes, text and curves.
    void applyPalette();
    QColor curveColour(const Curve& curve, std::size_t index) const;
    QColor overlayColour(std::size_t index) const;
    // The hidden curves and their faded legend entries.
    void applyHidden(int side);
    // The crossover marks at their points, after a refresh, zoom or resize.
    void placeMarks(int side);
    // The ticks of every axis for its range and the chart's size.
    void placeTicks(int side);
    // The protected regions likewise.
    void placeShades(int side);
    // The cursor at a point of a chart's view (in its viewport's pixels).
    void hover(int side, QPointF position);
    void leave(int side);
    void applyRanges();
    bool overTime() const { return !model_.times.empty(); }
    void optionChanged();
    void syncControls();
    void fillFileMenu();
    void fillExportMenu();

    Twips twips_;
    QChartView* views_[2];
    Chart charts_[2];
    QComboBox* quantity_;
    QCheckBox* sum_;
    QCheckBox* acoustic_;
    QComboBox* smoothing_;
    QPushButton* range_;
    QPushButton* drivers_;
    QPushButton* resetZoom_;
    QPushButton* file_;
    QMenu* fileMenu_;
    QMenu* exportMenu_;
    PlotRangeDialog* rangeDialog_ = nullptr;
    std::map<PlotAxis, LevelRange> fixed_;
    PlotModel model_;
    std::vector<std::pair<QString, Way>> exportWays_;
    std::array<QString, 2> measuredNames_;
    // The full ranges of the last refresh, and the ranges the user zoomed
    // to: the frequency range, the time range, and a vertical range per
    // view.
    std::pair<double, double> autoLevel_{-70, 10};
    std::optional<std::pair<double, double>> userFrequency_;
    std::optional<std::pair<double, double>> userTime_;
    std::map<PlotAxis, std::pair<double, double>> userLevel_;
    bool keepSize_ = false;  // the first refresh after restorePlace keeps the size
};

}  // namespace velkaron::ui
