// The one interface through which the plot window draws a chart: axes,
// curves of points, and overlays painted over (or under) them. The chart
// library behind it (Qt Charts today, response_chart.h) is known to no
// other unit, so that another library changes only its implementation.
#pragma once

#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "plots/axis_ticks.h"
#include "plots/chart_curves.h"
#include "plots/plot_zoom.h"

QT_BEGIN_NAMESPACE
class QPainter;
class QWidget;
QT_END_NAMESPACE

namespace velkaron::ui {

class ChartCanvas;

// Something drawn over a chart that is not a curve: the read-out's cursor,
// the crossover marks, the protected shades. It works out what it shows
// from the chart as laid out now (`place`), and paints that in the chart's
// pixels.
class ChartOverlay {
public:
    virtual ~ChartOverlay() = default;
    virtual void place(const ChartCanvas& canvas) = 0;
    virtual void paint(QPainter& painter) const = 0;
};

// A curve piece as the chart draws it.
struct ShownCurve {
    QString label;
    QList<QPointF> points;  // in the axes' values
    QPen pen;
    bool visible = true;  // not hidden from its legend entry
    bool legend = true;   // carries the curve's legend entry
    bool difference = false;  // against the difference axis on the right
};

// An entry of a chart's legend as shown: the curve's label and where the
// entry stands, in the chart widget's pixels.
struct LegendEntry {
    QString label;
    QRectF area;
};

class ChartCanvas {
public:
    enum class Layer { BelowCurves, AboveCurves };
    // Time or frequency across, the view's unit up on the left, and a
    // measurement's difference on the right.
    enum class Axis { Horizontal, Level, Difference };
    virtual ~ChartCanvas() = default;

    virtual QWidget* widget() = 0;
    // The widget that gets the pointer's events.
    virtual QWidget* pointerSurface() = 0;

    // The axes of a view: time or frequency across, the view's unit up, and
    // a measurement's difference on the right when `withDifference`.
    virtual void setAxes(bool overTime, bool withDifference) = 0;
    virtual void setTitles(const QString& level, const QString& difference) = 0;
    virtual void setRanges(ZoomRange horizontal, ZoomRange vertical, ZoomRange difference) = 0;
    virtual ZoomRange horizontalRange() const = 0;
    virtual ZoomRange verticalRange() const = 0;
    // The labels of the frequency axis, left to right (empty over time).
    virtual QStringList frequencyLabels() const = 0;
    // An axis's title; empty for an axis not shown (the difference axis
    // without a measurement, time in a view over frequency).
    virtual QString axisTitle(Axis axis) const = 0;
    // The ticks of a linear axis where they stand and as they read, in
    // order of value (the frequency axis reads frequencyLabels()).
    virtual std::vector<AxisTick> axisTicks(Axis axis) const = 0;

    // The curves, in drawing order; the pen of each follows from its kind
    // and the palette.
    virtual void setCurves(const std::vector<ChartPiece>& pieces) = 0;
    // Curves hidden from their legend entries (by label).
    virtual void setHidden(const std::set<std::string>& labels) = 0;
    virtual std::vector<ShownCurve> curves() const = 0;
    virtual bool hasCurves() const = 0;
    // The legend's entries as shown, in order: one for each curve that
    // carries one, hidden curves' included.
    virtual std::vector<LegendEntry> legend() const = 0;

    // Geometry in the widget's pixels.
    virtual QRectF plotArea() const = 0;
    // A value's pixel against the level axis, or the difference axis.
    virtual QPointF position(QPointF value, bool difference = false) const = 0;
    virtual QPointF value(QPointF position) const = 0;

    // Overlays, painted in the order added within their layer.
    virtual void addOverlay(ChartOverlay* overlay, Layer layer) = 0;
    // Each overlay placed anew and the chart repainted.
    virtual void refreshOverlays() = 0;
    // The overlays painted again as they are placed.
    virtual void repaintOverlays() = 0;
    // Paints the chart at once rather than at the next turn of the event
    // loop (what a keystroke costs is measured so).
    virtual void paintNow() = 0;
    // The chart as vectors, for a picture file.
    virtual void render(QPainter& painter, const QRectF& target) = 0;

    // A click on a curve's legend entry.
    std::function<void(const QString& label)> legendClicked;
    // The plot area moved or changed size.
    std::function<void()> areaChanged;
};

}  // namespace velkaron::ui
