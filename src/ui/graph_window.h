// The plot window: the computed response of the left channel and of the
// right one, one curve per way or chain, on a logarithmic frequency axis.
#pragma once

#include <QWidget>

#include "model/controls.h"
#include "ui/twips.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    GraphWindow(const Twips& twips, QWidget* parent);

    // Refresh_Plots: the charts' series, labels and values, and the window
    // height for one chart or two.
    void refresh(const Window& model);

    QChartView* leftChart() const { return views_[0]; }
    QChartView* rightChart() const { return views_[1]; }

Q_SIGNALS:
    void closedByUser();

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
    void fill(int side, const std::vector<std::string>& labels, const std::vector<std::vector<double>>& values,
              double bottom, double top);

    Twips twips_;
    QChartView* views_[2];
    Chart charts_[2];
};

// The level range drawn: the loudest point rounded up to 10 dB plus 10 dB
// of headroom, and 80 dB below that, so that a notch's depth of hundreds of
// dB does not flatten the curves.
struct LevelRange {
    double bottom, top;
};
LevelRange levelRange(const std::vector<std::vector<double>>& values);

}  // namespace velkaron::ui
