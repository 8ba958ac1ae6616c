// The protected shades over a chart: below each protected way's floor the
// plot area is shaded, edged by a dashed line at the floor and labelled
// ("Way A Left: protected below 1500 Hz"), behind the curves. Floors are
// frequencies: the step view has none.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "plots/protection.h"
#include "ui/plots/chart_canvas.h"

namespace velkaron::ui {

class ProtectedShades : public ChartOverlay {
public:
    struct Shade {
        double floorHz;
        QRectF area;  // in the chart's pixels
        QString label;
        QPointF labelAt;  // the top left of its text
    };

    void show(std::vector<ProtectedRegion> regions, bool overTime);
    void place(const ChartCanvas& canvas) override;
    void paint(QPainter& painter) const override;

    const std::vector<Shade>& shades() const { return shades_; }

private:
    std::vector<ProtectedRegion> regions_;
    bool overTime_ = false;
    std::vector<Shade> shades_;
    QFont font_;
    QColor text_;
};

}  // namespace velkaron::ui
