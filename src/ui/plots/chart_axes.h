// Round tick marks on the charts' axes (plots/axis_ticks.h): a value axis
// ticks at whole multiples of a 1-2-5 step with as many decimals as the step
// needs, and the logarithmic frequency axis is labelled at every zoom. Qt's
// logarithmic axis labels its decades only, so its own labels are left
// blank (keeping their room) and the labels are drawn over the chart here.
// The grid is drawn here too, in whole pixels.
#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <functional>
#include <QString>
#include <QStringList>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QLogValueAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

// Ticks `axis` over its range at a round step, at most `maxTicks` of them.
void setRoundTicks(QValueAxis* axis, int maxTicks);

// The labels of a chart's logarithmic frequency axis, drawn below its plot
// area, with a short tick each.
class FrequencyLabels {
public:
    FrequencyLabels(QChart* chart, QLogValueAxis* axis);
    // Places them for the axis's range and the plot area's width.
    void place();
    void clear();
    void setColour(const QColor& text);
    void setVisible(bool visible);
    // What the labels read, left to right.
    QStringList texts() const;
    // The labelled frequencies that are no whole multiple of a decade (the
    // linear steps of a deep zoom): the grid has a faint line for each.
    const std::vector<double>& betweenMultiples() const { return between_; }

private:
    QChart* chart_;
    QLogValueAxis* axis_;
    bool visible_ = true;
    std::vector<QGraphicsSimpleTextItem*> labels_;
    std::vector<QGraphicsLineItem*> lines_;
    std::vector<double> between_;
    QColor text_{Qt::black};
};

// The lines of a chart's grid, in the view's pixels.
struct GridLines {
    QRectF area;                 // the plot area: where the lines run
    std::vector<double> strong;  // x of the vertical lines at the ticks (decades)
    std::vector<double> faint;   // x of the vertical lines between them
    std::vector<double> rows;    // y of the horizontal lines at the level ticks
    std::vector<double> edges;   // x of the vertical axes' lines (the horizontal one is the area's bottom)
};

// A chart's grid and the lines of its axes, drawn as whole pixels in
// opaque colours (the grid's shade over the background worked out here).
// A line a pixel wide is then a rectangle the raster engine fills at once,
// where an antialiased line, one span a row, is handed to its thread pool in
// pieces and waited for: that hand-off cost more than the drawing.
class ChartGrid : public QGraphicsItem {
public:
    ChartGrid(QChart* chart, QChartView* view, std::function<GridLines()> lines);
    void setColours(const QColor& axis, const QColor& strong, const QColor& faint);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QChart* chart_;
    QChartView* view_;
    std::function<GridLines()> lines_;
    QColor axis_, strong_, faint_;
};

}  // namespace velkaron::ui
