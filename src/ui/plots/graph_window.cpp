/*
 * Builds a plot window of two response charts, each with protected shades drawn below its curves
 * and crossover marks and a read-out drawn above them, plus gesture handlers that turn drags, the
 * wheel and keys into changes of one shared zoom. draw keeps a copy of the model, gives the zoom
 * its view and automatic range, hands each chart its curves cut to the drawn levels, and sizes the
 * window for one chart or two. Every zoom change goes through zoom_ and then applyRanges, which
 * puts the same ranges on both charts and refreshes their overlays. layoutCharts places the charts
 * and the controls row from the window size in twips, and it runs after each resize and each
 * option change.
 */
#include "ui/plots/graph_window.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QShortcut>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "files/vkd.h"
#include "plots/chart_curves.h"
#include "plots/chart_summary.h"
#include "ui/plots/crossover_marks.h"
#include "ui/plots/plot_controls.h"
#include "ui/plots/protected_shades.h"
#include "ui/plots/readout_overlay.h"
#include "ui/plots/response_chart.h"
#include "ui/plots/zoom_gestures.h"
#include "ui/shell/accessible_names.h"

namespace velkaron::ui {

namespace {

// Chart sizes in twips; the window keeps 530 twips more than its charts in
// height and 240 twips more in width.
constexpr int kChartWidth = 10215;
constexpr int kChartHeight = 4575;
constexpr int kRightChartTop = 4440;
constexpr int kHeightAllowance = 530;
// The allowances are the twips the window keeps beyond its charts; both draw and layoutCharts
// subtract or add them.
constexpr int kWidthAllowance = 240;

}  // namespace

GraphWindow::GraphWindow(const Twips& twips, QWidget* parent) : QWidget(parent, Qt::Window), twips_(twips) {
    setObjectName(QStringLiteral("Graph"));
    setWindowTitle(tr("Velkaron Configurator Filter Plots"));
    setAttribute(Qt::WA_WindowPropagation);
    // The keys of a secondary window: Esc, Ctrl+W and F1 (which opened it)
    // go back to the main window (Ctrl+Q quits from here as from every
    // window the main window owns: installWindowKeys). While an action
    // sends, Esc is the action's: it stops it, as in the main window, and
    // the plots stay.
    for (const QKeySequence& keys :
         QKeySequence::keyBindings(QKeySequence::Close) + QList<QKeySequence>{QKeySequence(Qt::Key_F1)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    // Esc has its own shortcut so that a set escapeTaken can claim it. The window closes only when
    // escapeTaken is unset or returns false.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (!(escapeTaken && escapeTaken())) close();
    });
    const char* const names[] = {"LeftChannelChart", "RightChannelChart"};
    const char* const readouts[] = {"LeftReadout", "RightReadout"};
    // Each lambda captures the side index rather than a Side reference and looks sides_ up again
    // when it runs.
    for (int side = 0; side < 2; ++side) {
        Side& s = sides_[static_cast<std::size_t>(side)];
        s.chart = new ResponseChart(this);
        s.chart->setObjectName(QString::fromLatin1(names[side]));
        nameControl(s.chart, side == 0 ? tr("Left Channel") : tr("Right Channel"));
        s.shades = std::make_unique<ProtectedShades>();
        s.marks = std::make_unique<CrossoverMarks>();
        s.readout = std::make_unique<ReadoutOverlay>(
            *s.chart, readouts[side], [this, side](double x) -> std::optional<ReadoutOverlay::Reading> {
                if (model_.channels[static_cast<std::size_t>(side)].curves.empty()) return std::nullopt;
                const std::size_t nearest = nearestPoint(model_, x);
                const std::string text = plotReadout(model_, side, nearest, sides_[side].hidden);
                const double at = zoom_.overTime() ? model_.times[nearest] : PlotFrequencies()[nearest];
                return ReadoutOverlay::Reading{QString::fromStdString(text), at};
            });
        s.chart->addOverlay(s.shades.get(), ChartCanvas::Layer::BelowCurves);
        s.chart->addOverlay(s.marks.get(), ChartCanvas::Layer::AboveCurves);
        s.chart->addOverlay(s.readout.get(), ChartCanvas::Layer::AboveCurves);
        s.chart->legendClicked = [this, side](const QString& label) { toggleCurve(side, label); };
        // Whenever a chart's plot area moves, its overlays are placed again so that they stay over
        // the curves.
        s.chart->areaChanged = [chart = s.chart] { chart->refreshOverlays(); };
        s.gestures = new ZoomGestures(*s.chart, this);
        s.gestures->hovered = [readout = s.readout.get()](QPointF at) { readout->hover(at); };
        s.gestures->left = [readout = s.readout.get()] { readout->leave(); };
        // zoomTo and wheel return false when the zoom is unchanged, and the charts are then left
        // alone.
        s.gestures->dragged = [this](QPointF a, QPointF b) { zoomTo(a.x(), b.x(), a.y(), b.y()); };
        s.gestures->wheeled = [this](double steps, QPointF at) {
            if (zoom_.wheel(steps, at.x(), at.y())) applyRanges();
        };
        s.gestures->reset = [this] { resetZoom(); };
        // Focus shows the read-out at the key point without moving it; the first focus picks the
        // middle point.
        s.gestures->focused = [this, side] { stepKeyPoint(side, 0); };
        s.gestures->unfocused = [readout = s.readout.get()] { readout->leave(); };
        s.gestures->stepped = [this, side](int points) { stepKeyPoint(side, points); };
        // The key zoom is centred horizontally on the key point and vertically on the middle of
        // the range shown. Before any key point exists it does not zoom, and the
        // stepKeyPoint(side, 0) call that follows sets one.
        s.gestures->keyZoomed = [this, side](double steps) {
            Side& at = sides_[static_cast<std::size_t>(side)];
            const auto [bottom, top] = zoom_.vertical();
            if (at.keyPoint && zoom_.wheel(steps, chartXs(model_)[*at.keyPoint], (bottom + top) / 2)) applyRanges();
            stepKeyPoint(side, 0);
        };
    }
    // These first places hold only until layoutCharts, which the constructor calls below, works
    // them out from the window size.
    sides_[0].chart->setGeometry(twips_.rect(0, 0, kChartWidth, kChartHeight));
    sides_[1].chart->setGeometry(twips_.rect(0, kRightChartTop, kChartWidth, kChartHeight));

    controls_ = new PlotControls(this);
    connect(controls_, &PlotControls::optionsChanged, this, &GraphWindow::optionChanged);
    connect(controls_, &PlotControls::rangeTyped, this, [this](PlotAxis axis) {
        // A typed range replaces a zoom of the same view.
        zoom_.forgetLevel(axis);
    });
    connect(controls_, &PlotControls::resetZoomClicked, this, &GraphWindow::resetZoom);
    connect(controls_, &PlotControls::driversRequested, this, &GraphWindow::driversRequested);
    connect(controls_, &PlotControls::measureRequested, this, &GraphWindow::measureRequested);
    connect(controls_, &PlotControls::measuredRequested, this, &GraphWindow::measuredRequested);
    connect(controls_, &PlotControls::measuredRemoved, this, &GraphWindow::measuredRemoved);
    connect(controls_, &PlotControls::savePictureRequested, this, &GraphWindow::savePictureRequested);
    connect(controls_, &PlotControls::saveDataRequested, this, &GraphWindow::saveDataRequested);
    connect(controls_, &PlotControls::exportRequested, this, &GraphWindow::exportRequested);
    // The window is at least as wide as the row of controls, whose words
    // are longer in some languages than in English.
    setMinimumWidth(controls_->rowWidth(twips_.px(120), twips_.px(90)) + twips_.px(120));
    layoutCharts();
    // The first size, 10215 by 9105 twips, grows to the minimum width when the controls' row needs
    // more.
    resize(twips_.size(10215, 9105).expandedTo(minimumSize()));
}

GraphWindow::~GraphWindow() {
    // The gestures first: the charts, taken apart after the overlays, still
    // lose the focus and the pointer on their way.
    for (Side& s : sides_) delete s.gestures;
}

PlotOptions GraphWindow::options() const {
    return controls_->options();
}

// The controls may lay out differently for new options, so the charts and row are placed again. No
// viewChanged is emitted, which keeps an outside caller from triggering itself.
void GraphWindow::setOptions(const PlotOptions& o) {
    controls_->setOptions(o);
    layoutCharts();
}

// Options changed by the user, unlike setOptions, also ask for a redraw through viewChanged.
void GraphWindow::optionChanged() {
    layoutCharts();
    Q_EMIT viewChanged();
}

void GraphWindow::openRangeDialog() {
    controls_->openRangeDialog();
}

void GraphWindow::setExportWays(std::vector<std::pair<QString, Way>> ways) {
    controls_->setExportWays(std::move(ways));
}

void GraphWindow::setMeasuredNames(const std::array<QString, 2>& names) {
    controls_->setMeasuredNames(names);
}

ChartCanvas& GraphWindow::chart(int side) const {
    return *sides_[static_cast<std::size_t>(side)].chart;
}

QWidget* GraphWindow::chartWidget(int side) const {
    return sides_[static_cast<std::size_t>(side)].chart;
}

const CrossoverMarks& GraphWindow::marks(int side) const {
    return *sides_[static_cast<std::size_t>(side)].marks;
}

const ProtectedShades& GraphWindow::shades(int side) const {
    return *sides_[static_cast<std::size_t>(side)].shades;
}

void GraphWindow::draw(const PlotModel& model) {
    // The charts as the window's size has them now (a size given while the
    // window was hidden has not laid them out yet).
    layoutCharts();
    // The heights are read before the right chart's visibility changes. With a 4575-twip left
    // chart, linked gives 4575 + 530 = 5105 twips and unlinked with two such charts gives 9680.
    const int leftHeight = twips_.twips(sides_[0].chart->height());
    const int rightHeight = twips_.twips(sides_[1].chart->height());
    sides_[1].chart->setVisible(!model.linked);
    const int height = model.linked ? leftHeight + kHeightAllowance : leftHeight + rightHeight + kHeightAllowance;

    // The model is stored before the zoom and the charts are updated, because the read-out
    // callbacks and stepKeyPoint read model_.
    model_ = model;
    // A model with time samples is the step view; an empty times list means a frequency view.
    const bool overTime = !model.times.empty();
    zoom_.setView(overTime, plotAxis(model.options));
    zoom_.setAutomatic({model.range.bottom, model.range.top});
    // Points outside the drawn range are drawn at its edge; a range the
    // user zoomed to draws more of them.
    const auto [bottom, top] = zoom_.drawnLevels();
    for (int side = 0; side < 2; ++side) {
        const ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
        ResponseChart& chart = *sides_[static_cast<std::size_t>(side)].chart;
        chart.setAxes(overTime, !channel.overlay.empty());
        chart.setTitles(QString::fromStdString(model.axisTitle), QString::fromStdString(model.differenceTitle));
        chart.setCurves(chartPieces(model, side, bottom, top));
        sides_[static_cast<std::size_t>(side)].chart->setAccessibleDescription(
            QString::fromStdString(chartSummary(model, side)));
        showOverlays(side);
    }
    controls_->showFor(model);
    applyRanges();

    // Only the first draw after a successful restorePlace keeps the restored height; every later
    // draw sets the height from its charts.
    if (keepSize_)
        keepSize_ = false;
    else if (this->height() != twips_.px(height))
        resize(width(), twips_.px(height));
    // Called again because the right chart may have been shown or hidden and the height may have
    // changed.
    layoutCharts();
}

// Finds first and last, the indices inside the horizontal range, and clamps the moved key point
// into them. For xs 10, 20, 30, 40 shown from 15 to 35, first is 1 and last is 2. The sum is
// computed as a long, so a step below index 0 clamps rather than wrapping.
void GraphWindow::stepKeyPoint(int side, int points) {
    Side& s = sides_[static_cast<std::size_t>(side)];
    const std::vector<double> xs = chartXs(model_);
    if (xs.empty()) return;
    // Within the range shown: from its middle at first.
    const auto [low, high] = zoom_.horizontal();
    std::size_t first = 0, last = xs.size() - 1;
    while (first < last && xs[first] < low) ++first;
    while (last > first && xs[last] > high) --last;
    if (!s.keyPoint) {
        // On the logarithmic frequency axis the middle is the geometric mean; from 20 to 20000 Hz
        // it is about 632 Hz.
        const double middle = zoom_.overTime() ? (low + high) / 2 : std::sqrt(low * high);
        s.keyPoint = nearestPoint(model_, middle);
    }
    const long moved = static_cast<long>(*s.keyPoint) + points;
    s.keyPoint = static_cast<std::size_t>(std::clamp(moved, static_cast<long>(first), static_cast<long>(last)));
    const QRectF area = s.chart->plotArea();
    // The read-out hovers at the point's pixel x and the plot area's vertical centre, as if the
    // pointer stood there.
    s.readout->hover(QPointF(s.chart->position(QPointF(xs[*s.keyPoint], 0)).x(), area.center().y()));
}

void GraphWindow::showOverlays(int side) {
    Side& s = sides_[static_cast<std::size_t>(side)];
    const ChannelPlot& channel = model_.channels[static_cast<std::size_t>(side)];
    std::vector<std::string> labels;
    for (const Curve& curve : channel.curves) labels.push_back(curve.label);
    // The labels go over in the order of the channel's curves, together with the hidden set.
    s.marks->show(channel.crossovers, std::move(labels), s.hidden, zoom_.overTime());
    s.shades->show(channel.protectedRegions, zoom_.overTime());
}

void GraphWindow::toggleCurve(int side, const QString& label) {
    Side& s = sides_[static_cast<std::size_t>(side)];
    const std::string name = label.toStdString();
    // When erase removes nothing the curve was shown, so it is hidden; otherwise it is shown
    // again. Two clicks therefore cancel each other.
    if (!s.hidden.erase(name)) s.hidden.insert(name);
    s.chart->setHidden(s.hidden);
    showOverlays(side);
    s.chart->refreshOverlays();
}

bool GraphWindow::curveHidden(int side, const QString& label) const {
    return sides_[static_cast<std::size_t>(side)].hidden.count(label.toStdString()) != 0;
}

QStringList GraphWindow::crossoverMarks(int side) const {
    return marks(side).texts();
}

std::vector<QRectF> GraphWindow::crossoverMarkAreas(int side) const {
    std::vector<QRectF> out;
    for (const CrossoverMarks::Mark& mark : marks(side).marks()) out.push_back(mark.box);
    return out;
}

QStringList GraphWindow::frequencyLabels(int side) const {
    return chart(side).frequencyLabels();
}

QString GraphWindow::readout(int side) const {
    return sides_[static_cast<std::size_t>(side)].readout->text();
}

std::pair<double, double> GraphWindow::frequencyRange() const {
    return chart(0).horizontalRange();
}

std::pair<double, double> GraphWindow::verticalRange() const {
    return chart(0).verticalRange();
}

void GraphWindow::zoomTo(double lowX, double highX, double bottom, double top) {
    if (zoom_.zoomTo(lowX, highX, bottom, top)) applyRanges();
}

void GraphWindow::resetZoom() {
    zoom_.reset();
    applyRanges();
}

void GraphWindow::applyRanges() {
    for (Side& s : sides_) {
        // Both charts get the same horizontal and vertical ranges; the difference axis range comes
        // from the model, not the zoom.
        s.chart->setRanges(zoom_.horizontal(), zoom_.vertical(), {model_.difference.bottom, model_.difference.top});
        // The marks follow the ranges, and the read-out at once: the cursor
        // now stands over another frequency.
        s.chart->refreshOverlays();
    }
    controls_->setZoomed(zoom_.zoomed());
}

QRect GraphWindow::chartsArea() const {
    QRect area = sides_[0].chart->geometry();
    // isVisibleTo(this) counts the right chart even while the window itself is hidden.
    if (sides_[1].chart->isVisibleTo(this)) area = area.united(sides_[1].chart->geometry());
    return area;
}

bool GraphWindow::savePicture(const QString& path, std::string& error) const {
    // The picture is built in memory and written only at the end, so a PNG that fails to encode
    // leaves the file untouched.
    const QRect area = chartsArea();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The suffix test ignores case, so "plot.SVG" is written as SVG.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(area.size());
        svg.setViewBox(QRect(QPoint(0, 0), area.size()));
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        for (const Side& s : sides_) {
            if (!s.chart->isVisibleTo(this)) continue;
            // The chart's vectors, not the widget's pixels: lines and text
            // stay vectors.
            s.chart->render(painter, QRectF(s.chart->geometry().topLeft() - area.topLeft(), s.chart->size()));
        }
        painter.end();
    } else {
        // grab is not const, hence the cast; it copies the charts area as pixels.
        const QPixmap picture = const_cast<GraphWindow*>(this)->grab(area);
        if (!picture.save(&buffer, "PNG")) return false;
    }
    return writeFileReplacing(path.toStdString(), bytes.toStdString(), error);
}

void GraphWindow::layoutCharts() {
    // A minimized window's size is not used for the layout.
    if (isMinimized()) return;
    const int windowHeight = twips_.twips(height());
    // The chart width is the window width in twips less 240, converted back to pixels.
    const int chartWidth = twips_.px(twips_.twips(width()) - kWidthAllowance);
    QWidget* left = sides_[0].chart;
    QWidget* right = sides_[1].chart;
    if (right->isVisibleTo(this)) {
        // With two charts each gets half of the height left after 530 twips; a 9680-twip window
        // gives 4575 each.
        const int half = (windowHeight - kHeightAllowance) / 2;
        left->setGeometry(0, 0, chartWidth, twips_.px(half));
        right->setGeometry(0, twips_.px(half), chartWidth, twips_.px(half));
    } else {
        left->setGeometry(0, 0, chartWidth, twips_.px(windowHeight - kHeightAllowance));
    }
    // The controls in a row, centred in the strip below the charts.
    const int stripTop = chartsArea().bottom() + 1;
    // The row is no taller than its own height, nor than the strip less 2 pixels, and never
    // negative.
    const int rowHeight = std::min(controls_->rowHeight(), std::max(height() - stripTop - 2, 0));
    const int top = stripTop + std::max((height() - stripTop - rowHeight) / 2, 0);
    controls_->setGeometry(0, top, width(), rowHeight);
    controls_->layOut(rowHeight, twips_.px(120), twips_.px(90));
}

void GraphWindow::restorePlace(const QByteArray& geometry) {
    // keepSize_ is set only when the geometry was actually restored.
    if (restoreGeometry(geometry)) keepSize_ = true;
}

void GraphWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Q_EMIT moved();
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCharts();
    // Emitted for every resize, including the one draw makes.
    Q_EMIT resized(size());
}

// The shortcuts call close(), so they end here as well. The window therefore stays alive, and
// closedByUser reports the close.
void GraphWindow::closeEvent(QCloseEvent* event) {
    // Hidden, not destroyed; the model unchecks "Plots".
    event->ignore();
    Q_EMIT closedByUser();
}

}  // namespace velkaron::ui
