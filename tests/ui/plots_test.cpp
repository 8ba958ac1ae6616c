// The plot window: "Plots" opens and closes it, its charts hold one curve
// per way or chain with the right labels, and it follows the edits.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <cmath>

#include "ui/graph_window.h"
#include "ui_test_support.h"

using velkaron::ui::test::Fixture;

namespace {

QChartView* chart(const Fixture& f, const char* name) {
    return f.find<QChartView>(QString::fromLatin1(name));
}

QStringList seriesNames(QChartView* view) {
    QStringList names;
    for (QAbstractSeries* s : view->chart()->series()) names << s->name();
    return names;
}

QLineSeries* series(QChartView* view, int index) {
    return static_cast<QLineSeries*>(view->chart()->series().at(index));
}

// The level of a curve at a grid frequency.
double levelAt(QLineSeries* s, double frequency) {
    for (const QPointF& p : s->points())
        if (std::abs(p.x() - frequency) < 1e-3) return p.y();
    return NAN;
}

void unlinkChannels(Fixture& f) {
    f.action("mnuConf")->trigger();
    f.find<QCheckBox>("ConfLinkChannelsCheck")->click();
    f.find<QPushButton>("Command1")->click();
}

}  // namespace

class PlotsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void f1OpensAndHidesThePlots();
    void closeBoxUnchecksPlots();
    void unlinkedChannelsShowBothCharts();
    void aChainIsOneCurve();
    void plotsFollowTheEdits();
    void aDeepNotchKeepsTheView();
};

void PlotsTest::f1OpensAndHidesThePlots() {
    Fixture f;
    QVERIFY(!f.find<QWidget>("Graph"));  // made on first use
    f.press(Qt::Key_F1);
    auto* graph = f.find<QWidget>("Graph");
    QVERIFY(graph && graph->isVisible());
    QCOMPARE(graph->windowTitle(), QStringLiteral("Velkaron Configurator Filter Plots"));
    QVERIFY(f.action("mnuPlot")->isChecked());

    QChartView* left = chart(f, "LeftChannelChart");
    QCOMPARE(seriesNames(left), QStringList({"Way A", "Way B", "Way C"}));
    QVERIFY(!chart(f, "RightChannelChart")->isVisible());
    const auto& t = f.window->twips();
    QCOMPARE(graph->height(), t.px(t.twips(left->height()) + 530));
    const QList<QPointF> points = series(left, 0)->points();
    QCOMPARE(points.size(), 253);
    QCOMPARE(points.first().x(), 16.0);
    QCOMPARE(points.last().x(), 22400.0);
    // Way A: 6 dB/Oct low-pass at 300 Hz.
    QVERIFY(std::abs(levelAt(series(left, 0), 300) + 3.01) < 0.01);

    f.press(Qt::Key_F1);
    QVERIFY(!graph->isVisible());
    QVERIFY(!f.action("mnuPlot")->isChecked());
    f.press(Qt::Key_F1);
    QVERIFY(graph->isVisible());
}

void PlotsTest::closeBoxUnchecksPlots() {
    Fixture f;
    f.action("mnuPlot")->trigger();
    auto* graph = f.find<QWidget>("Graph");
    QVERIFY(graph->isVisible());
    graph->close();
    QVERIFY(!graph->isVisible());
    QVERIFY(!f.action("mnuPlot")->isChecked());
    QVERIFY(f.find<QWidget>("Graph"));  // hidden, not destroyed
}

void PlotsTest::unlinkedChannelsShowBothCharts() {
    Fixture f;
    f.action("mnuPlot")->trigger();
    unlinkChannels(f);
    // Relaying out the panels does not redraw: the next refresh does.
    Fixture::choose(f.find<QComboBox>("RBFilterTypeCombo"), "HighPass 12dB/Oct");
    QChartView* left = chart(f, "LeftChannelChart");
    QChartView* right = chart(f, "RightChannelChart");
    QVERIFY(right->isVisible());
    QCOMPARE(seriesNames(left), QStringList({"Way A Left", "Way B Left", "Way C Left"}));
    QCOMPARE(seriesNames(right), QStringList({"Way A Right", "Way B Right", "Way C Right"}));
    const auto& t = f.window->twips();
    auto* graph = f.find<QWidget>("Graph");
    QCOMPARE(graph->height(), t.px(t.twips(left->height()) + t.twips(right->height()) + 530));
    QVERIFY(right->geometry().top() >= left->geometry().bottom());
    // The right channel has its own curves: way B is now a high-pass.
    QVERIFY(levelAt(series(right, 1), 10000) > -0.1);
    QVERIFY(levelAt(series(left, 1), 10000) < -3);
}

void PlotsTest::aChainIsOneCurve() {
    Fixture f;
    f.action("mnuPlot")->trigger();
    unlinkChannels(f);
    f.action("mnuConf")->trigger();
    Fixture::choose(f.find<QComboBox>("ConfWayBInCombo"), "Way A Output");
    Fixture::choose(f.find<QComboBox>("ConfWayCInCombo"), "Way B Output");
    f.find<QPushButton>("Command1")->click();
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 60dB/Oct");
    QCOMPARE(seriesNames(chart(f, "LeftChannelChart")), QStringList({"Way A+B+C Left"}));
    QCOMPARE(seriesNames(chart(f, "RightChannelChart")), QStringList({"Way A+B+C Right"}));
}

void PlotsTest::plotsFollowTheEdits() {
    Fixture f;
    f.press(Qt::Key_F1);
    QChartView* left = chart(f, "LeftChannelChart");

    // A type change.
    Fixture::choose(f.find<QComboBox>("LCFilterTypeCombo"), "Flat");
    QVERIFY(std::abs(levelAt(series(left, 2), 100)) < 1e-6);

    // A value confirmed with Enter, not while typing.
    auto* lowPass = f.find<QLineEdit>("LALPFreqValue");
    Fixture::type(lowPass, "1000");
    QVERIFY(std::abs(levelAt(series(left, 0), 300) + 3.01) < 0.01);
    QTest::keyClick(lowPass, Qt::Key_Return);
    // The box shows what the hardware realizes, and the curve follows it.
    QCOMPARE(lowPass->text(), QStringLiteral("1006"));
    const double at1000 = levelAt(series(left, 0), 1000);
    QVERIFY(at1000 > -3.01 && at1000 < -2.95);

    // A gain confirmed with Enter.
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "-6", true);
    QVERIFY(std::abs(levelAt(series(left, 2), 100) + 6) < 1e-6);

    // A notch click.
    const double before = levelAt(series(left, 0), 300);
    f.find<QCheckBox>("LANotch1Check")->click();
    QVERIFY(levelAt(series(left, 0), 300) < before - 20);
}

void PlotsTest::aDeepNotchKeepsTheView() {
    Fixture f;
    f.action("mnuPlot")->trigger();
    QChartView* left = chart(f, "LeftChannelChart");
    auto* level = qobject_cast<QValueAxis*>(left->chart()->axes(Qt::Vertical).first());
    const double top = level->max();
    const double bottom = level->min();
    QVERIFY(top >= 0 && top - bottom <= 100);

    // A notch right on a grid frequency is hundreds of dB deep.
    f.find<QCheckBox>("LANotch1Check")->click();
    // 300 Hz is a frequency the potentiometer realizes exactly.
    Fixture::type(f.find<QLineEdit>("LASVF1FreqValue"), "300", true);
    QCOMPARE(level->max(), top);
    QCOMPARE(level->min(), bottom);
    for (const QPointF& p : series(left, 0)->points()) QVERIFY(p.y() >= bottom - 1 && std::isfinite(p.y()));
    QVERIFY(levelAt(series(left, 0), 300) < bottom);
}

QTEST_MAIN(PlotsTest)
#include "plots_test.moc"
