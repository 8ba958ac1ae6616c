// The plot window's views and options: round ticks on every axis and
// frequency labels at every zoom, the smoothing and the typed vertical range
// chosen below the charts, a measured response laid over the sum, the step
// view, a way written as an FRD file, crossover labels clear of the curves
// they name, the read-out following a zoom, and what the window keeps
// across runs.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "chart_pointer.h"
#include "ui/plots/chart_canvas.h"
#include "ui/plots/graph_window.h"
#include "ui/plots/plot_range_dialog.h"
#include "ui_test_support.h"

using velkaron::ui::ChartCanvas;
using velkaron::ui::ShownCurve;
using velkaron::ui::test::Fixture;
using velkaron::ui::test::moveTo;
using velkaron::ui::test::pixelOf;

namespace {

using Axis = ChartCanvas::Axis;

ChartCanvas& leftChart(const Fixture& f) {
    return f.window->graph()->chart(0);
}

// Every point of a curve, over all its pieces, in order of x.
QList<QPointF> pointsOf(const ChartCanvas& chart, const QString& name) {
    QList<QPointF> points;
    for (const ShownCurve& curve : chart.curves())
        if (curve.label == name) points += curve.points;
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    return points;
}

// A curve's value at x, linear between its points; NAN outside them.
double valueAt(const ChartCanvas& chart, const QString& name, double x) {
    const QList<QPointF> points = pointsOf(chart, name);
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1], b = points[i];
        if (x < a.x() || x > b.x()) continue;
        return b.x() == a.x() ? a.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    }
    return NAN;
}

QStringList curveNames(const ChartCanvas& chart) {
    QStringList names;
    for (const ShownCurve& curve : chart.curves())
        if (!names.contains(curve.label)) names << curve.label;
    return names;
}

void writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Linkwitz-Riley 24 dB/Oct two-way at 1 kHz on ways A and B, way C flat
// and 20 dB above both, so that it crosses neither.
void linkwitzRileyTwoWay(Fixture& f) {
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 24dB/Oct");
    Fixture::choose(f.find<QComboBox>("LBFilterTypeCombo"), "HighPass 24dB/Oct");
    Fixture::choose(f.find<QComboBox>("LCFilterTypeCombo"), "Flat");
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "20", true);
    for (const char* way : {"LA", "LB"}) {
        Fixture::choose(f.find<QComboBox>(QString::fromLatin1(way) + "FilterDesignCombo"), "Linkwitz-Riley");
        Fixture::type(f.find<QLineEdit>(QString::fromLatin1(way) + "FilterDesignFreqText"), "1000", true);
    }
    f.messages.clear();  // the offline reminders of the edits
}

void typeRange(Fixture& f, const QString& bottom, const QString& top) {
    f.find<QPushButton>("PlotRangeButton")->click();
    Fixture::type(f.find<QLineEdit>("PlotRangeBottom"), bottom);
    Fixture::type(f.find<QLineEdit>("PlotRangeTop"), top);
    f.find<QPushButton>("PlotRangeOK")->click();
}

}  // namespace

class PlotWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyViewHasRoundTicksAndItsTitles_data();
    void everyViewHasRoundTicksAndItsTitles();
    void frequencyAxisIsLabelledAtEveryZoom_data();
    void frequencyAxisIsLabelledAtEveryZoom();
    void smoothingAveragesTheDriverFiles();
    void thePlotWindowTakesTheKeysOfASecondaryWindow();
    void theRangeDialogTabsInReadingOrder();
    void aTypedRangeStaysUntilAutomatic();
    void aTypedRangeThatCannotBeDrawnIsRefused_data();
    void aTypedRangeThatCannotBeDrawnIsRefused();
    void aMeasuredResponseLiesOverTheSum();
    void stepViewOfAOnePoleLowPass();
    void exportWritesAWayAsAnFrdFile();
    void crossoverLabelsHideNoCurveTheyName_data();
    void crossoverLabelsHideNoCurveTheyName();
    void theReadoutFollowsAZoomAtOnce();
    void theKeysMoveTheReadoutAndZoom();
    void theWindowKeepsItsSizeViewAndOptions();
};

void PlotWindowTest::everyViewHasRoundTicksAndItsTitles_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("horizontal");
    QTest::newRow("magnitude") << "Magnitude"
                               << "Level (dB)"
                               << "Frequency (Hz)";
    QTest::newRow("phase") << "Phase" << QString::fromUtf8("Phase (\u00B0)") << "Frequency (Hz)";
    QTest::newRow("group delay") << "Group Delay"
                                 << "Group delay (ms)"
                                 << "Frequency (Hz)";
    QTest::newRow("step") << "Step"
                          << "Step response"
                          << "Time (ms)";
}

void PlotWindowTest::everyViewHasRoundTicksAndItsTitles() {
    QFETCH(QString, view);
    QFETCH(QString, title);
    QFETCH(QString, horizontal);
    Fixture f;
    f.press(Qt::Key_F1);
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), view);
    ChartCanvas& left = leftChart(f);
    QTRY_VERIFY(left.plotArea().height() > 0);
    QCOMPARE(left.axisTitle(Axis::Level), title);
    QCOMPARE(left.axisTitle(Axis::Horizontal), horizontal);
    // A screen reader hears what the chart shows.
    const QString said = f.window->graph()->chartWidget(0)->accessibleDescription();
    QVERIFY2(said.startsWith(title + " over " + horizontal + "."), qPrintable(said));
    if (view == "Magnitude") QVERIFY2(said.contains("Way A and Way B cross at "), qPrintable(said));
    // Ticks at whole multiples of 1, 2 or 5 times a power of ten, with as
    // many decimals as that step needs: two ticks never read the same.
    const std::vector<velkaron::AxisTick> ticks = left.axisTicks(Axis::Level);
    QVERIFY2(ticks.size() >= 3 && ticks.size() <= 12, qPrintable(QString::number(ticks.size())));
    const double step = ticks[1].value - ticks[0].value;
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9,
             qPrintable(QString::number(step)));
    const auto [bottom, top] = left.verticalRange();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const QString label = QString::fromStdString(ticks[i].label);
        QVERIFY2(ticks[i].value >= bottom - 1e-9 * step && ticks[i].value <= top + 1e-9 * step, qPrintable(label));
        QVERIFY2(std::abs(ticks[i].value / step - std::round(ticks[i].value / step)) < 1e-9, qPrintable(label));
        // Zero reads "0", never "-0.0".
        QVERIFY2(!QRegularExpression(QStringLiteral("^-0(\\.0*)?$")).match(label).hasMatch(), qPrintable(label));
        if (i == 0) continue;
        QVERIFY2(std::abs(ticks[i].value - ticks[i - 1].value - step) < 1e-9 * step, qPrintable(label));
        QVERIFY2(ticks[i].label != ticks[i - 1].label, qPrintable(label));
    }
}

void PlotWindowTest::frequencyAxisIsLabelledAtEveryZoom_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("full range") << 16.0 << 22400.0
                                << QStringList{"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
    QTest::newRow("a decade") << 100.0 << 1000.0
                              << QStringList{"100", "200", "300", "400", "500", "600", "700", "800", "900", "1k"};
    QTest::newRow("around 1 kHz") << 800.0 << 1300.0 << QStringList{"800",  "850",   "900",  "950",   "1k",  "1.05k",
                                                                    "1.1k", "1.15k", "1.2k", "1.25k", "1.3k"};
}

void PlotWindowTest::frequencyAxisIsLabelledAtEveryZoom() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, labels);
    Fixture f;
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    QTRY_VERIFY(leftChart(f).plotArea().width() > 0);
    graph->zoomTo(low, high, -20, 5);
    QCOMPARE(graph->frequencyLabels(0), labels);
}

void PlotWindowTest::smoothingAveragesTheDriverFiles() {
    QTemporaryDir dir;
    // Flat but for a narrow peak of 12 dB at 1 kHz.
    const QString peak = dir.filePath(QStringLiteral("peak.frd"));
    writeText(peak, "10 0 0\n900 0 0\n1000 12 0\n1100 0 0\n30000 0 0\n");
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = leftChart(f);
    auto* smoothing = f.find<QComboBox>("PlotSmoothingCombo");
    // Nothing to smooth in the electrical view.
    QVERIFY(!smoothing->isEnabled());
    const double electrical = valueAt(left, "Way A", 1000);
    f.find<QPushButton>("PlotDriversButton")->click();
    Fixture::type(f.find<QLineEdit>("LADriverFileText"), peak);
    f.find<QPushButton>("DriversOK")->click();
    QVERIFY(f.find<QCheckBox>("PlotAcousticCheck")->isChecked());
    QVERIFY(smoothing->isEnabled());
    QCOMPARE(smoothing->currentText(), QStringLiteral("No smoothing"));
    QVERIFY(std::abs(valueAt(left, "Way A", 1000) - electrical - 12) < 0.01);
    // The finer the smoothing the higher the peak stays; nothing far away
    // moves.
    const double at100 = valueAt(left, "Way A", 100);
    double previous = 12;
    for (const char* choice : {"1/24 oct", "1/6 oct", "1/3 oct"}) {
        Fixture::choose(smoothing, QString::fromLatin1(choice));
        const double lift = valueAt(left, "Way A", 1000) - electrical;
        QVERIFY2(lift < previous && lift > 0.5, qPrintable(QString("%1: %2 dB").arg(choice).arg(lift)));
        previous = lift;
        QVERIFY(std::abs(valueAt(left, "Way A", 100) - at100) < 0.01);
    }
    // Over 1/3 octave (1/6 either side) the power average of the peak: its
    // sides rise from 0 to 12 dB over log2(1000/900) and log2(1100/1000)
    // octaves (a mean power of (10^1.2 - 1) / (1.2 ln 10) = 5.37 each), the
    // rest of the window is at 0 dB: 10 log10(4.80) = 6.8 dB.
    QVERIFY2(std::abs(previous - 6.8) < 0.2, qPrintable(QString::number(previous)));
    // The electrical view is as it was.
    f.find<QCheckBox>("PlotAcousticCheck")->click();
    QVERIFY(!smoothing->isEnabled());
    QVERIFY(std::abs(valueAt(left, "Way A", 1000) - electrical) < 1e-9);
}

// Esc, Ctrl+W and F1 in the plot window go back to the main window (the
// plot window hides, View > Plots is unchecked); Ctrl+Q quits from it as
// from the main window. Each did nothing there before.
void PlotWindowTest::thePlotWindowTakesTheKeysOfASecondaryWindow() {
    const QKeySequence closing[] = {QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Ctrl+W")),
                                    QKeySequence(Qt::Key_F1)};
    for (const QKeySequence& keys : closing) {
        Fixture f;
        f.press(Qt::Key_F1);
        auto* graph = f.window->graph();
        QVERIFY(graph->isVisible());
        QApplication::setActiveWindow(graph);
        QTest::keySequence(graph, keys);
        QVERIFY2(!graph->isVisible(), qPrintable(keys.toString()));
        QVERIFY(!f.action("mnuPlot")->isChecked());
        QVERIFY(f.window->isVisible());
    }
    Fixture f;
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    QApplication::setActiveWindow(graph);
    QTest::keySequence(graph, QKeySequence(QStringLiteral("Ctrl+Q")));
    QVERIFY(!f.window->isVisible());
}

// The Vertical Range dialog's Tab runs in reading order: Top, Bottom, then
// the buttons left to right. It ran Top, Automatic, OK, Cancel, Bottom, so
// "Top, Tab, a value, Enter" typed into a button and Enter pressed it.
void PlotWindowTest::theRangeDialogTabsInReadingOrder() {
    Fixture f;
    f.press(Qt::Key_F1);
    f.find<QPushButton>("PlotRangeButton")->click();
    auto* dialog = f.find<QWidget>("PlotRangeDialog");
    QVERIFY(dialog->isVisible());
    QWidget* at = f.find<QLineEdit>("PlotRangeTop");
    QList<QWidget*> order{at};
    for (int i = 0; i < 4; ++i) {
        do at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible());
        order << at;
    }
    QCOMPARE(order[1], f.find<QWidget>("PlotRangeBottom"));
    for (int i = 3; i < 5; ++i)
        QVERIFY2(order[i - 1]->mapToGlobal(QPoint()).x() < order[i]->mapToGlobal(QPoint()).x(),
                 qPrintable(order[i - 1]->objectName() + " before " + order[i]->objectName()));
}

void PlotWindowTest::aTypedRangeStaysUntilAutomatic() {
    {
        Fixture f;
        f.press(Qt::Key_F1);
        auto* graph = f.window->graph();
        const auto automatic = graph->verticalRange();
        typeRange(f, "-30", "10");
        QVERIFY(!f.find<QWidget>("PlotRangeDialog")->isVisible());
        QCOMPARE(graph->verticalRange(), std::make_pair(-30.0, 10.0));
        // Through edits that move the curves, a reset of the zoom, and
        // another view and back.
        Fixture::type(f.find<QLineEdit>("LAGainValue"), "25", true);
        QCOMPARE(graph->verticalRange(), std::make_pair(-30.0, 10.0));
        graph->zoomTo(100, 1000, -5, 5);
        f.find<QPushButton>("PlotResetZoomButton")->click();
        QCOMPARE(graph->verticalRange(), std::make_pair(-30.0, 10.0));
        Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Phase");
        QCOMPARE(graph->verticalRange(), std::make_pair(-180.0, 180.0));
        Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Magnitude");
        QCOMPARE(graph->verticalRange(), std::make_pair(-30.0, 10.0));
        // The dialog shows what is typed, and a comma reads as a point.
        f.find<QPushButton>("PlotRangeButton")->click();
        QCOMPARE(f.find<QLineEdit>("PlotRangeTop")->text(), QStringLiteral("10"));
        QCOMPARE(f.find<QLineEdit>("PlotRangeBottom")->text(), QStringLiteral("-30"));
        f.find<QPushButton>("PlotRangeAutomatic")->click();
        QVERIFY(graph->verticalRange() != std::make_pair(-30.0, 10.0));
        QVERIFY(graph->verticalRange().second > automatic.second);  // 25 dB more gain: the range follows
        typeRange(f, "-12,5", "6,5");
        QCOMPARE(graph->verticalRange(), std::make_pair(-12.5, 6.5));
    }
    // The next run draws it the same.
    Fixture again(Fixture::Settings::Kept);
    again.press(Qt::Key_F1);
    QCOMPARE(again.window->graph()->verticalRange(), std::make_pair(-12.5, 6.5));
}

void PlotWindowTest::aTypedRangeThatCannotBeDrawnIsRefused_data() {
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("top");
    QTest::newRow("top below bottom") << "10"
                                      << "-30";
    QTest::newRow("equal") << "0"
                           << "0";
    QTest::newRow("no number") << "low"
                               << "10";
    QTest::newRow("empty") << ""
                           << "10";
    QTest::newRow("beyond any level") << "-1e300"
                                      << "10";
    QTest::newRow("not finite") << "-inf"
                                << "10";
}

void PlotWindowTest::aTypedRangeThatCannotBeDrawnIsRefused() {
    QFETCH(QString, bottom);
    QFETCH(QString, top);
    Fixture f;
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    const auto before = graph->verticalRange();
    typeRange(f, bottom, top);
    // The dialog stays open and says why; the chart is as it was.
    QVERIFY(f.find<QWidget>("PlotRangeDialog")->isVisible());
    QVERIFY(f.find<QLabel>("PlotRangeProblem")->isVisible());
    QVERIFY(f.find<QLabel>("PlotRangeProblem")->text().contains("the top above the bottom"));
    QCOMPARE(graph->verticalRange(), before);
    QVERIFY(graph->options().fixed.empty());
}

void PlotWindowTest::aMeasuredResponseLiesOverTheSum() {
    QTemporaryDir dir;
    const QString measured = dir.filePath(QStringLiteral("finished.frd"));
    writeText(measured, "* a flat loudspeaker 3 dB down\n10 -3 0\n30000 -3 0\n");
    const QString broken = dir.filePath(QStringLiteral("broken.frd"));
    writeText(broken, "100 -6 0\n90 -6 0\n");
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = leftChart(f);

    // One that cannot be read is said, and changes nothing.
    f.nextFile = broken;
    f.action("PlotMeasuredOpen")->trigger();
    QCOMPARE(f.messages.size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(f.messages[0].text).startsWith("This measured response cannot be read:\n"),
             f.messages[0].text.c_str());
    QCOMPARE(curveNames(left), QStringList({"Way A", "Way B", "Way C", "Sum"}));

    f.nextFile = measured;
    f.action("PlotMeasuredOpen")->trigger();
    QCOMPARE(f.messages.size(), std::size_t{1});
    QCOMPARE(f.fileRequests.back().mode, velkaron::ui::FileMode::Open);
    // It is laid over what the listener hears (ways without drivers: their
    // electrical response).
    QVERIFY(f.find<QCheckBox>("PlotAcousticCheck")->isChecked());
    const QStringList names = curveNames(left);
    QCOMPARE(names.size(), 6);
    QCOMPARE(names[4], QStringLiteral("Measured (finished.frd)"));
    QVERIFY2(names[5].startsWith(QStringLiteral("Measured minus Sum")), qPrintable(names[5]));
    // The difference on an axis of its own, on the right, and only its
    // curve against it.
    QCOMPARE(left.axisTitle(Axis::Difference), QStringLiteral("Difference (dB)"));
    QVERIFY(!left.axisTicks(Axis::Difference).empty());
    for (const ShownCurve& curve : left.curves()) QCOMPARE(curve.difference, curve.label == names[5]);
    for (double hz : {50.0, 300.0, 1000.0, 5000.0}) {
        QVERIFY(std::abs(valueAt(left, names[4], hz) + 3) < 1e-6);
        const double sum = valueAt(left, names[3], hz);
        QVERIFY2(std::abs(valueAt(left, names[5], hz) - (-3 - sum)) < 1e-3, qPrintable(QString::number(hz)));
    }
    // Remove takes it away.
    f.action("PlotMeasuredRemove")->trigger();
    QCOMPARE(curveNames(left).size(), 4);
    QVERIFY(left.axisTitle(Axis::Difference).isEmpty());
    QVERIFY(left.axisTicks(Axis::Difference).empty());

    // A loud measurement (sound level, 85 dB) and then New: a new design
    // has no measurement, and its curves are not pushed off the scale.
    writeText(measured, "10 85 0\n30000 85 0\n");
    f.action("PlotMeasuredOpen")->trigger();
    QCOMPARE(curveNames(left).size(), 6);
    f.action("mnuNew")->trigger();
    QCOMPARE(curveNames(left).size(), 4);
    const auto [bottom, top] = left.verticalRange();
    QVERIFY2(bottom < 0 && top >= 0, qPrintable(QString("%1 to %2").arg(bottom).arg(top)));
}

void PlotWindowTest::stepViewOfAOnePoleLowPass() {
    Fixture f;
    f.press(Qt::Key_F1);
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Step");
    ChartCanvas& left = leftChart(f);
    // Time runs on a linear axis of round ticks.
    QCOMPARE(left.axisTitle(Axis::Horizontal), QStringLiteral("Time (ms)"));
    QVERIFY(left.axisTicks(Axis::Horizontal).size() >= 3);
    // Way A is one pole at 300 Hz: 1 - e^(-t/tau), tau = 1/(2 pi 300) s.
    const struct {
        double ms, value;
    } expected[] = {{0.25, 0.3756}, {0.5305, 0.6321}, {1.0, 0.8482}, {2.0, 0.9770}, {5.0, 0.99992}};
    for (const auto& e : expected) {
        const double v = valueAt(left, "Way A", e.ms);
        QVERIFY2(std::abs(v - e.value) < 0.01, qPrintable(QString("%1 ms: %2").arg(e.ms).arg(v)));
    }
    QVERIFY(f.window->graph()->crossoverMarks(0).isEmpty());
    // The read-out reads the time under the cursor.
    QTRY_VERIFY(left.plotArea().width() > 0);
    moveTo(left, pixelOf(left, QPointF(1.0, 0.5)));
    // (A pixel is about 0.01 ms wide: the time read is within a pixel of
    // 1 ms, Way A's value that of its time, 1 - e^(-2 pi 300 t).)
    const QString text = f.window->graph()->readout(0);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 2 && lines[0].endsWith(QStringLiteral(" ms")) && lines[1].startsWith("Way A: "),
             qPrintable(text));
    const double ms = lines[0].chopped(3).toDouble();
    QVERIFY2(std::abs(ms - 1.0) <= 0.015, qPrintable(text));
    const double wayA = lines[1].mid(7).toDouble();
    QVERIFY2(std::abs(wayA - (1 - std::exp(-2 * std::numbers::pi * 300 * ms / 1000))) < 0.002, qPrintable(text));
}

void PlotWindowTest::exportWritesAWayAsAnFrdFile() {
    QTemporaryDir dir;
    Fixture f;
    f.press(Qt::Key_F1);
    f.nextFile = dir.filePath(QStringLiteral("way-a.frd"));
    f.action("PlotExportLA")->trigger();
    QCOMPARE(f.fileRequests.size(), std::size_t{1});
    QCOMPARE(f.fileRequests[0].title, QStringLiteral("Export Way A Left as FRD"));
    QCOMPARE(f.fileRequests[0].mode, velkaron::ui::FileMode::Save);
    QCOMPARE(f.fileRequests[0].defaultSuffix, QStringLiteral("frd"));
    QVERIFY(f.messages.empty());
    const QByteArray text = readText(f.nextFile);
    QVERIFY(text.startsWith("*"));
    // One pole at 300 Hz: -3.0103 dB and -45 degrees there.
    QVERIFY2(text.contains("\r\n300\t-3.0103\t-45.0000\r\n"), text.constData());
    QCOMPARE(f.find<QLabel>("StatusText")->text(), "Way A Left written to " + f.nextFile);

    // A file that cannot be written is said, and nothing else happens.
    f.nextFile = dir.filePath(QStringLiteral("no-such-folder/way-b.frd"));
    f.action("PlotExportLB")->trigger();
    QCOMPARE(f.messages.size(), std::size_t{1});
    QCOMPARE(f.messages[0].title, std::string("Error"));
    QVERIFY(!QFile::exists(f.nextFile));
}

void PlotWindowTest::crossoverLabelsHideNoCurveTheyName_data() {
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("full range") << false;
    QTest::newRow("zoomed around the crossover") << true;
}

void PlotWindowTest::crossoverLabelsHideNoCurveTheyName() {
    QFETCH(bool, zoomed);
    Fixture f;
    linkwitzRileyTwoWay(f);
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    ChartCanvas& left = leftChart(f);
    QTRY_VERIFY(left.plotArea().width() > 0);
    if (zoomed) graph->zoomTo(600, 1700, -12, 3);
    QCOMPARE(graph->crossoverMarks(0), QStringList({"-6.0 dB at 1.01 kHz"}));
    const std::vector<QRectF> areas = graph->crossoverMarkAreas(0);
    QCOMPARE(areas.size(), std::size_t{1});
    QVERIFY(left.plotArea().contains(areas[0]));
    // Along both curves, finely: no point of them under the label.
    for (const char* name : {"Way A", "Way B"}) {
        for (const ShownCurve& curve : left.curves()) {
            if (curve.label != QLatin1String(name)) continue;
            const QList<QPointF>& points = curve.points;
            for (qsizetype i = 1; i < points.size(); ++i) {
                const QPointF a = left.position(points[i - 1], curve.difference);
                const QPointF b = left.position(points[i], curve.difference);
                for (int k = 0; k <= 20; ++k) {
                    const QPointF p = a + (b - a) * (k / 20.0);
                    QVERIFY2(!areas[0].contains(p), qPrintable(QString("%1 near %2 Hz").arg(name).arg(points[i].x())));
                }
            }
        }
    }
}

void PlotWindowTest::theReadoutFollowsAZoomAtOnce() {
    Fixture f;
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    ChartCanvas& left = leftChart(f);
    QTRY_VERIFY(left.plotArea().width() > 0);
    const QPoint at = pixelOf(left, QPointF(1000, -6));
    moveTo(left, at);
    QVERIFY2(graph->readout(0).startsWith(QStringLiteral("1.00 kHz\n")), qPrintable(graph->readout(0)));
    // Zoomed to 100 Hz .. 10 kHz the same pixel stands over 1 kHz's place of
    // a two-decade axis: the read-out says the new frequency without a move.
    graph->zoomTo(16, 160, -20, 5);
    const double now = left.value(QPointF(at)).x();
    QVERIFY(now > 16 && now < 160);
    const QString text = graph->readout(0);
    QVERIFY2(!text.isEmpty() && !text.startsWith(QStringLiteral("1.00 kHz")), qPrintable(text));
    QVERIFY2(text.section(QLatin1Char(' '), 1, 1).startsWith(QStringLiteral("Hz")), qPrintable(text));
}

// The chart with the keyboard: focus shows the read-out in the middle of the
// range; Left and Right step a grid point (Shift: ten), never beyond the
// range shown; + and - zoom around the read-out; Home goes back.
void PlotWindowTest::theKeysMoveTheReadoutAndZoom() {
    Fixture f;
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    ChartCanvas& left = leftChart(f);
    QTRY_VERIFY(left.plotArea().width() > 0);
    QWidget* chart = graph->chartWidget(0);
    auto key = [&](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(chart, Qt::Key(k), modifiers); };
    auto hz = [&] {
        // The read-out's first line: "1.00 kHz", "599 Hz".
        const QString first = graph->readout(0).section(QLatin1Char('\n'), 0, 0);
        const double value = first.section(QLatin1Char(' '), 0, 0).toDouble();
        return first.endsWith(QStringLiteral("kHz")) ? value * 1000 : value;
    };
    // The window coming to the front, its chart focused, shows no read-out:
    // Tab brings it.
    QApplication::setActiveWindow(graph);
    QVERIFY(QTest::qWaitForWindowActive(graph));
    QCoreApplication::processEvents();
    QVERIFY(graph->readout(0).isEmpty());
    graph->findChild<QWidget*>(QStringLiteral("PlotQuantityCombo"))->setFocus();
    chart->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!graph->readout(0).isEmpty());
    const double middle = hz();
    QVERIFY2(middle > 400 && middle < 800, qPrintable(graph->readout(0)));  // 16 Hz .. 22.4 kHz: about 600 Hz
    key(Qt::Key_Right);
    const double next = hz();
    QVERIFY(next > middle && next < middle * 1.05);  // one grid point on
    key(Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(hz() < middle * 0.95);  // ten back
    // Never beyond the range shown.
    for (int i = 0; i < 40; ++i) key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(hz(), 16.0);

    // Closer around the read-out, and back.
    for (int i = 0; i < 15; ++i) key(Qt::Key_Right, Qt::ShiftModifier);  // about 1 kHz
    const double at = hz();
    key(Qt::Key_Plus);
    const auto [low, high] = graph->frequencyRange();
    QVERIFY(low > 16 && high < 22400 && low < at && at < high);
    QVERIFY(!graph->readout(0).isEmpty());
    key(Qt::Key_Minus);
    key(Qt::Key_Plus);
    key(Qt::Key_Home);
    QCOMPARE(graph->frequencyRange(), std::make_pair(16.0, 22400.0));
    // Leaving the chart takes the read-out away.
    f.find<QComboBox>("PlotQuantityCombo")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(graph->readout(0).isEmpty());
}

void PlotWindowTest::theWindowKeepsItsSizeViewAndOptions() {
    QSize size;
    QPoint where;
    QTemporaryDir dir;
    const QString measured = dir.filePath(QStringLiteral("finished.frd"));
    writeText(measured, "10 -3 0\n30000 -3 0\n");
    {
        Fixture f;
        f.press(Qt::Key_F1);
        Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Phase");
        f.find<QCheckBox>("PlotSumCheck")->click();
        f.find<QCheckBox>("PlotAcousticCheck")->click();
        Fixture::choose(f.find<QComboBox>("PlotSmoothingCombo"), "1/6 oct");
        f.nextFile = measured;
        f.action("PlotMeasuredOpen")->trigger();
        auto* graph = f.window->graph();
        // Wider and taller, and moved, as the user leaves it.
        graph->resize(graph->width() + 120, graph->height() + 150);
        graph->move(graph->pos() + QPoint(30, 40));
        QCoreApplication::processEvents();
        size = graph->size();
        where = graph->pos();
    }
    Fixture f(Fixture::Settings::Kept);
    f.press(Qt::Key_F1);
    QCOMPARE(f.find<QComboBox>("PlotQuantityCombo")->currentText(), QStringLiteral("Phase"));
    QVERIFY(!f.find<QCheckBox>("PlotSumCheck")->isChecked());
    QVERIFY(f.find<QCheckBox>("PlotAcousticCheck")->isChecked());
    QCOMPARE(f.find<QComboBox>("PlotSmoothingCombo")->currentText(), QStringLiteral("1/6 oct"));
    QCOMPARE(f.window->graph()->size(), size);
    QCOMPARE(f.window->graph()->pos(), where);
    QVERIFY2(curveNames(leftChart(f)).contains(QStringLiteral("Measured (finished.frd)")),
             qPrintable(curveNames(leftChart(f)).join(", ")));
    QCOMPARE(leftChart(f).axisTitle(Axis::Level), QString::fromUtf8("Phase (\u00B0)"));
    // A fresh start shows the magnitude of the electrical ways and their sum.
    Fixture fresh;
    fresh.press(Qt::Key_F1);
    QCOMPARE(fresh.find<QComboBox>("PlotQuantityCombo")->currentText(), QStringLiteral("Magnitude"));
    QVERIFY(fresh.find<QCheckBox>("PlotSumCheck")->isChecked());
    QVERIFY(!fresh.find<QCheckBox>("PlotAcousticCheck")->isChecked());
}

QTEST_MAIN(PlotWindowTest)
#include "plot_window_test.moc"
