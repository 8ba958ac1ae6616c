// The crossover marks over a chart: a ring at each point where two adjacent
// ways cross, and its text ("-6.0 dB at 2.00 kHz") on a box of the
// background colour where it hides neither curve it names (a thin line ties
// a text set apart to its point). The magnitude view's frequency charts
// only; a mark of a hidden curve is left out.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plots/readout.h"
#include "ui/plots/chart_canvas.h"

namespace velkaron::ui {

class CrossoverMarks : public ChartOverlay {
public:
    struct Mark {
        QPointF at;  // the crossing, in the chart's pixels
        QString text;
        QRectF box;  // where its text stands
        std::optional<QLineF> leader;
    };

    // What to mark: the crossings of the curves labelled `labels` (by their
    // index), unless one of the two is `hidden`; none over time.
    void show(std::vector<Crossover> crossovers, std::vector<std::string> labels, std::set<std::string> hidden,
              bool overTime);
    void place(const ChartCanvas& canvas) override;
    void paint(QPainter& painter) const override;

    const std::vector<Mark>& marks() const { return marks_; }
    QStringList texts() const;

private:
    std::vector<Crossover> crossovers_;
    std::vector<std::string> labels_;
    std::set<std::string> hidden_;
    bool overTime_ = false;
    std::vector<Mark> marks_;
    QFont font_;
    QColor text_, background_;
};

}  // namespace velkaron::ui
