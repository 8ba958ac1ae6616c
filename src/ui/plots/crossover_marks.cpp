/*
 * Marks where adjacent curves cross. show() only stores the crossings, the curve labels by index
 * and the hidden set. place() turns them into rings and text boxes in pixels from the canvas as
 * laid out now, and paint() draws what place() left in marks_, so a show() is seen only after the
 * next place().
 */
#include "ui/plots/crossover_marks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>
#include <algorithm>
#include <map>

#include "ui/plots/crossover_labels.h"

namespace velkaron::ui {

void CrossoverMarks::show(std::vector<Crossover> crossovers, std::vector<std::string> labels,
                          std::set<std::string> hidden, bool overTime) {
    crossovers_ = std::move(crossovers);
    labels_ = std::move(labels);
    hidden_ = std::move(hidden);
    overTime_ = overTime;
}

void CrossoverMarks::place(const ChartCanvas& canvas) {
    marks_.clear();
    if (overTime_ || !canvas.hasCurves()) return;
    const std::vector<ShownCurve> curves = canvas.curves();
    QWidget* widget = const_cast<ChartCanvas&>(canvas).widget();
    // The application's font, as the chart's own texts beside it.
    font_ = QFont();
    // Every property its own: the painter would take the unset ones from
    // the chart widget's (smaller) font.
    font_.setResolveMask(QFont::AllPropertiesResolved);
    text_ = widget->palette().color(QPalette::Text);
    background_ = widget->palette().color(QPalette::Base);
    background_.setAlphaF(0.85);
    const QFontMetricsF metrics(font_);
    const QRectF area = canvas.plotArea();
    // Each shown curve as drawn (all its pieces), in the chart's pixels.
    std::map<std::string, std::vector<QPolygonF>> drawn;
    // Keyed by label, so a curve drawn in several pieces gives one list of polylines for the texts
    // to avoid.
    for (const ShownCurve& curve : curves) {
        if (!curve.visible) continue;
        QPolygonF line;
        line.reserve(curve.points.size());
        for (const QPointF& p : curve.points) line << canvas.position(p, curve.difference);
        drawn[curve.label.toStdString()].push_back(line);
    }
    std::vector<QRectF> taken;
    // Crossing x.lower lies between the curves labelled labels_[x.lower] and labels_[x.lower + 1];
    // a crossing whose upper curve has no label is skipped.
    for (const Crossover& x : crossovers_) {
        if (x.lower + 1 >= labels_.size()) continue;
        const std::string& a = labels_[x.lower];
        const std::string& b = labels_[x.lower + 1];
        if (hidden_.count(a) || hidden_.count(b)) continue;
        const QPointF at = canvas.position(QPointF(x.frequency, x.level));
        if (!area.contains(at)) continue;
        const QString text = QString::fromStdString(crossoverText(x));
        // Six pixels wider and two taller than the text, leaving a margin inside its box.
        const QSizeF size = metrics.size(0, text) + QSizeF(6, 2);
        std::vector<QPolygonF> named, others;
        for (const auto& [name, lines] : drawn)
            for (const QPolygonF& line : lines) (name == a || name == b ? named : others).push_back(line);
        const QRectF box = crossoverLabelPlace(at, size, area, named, others, taken);
        Mark mark{at, text, box, std::nullopt};
        // A text set apart from its point is tied to it by a thin line.
        const QPointF nearest(std::clamp(at.x(), box.left(), box.right()), std::clamp(at.y(), box.top(), box.bottom()));
        // nearest is the box's point closest to the crossing. A box placed at the first 6 px
        // distance on a diagonal is about 8.5 px away and gets no leader; one 16 px away gets one.
        if (QLineF(at, nearest).length() > 12) mark.leader = QLineF(at, nearest);
        marks_.push_back(mark);
        // Each placed box joins taken, so later marks avoid earlier texts, and the order of
        // crossovers_ decides which marks get the nearer places.
        taken.push_back(box);
    }
}

void CrossoverMarks::paint(QPainter& painter) const {
    painter.setFont(font_);
    for (const Mark& mark : marks_) {
        painter.setPen(QPen(text_, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mark.at, 4, 4);
        if (mark.leader) {
            QColor faint = text_;
            faint.setAlphaF(0.5);
            painter.setPen(QPen(faint, 1));
            painter.drawLine(*mark.leader);
        }
        // Each mark's box is filled after its ring and leader, so the box covers the leader's end.
        // A later mark's box can cover an earlier mark's text.
        painter.fillRect(mark.box, background_);
        painter.setPen(text_);
        painter.drawText(mark.box, Qt::AlignCenter, mark.text);
    }
}

QStringList CrossoverMarks::texts() const {
    QStringList out;
    for (const Mark& mark : marks_) out << mark.text;
    return out;
}

}  // namespace velkaron::ui
