#include "ui/graph_window.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QResizeEvent>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/routing.h"
#include "plots/response.h"

namespace velkaron::ui {

namespace {

// Chart sizes in twips; the window keeps 530 twips more than its charts in
// height and 240 twips more in width.
constexpr int kChartWidth = 10215;
constexpr int kChartHeight = 4575;
constexpr int kRightChartTop = 4440;
constexpr int kHeightAllowance = 530;
constexpr int kWidthAllowance = 240;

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
    resize(twips_.size(10215, 9105));
}

void GraphWindow::refresh(const Window& model) {
    const bool linked = channelsLinked(model);
    const int leftHeight = twips_.twips(views_[0]->height());
    const int rightHeight = twips_.twips(views_[1]->height());
    views_[1]->setVisible(!linked);
    const int height = linked ? leftHeight + kHeightAllowance : leftHeight + rightHeight + kHeightAllowance;

    const Response response = computeResponse(model);
    std::vector<std::vector<double>> values[2];
    std::vector<std::string> labels[2];
    for (int side = 0; side < 2; ++side) {
        const ChannelResponse& channel = side == 0 ? response.left : response.right;
        for (const Series& s : channel.series) {
            labels[side].push_back(s.label);
            values[side].push_back(s.values);
        }
    }
    // One range for both charts, so that they compare at a glance.
    std::vector<std::vector<double>> all = values[0];
    if (!linked) all.insert(all.end(), values[1].begin(), values[1].end());
    const LevelRange range = levelRange(all);
    for (int side = 0; side < 2; ++side) fill(side, labels[side], values[side], range.bottom, range.top);

    if (this->height() != twips_.px(height)) resize(width(), twips_.px(height));
    layoutCharts();
}

void GraphWindow::fill(int side, const std::vector<std::string>& labels, const std::vector<std::vector<double>>& values,
                       double bottom, double top) {
    Chart& c = charts_[side];
    QList<QAbstractSeries*> existing = c.chart->series();
    while (existing.size() > static_cast<qsizetype>(values.size())) {
        QAbstractSeries* extra = existing.takeLast();
        c.chart->removeSeries(extra);
        delete extra;
    }
    const std::vector<float>& frequencies = PlotFrequencies();
    for (std::size_t i = 0; i < values.size(); ++i) {
        QLineSeries* series = nullptr;
        if (i < static_cast<std::size_t>(existing.size())) {
            series = static_cast<QLineSeries*>(existing[static_cast<qsizetype>(i)]);
        } else {
            series = new QLineSeries;
            c.chart->addSeries(series);
            series->attachAxis(c.frequency);
            series->attachAxis(c.level);
        }
        series->setName(QString::fromStdString(labels[i]));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(frequencies.size()));
        for (std::size_t k = 0; k < frequencies.size() && k < values[i].size(); ++k) {
            // Points far below the drawn range (a notch's -597 dB) are drawn
            // at its floor; a value that is no number cannot be drawn.
            double v = values[i][k];
            if (std::isnan(v)) continue;
            v = std::clamp(v, bottom - 1.0, top + 1.0);
            points.append(QPointF(frequencies[k], v));
        }
        series->replace(points);
    }
    c.level->setRange(bottom, top);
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
