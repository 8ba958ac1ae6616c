/*
 * Shows the crossover's filter plots in a separate window: one chart per channel (only the left
 * when linked), each with a logarithmic frequency axis and a level axis, and a row of controls
 * below them. draw takes a PlotModel, fills each chart's line series and stores its curves,
 * crossovers and protected regions, then applyRanges sets the axes and rebuilds the overlays
 * (protected shades and crossover marks) through placeMarks. Zoom is shared by both charts: one
 * optional frequency range for all quantities and one level range per quantity. ChartView turns
 * mouse and wheel input into hover, zoomTo and resetZoom calls on its owner. A palette change
 * recolours the axes and series in place.
 */
#include "ui/graph_window.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QRubberBand>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "files/vkd.h"

namespace velkaron::ui {

namespace {

// Chart sizes in twips; the window keeps 530 twips more than its charts in
// height and 240 twips more in width.
constexpr int kChartWidth = 10215;
// The right chart's top in the first layout only; layoutCharts later places both charts from the
// window's height.
constexpr int kChartHeight = 4575;
constexpr int kRightChartTop = 4440;
constexpr int kHeightAllowance = 530;
constexpr int kWidthAllowance = 240;

// The sum is drawn thicker, in the palette's text colour, so that it stands
// out from the ways on a light and on a dark background alike.
constexpr int kSumWidth = 3;
constexpr int kWayWidth = 2;
// The full frequency range drawn, and the bounds that every zoom is clamped to.
constexpr double kLowestHz = 16, kHighestHz = 22400;

// The ways' colours: distinct from each other for every kind of colour
// vision, a darker set on light backgrounds and a lighter one on dark.
const QColor kWaysOnLight[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73)};
const QColor kWaysOnDark[] = {QColor(0x56, 0xB4, 0xE9), QColor(0xE6, 0x9F, 0x00), QColor(0x3F, 0xD3, 0xA2)};

// Lightness runs from 0 to 255, so a base colour below the middle counts as a dark theme and
// selects the lighter way colours.
bool darkPalette(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

}  // namespace

// A chart that reports the cursor, zooms with the wheel or a dragged
// rectangle (right click or double click: back to the full ranges). Only a
// real drag zooms: a click, a click on the legend or the release after a
// double click leaves the ranges as they are.
class ChartView : public QChartView {
public:
    // QChartView's own rubber band is off; the drag is handled by hand so that a click can be told
    // from a zoom. Tracking on the viewport delivers moves with no button held, which the hover
    // read-out needs.
    ChartView(QChart* chart, GraphWindow* owner, int side) : QChartView(chart, owner), owner_(owner), side_(side) {
        setRubberBand(QChartView::NoRubberBand);
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        // Only a left press inside the plot area starts a drag; every other press, the legend's
        // included, goes to QChartView unchanged.
        if (event->button() == Qt::LeftButton && plotArea().contains(at)) {
            origin_ = at;
            // The band is made on the first drag and reused for each later one.
            if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
            band_->setGeometry(QRect(origin_, QSize()));
            band_->show();
            dragging_ = true;
            event->accept();
            return;
        }
        QChartView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // The band is clipped to the plot area so that it never covers axes or legend; the hover
        // read-out keeps following even while dragging.
        if (dragging_) band_->setGeometry(QRect(origin_, event->position().toPoint()).normalized() & plotArea());
        QChartView::mouseMoveEvent(event);
        owner_->hover(side_, event->position());
    }
    void leaveEvent(QEvent* event) override {
        QChartView::leaveEvent(event);
        owner_->leave(side_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A right-button release resets the zoom of both charts, wherever it happens.
        if (event->button() == Qt::RightButton) {
            owner_->resetZoom();
            event->accept();
            return;
        }
        if (event->button() == Qt::LeftButton && dragging_) {
            dragging_ = false;
            band_->hide();
            // Example: a drag from (100,50) to (103,200) gives a rectangle 3 pixels wide, below
            // kLeastDrag's 6, so the ranges stay.
            const QRect rect = QRect(origin_, event->position().toPoint()).normalized() & plotArea();
            // A few pixels of wobble are a click, not a zoom.
            if (rect.width() >= kLeastDrag && rect.height() >= kLeastDrag) {
                // Screen y grows downward, so the bottom-left corner holds the lowest frequency
                // and level and the top-right corner the highest.
                const QPointF a = valueAt(rect.bottomLeft()), b = valueAt(rect.topRight());
                owner_->zoomTo(a.x(), b.x(), a.y(), b.y());
            }
            event->accept();
            return;
        }
        QChartView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // Clearing the drag state here means the release that follows the double click finds no
        // drag and zooms nothing.
        dragging_ = false;
        if (band_) band_->hide();
        owner_->resetZoom();
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override {
        // One wheel notch is 120 units of angleDelta, so steps counts notches (fractions on
        // fine-grained devices); a purely horizontal scroll gives zero and changes nothing.
        const double steps = event->angleDelta().y() / 120.0;
        if (steps == 0) return;
        // Each notch up multiplies the visible span by 0.8, each notch down by 1.25; two notches
        // up give 0.64 of the span.
        const double factor = std::pow(0.8, steps);  // up: closer
        const QPointF at = valueAt(event->position().toPoint());
        const auto [lowHz, highHz] = owner_->frequencyRange();
        const auto [bottom, top] = owner_->verticalRange();
        // The frequency axis zooms on a logarithmic scale, both around the cursor.
        const double logAt = std::log10(std::clamp(at.x(), lowHz, highHz));
        const double newLow = std::pow(10.0, logAt - (logAt - std::log10(lowHz)) * factor);
        const double newHigh = std::pow(10.0, logAt + (std::log10(highHz) - logAt) * factor);
        // The level axis is linear, so it zooms around the cursor's level without logarithms.
        const double level = std::clamp(at.y(), bottom, top);
        owner_->zoomTo(newLow, newHigh, level - (level - bottom) * factor, level + (top - level) * factor);
        event->accept();
    }

private:
    static constexpr int kLeastDrag = 6;
    // The chart's plot area in the viewport's pixels.
    QRect plotArea() const { return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect(); }
    // Viewport pixel to scene, then to chart coordinates, then to axis values (hertz and level).
    QPointF valueAt(QPoint viewportPoint) const {
        return chart()->mapToValue(chart()->mapFromScene(mapToScene(viewportPoint)));
    }

    GraphWindow* owner_;
    int side_;
    QRubberBand* band_ = nullptr;
    QPoint origin_;
    bool dragging_ = false;
};

// A top-level window of its own; WA_WindowPropagation passes the parent's palette and font on to
// it, so palette changes reach changeEvent.
GraphWindow::GraphWindow(const Twips& twips, QWidget* parent) : QWidget(parent, Qt::Window), twips_(twips) {
    setObjectName(QStringLiteral("Graph"));
    setWindowTitle(QStringLiteral("Velkaron Configurator Filter Plots"));
    setAttribute(Qt::WA_WindowPropagation);
    const char* const names[] = {"LeftChannelChart", "RightChannelChart"};
    for (int side = 0; side < 2; ++side) {
        auto* chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        // Below the plot, so that both charts' frequency axes line up.
        chart->legend()->setAlignment(Qt::AlignBottom);
        chart->setMargins(QMargins(4, 4, 4, 4));
        auto* frequency = new QLogValueAxis;
        frequency->setBase(10);
        frequency->setRange(kLowestHz, kHighestHz);
        // A label is never shortened to "...": the chart makes room instead.
        frequency->setTruncateLabels(false);
        frequency->setLabelFormat(QStringLiteral("%g"));
        // Minor grid lines between the decade ticks.
        frequency->setMinorTickCount(8);
        frequency->setTitleText(QStringLiteral("Frequency (Hz)"));
        auto* level = new QValueAxis;
        level->setTitleText(QStringLiteral("dB"));
        level->setLabelFormat(QStringLiteral("%d"));
        // Nine ticks divide the level range into eight equal steps.
        level->setTickCount(9);
        level->setTruncateLabels(false);
        chart->addAxis(frequency, Qt::AlignBottom);
        chart->addAxis(level, Qt::AlignLeft);
        auto* view = new ChartView(chart, this, side);
        view->setObjectName(QString::fromLatin1(names[side]));
        view->setRenderHint(QPainter::Antialiasing);
        views_[side] = view;
        Chart& c = charts_[side];
        c.chart = chart;
        c.frequency = frequency;
        c.level = level;
        // The read-out follows the cursor: a tool-tip-like box over the chart
        // and a vertical line through the plot area.
        c.readout = new QLabel(view);
        c.readout->setObjectName(QString::fromLatin1(side == 0 ? "LeftReadout" : "RightReadout"));
        c.readout->setAutoFillBackground(true);
        c.readout->setBackgroundRole(QPalette::ToolTipBase);
        c.readout->setForegroundRole(QPalette::ToolTipText);
        c.readout->setFrameShape(QFrame::Box);
        c.readout->setMargin(4);
        c.readout->setAttribute(Qt::WA_TransparentForMouseEvents);
        c.readout->hide();
        // The cursor line is a chart item at z 20, above the curves and above the crossover marks
        // at 15.
        c.cursor = new QGraphicsLineItem(chart);
        c.cursor->setZValue(20);
        c.cursor->hide();
        // Whenever the plot area moves (a resize, wider axis labels), the shades and crossover
        // marks are rebuilt at the new positions.
        connect(chart, &QChart::plotAreaChanged, this, [this, side] { placeMarks(side); });
    }
    // Starting geometry only; draw and resizeEvent call layoutCharts, which sets both views again.
    views_[0]->setGeometry(twips_.rect(0, 0, kChartWidth, kChartHeight));
    views_[1]->setGeometry(twips_.rect(0, kRightChartTop, kChartWidth, kChartHeight));

    // The controls sit in the strip below the charts.
    quantity_ = new QComboBox(this);
    quantity_->setObjectName(QStringLiteral("PlotQuantityCombo"));
    quantity_->addItems({QStringLiteral("Magnitude"), QStringLiteral("Phase"), QStringLiteral("Group Delay")});
    sum_ = new QCheckBox(QStringLiteral("Sum"), this);
    sum_->setObjectName(QStringLiteral("PlotSumCheck"));
    sum_->setChecked(true);
    acoustic_ = new QCheckBox(QStringLiteral("Acoustic"), this);
    acoustic_->setObjectName(QStringLiteral("PlotAcousticCheck"));
    acoustic_->setToolTip(QStringLiteral("What the listener hears: each way through its driver"));
    drivers_ = new QPushButton(QStringLiteral("Drivers..."), this);
    drivers_->setObjectName(QStringLiteral("PlotDriversButton"));
    resetZoom_ = new QPushButton(QStringLiteral("Reset Zoom"), this);
    resetZoom_->setObjectName(QStringLiteral("PlotResetZoomButton"));
    resetZoom_->setToolTip(QStringLiteral("Back to the full ranges (also a double or right click on a chart)"));
    savePicture_ = new QPushButton(QStringLiteral("Save Plot..."), this);
    savePicture_->setObjectName(QStringLiteral("PlotSaveButton"));
    saveData_ = new QPushButton(QStringLiteral("Save Data..."), this);
    saveData_->setObjectName(QStringLiteral("PlotDataButton"));
    // These controls only emit viewChanged; no redrawing happens here.
    connect(quantity_, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT viewChanged(); });
    connect(sum_, &QCheckBox::toggled, this, [this] { Q_EMIT viewChanged(); });
    connect(acoustic_, &QCheckBox::toggled, this, [this] { Q_EMIT viewChanged(); });
    connect(drivers_, &QPushButton::clicked, this, &GraphWindow::driversRequested);
    connect(resetZoom_, &QPushButton::clicked, this, [this] { resetZoom(); });
    connect(savePicture_, &QPushButton::clicked, this, [this] { Q_EMIT savePictureRequested(); });
    connect(saveData_, &QPushButton::clicked, this, [this] { Q_EMIT saveDataRequested(); });

    applyPalette();
    // The starting size in twips, turned into pixels.
    resize(twips_.size(10215, 9105));
}

PlotOptions GraphWindow::options() const {
    const PlotQuantity quantities[] = {PlotQuantity::Magnitude, PlotQuantity::Phase, PlotQuantity::GroupDelay};
    // The combo lists the quantities in the array's order; the clamp turns an index of -1 (no item
    // selected) into Magnitude.
    return {{quantities[std::clamp(quantity_->currentIndex(), 0, 2)], sum_->isChecked()}, acoustic_->isChecked()};
}

void GraphWindow::draw(const PlotModel& model) {
    // Heights are read before the right view's visibility changes.
    const int leftHeight = twips_.twips(views_[0]->height());
    const int rightHeight = twips_.twips(views_[1]->height());
    // Linked channels show one chart: the right view is hidden and the window shrinks to the left
    // chart plus the control strip.
    views_[1]->setVisible(!model.linked);
    // Example: two charts of 4575 twips give 4575 + 4575 + 530 = 9680 twips unlinked, and 4575 +
    // 530 = 5105 linked.
    const int height = model.linked ? leftHeight + kHeightAllowance : leftHeight + rightHeight + kHeightAllowance;

    const PlotView& shown = model.options.view;
    shown_ = shown;
    // The automatic range is kept, so that resetZoom and applyRanges can return to it without a
    // new model.
    autoLevel_ = {model.automatic.bottom, model.automatic.top};
    // Points outside the drawn range are drawn at its edge; a range the
    // user chose draws more of them.
    double bottom = model.automatic.bottom, top = model.automatic.top;
    // A zoom the user chose for this quantity widens the clamping range; automatic -40..10 with a
    // user range -60..0 clamps at -60..10.
    if (const auto user = userLevel_.find(shown.quantity); user != userLevel_.end()) {
        bottom = std::min(bottom, user->second.first);
        top = std::max(top, user->second.second);
    }
    for (int side = 0; side < 2; ++side) {
        const ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
        charts_[side].level->setTitleText(QString::fromStdString(model.axisTitle));
        // Group delay gets two decimals on its axis; magnitude and phase get whole numbers.
        charts_[side].level->setLabelFormat(shown.quantity == PlotQuantity::GroupDelay ? QStringLiteral("%.2f")
                                                                                       : QStringLiteral("%d"));
        fill(side, channel.curves, bottom, top, shown.quantity == PlotQuantity::Phase, channel.dashed);
        charts_[side].curves = channel.curves;
        charts_[side].crossovers = channel.crossovers;
        charts_[side].protectedRegions = channel.protectedRegions;
        // The hidden set is keyed by label, so a hidden curve stays hidden across redraws that
        // keep its label.
        applyHidden(side);
    }
    // Ranges are set after the series exist, because placeMarks maps values through the first
    // series.
    applyRanges();

    // Resized only when the height differs; layoutCharts still runs, because the right view may
    // have appeared or vanished with no change of size.
    if (this->height() != twips_.px(height)) resize(width(), twips_.px(height));
    layoutCharts();
}

void GraphWindow::fill(int side, const std::vector<Curve>& curves, double bottom, double top, bool wrapped,
                       const std::vector<std::vector<char>>& dashed) {
    Chart& c = charts_[side];
    const std::vector<float>& frequencies = PlotFrequencies();
    // A curve in pieces: a phase that wraps around is not joined across the
    // chart, and the points outside a driver file's range are drawn dashed.
    struct Part {
        QList<QPointF> points;
        bool dashed = false;
    };
    auto pieces = [&](const Curve& curve, const std::vector<char>* marks) {
        std::vector<Part> out(1);
        out.back().points.reserve(static_cast<qsizetype>(frequencies.size()));
        // NaN makes the first wrap test false, so the first point never starts a new piece.
        double previous = NAN;
        for (std::size_t k = 0; k < frequencies.size() && k < curve.values.size(); ++k) {
            // Points far below the drawn range (a notch's -597 dB) are drawn
            // at its floor; a value that is no number cannot be drawn.
            double v = curve.values[k];
            // A NaN point is skipped and previous keeps the last drawn value, so the line bridges
            // the gap.
            if (std::isnan(v)) continue;
            // Clamped one unit past the range on either side, so an off-range point lies just
            // outside the visible area instead of far away.
            v = std::clamp(v, bottom - 1.0, top + 1.0);
            const QPointF point(frequencies[k], v);
            const bool dash = marks && k < marks->size() && (*marks)[k];
            // Only for phase: a jump of more than 180 between neighbouring points is a wrap. 175
            // followed by -178 differ by 353, so a new piece starts and no line crosses the chart.
            if (wrapped && std::abs(v - previous) > 180.0) {
                out.emplace_back();
                out.back().dashed = dash;
            } else if (out.back().points.isEmpty()) {
                out.back().dashed = dash;
            } else if (dash != out.back().dashed) {
                // The step between a measured and an extrapolated point is
                // drawn dashed, on whichever side it lies.
                const QPointF last = out.back().points.back();
                // From dashed to solid, the solid point also ends the dashed piece; from solid to
                // dashed, the new dashed piece starts at the last solid point. Either way the
                // joining step is dashed and the pieces touch.
                if (!dash) out.back().points.append(point);
                out.emplace_back();
                out.back().dashed = dash;
                if (dash) out.back().points.append(last);
            }
            out.back().points.append(point);
            previous = v;
        }
        return out;
    };
    // What is drawn, in order: each way's first piece in curve order, so
    // that the legend keeps its order; their further pieces in the colour of
    // their first, without a legend entry; then the sum the same way, last
    // and on top, thicker, in the palette's text colour.
    struct Piece {
        QString label;
        QList<QPointF> points;
        QPen pen;
        bool legend;
    };
    std::vector<Piece> plan;
    std::size_t wayIndex = 0;
    // Two passes: first the ways, then the sums, so that the sums' series are added last and drawn
    // on top.
    for (bool sums : {false, true}) {
        std::vector<Piece> later;
        for (const Curve& curve : curves) {
            if (curve.isSum != sums) continue;
            // wayIndex counts only ways, so each way keeps its colour position whatever sums lie
            // between the ways in the list.
            const QPen pen(curveColour(curve, curve.isSum ? 0 : wayIndex++), curve.isSum ? kSumWidth : kWayWidth);
            const QString label = QString::fromStdString(curve.label);
            // The curve's position in the vector, taken from its address, selects its dash marks;
            // a curve beyond dashed gets none.
            const auto index = static_cast<std::size_t>(&curve - curves.data());
            std::vector<Part> parts = pieces(curve, index < dashed.size() ? &dashed[index] : nullptr);
            auto styled = [&pen](bool dash) {
                QPen p = pen;
                if (dash) p.setStyle(Qt::DashLine);
                return p;
            };
            // pieces always returns at least one part, perhaps with no points, so front is always
            // there and carries the legend entry.
            plan.push_back({label, std::move(parts.front().points), styled(parts.front().dashed), true});
            for (std::size_t i = 1; i < parts.size(); ++i)
                later.push_back({label, std::move(parts[i].points), styled(parts[i].dashed), false});
        }
        for (Piece& piece : later) plan.push_back(std::move(piece));
    }

    // The same curves as drawn now (the usual case while values change):
    // only their points move, which is far cheaper than new series.
    const QList<QAbstractSeries*> existing = c.chart->series();
    // The old series are reused only when their count and their names, in order, match the plan; a
    // changed pen, such as a new dash state, is set in place.
    bool same = existing.size() == static_cast<qsizetype>(plan.size());
    for (std::size_t i = 0; same && i < plan.size(); ++i)
        same = existing[static_cast<qsizetype>(i)]->name() == plan[i].label;
    if (same) {
        for (std::size_t i = 0; i < plan.size(); ++i) {
            auto* series = static_cast<QLineSeries*>(existing[static_cast<qsizetype>(i)]);
            if (series->pen() != plan[i].pen) series->setPen(plan[i].pen);
            series->replace(plan[i].points);
        }
        return;
    }
    // Otherwise made anew: a phase curve is as many pieces as it has wraps
    // from +180 to -180, and the pieces come and go with the values.
    c.chart->removeAllSeries();
    for (Piece& piece : plan) {
        auto* series = new QLineSeries;
        series->setName(piece.label);
        c.chart->addSeries(series);
        series->attachAxis(c.frequency);
        series->attachAxis(c.level);
        series->setPen(piece.pen);
        series->replace(piece.points);
        // Continuation pieces have their marker hidden, so each curve shows one legend entry.
        for (QLegendMarker* marker : c.chart->legend()->markers(series)) {
            if (!piece.legend) {
                marker->setVisible(false);
                continue;
            }
            // A click on the curve's legend entry hides or shows it.
            connect(marker, &QLegendMarker::clicked, this,
                    [this, side, label = piece.label] { toggleCurve(side, label); });
        }
    }
}

QColor GraphWindow::curveColour(const Curve& curve, std::size_t index) const {
    // The sum ignores the index and takes the palette's text colour.
    if (curve.isSum) return palette().color(QPalette::Text);
    const QColor* colours = darkPalette(palette()) ? kWaysOnDark : kWaysOnLight;
    // Three colours cycle: a fourth way gets the first way's colour again.
    return colours[index % 3];
}

void GraphWindow::applyPalette() {
    const QPalette p = palette();
    const QColor text = p.color(QPalette::Text);
    const QColor base = p.color(QPalette::Base);
    QColor grid = text;
    // Grid lines are the text colour at a quarter opacity, minor ones at a tenth, so they suit
    // both themes.
    grid.setAlphaF(0.25);
    QColor minorGrid = text;
    minorGrid.setAlphaF(0.1);
    for (Chart& c : charts_) {
        c.chart->setBackgroundBrush(base);
        c.chart->setBackgroundPen(Qt::NoPen);
        // The plot area draws no background of its own, so the chart's base brush shows through
        // it.
        c.chart->setPlotAreaBackgroundVisible(false);
        c.chart->setTitleBrush(text);
        c.chart->legend()->setLabelColor(text);
        for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(c.frequency), static_cast<QAbstractAxis*>(c.level)}) {
            axis->setLabelsBrush(text);
            axis->setTitleBrush(text);
            axis->setLinePenColor(text);
            axis->setGridLineColor(grid);
            axis->setMinorGridLineColor(minorGrid);
        }
        c.cursor->setPen(QPen(text, 1, Qt::DashLine));
    }
    // The views get the same base colour, so the margin around each chart matches it.
    for (QChartView* view : views_) view->setBackgroundBrush(base);
}

void GraphWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    applyPalette();
    // The curves take the new palette's colours.
    for (int side = 0; side < 2; ++side) {
        std::size_t wayIndex = 0;
        // Colours are found by label, so every piece of a curve, which shares its label, gets the
        // same new colour.
        std::map<QString, QColor> colours;
        for (const Curve& curve : charts_[side].curves)
            colours[QString::fromStdString(curve.label)] = curveColour(curve, curve.isSum ? 0 : wayIndex++);
        for (QAbstractSeries* series : charts_[side].chart->series()) {
            auto* line = static_cast<QLineSeries*>(series);
            QPen pen = line->pen();
            pen.setColor(colours[line->name()]);
            line->setPen(pen);
        }
        // After the recolouring, the hidden curves' markers are faded again.
        applyHidden(side);
    }
}

void GraphWindow::applyHidden(int side) {
    Chart& c = charts_[side];
    for (QAbstractSeries* series : c.chart->series())
        series->setVisible(c.hidden.count(series->name().toStdString()) == 0);
    for (QLegendMarker* marker : c.chart->legend()->markers()) {
        // Only markers tied to a series are faded.
        if (marker->series() == nullptr) continue;
        const bool hidden = c.hidden.count(marker->label().toStdString()) != 0;
        // A hidden curve keeps its legend entry, faded, so that it can come back.
        QColor text = palette().color(QPalette::Text);
        if (hidden) text.setAlphaF(0.4);
        marker->setLabelBrush(text);
        QBrush brush = marker->brush();
        QColor colour = brush.color();
        colour.setAlphaF(hidden ? 0.3 : 1.0);
        brush.setColor(colour);
        marker->setBrush(brush);
    }
    // Hiding removes a marker's series from the legend; the first piece of
    // each curve keeps its entry.
    std::set<QString> seen;
    // insert succeeds only the first time a label is seen, so exactly one marker per label is
    // shown, that of the curve's first piece.
    for (QLegendMarker* marker : c.chart->legend()->markers()) marker->setVisible(seen.insert(marker->label()).second);
    placeMarks(side);
}

void GraphWindow::toggleCurve(int side, const QString& label) {
    Chart& c = charts_[side];
    const std::string name = label.toStdString();
    // erase returns 0 when the label was not hidden, and then it is inserted: one call toggles the
    // state.
    if (!c.hidden.erase(name)) c.hidden.insert(name);
    applyHidden(side);
}

bool GraphWindow::curveHidden(int side, const QString& label) const {
    return charts_[side].hidden.count(label.toStdString()) != 0;
}

// Rebuilds the protected-region shades: the old rectangles are deleted with their text children,
// then one is made for each region, from the plot area's left edge to the region's floor frequency
// and cut at the right edge. Labels stack downward from the area's top, one text height each.
void GraphWindow::placeShades(int side) {
    Chart& c = charts_[side];
    for (QGraphicsRectItem* shade : c.shades) delete shade;  // its words with it
    c.shades.clear();
    // Positions are mapped through the first series, so with no series nothing is drawn.
    if (c.chart->series().isEmpty()) return;
    QAbstractSeries* anchor = c.chart->series().front();
    const QRectF area = c.chart->plotArea();
    QColor fill(0xd0, 0x1c, 0x1c);
    fill.setAlphaF(0.12);
    QColor edge = fill;
    edge.setAlphaF(0.6);
    const QColor textColour = palette().color(QPalette::Text);
    qreal line = area.top() + 2;
    for (const ProtectedRegion& region : c.protectedRegions) {
        const double right = std::min(c.chart->mapToPosition(QPointF(region.floorHz, 0), anchor).x(), area.right());
        // A floor frequency at or left of the visible range leaves no shade to draw.
        if (right <= area.left()) continue;
        // Behind the curves, above the chart's background.
        auto* shade =
            new QGraphicsRectItem(QRectF(area.left(), area.top(), right - area.left(), area.height()), c.chart);
        shade->setBrush(fill);
        shade->setPen(QPen(edge, 1, Qt::DashLine));
        shade->setZValue(0);
        shade->setData(0, region.floorHz);
        auto* text = new QGraphicsSimpleTextItem(QString::fromStdString(region.label), shade);
        text->setBrush(textColour);
        text->setPos(area.left() + 4, line);
        line += text->boundingRect().height();
        c.shades.push_back(shade);
    }
}

// Each shade's label text and its right edge in chart coordinates, in the order the shades were
// made.
std::vector<std::pair<QString, double>> GraphWindow::protectedShades(int side) const {
    std::vector<std::pair<QString, double>> out;
    for (const QGraphicsRectItem* shade : charts_[side].shades) {
        const QList<QGraphicsItem*> children = shade->childItems();
        const auto* text =
            children.isEmpty() ? nullptr : dynamic_cast<const QGraphicsSimpleTextItem*>(children.front());
        out.emplace_back(text ? text->text() : QString(), shade->rect().right());
    }
    return out;
}

void GraphWindow::placeMarks(int side) {
    // placeShades runs first, so every range or plot-area change rebuilds both overlays together.
    placeShades(side);
    Chart& c = charts_[side];
    // Made anew: there are as many as crossings, and they follow the ranges.
    for (auto& [dot, text] : c.marks) {
        delete dot;
        // The text's parent is its box, so deleting the box deletes the text too.
        delete text->parentItem();  // its box, and the text with it
    }
    c.marks.clear();
    if (c.chart->series().isEmpty()) return;
    QAbstractSeries* anchor = c.chart->series().front();
    const QRectF area = c.chart->plotArea();
    const QColor textColour = palette().color(QPalette::Text);
    for (const Crossover& x : c.crossovers) {
        // A crossover lies between the curve at x.lower and the one after it; it is marked only
        // while both are shown.
        const std::string& a = c.curves[x.lower].label;
        const std::string& b = c.curves[x.lower + 1].label;
        if (c.hidden.count(a) || c.hidden.count(b)) continue;
        const QPointF at = c.chart->mapToPosition(QPointF(x.frequency, x.level), anchor);
        // A crossing outside the zoomed area gets no mark.
        if (!area.contains(at)) continue;
        auto* dot = new QGraphicsEllipseItem(at.x() - 4, at.y() - 4, 8, 8, c.chart);
        dot->setPen(QPen(textColour, 1.5));
        dot->setBrush(Qt::NoBrush);
        dot->setZValue(15);
        // The text on a box of the background colour, readable over the curves.
        auto* box = new QGraphicsRectItem(c.chart);
        auto* text = new QGraphicsSimpleTextItem(QString::fromStdString(crossoverText(x)), box);
        text->setBrush(textColour);
        const QRectF bounds = text->boundingRect().adjusted(-3, -1, 3, 1);
        box->setRect(bounds);
        QColor background = palette().color(QPalette::Base);
        background.setAlphaF(0.85);
        box->setBrush(background);
        box->setPen(Qt::NoPen);
        box->setZValue(15);
        // Above and right of the point, kept inside the plot area.
        QPointF place = at + QPointF(8, -bounds.height() - 6);
        place.setX(std::min(place.x(), area.right() - bounds.width() - 2));
        place.setY(std::max(place.y(), area.top() + 2));
        box->setPos(place);
        c.marks.push_back({dot, text});
    }
}

QStringList GraphWindow::crossoverMarks(int side) const {
    QStringList out;
    for (const auto& mark : charts_[side].marks) out << mark.second->text();
    return out;
}

void GraphWindow::hover(int side, QPointF position) {
    Chart& c = charts_[side];
    QChartView* view = views_[side];
    const QPointF scene = view->mapToScene(position.toPoint());
    const QPointF inChart = c.chart->mapFromScene(scene);
    // The read-out and cursor hide outside the plot area, or when there is nothing to read.
    if (!c.chart->plotArea().contains(inChart) || c.curves.empty() || c.chart->series().isEmpty()) {
        leave(side);
        return;
    }
    const QPointF value = c.chart->mapToValue(inChart, c.chart->series().front());
    // The nearest grid point, on the logarithmic scale.
    const auto& f = PlotFrequencies();
    std::size_t nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < f.size(); ++k) {
        // The nearest point by distance in log10: between grid points at 900 and 1000 Hz, a cursor
        // at 950 Hz is 0.0235 from 900 and 0.0223 from 1000, so 1000 wins. The 1e-3 floor keeps
        // log10 off zero and negatives.
        const double d = std::abs(std::log10(f[k]) - std::log10(std::max(value.x(), 1e-3)));
        // Strictly less: on a tie the lower grid point stays.
        if (d < best) best = d, nearest = k;
    }
    std::vector<bool> shown;
    // One flag per curve in curve order; readoutText leaves the hidden curves out.
    for (const Curve& curve : c.curves) shown.push_back(c.hidden.count(curve.label) == 0);
    c.readout->setText(QString::fromStdString(readoutText(c.curves, shown, nearest, shown_.quantity)));
    c.readout->adjustSize();
    // The cursor line snaps to the grid frequency that the read-out reports, not to the mouse's
    // exact x.
    const QPointF x = c.chart->mapToPosition(QPointF(f[nearest], 0), c.chart->series().front());
    const QRectF area = c.chart->plotArea();
    c.cursor->setLine(x.x(), area.top(), x.x(), area.bottom());
    c.cursor->show();
    // Beside the cursor, on the side with room.
    QPoint place = position.toPoint() + QPoint(14, 14);
    // The box goes 14 pixels below and right of the mouse, and flips to the left or above when it
    // would leave the view.
    if (place.x() + c.readout->width() > view->width()) place.rx() = position.toPoint().x() - 14 - c.readout->width();
    if (place.y() + c.readout->height() > view->height())
        place.ry() = position.toPoint().y() - 14 - c.readout->height();
    c.readout->move(place);
    c.readout->show();
    c.readout->raise();
}

void GraphWindow::leave(int side) {
    charts_[side].readout->hide();
    charts_[side].cursor->hide();
}

QString GraphWindow::readout(int side) const {
    // Empty while the read-out is hidden.
    return charts_[side].readout->isVisible() ? charts_[side].readout->text() : QString();
}

std::pair<double, double> GraphWindow::frequencyRange() const {
    // Both charts always carry the same ranges, so the left chart's are read.
    return {charts_[0].frequency->min(), charts_[0].frequency->max()};
}

std::pair<double, double> GraphWindow::verticalRange() const {
    return {charts_[0].level->min(), charts_[0].level->max()};
}

void GraphWindow::zoomTo(double lowHz, double highHz, double bottom, double top) {
    lowHz = std::clamp(lowHz, kLowestHz, kHighestHz);
    // Only the frequency is clamped; the level range is taken as given.
    highHz = std::clamp(highHz, kLowestHz, kHighestHz);
    // Never closer than a few grid points or a hair of the vertical scale.
    if (highHz / lowHz < 1.1 || !(top - bottom > 1e-3)) return;
    userFrequency_ = {lowHz, highHz};
    // The level range is stored per quantity, so zooming phase leaves the magnitude range alone;
    // the frequency range is shared by all quantities.
    userLevel_[shown_.quantity] = {bottom, top};
    applyRanges();
}

void GraphWindow::resetZoom() {
    userFrequency_.reset();
    // Only the level zoom of the quantity shown is dropped; the other quantities keep theirs.
    userLevel_.erase(shown_.quantity);
    applyRanges();
}

void GraphWindow::applyRanges() {
    const auto [lowHz, highHz] = userFrequency_.value_or(std::pair{kLowestHz, kHighestHz});
    std::pair<double, double> level = autoLevel_;
    // A stored user range replaces the automatic one outright, with no merging.
    if (const auto user = userLevel_.find(shown_.quantity); user != userLevel_.end()) level = user->second;
    for (int side = 0; side < 2; ++side) {
        charts_[side].frequency->setRange(lowHz, highHz);
        charts_[side].level->setRange(level.first, level.second);
        placeMarks(side);
    }
    // Reset Zoom is enabled only while a frequency zoom or a level zoom for the quantity shown is
    // in effect.
    resetZoom_->setEnabled(userFrequency_.has_value() || userLevel_.count(shown_.quantity) != 0);
}

QRect GraphWindow::chartsArea() const {
    QRect area = views_[0]->geometry();
    // Both views when unlinked, otherwise only the left one.
    if (views_[1]->isVisibleTo(this)) area = area.united(views_[1]->geometry());
    return area;
}

bool GraphWindow::savePicture(const QString& path, std::string& error) const {
    const QRect area = chartsArea();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The picture is built in memory first and written in one call, so the file is touched only
    // once the bytes are complete.
    buffer.open(QIODevice::WriteOnly);
    // A ".svg" suffix, in any case, gives a vector file; any other suffix gives PNG.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(area.size());
        svg.setViewBox(QRect(QPoint(0, 0), area.size()));
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        for (QChartView* view : views_) {
            if (!view->isVisibleTo(this)) continue;
            // The scene, not the widget: lines and text stay vectors.
            const QRectF target(view->geometry().topLeft() - area.topLeft(), view->size());
            view->scene()->render(&painter, target, view->sceneRect());
        }
        painter.end();
    } else {
        // grab paints the charts area of the window into a pixmap.
        const QPixmap picture = const_cast<GraphWindow*>(this)->grab(area);
        if (!picture.save(&buffer, "PNG")) return false;
    }
    return writeFileReplacing(path.toStdString(), bytes.toStdString(), error);
}

void GraphWindow::layoutCharts() {
    // A minimized window's size is not used for layout.
    if (isMinimized()) return;
    const int windowHeight = twips_.twips(height());
    // The window width minus kWidthAllowance, worked in twips and then turned into pixels.
    const int chartWidth = twips_.px(twips_.twips(width()) - kWidthAllowance);
    if (views_[1]->isVisibleTo(this)) {
        // Example: a window of 9680 twips gives (9680 - 530) / 2 = 4575 twips to each chart.
        const int half = (windowHeight - kHeightAllowance) / 2;
        views_[0]->setGeometry(0, 0, chartWidth, twips_.px(half));
        views_[1]->setGeometry(0, twips_.px(half), chartWidth, twips_.px(half));
    } else {
        views_[0]->setGeometry(0, 0, chartWidth, twips_.px(windowHeight - kHeightAllowance));
    }
    // The controls in a row, centred in the strip below the charts.
    const int stripTop = chartsArea().bottom() + 1;
    // The row is the combo's preferred height, cut to the room left in the strip and never
    // negative.
    const int rowHeight = std::min(quantity_->sizeHint().height(), std::max(height() - stripTop - 2, 0));
    const int top = stripTop + std::max((height() - stripTop - rowHeight) / 2, 0);
    int left = twips_.px(120);
    for (QWidget* control :
         std::initializer_list<QWidget*>{quantity_, sum_, resetZoom_, acoustic_, drivers_, savePicture_, saveData_}) {
        const int controlWidth = control->sizeHint().width();
        control->setGeometry(left, top, controlWidth, rowHeight);
        left += controlWidth + twips_.px(120);
    }
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCharts();
}

void GraphWindow::closeEvent(QCloseEvent* event) {
    // Hidden, not destroyed; the model unchecks "Plots".
    event->ignore();
    Q_EMIT closedByUser();
}

}  // namespace velkaron::ui
