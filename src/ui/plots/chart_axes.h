// Round tick marks on the charts' axes (plots/axis_ticks.h): a value axis
// ticks at whole multiples of a 1-2-5 step with as many decimals as the step
// needs, and the logarithmic frequency axis is labelled at every zoom. Qt's
// logarithmic axis labels its decades only, so its own labels are left
// blank (keeping their room) and the labels are drawn over the chart here.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QLogValueAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

// Ticks `axis` over its range at a round step, at most `maxTicks` of them.
void setRoundTicks(QValueAxis* axis, int maxTicks);

// The labels of a chart's logarithmic frequency axis, drawn below its plot
// area, with a short tick and (where Qt draws no grid line: the linear steps
// of a deep zoom) a grid line for each.
class FrequencyLabels {
public:
    FrequencyLabels(QChart* chart, QLogValueAxis* axis);
    // Places them for the axis's range and the plot area's width.
    void place();
    void clear();
    void setColour(const QColor& text, const QColor& grid);
    void setVisible(bool visible);
    // What the labels read, left to right.
    QStringList texts() const;

private:
    QChart* chart_;
    QLogValueAxis* axis_;
    bool visible_ = true;
    std::vector<QGraphicsSimpleTextItem*> labels_;
    std::vector<QGraphicsLineItem*> lines_;
    QColor text_{Qt::black}, grid_{Qt::gray};
};

}  // namespace velkaron::ui
