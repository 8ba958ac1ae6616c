#include "ui/graph_window.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "files/vkd.h"
#include "model/routing.h"
#include "ui/drivers_dialog.h"

namespace velkaron::ui {

namespace {

// Chart sizes in twips; the window keeps 530 twips more than its charts in
// height and 240 twips more in width.
constexpr int kChartWidth = 10215;
constexpr int kChartHeight = 4575;
constexpr int kRightChartTop = 4440;
constexpr int kHeightAllowance = 530;
constexpr int kWidthAllowance = 240;

// The sum stands out from the ways' theme colours.
const QColor kSumColour(40, 40, 40);
constexpr int kSumWidth = 3;

}  // namespace

LevelRange levelRange(const std::vector<std::vector<double>>& values) {
    double loudest = -std::numeric_limits<double>::infinity();
    for (const auto& series : values)
        for (double v : series)
            if (std::isfinite(v)) loudest = std::max(loudest, v);
    if (!std::isfinite(loudest)) loudest = 0;
    const double top = 10.0 * std::ceil(loudest / 10.0) + 10.0;
    return {top - 80.0, top};
}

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
        frequency->setRange(16, 22400);
        frequency->setLabelFormat(QStringLiteral("%g"));
        frequency->setMinorTickCount(8);
        frequency->setTitleText(QStringLiteral("Frequency (Hz)"));
        auto* level = new QValueAxis;
        level->setTitleText(QStringLiteral("dB"));
        level->setLabelFormat(QStringLiteral("%d"));
        level->setTickCount(9);
        chart->addAxis(frequency, Qt::AlignBottom);
        chart->addAxis(level, Qt::AlignLeft);
        auto* view = new QChartView(chart, this);
        view->setObjectName(QString::fromLatin1(names[side]));
        view->setRenderHint(QPainter::Antialiasing);
        views_[side] = view;
        charts_[side] = {chart, frequency, level};
    }
    views_[0]->setGeometry(twips_.rect(0, 0, kChartWidth, kChartHeight));
    views_[1]->setGeometry(twips_.rect(0, kRightChartTop, kChartWidth, kChartHeight));

    // The controls sit in the strip below the charts.
    quantity_ = new QComboBox(this);
    quantity_->setObjectName(QStringLiteral("PlotQuantityCombo"));
    quantity_->addItems({QStringLiteral("Magnitude"), QStringLiteral("Phase")});
    sum_ = new QCheckBox(QStringLiteral("Sum"), this);
    sum_->setObjectName(QStringLiteral("PlotSumCheck"));
    sum_->setChecked(true);
    acoustic_ = new QCheckBox(QStringLiteral("Acoustic"), this);
    acoustic_->setObjectName(QStringLiteral("PlotAcousticCheck"));
    acoustic_->setToolTip(QStringLiteral("What the listener hears: each way through its driver"));
    drivers_ = new QPushButton(QStringLiteral("Drivers..."), this);
    drivers_->setObjectName(QStringLiteral("PlotDriversButton"));
    savePicture_ = new QPushButton(QStringLiteral("Save Plot..."), this);
    savePicture_->setObjectName(QStringLiteral("PlotSaveButton"));
    saveData_ = new QPushButton(QStringLiteral("Save Data..."), this);
    saveData_->setObjectName(QStringLiteral("PlotDataButton"));
    connect(quantity_, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT viewChanged(); });
    connect(sum_, &QCheckBox::toggled, this, [this] { Q_EMIT viewChanged(); });
    connect(acoustic_, &QCheckBox::toggled, this, [this] { Q_EMIT viewChanged(); });
    connect(drivers_, &QPushButton::clicked, this, [this] {
        if (!driversDialog_) {
            driversDialog_ = new DriversDialog(this);
            connect(driversDialog_, &DriversDialog::driversChosen, this, &GraphWindow::driversChosen);
        }
        driversDialog_->load(assigned_, drawn_);
        driversDialog_->show();
        driversDialog_->raise();
        driversDialog_->activateWindow();
    });
    connect(savePicture_, &QPushButton::clicked, this, [this] { Q_EMIT savePictureRequested(); });
    connect(saveData_, &QPushButton::clicked, this, [this] { Q_EMIT saveDataRequested(); });

    resize(twips_.size(10215, 9105));
}

PlotView GraphWindow::view() const {
    return {quantity_->currentIndex() == 1 ? PlotQuantity::Phase : PlotQuantity::Magnitude, sum_->isChecked()};
}

bool GraphWindow::acoustic() const {
    return acoustic_->isChecked();
}

void GraphWindow::setDrivers(const DriverAssignments& assigned, const WayDrivers& loaded) {
    assigned_ = assigned;
    loaded_ = loaded;
}

std::string GraphWindow::dataCsv(const Window& model) const {
    if (!acoustic()) return responseCsv(model, view());
    return responseCsv(model, acousticResponse(model, computeResponse(model), loaded_).response, view());
}

namespace {

// The legend's word for an acoustic curve that is not wholly measured: a
// way without a driver, or a driver whose phase is derived (the sum names
// only the first, its ways name the second).
std::string acousticLabel(const Curve& curve, const AcousticCurveInfo& info) {
    if (!info.hasDriver) return curve.label + " (electrical)";
    if (info.minimumPhase && !curve.isSum) return curve.label + " (minimum phase)";
    return curve.label;
}

}  // namespace

void GraphWindow::refresh(const Window& model) {
    drawn_ = model;
    const bool linked = channelsLinked(model);
    const int leftHeight = twips_.twips(views_[0]->height());
    const int rightHeight = twips_.twips(views_[1]->height());
    views_[1]->setVisible(!linked);
    const int height = linked ? leftHeight + kHeightAllowance : leftHeight + rightHeight + kHeightAllowance;

    const PlotView shown = view();
    std::vector<Curve> curves[2];
    std::vector<std::vector<char>> dashed[2];
    if (acoustic()) {
        const AcousticResponse a = acousticResponse(model, computeResponse(model), loaded_);
        for (int side = 0; side < 2; ++side) {
            curves[side] = channelCurves(side == 0 ? a.response.left : a.response.right, sumLabel(side, linked), shown);
            const auto& info = a.info[static_cast<std::size_t>(side)];
            for (Curve& c : curves[side]) {
                // The sum's information stands last.
                const AcousticCurveInfo& i =
                    c.isSum ? info.back() : info[static_cast<std::size_t>(&c - &curves[side][0])];
                c.label = acousticLabel(c, i);
                dashed[side].push_back(i.extrapolated);
            }
        }
    } else {
        const Response response = computeResponse(model);
        for (int side = 0; side < 2; ++side)
            curves[side] = channelCurves(side == 0 ? response.left : response.right, sumLabel(side, linked), shown);
    }
    LevelRange range{-180, 180};
    if (shown.quantity == PlotQuantity::Magnitude) {
        // One range for both charts, so that they compare at a glance.
        std::vector<std::vector<double>> all;
        for (int side = 0; side < (linked ? 1 : 2); ++side)
            for (const Curve& c : curves[side]) all.push_back(c.values);
        range = levelRange(all);
    }
    for (int side = 0; side < 2; ++side) {
        charts_[side].level->setTitleText(shown.quantity == PlotQuantity::Phase ? QStringLiteral("Degrees")
                                                                                : QStringLiteral("dB"));
        fill(side, curves[side], range.bottom, range.top, shown.quantity == PlotQuantity::Phase, dashed[side]);
    }

    if (this->height() != twips_.px(height)) resize(width(), twips_.px(height));
    layoutCharts();
}

void GraphWindow::fill(int side, const std::vector<Curve>& curves, double bottom, double top, bool wrapped,
                       const std::vector<std::vector<char>>& dashed) {
    Chart& c = charts_[side];
    // Made anew at each refresh: a phase curve is as many pieces as it has
    // wraps from +180 to -180, and the pieces come and go with the values.
    c.chart->removeAllSeries();
    const std::vector<float>& frequencies = PlotFrequencies();
    // A curve in pieces: a phase that wraps around is not joined across the
    // chart, and the points outside a driver file's range are drawn dashed.
    struct Piece {
        QList<QPointF> points;
        bool dashed = false;
    };
    auto pieces = [&](const Curve& curve, const std::vector<char>* marks) {
        std::vector<Piece> out(1);
        double previous = NAN;
        for (std::size_t k = 0; k < frequencies.size() && k < curve.values.size(); ++k) {
            // Points far below the drawn range (a notch's -597 dB) are drawn
            // at its floor; a value that is no number cannot be drawn.
            double v = curve.values[k];
            if (std::isnan(v)) continue;
            v = std::clamp(v, bottom - 1.0, top + 1.0);
            const QPointF point(frequencies[k], v);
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
    auto add = [&](const Curve& curve, const QList<QPointF>& points) {
        auto* series = new QLineSeries;
        series->setName(QString::fromStdString(curve.label));
        c.chart->addSeries(series);
        series->attachAxis(c.frequency);
        series->attachAxis(c.level);
        series->replace(points);
        return series;
    };
    auto styled = [](QPen pen, bool dash) {
        if (dash) pen.setStyle(Qt::DashLine);
        return pen;
    };
    // Each curve's first piece in curve order, so that the ways keep their
    // theme colours and the legend its order; further pieces follow in the
    // colour of their first, without a legend entry. The sum comes last, on
    // top, darker and thicker.
    struct Later {
        const Curve* curve;
        Piece piece;
    };
    auto addCurve = [&](const Curve& curve, std::vector<Later>& later) {
        const auto index = static_cast<std::size_t>(&curve - curves.data());
        std::vector<Piece> parts = pieces(curve, index < dashed.size() ? &dashed[index] : nullptr);
        QLineSeries* first = add(curve, parts.front().points);
        if (curve.isSum) first->setPen(QPen(kSumColour, kSumWidth));
        const QPen pen = first->pen();
        if (parts.front().dashed) first->setPen(styled(pen, true));
        for (std::size_t i = 1; i < parts.size(); ++i) later.push_back({&curve, std::move(parts[i])});
        return pen;
    };
    auto addLater = [&](const std::vector<Later>& later, const std::vector<QPen>& pens,
                        const std::vector<const Curve*>& owners) {
        for (const Later& piece : later) {
            QLineSeries* series = add(*piece.curve, piece.piece.points);
            const auto owner = std::find(owners.begin(), owners.end(), piece.curve) - owners.begin();
            series->setPen(styled(pens[static_cast<std::size_t>(owner)], piece.piece.dashed));
            for (QLegendMarker* marker : c.chart->legend()->markers(series)) marker->setVisible(false);
        }
    };
    std::vector<Later> wayPieces, sumPieces;
    std::vector<QPen> pens;
    std::vector<const Curve*> owners;
    for (const Curve& curve : curves) {
        if (curve.isSum) continue;
        pens.push_back(addCurve(curve, wayPieces));
        owners.push_back(&curve);
    }
    addLater(wayPieces, pens, owners);
    for (const Curve& curve : curves) {
        if (!curve.isSum) continue;
        pens.push_back(addCurve(curve, sumPieces));
        owners.push_back(&curve);
    }
    addLater(sumPieces, pens, owners);
    c.level->setRange(bottom, top);
}

QRect GraphWindow::chartsArea() const {
    QRect area = views_[0]->geometry();
    if (views_[1]->isVisibleTo(this)) area = area.united(views_[1]->geometry());
    return area;
}

bool GraphWindow::savePicture(const QString& path) const {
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
    std::string error;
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
    int left = twips_.px(120);
    for (QWidget* control :
         std::initializer_list<QWidget*>{quantity_, sum_, acoustic_, drivers_, savePicture_, saveData_}) {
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
