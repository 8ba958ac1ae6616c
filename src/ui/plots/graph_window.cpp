#include "ui/plots/graph_window.h"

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
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QRubberBand>
#include <QShortcut>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "files/vkd.h"
#include "plots/axis_ticks.h"
#include "plots/smoothing.h"
#include "ui/plots/chart_axes.h"
#include "ui/plots/crossover_labels.h"
#include "ui/plots/plot_range_dialog.h"

namespace velkaron::ui {

namespace {

// Chart sizes in twips; the window keeps 530 twips more than its charts in
// height and 240 twips more in width.
constexpr int kChartWidth = 10215;
constexpr int kChartHeight = 4575;
constexpr int kRightChartTop = 4440;
constexpr int kHeightAllowance = 530;
constexpr int kWidthAllowance = 240;

// The sum is drawn thicker, in the palette's text colour, so that it stands
// out from the ways on a light and on a dark background alike.
constexpr int kSumWidth = 3;
constexpr int kWayWidth = 2;
constexpr double kLowestHz = 16, kHighestHz = 22400;

// The ways' colours: distinct from each other for every kind of colour
// vision, a darker set on light backgrounds and a lighter one on dark.
const QColor kWaysOnLight[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73)};
const QColor kWaysOnDark[] = {QColor(0x56, 0xB4, 0xE9), QColor(0xE6, 0x9F, 0x00), QColor(0x3F, 0xD3, 0xA2)};
// A measurement and its difference from the prediction: apart from the ways
// and from each other.
const QColor kMeasuredOnLight[] = {QColor(0xCC, 0x33, 0x99), QColor(0x80, 0x80, 0x80)};
const QColor kMeasuredOnDark[] = {QColor(0xF0, 0x7C, 0xC8), QColor(0xB0, 0xB0, 0xB0)};
constexpr double kLowestMs = 0, kHighestMs = 10;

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
    ChartView(QChart* chart, GraphWindow* owner, int side) : QChartView(chart, owner), owner_(owner), side_(side) {
        setRubberBand(QChartView::NoRubberBand);
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (event->button() == Qt::LeftButton && plotArea().contains(at)) {
            origin_ = at;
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
        if (dragging_) band_->setGeometry(QRect(origin_, event->position().toPoint()).normalized() & plotArea());
        QChartView::mouseMoveEvent(event);
        owner_->hover(side_, event->position());
    }
    void leaveEvent(QEvent* event) override {
        QChartView::leaveEvent(event);
        owner_->leave(side_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            owner_->resetZoom();
            event->accept();
            return;
        }
        if (event->button() == Qt::LeftButton && dragging_) {
            dragging_ = false;
            band_->hide();
            const QRect rect = QRect(origin_, event->position().toPoint()).normalized() & plotArea();
            // A few pixels of wobble are a click, not a zoom.
            if (rect.width() >= kLeastDrag && rect.height() >= kLeastDrag) {
                const QPointF a = valueAt(rect.bottomLeft()), b = valueAt(rect.topRight());
                owner_->zoomTo(a.x(), b.x(), a.y(), b.y());
            }
            event->accept();
            return;
        }
        QChartView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        dragging_ = false;
        if (band_) band_->hide();
        owner_->resetZoom();
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override {
        const double steps = event->angleDelta().y() / 120.0;
        if (steps == 0) return;
        const double factor = std::pow(0.8, steps);  // up: closer
        const QPointF at = valueAt(event->position().toPoint());
        const auto [low, high] = owner_->frequencyRange();
        const auto [bottom, top] = owner_->verticalRange();
        // Both around the cursor; the frequency axis on a logarithmic scale.
        const bool logarithmic = !owner_->overTime();
        auto scale = [&](double x) { return logarithmic ? std::log10(x) : x; };
        auto unscale = [&](double x) { return logarithmic ? std::pow(10.0, x) : x; };
        const double xAt = scale(std::clamp(at.x(), low, high));
        const double newLow = unscale(xAt - (xAt - scale(low)) * factor);
        const double newHigh = unscale(xAt + (scale(high) - xAt) * factor);
        const double level = std::clamp(at.y(), bottom, top);
        owner_->zoomTo(newLow, newHigh, level - (level - bottom) * factor, level + (top - level) * factor);
        event->accept();
    }

private:
    static constexpr int kLeastDrag = 6;
    // The chart's plot area in the viewport's pixels.
    QRect plotArea() const { return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect(); }
    QPointF valueAt(QPoint viewportPoint) const {
        return chart()->mapToValue(chart()->mapFromScene(mapToScene(viewportPoint)));
    }

    GraphWindow* owner_;
    int side_;
    QRubberBand* band_ = nullptr;
    QPoint origin_;
    bool dragging_ = false;
};

GraphWindow::GraphWindow(const Twips& twips, QWidget* parent) : QWidget(parent, Qt::Window), twips_(twips) {
    setObjectName(QStringLiteral("Graph"));
    setWindowTitle(QStringLiteral("Velkaron Configurator Filter Plots"));
    setAttribute(Qt::WA_WindowPropagation);
    // The keys of a secondary window: Esc, Ctrl+W and F1 (which opened it)
    // go back to the main window (Ctrl+Q quits from here as from every
    // window the main window owns: installWindowKeys). While an action sends, Esc is the action's: it stops it, as in the
    // main window, and the plots stay.
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close) +
                                        QList<QKeySequence>{QKeySequence(Qt::Key_F1)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (!(escapeTaken && escapeTaken())) close();
    });
    const char* const names[] = {"LeftChannelChart", "RightChannelChart"};
    for (int side = 0; side < 2; ++side) {
        auto* chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        // Below the plot, so that both charts' frequency axes line up.
        chart->legend()->setAlignment(Qt::AlignBottom);
        // A name shortened for want of room reads in full under the cursor.
        chart->legend()->setShowToolTips(true);
        chart->setMargins(QMargins(4, 4, 4, 4));
        auto* frequency = new QLogValueAxis;
        frequency->setBase(10);
        frequency->setRange(kLowestHz, kHighestHz);
        // A label is never shortened to "...": the chart makes room instead.
        frequency->setTruncateLabels(false);
        frequency->setMinorTickCount(8);
        frequency->setTitleText(QStringLiteral("Frequency (Hz)"));
        auto* time = new QValueAxis(chart);
        time->setTitleText(QStringLiteral("Time (ms)"));
        time->setRange(kLowestMs, kHighestMs);
        time->setTruncateLabels(false);
        auto* level = new QValueAxis;
        level->setTitleText(QString::fromStdString(axisTitle(PlotQuantity::Magnitude)));
        level->setTruncateLabels(false);
        auto* difference = new QValueAxis(chart);
        difference->setTruncateLabels(false);
        chart->addAxis(frequency, Qt::AlignBottom);
        chart->addAxis(level, Qt::AlignLeft);
        auto* view = new ChartView(chart, this, side);
        view->setObjectName(QString::fromLatin1(names[side]));
        view->setRenderHint(QPainter::Antialiasing);
        views_[side] = view;
        Chart& c = charts_[side];
        c.chart = chart;
        c.frequency = frequency;
        c.time = time;
        c.level = level;
        c.difference = difference;
        c.labels = new FrequencyLabels(chart, frequency);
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
        c.cursor = new QGraphicsLineItem(chart);
        c.cursor->setZValue(20);
        c.cursor->hide();
        connect(chart, &QChart::plotAreaChanged, this, [this, side] {
            placeTicks(side);
            placeMarks(side);
        });
    }
    views_[0]->setGeometry(twips_.rect(0, 0, kChartWidth, kChartHeight));
    views_[1]->setGeometry(twips_.rect(0, kRightChartTop, kChartWidth, kChartHeight));
    buildControls();
    applyPalette();
    resize(twips_.size(10215, 9105));
}

GraphWindow::~GraphWindow() {
    for (Chart& c : charts_) delete c.labels;
}

void GraphWindow::buildControls() {
    // The controls sit in the strip below the charts.
    quantity_ = new QComboBox(this);
    quantity_->setObjectName(QStringLiteral("PlotQuantityCombo"));
    quantity_->addItems(
        {QStringLiteral("Magnitude"), QStringLiteral("Phase"), QStringLiteral("Group Delay"), QStringLiteral("Step")});
    quantity_->setToolTip(
        QStringLiteral("The view: level, phase or group delay over frequency, or the step "
                       "response over time"));
    sum_ = new QCheckBox(QStringLiteral("Sum"), this);
    sum_->setObjectName(QStringLiteral("PlotSumCheck"));
    sum_->setChecked(true);
    acoustic_ = new QCheckBox(QStringLiteral("Acoustic"), this);
    acoustic_->setObjectName(QStringLiteral("PlotAcousticCheck"));
    acoustic_->setToolTip(QStringLiteral("What the listener hears: each way through its driver"));
    smoothing_ = new QComboBox(this);
    smoothing_->setObjectName(QStringLiteral("PlotSmoothingCombo"));
    for (const SmoothingChoice& choice : smoothingChoices())
        smoothing_->addItem(
            choice.fraction == 0 ? QStringLiteral("No smoothing") : QStringLiteral("1/%1 oct").arg(choice.fraction),
            choice.fraction);
    smoothing_->setToolTip(
        QStringLiteral("Smoothing of the acoustic curves: the driver files and a measured "
                       "response are averaged over a fraction of an octave"));
    range_ = new QPushButton(QStringLiteral("Range..."), this);
    range_->setObjectName(QStringLiteral("PlotRangeButton"));
    resetZoom_ = new QPushButton(QStringLiteral("Reset Zoom"), this);
    resetZoom_->setObjectName(QStringLiteral("PlotResetZoomButton"));
    resetZoom_->setToolTip(QStringLiteral("Back to the full ranges (also a double or right click on a chart)"));
    drivers_ = new QPushButton(QStringLiteral("Drivers..."), this);
    drivers_->setObjectName(QStringLiteral("PlotDriversButton"));
    // A measured response and the exports: a menu, so that the row fits the
    // window's width.
    file_ = new QPushButton(QStringLiteral("File"), this);
    file_->setObjectName(QStringLiteral("PlotFileButton"));
    file_->setToolTip(
        QStringLiteral("A measured response of the finished loudspeaker; the picture, the data or a "
                       "way's response as a file"));
    fileMenu_ = new QMenu(file_);
    fileMenu_->setObjectName(QStringLiteral("PlotFileMenu"));
    file_->setMenu(fileMenu_);
    exportMenu_ = new QMenu(QStringLiteral("Export Way as FRD"), fileMenu_);
    exportMenu_->setObjectName(QStringLiteral("PlotExportMenu"));
    exportMenu_->setToolTip(
        QStringLiteral("A way's response as an FRD file (for REW or VituixCAD), as the view "
                       "shows it: acoustic or electrical"));

    connect(quantity_, &QComboBox::currentIndexChanged, this, &GraphWindow::optionChanged);
    connect(sum_, &QCheckBox::toggled, this, &GraphWindow::optionChanged);
    connect(acoustic_, &QCheckBox::toggled, this, &GraphWindow::optionChanged);
    connect(smoothing_, &QComboBox::currentIndexChanged, this, &GraphWindow::optionChanged);
    connect(range_, &QPushButton::clicked, this, &GraphWindow::openRangeDialog);
    connect(drivers_, &QPushButton::clicked, this, &GraphWindow::driversRequested);
    connect(resetZoom_, &QPushButton::clicked, this, [this] { resetZoom(); });
    connect(fileMenu_, &QMenu::aboutToShow, this, &GraphWindow::fillFileMenu);
    connect(exportMenu_, &QMenu::aboutToShow, this, &GraphWindow::fillExportMenu);
    fillFileMenu();
    syncControls();
}

void GraphWindow::fillFileMenu() {
    fileMenu_->clear();
    auto add = [this](const QString& text, const char* name) {
        QAction* item = fileMenu_->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    auto measured = [this](int side) { return [this, side] { Q_EMIT measuredRequested(side); }; };
    const bool any = !measuredNames_[0].isEmpty() || !measuredNames_[1].isEmpty();
    if (model_.linked) {
        connect(add(QStringLiteral("Measured Response..."), "PlotMeasuredOpen"), &QAction::triggered, this,
                measured(0));
    } else {
        connect(add(QStringLiteral("Measured Response, Left Channel..."), "PlotMeasuredOpen"), &QAction::triggered,
                this, measured(0));
        connect(add(QStringLiteral("Measured Response, Right Channel..."), "PlotMeasuredOpenRight"),
                &QAction::triggered, this, measured(1));
    }
    QAction* remove = add(QStringLiteral("Remove Measured Response"), "PlotMeasuredRemove");
    remove->setEnabled(any);
    connect(remove, &QAction::triggered, this, &GraphWindow::measuredRemoved);
    fileMenu_->addSeparator();
    connect(add(QStringLiteral("Save Plot..."), "PlotSaveAction"), &QAction::triggered, this,
            &GraphWindow::savePictureRequested);
    connect(add(QStringLiteral("Save Data..."), "PlotDataAction"), &QAction::triggered, this,
            &GraphWindow::saveDataRequested);
    fileMenu_->addMenu(exportMenu_);
    fillExportMenu();
}

void GraphWindow::fillExportMenu() {
    exportMenu_->clear();
    for (const auto& [label, way] : exportWays_) {
        QAction* item = exportMenu_->addAction(label + QStringLiteral("..."));
        item->setObjectName(QStringLiteral("PlotExport") +
                            QString::fromLatin1(wayCode(way).data(), static_cast<int>(wayCode(way).size())));
        connect(item, &QAction::triggered, this, [this, way = way] { Q_EMIT exportRequested(way); });
    }
    if (exportWays_.empty()) exportMenu_->addAction(QStringLiteral("(no way to export)"))->setEnabled(false);
}

PlotOptions GraphWindow::options() const {
    const PlotQuantity quantities[] = {PlotQuantity::Magnitude, PlotQuantity::Phase, PlotQuantity::GroupDelay};
    PlotOptions o;
    const int index = std::clamp(quantity_->currentIndex(), 0, 3);
    o.step = index == 3;
    o.view = {quantities[std::min(index, 2)], sum_->isChecked()};
    o.acoustic = acoustic_->isChecked();
    o.smoothing = smoothing_->currentData().toInt();
    o.fixed = fixed_;
    return o;
}

void GraphWindow::setOptions(const PlotOptions& o) {
    const QSignalBlocker a(quantity_), b(sum_), c(acoustic_), d(smoothing_);
    quantity_->setCurrentIndex(o.step ? 3 : static_cast<int>(o.view.quantity));
    sum_->setChecked(o.view.sum);
    acoustic_->setChecked(o.acoustic);
    const int smoothing = smoothing_->findData(o.smoothing);
    smoothing_->setCurrentIndex(smoothing < 0 ? 0 : smoothing);
    fixed_ = o.fixed;
    syncControls();
}

void GraphWindow::syncControls() {
    const PlotOptions o = options();
    // Smoothing averages what the driver files add: the acoustic views over
    // frequency only.
    smoothing_->setEnabled(driverSmoothing({o.view, o.acoustic, o.step, 6, {}}) != 0);
    const bool typed = fixed_.count(plotAxis(o)) != 0;
    // Bold while the range is as typed (the row has no room for more words).
    QFont font = range_->font();
    font.setBold(typed);
    range_->setFont(font);
    range_->setToolTip(typed ? QStringLiteral("The vertical range is as typed; Range... takes it back to automatic")
                             : QStringLiteral("Type the vertical range (such as 60 to 100 dB); it stays until set "
                                              "back to automatic"));
    layoutCharts();
}

void GraphWindow::optionChanged() {
    syncControls();
    Q_EMIT viewChanged();
}

void GraphWindow::openRangeDialog() {
    if (!rangeDialog_) {
        rangeDialog_ = new PlotRangeDialog(this);
        connect(rangeDialog_, &PlotRangeDialog::rangeChosen, this,
                [this](PlotAxis axis, std::optional<LevelRange> range) {
                    if (range)
                        fixed_[axis] = *range;
                    else
                        fixed_.erase(axis);
                    // A typed range replaces a zoom of the same view.
                    userLevel_.erase(axis);
                    optionChanged();
                });
    }
    const PlotOptions o = options();
    const PlotAxis axis = plotAxis(o);
    const auto typed = fixed_.find(axis);
    const LevelRange shown = typed != fixed_.end() ? typed->second : model_.automatic;
    rangeDialog_->load(axis, QString::fromStdString(model_.axisTitle), shown, typed != fixed_.end());
    rangeDialog_->show();
    rangeDialog_->raise();
    rangeDialog_->activateWindow();
}

void GraphWindow::draw(const PlotModel& model) {
    // The charts as the window's size has them now (a size given while the
    // window was hidden has not laid them out yet).
    layoutCharts();
    const int leftHeight = twips_.twips(views_[0]->height());
    const int rightHeight = twips_.twips(views_[1]->height());
    views_[1]->setVisible(!model.linked);
    const int height = model.linked ? leftHeight + kHeightAllowance : leftHeight + rightHeight + kHeightAllowance;

    const bool timeAxis = !model.times.empty();
    const PlotAxis axis = plotAxis(model.options);
    model_ = model;
    autoLevel_ = {model.range.bottom, model.range.top};
    // Points outside the drawn range are drawn at its edge; a range the
    // user zoomed to draws more of them.
    double bottom = model.range.bottom, top = model.range.top;
    if (const auto user = userLevel_.find(axis); user != userLevel_.end()) {
        bottom = std::min(bottom, user->second.first);
        top = std::max(top, user->second.second);
    }
    for (int side = 0; side < 2; ++side) {
        const ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
        useAxes(side, timeAxis, !channel.overlay.empty());
        Chart& c = charts_[side];
        c.level->setTitleText(QString::fromStdString(model.axisTitle));
        c.difference->setTitleText(QString::fromStdString(model.differenceTitle));
        c.difference->setRange(model.difference.bottom, model.difference.top);
        fill(side, channel, bottom, top, !timeAxis && model.options.view.quantity == PlotQuantity::Phase);
        c.protectedRegions = channel.protectedRegions;
        applyHidden(side);
    }
    applyRanges();
    syncControls();

    if (keepSize_)
        keepSize_ = false;
    else if (this->height() != twips_.px(height))
        resize(width(), twips_.px(height));
    layoutCharts();
    // The File menu's items follow the channels and the ways shown.
    fillFileMenu();
    // A read-out under a resting cursor reads the new curves, not the ones
    // before a preset, an undo or a download.
    for (int side = 0; side < 2; ++side) {
        const Chart& c = charts_[side];
        if (c.hoveredAt && c.readout->isVisible()) hover(side, *c.hoveredAt);
    }
}

void GraphWindow::useAxes(int side, bool overTime, bool withDifference) {
    Chart& c = charts_[side];
    if (c.overTime == overTime && c.withDifference == withDifference) return;
    // The series follow their axes: they are made anew.
    c.chart->removeAllSeries();
    if (c.overTime != overTime) {
        QAbstractAxis* from = overTime ? static_cast<QAbstractAxis*>(c.frequency) : c.time;
        QAbstractAxis* to = overTime ? static_cast<QAbstractAxis*>(c.time) : c.frequency;
        c.chart->removeAxis(from);
        from->setParent(c.chart);  // kept for the next view
        c.chart->addAxis(to, Qt::AlignBottom);
        c.overTime = overTime;
        c.labels->setVisible(!overTime);
    }
    if (c.withDifference != withDifference) {
        if (withDifference) {
            c.chart->addAxis(c.difference, Qt::AlignRight);
        } else {
            c.chart->removeAxis(c.difference);
            c.difference->setParent(c.chart);
        }
        c.withDifference = withDifference;
    }
    applyPalette();
}

void GraphWindow::fill(int side, const ChannelPlot& channel, double bottom, double top, bool wrapped) {
    Chart& c = charts_[side];
    const std::vector<Curve>& curves = channel.curves;
    const std::vector<std::vector<char>>& dashed = channel.dashed;
    const std::vector<float>& frequencies = PlotFrequencies();
    const bool timeAxis = overTime();
    auto xAt = [&](std::size_t k) { return timeAxis ? model_.times[k] : static_cast<double>(frequencies[k]); };
    const std::size_t points = timeAxis ? model_.times.size() : frequencies.size();
    // A curve in pieces: a phase that wraps around is not joined across the
    // chart, and the points outside a driver file's range are drawn dashed.
    struct Part {
        QList<QPointF> points;
        bool dashed = false;
    };
    auto pieces = [&](const Curve& curve, const std::vector<char>* marks, double low, double high) {
        std::vector<Part> out(1);
        out.back().points.reserve(static_cast<qsizetype>(points));
        double previous = NAN;
        for (std::size_t k = 0; k < points && k < curve.values.size(); ++k) {
            // Points far below the drawn range (a notch's -597 dB) are drawn
            // at its floor; a value that is no number cannot be drawn.
            double v = curve.values[k];
            if (std::isnan(v)) continue;
            v = std::clamp(v, low - 1.0, high + 1.0);
            const QPointF point(xAt(k), v);
            const bool dash = marks && k < marks->size() && (*marks)[k];
            if (wrapped && std::abs(v - previous) > 180.0) {
                out.emplace_back();
                out.back().dashed = dash;
            } else if (out.back().points.isEmpty()) {
                out.back().dashed = dash;
            } else if (dash != out.back().dashed) {
                // The step between a measured and an extrapolated point is
                // drawn dashed, on whichever side it lies.
                const QPointF last = out.back().points.back();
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
    // their first, without a legend entry; then the sum the same way, on top
    // of the ways, thicker, in the palette's text colour; then a
    // measurement and its difference (against the difference axis), last.
    struct Piece {
        QString label;
        QList<QPointF> points;
        QPen pen;
        bool legend;
        bool difference;
    };
    std::vector<Piece> plan;
    auto styled = [](QPen pen, bool dash) {
        if (dash) pen.setStyle(Qt::DashLine);
        return pen;
    };
    auto addPieces = [&](const QString& label, std::vector<Part> parts, const QPen& pen, bool difference,
                         std::vector<Piece>& later) {
        plan.push_back({label, std::move(parts.front().points), styled(pen, parts.front().dashed), true, difference});
        for (std::size_t i = 1; i < parts.size(); ++i)
            later.push_back({label, std::move(parts[i].points), styled(pen, parts[i].dashed), false, difference});
    };
    std::size_t wayIndex = 0;
    for (bool sums : {false, true}) {
        std::vector<Piece> later;
        for (const Curve& curve : curves) {
            if (curve.isSum != sums) continue;
            const QPen pen(curveColour(curve, curve.isSum ? 0 : wayIndex++), curve.isSum ? kSumWidth : kWayWidth);
            const auto index = static_cast<std::size_t>(&curve - curves.data());
            addPieces(QString::fromStdString(curve.label),
                      pieces(curve, index < dashed.size() ? &dashed[index] : nullptr, bottom, top), pen, false, later);
        }
        for (Piece& piece : later) plan.push_back(std::move(piece));
    }
    {
        std::vector<Piece> later;
        for (std::size_t i = 0; i < channel.overlay.size(); ++i) {
            const bool difference = i == 1;
            const double low = difference ? model_.difference.bottom : bottom;
            const double high = difference ? model_.difference.top : top;
            QPen pen(overlayColour(i), difference ? kWayWidth : kSumWidth);
            if (difference) pen.setStyle(Qt::DotLine);
            std::vector<Part> parts = pieces(channel.overlay[i], &channel.overlayDashed, low, high);
            // The difference is dotted throughout: where the file has no data
            // its pieces are left out instead of dashed.
            if (difference) {
                std::vector<Part> kept;
                for (Part& p : parts)
                    if (!p.dashed) kept.push_back(std::move(p));
                if (kept.empty()) continue;
                for (Part& p : kept) p.dashed = false;
                parts = std::move(kept);
            }
            addPieces(QString::fromStdString(channel.overlay[i].label), std::move(parts), pen, difference, later);
        }
        for (Piece& piece : later) plan.push_back(std::move(piece));
    }

    // The same curves as drawn now (the usual case while values change):
    // only their points move, which is far cheaper than new series.
    const QList<QAbstractSeries*> existing = c.chart->series();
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
    QAbstractAxis* horizontal = c.overTime ? static_cast<QAbstractAxis*>(c.time) : c.frequency;
    for (Piece& piece : plan) {
        auto* series = new QLineSeries;
        series->setName(piece.label);
        c.chart->addSeries(series);
        series->attachAxis(horizontal);
        series->attachAxis(piece.difference ? c.difference : c.level);
        series->setPen(piece.pen);
        series->replace(piece.points);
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
    if (curve.isSum) return palette().color(QPalette::Text);
    const QColor* colours = darkPalette(palette()) ? kWaysOnDark : kWaysOnLight;
    return colours[index % 3];
}

QColor GraphWindow::overlayColour(std::size_t index) const {
    const QColor* colours = darkPalette(palette()) ? kMeasuredOnDark : kMeasuredOnLight;
    return colours[index % 2];
}

void GraphWindow::applyPalette() {
    const QPalette p = palette();
    const QColor text = p.color(QPalette::Text);
    const QColor base = p.color(QPalette::Base);
    QColor grid = text;
    grid.setAlphaF(0.25);
    QColor minorGrid = text;
    minorGrid.setAlphaF(0.1);
    for (Chart& c : charts_) {
        c.chart->setBackgroundBrush(base);
        c.chart->setBackgroundPen(Qt::NoPen);
        c.chart->setPlotAreaBackgroundVisible(false);
        c.chart->setTitleBrush(text);
        c.chart->legend()->setLabelColor(text);
        for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(c.frequency), static_cast<QAbstractAxis*>(c.time),
                                    static_cast<QAbstractAxis*>(c.level), static_cast<QAbstractAxis*>(c.difference)}) {
            axis->setLabelsBrush(text);
            axis->setTitleBrush(text);
            axis->setLinePenColor(text);
            axis->setGridLineColor(grid);
            axis->setMinorGridLineColor(minorGrid);
        }
        // The difference has its own axis, but the grid is the level's.
        c.difference->setGridLineVisible(false);
        c.labels->setColour(text, minorGrid);
        c.cursor->setPen(QPen(text, 1, Qt::DashLine));
    }
    for (QChartView* view : views_) view->setBackgroundBrush(base);
}

void GraphWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    applyPalette();
    // The curves take the new palette's colours.
    for (int side = 0; side < 2; ++side) {
        const ChannelPlot& channel = model_.channels[static_cast<std::size_t>(side)];
        std::size_t wayIndex = 0;
        std::map<QString, QColor> colours;
        for (const Curve& curve : channel.curves)
            colours[QString::fromStdString(curve.label)] = curveColour(curve, curve.isSum ? 0 : wayIndex++);
        for (std::size_t i = 0; i < channel.overlay.size(); ++i)
            colours[QString::fromStdString(channel.overlay[i].label)] = overlayColour(i);
        for (QAbstractSeries* series : charts_[side].chart->series()) {
            auto* line = static_cast<QLineSeries*>(series);
            QPen pen = line->pen();
            pen.setColor(colours[line->name()]);
            line->setPen(pen);
        }
        applyHidden(side);
    }
}

void GraphWindow::applyHidden(int side) {
    Chart& c = charts_[side];
    for (QAbstractSeries* series : c.chart->series())
        series->setVisible(c.hidden.count(series->name().toStdString()) == 0);
    for (QLegendMarker* marker : c.chart->legend()->markers()) {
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
    for (QLegendMarker* marker : c.chart->legend()->markers()) marker->setVisible(seen.insert(marker->label()).second);
    placeMarks(side);
}

void GraphWindow::toggleCurve(int side, const QString& label) {
    Chart& c = charts_[side];
    const std::string name = label.toStdString();
    if (!c.hidden.erase(name)) c.hidden.insert(name);
    applyHidden(side);
}

bool GraphWindow::curveHidden(int side, const QString& label) const {
    return charts_[side].hidden.count(label.toStdString()) != 0;
}

void GraphWindow::placeShades(int side) {
    Chart& c = charts_[side];
    for (QGraphicsRectItem* shade : c.shades) delete shade;  // its words with it
    c.shades.clear();
    // Floors are frequencies: the step view has none to shade.
    if (c.chart->series().isEmpty() || overTime()) return;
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

void GraphWindow::placeMarks(int side) {
    placeShades(side);
    Chart& c = charts_[side];
    // Made anew: there are as many as crossings, and they follow the ranges.
    for (auto& [dot, box] : c.marks) {
        delete dot;
        delete box;  // its text and leader line with it
    }
    c.marks.clear();
    c.markAreas.clear();
    const ChannelPlot& channel = model_.channels[static_cast<std::size_t>(side)];
    if (c.chart->series().isEmpty() || overTime()) return;
    QAbstractSeries* anchor = c.chart->series().front();
    const QRectF area = c.chart->plotArea();
    const QColor textColour = palette().color(QPalette::Text);
    // Each shown curve as drawn (all its pieces), in the chart's coordinates.
    std::map<QString, std::vector<QPolygonF>> drawn;
    for (QAbstractSeries* s : c.chart->series()) {
        if (!s->isVisible()) continue;
        QPolygonF line;
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) line << c.chart->mapToPosition(p, s);
        drawn[s->name()].push_back(line);
    }
    for (const Crossover& x : channel.crossovers) {
        const std::string& a = channel.curves[x.lower].label;
        const std::string& b = channel.curves[x.lower + 1].label;
        if (c.hidden.count(a) || c.hidden.count(b)) continue;
        const QPointF at = c.chart->mapToPosition(QPointF(x.frequency, x.level), anchor);
        if (!area.contains(at)) continue;
        auto* dot = new QGraphicsEllipseItem(at.x() - 4, at.y() - 4, 8, 8, c.chart);
        dot->setPen(QPen(textColour, 1.5));
        dot->setBrush(Qt::NoBrush);
        dot->setZValue(15);
        // The text on a box of the background colour, placed where it hides
        // neither curve it names.
        auto* box = new QGraphicsRectItem(c.chart);
        auto* text = new QGraphicsSimpleTextItem(QString::fromStdString(crossoverText(x)), box);
        text->setBrush(textColour);
        const QRectF bounds = text->boundingRect().adjusted(-3, -1, 3, 1);
        std::vector<QPolygonF> named, others;
        for (const auto& [name, lines] : drawn) {
            const bool isNamed = name.toStdString() == a || name.toStdString() == b;
            for (const QPolygonF& line : lines) (isNamed ? named : others).push_back(line);
        }
        const QRectF place = crossoverLabelPlace(at, bounds.size(), area, named, others, c.markAreas);
        box->setRect(QRectF(QPointF(0, 0), bounds.size()));
        text->setPos(-bounds.topLeft());
        QColor background = palette().color(QPalette::Base);
        background.setAlphaF(0.85);
        box->setBrush(background);
        box->setPen(Qt::NoPen);
        box->setZValue(15);
        box->setPos(place.topLeft());
        // A text set apart from its point is tied to it by a thin line.
        const QPointF nearest(std::clamp(at.x(), place.left(), place.right()),
                              std::clamp(at.y(), place.top(), place.bottom()));
        if (QLineF(at, nearest).length() > 12) {
            QColor faint = textColour;
            faint.setAlphaF(0.5);
            auto* leader = new QGraphicsLineItem(QLineF(at, nearest).translated(-place.topLeft()), box);
            leader->setPen(QPen(faint, 1));
        }
        c.marks.push_back({dot, box});
        c.markAreas.push_back(place);
    }
}

QStringList GraphWindow::crossoverMarks(int side) const {
    QStringList out;
    for (const auto& mark : charts_[side].marks)
        for (QGraphicsItem* child : mark.second->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child)) out << text->text();
    return out;
}

std::vector<QRectF> GraphWindow::crossoverMarkAreas(int side) const {
    return charts_[side].markAreas;
}

QStringList GraphWindow::frequencyLabels(int side) const {
    return charts_[side].labels->texts();
}

void GraphWindow::placeTicks(int side) {
    Chart& c = charts_[side];
    const QRectF area = c.chart->plotArea();
    // About one label for every 28 pixels of height.
    const int vertical = area.height() > 0 ? std::clamp(static_cast<int>(area.height() / 28), 3, 11) : 9;
    setRoundTicks(c.level, vertical);
    if (c.withDifference) setRoundTicks(c.difference, vertical);
    if (c.overTime) {
        const int horizontal = area.width() > 0 ? std::clamp(static_cast<int>(area.width() / 60), 3, 11) : 9;
        setRoundTicks(c.time, horizontal);
    } else {
        c.labels->place();
    }
}

void GraphWindow::hover(int side, QPointF position) {
    Chart& c = charts_[side];
    QChartView* view = views_[side];
    c.hoveredAt = position;
    const QPointF scene = view->mapToScene(position.toPoint());
    const QPointF inChart = c.chart->mapFromScene(scene);
    const ChannelPlot& channel = model_.channels[static_cast<std::size_t>(side)];
    if (!c.chart->plotArea().contains(inChart) || channel.curves.empty() || c.chart->series().isEmpty()) {
        leave(side);
        c.hoveredAt = position;
        return;
    }
    QAbstractSeries* anchor = c.chart->series().front();
    const QPointF value = c.chart->mapToValue(inChart, anchor);
    const std::size_t nearest = nearestPoint(model_, value.x());
    c.readout->setText(QString::fromStdString(plotReadout(model_, side, nearest, c.hidden)));
    c.readout->adjustSize();
    const double x = overTime() ? model_.times[nearest] : PlotFrequencies()[nearest];
    const QPointF at = c.chart->mapToPosition(QPointF(x, 0), anchor);
    const QRectF area = c.chart->plotArea();
    c.cursor->setLine(at.x(), area.top(), at.x(), area.bottom());
    c.cursor->show();
    // Beside the cursor, on the side with room.
    QPoint place = position.toPoint() + QPoint(14, 14);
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
    charts_[side].hoveredAt.reset();
}

QString GraphWindow::readout(int side) const {
    return charts_[side].readout->isVisible() ? charts_[side].readout->text() : QString();
}

std::pair<double, double> GraphWindow::frequencyRange() const {
    const Chart& c = charts_[0];
    if (c.overTime) return {c.time->min(), c.time->max()};
    return {c.frequency->min(), c.frequency->max()};
}

std::pair<double, double> GraphWindow::verticalRange() const {
    return {charts_[0].level->min(), charts_[0].level->max()};
}

void GraphWindow::zoomTo(double lowX, double highX, double bottom, double top) {
    if (!(top - bottom > 1e-3)) return;
    if (overTime()) {
        lowX = std::clamp(lowX, kLowestMs, kHighestMs);
        highX = std::clamp(highX, kLowestMs, kHighestMs);
        // Never closer than a few of its points.
        if (highX - lowX < 0.05) return;
        userTime_ = {lowX, highX};
    } else {
        lowX = std::clamp(lowX, kLowestHz, kHighestHz);
        highX = std::clamp(highX, kLowestHz, kHighestHz);
        // Never closer than a few grid points.
        if (highX / lowX < 1.1) return;
        userFrequency_ = {lowX, highX};
    }
    userLevel_[plotAxis(model_.options)] = {bottom, top};
    applyRanges();
}

void GraphWindow::resetZoom() {
    if (overTime())
        userTime_.reset();
    else
        userFrequency_.reset();
    userLevel_.erase(plotAxis(model_.options));
    applyRanges();
}

void GraphWindow::applyRanges() {
    const auto [lowHz, highHz] = userFrequency_.value_or(std::pair{kLowestHz, kHighestHz});
    const auto [lowMs, highMs] = userTime_.value_or(std::pair{kLowestMs, kHighestMs});
    const PlotAxis axis = plotAxis(model_.options);
    std::pair<double, double> level = autoLevel_;
    if (const auto user = userLevel_.find(axis); user != userLevel_.end()) level = user->second;
    for (int side = 0; side < 2; ++side) {
        charts_[side].frequency->setRange(lowHz, highHz);
        charts_[side].time->setRange(lowMs, highMs);
        charts_[side].level->setRange(level.first, level.second);
        placeTicks(side);
        placeMarks(side);
        // The read-out follows at once: the cursor now stands over another
        // frequency.
        if (const std::optional<QPointF> at = charts_[side].hoveredAt) hover(side, *at);
    }
    const bool zoomed = (overTime() ? userTime_.has_value() : userFrequency_.has_value()) || userLevel_.count(axis);
    resetZoom_->setEnabled(zoomed);
}

QRect GraphWindow::chartsArea() const {
    QRect area = views_[0]->geometry();
    if (views_[1]->isVisibleTo(this)) area = area.united(views_[1]->geometry());
    return area;
}

bool GraphWindow::savePicture(const QString& path, std::string& error) const {
    const QRect area = chartsArea();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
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
        const QPixmap picture = const_cast<GraphWindow*>(this)->grab(area);
        if (!picture.save(&buffer, "PNG")) return false;
    }
    return writeFileReplacing(path.toStdString(), bytes.toStdString(), error);
}

void GraphWindow::layoutCharts() {
    if (isMinimized()) return;
    const int windowHeight = twips_.twips(height());
    const int chartWidth = twips_.px(twips_.twips(width()) - kWidthAllowance);
    if (views_[1]->isVisibleTo(this)) {
        const int half = (windowHeight - kHeightAllowance) / 2;
        views_[0]->setGeometry(0, 0, chartWidth, twips_.px(half));
        views_[1]->setGeometry(0, twips_.px(half), chartWidth, twips_.px(half));
    } else {
        views_[0]->setGeometry(0, 0, chartWidth, twips_.px(windowHeight - kHeightAllowance));
    }
    // The controls in a row, centred in the strip below the charts.
    const int stripTop = chartsArea().bottom() + 1;
    const int rowHeight = std::min(quantity_->sizeHint().height(), std::max(height() - stripTop - 2, 0));
    const int top = stripTop + std::max((height() - stripTop - rowHeight) / 2, 0);
    const int gap = twips_.px(90);
    int left = twips_.px(120);
    for (QWidget* control :
         std::initializer_list<QWidget*>{quantity_, sum_, acoustic_, smoothing_, range_, resetZoom_, drivers_, file_}) {
        const int controlWidth = control->sizeHint().width();
        control->setGeometry(left, top, controlWidth, rowHeight);
        left += controlWidth + gap;
    }
}

void GraphWindow::restorePlace(const QByteArray& geometry) {
    if (restoreGeometry(geometry)) keepSize_ = true;
}

void GraphWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Q_EMIT moved();
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCharts();
    Q_EMIT resized(size());
}

void GraphWindow::closeEvent(QCloseEvent* event) {
    // Hidden, not destroyed; the model unchecks "Plots".
    event->ignore();
    Q_EMIT closedByUser();
}

}  // namespace velkaron::ui
