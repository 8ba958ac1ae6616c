// The plot window: the left channel's chart and the right one's (one chart
// while the channels are linked) over the strip of controls, laid out in
// twips. It draws a plot model (plots/plot_model.h) into its charts through
// their canvas (chart_canvas.h) with the overlays over them (the read-out,
// the crossover marks, the protected shades) and keeps the zoom
// (plots/plot_zoom.h). It decides nothing about the curves: what they are
// comes from the model, who asks for them from outside.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plots/plot_model.h"
#include "plots/plot_zoom.h"
#include "ui/shell/twips.h"

namespace velkaron::ui {

class ChartCanvas;
class CrossoverMarks;
class PlotControls;
class ProtectedShades;
class ReadoutOverlay;
class ResponseChart;
class ZoomGestures;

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

    // A channel's chart (0 left, 1 right), and its widget.
    ChartCanvas& chart(int side) const;
    QWidget* chartWidget(int side) const;
    // What the overlays of a chart show.
    const CrossoverMarks& marks(int side) const;
    const ProtectedShades& shades(int side) const;
    // The read-out of a chart while the cursor is over it (empty otherwise).
    QString readout(int side) const;
    // The crossover marks of a chart, as written on it ("-6.0 dB at 2.00 kHz").
    QStringList crossoverMarks(int side) const;
    std::vector<QRectF> crossoverMarkAreas(int side) const;
    // The labels of a chart's frequency axis, left to right.
    QStringList frequencyLabels(int side) const;
    // Whether a chart's curve is hidden from its legend entry.
    bool curveHidden(int side, const QString& label) const;
    // A click on a legend entry: hides or shows that curve.
    void toggleCurve(int side, const QString& label);
    // The horizontal range (frequency, or time in ms in the step view) and
    // the vertical range drawn.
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
    void setExportWays(std::vector<std::pair<QString, Way>> ways);
    void setMeasuredNames(const std::array<QString, 2>& names);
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
    void measureRequested();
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

private:
    struct Side {
        ResponseChart* chart = nullptr;
        std::unique_ptr<ReadoutOverlay> readout;
        std::unique_ptr<CrossoverMarks> marks;
        std::unique_ptr<ProtectedShades> shades;
        ZoomGestures* gestures = nullptr;
        std::set<std::string> hidden;
        std::optional<std::size_t> keyPoint;  // where the keys put the read-out
    };
    void layoutCharts();
    QRect chartsArea() const;
    // The ranges of the zoom on both charts, the overlays placed again.
    void applyRanges();
    // The overlays of a chart shown for the model and its hidden curves.
    void showOverlays(int side);
    // The read-out moved by the keys `points` points, within the range shown.
    void stepKeyPoint(int side, int points);
    void optionChanged();

    Twips twips_;
    std::array<Side, 2> sides_;
    PlotControls* controls_;
    PlotModel model_;
    PlotZoom zoom_;
    bool keepSize_ = false;  // the first refresh after restorePlace keeps the size
};

}  // namespace velkaron::ui
