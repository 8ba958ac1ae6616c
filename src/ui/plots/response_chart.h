// One chart of the plot window drawn with Qt Charts: its axes (with round
// ticks and the frequency labels of chart_axes.h), its curves as line
// series reused while their labels stay, its legend (a click hides or shows
// a curve), the palette's colours, and two layers for the overlays.
#pragma once

#include <QChartView>
#include <memory>

#include "ui/plots/chart_axes.h"
#include "ui/plots/chart_canvas.h"
#include "ui/plots/chart_layers.h"

QT_BEGIN_NAMESPACE
class QChart;
class QLogValueAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

class ResponseChart : public QChartView, public ChartCanvas {
public:
    explicit ResponseChart(QWidget* parent);
    ~ResponseChart() override;

    QWidget* widget() override { return this; }
    QWidget* pointerSurface() override;

    void setAxes(bool overTime, bool withDifference) override;
    void setTitles(const QString& level, const QString& difference) override;
    void setRanges(ZoomRange horizontal, ZoomRange vertical, ZoomRange difference) override;
    ZoomRange horizontalRange() const override;
    ZoomRange verticalRange() const override;
    QStringList frequencyLabels() const override;
    QString axisTitle(Axis axis) const override;
    std::vector<AxisTick> axisTicks(Axis axis) const override;

    void setCurves(const std::vector<ChartPiece>& pieces) override;
    void setHidden(const std::set<std::string>& labels) override;
    std::vector<ShownCurve> curves() const override;
    bool hasCurves() const override { return !pieces_.empty(); }
    std::vector<LegendEntry> legend() const override;

    QRectF plotArea() const override;
    QPointF position(QPointF value, bool difference = false) const override;
    QPointF value(QPointF position) const override;

    void addOverlay(ChartOverlay* overlay, Layer layer) override;
    void refreshOverlays() override;
    void repaintOverlays() override;
    void paintNow() override { viewport()->repaint(); }
    void render(QPainter& painter, const QRectF& target) override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPalette();
    void applyHidden();
    void placeTicks();
    GridLines gridLines() const;
    // The axis shown in a place; null for one not shown.
    QValueAxis* valueAxis(Axis axis) const;

    QChart* chart_;
    QLogValueAxis* frequency_;
    QValueAxis* time_;
    QValueAxis* level_;
    QValueAxis* difference_;
    std::unique_ptr<FrequencyLabels> labels_;
    ChartGrid* grid_;
    OverlayLayer* below_;
    OverlayLayer* above_;
    bool overTime_ = false;
    bool withDifference_ = false;
    std::vector<ChartPiece> pieces_;  // as drawn
    std::set<std::string> hidden_;
};

}  // namespace velkaron::ui
