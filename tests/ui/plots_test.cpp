// The plot window: "Plots" opens and closes it, its charts hold one curve
// per way or chain with the right labels, and it follows the edits.
#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <cmath>

#include "chart_pointer.h"
#include "plots/response.h"
#include "ui/plots/chart_canvas.h"
#include "ui/plots/graph_window.h"
#include "ui_test_support.h"

using velkaron::ui::ChartCanvas;
using velkaron::ui::ShownCurve;
using velkaron::ui::test::clickAt;
using velkaron::ui::test::Fixture;
using velkaron::ui::test::legendEntry;
using velkaron::ui::test::moveTo;
using velkaron::ui::test::pixelOf;
using velkaron::ui::test::wheelAt;

namespace {

using Axis = ChartCanvas::Axis;

// A channel's chart (0 left, 1 right).
ChartCanvas& chart(const Fixture& f, int side) {
    return f.window->graph()->chart(side);
}

// Every piece drawn, by its curve's label.
QStringList pieceNames(const ChartCanvas& canvas) {
    QStringList names;
    for (const ShownCurve& curve : canvas.curves()) names << curve.label;
    return names;
}

// A piece as drawn, in drawing order.
ShownCurve piece(const ChartCanvas& canvas, int index) {
    const std::vector<ShownCurve> all = canvas.curves();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) {
        QTest::qFail(qPrintable(QString("no curve %1 of %2").arg(index).arg(all.size())), __FILE__, __LINE__);
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

// The level of a curve at a grid frequency.
double levelAt(const ShownCurve& curve, double frequency) {
    for (const QPointF& p : curve.points)
        if (std::abs(p.x() - frequency) < 1e-3) return p.y();
    return NAN;
}

// The labels of the legend's entries as shown.
QStringList legendLabels(const ChartCanvas& canvas) {
    QCoreApplication::processEvents();  // the legend lays its entries out
    QStringList labels;
    for (const velkaron::ui::LegendEntry& entry : canvas.legend()) labels << entry.label;
    return labels;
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
    void theSumStandsOutAndCanBeHidden();
    void phaseViewFollowsPolarityAndAllPass();
    void aWrappingPhaseIsNotJoinedAcrossTheChart();
    void savesThePictureAndTheData_data();
    void savesThePictureAndTheData();
    void plotsFollowTypingAndMarkWhatIsNoValue();
    void groupDelayView();
    void readoutAndCrossoverMarks();
    void legendClickHidesACurve();
    void legendClickInAnotherLanguage();
    void zoomAndTheUsersRangeStay();
    void onlyARealDragZooms();
    void chartsTakeTheApplicationsPalette();
};

void PlotsTest::f1OpensAndHidesThePlots() {
    Fixture f;
    QVERIFY(!f.find<QWidget>("Graph"));  // made on first use
    f.press(Qt::Key_F1);
    auto* graph = f.find<QWidget>("Graph");
    QVERIFY(graph && graph->isVisible());
    QCOMPARE(graph->windowTitle(), QStringLiteral("Velkaron Configurator Filter Plots"));
    QVERIFY(f.action("mnuPlot")->isChecked());

    ChartCanvas& left = chart(f, 0);
    QCOMPARE(pieceNames(left), QStringList({"Way A", "Way B", "Way C", "Sum"}));
    QVERIFY(!chart(f, 1).widget()->isVisible());
    const auto& t = f.window->twips();
    QCOMPARE(graph->height(), t.px(t.twips(left.widget()->height()) + 530));
    const QList<QPointF> points = piece(left, 0).points;
    QCOMPARE(points.size(), 253);
    QCOMPARE(points.first().x(), 16.0);
    QCOMPARE(points.last().x(), 22400.0);
    // Way A: 6 dB/Oct low-pass at 300 Hz.
    QVERIFY(std::abs(levelAt(piece(left, 0), 300) + 3.01) < 0.01);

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
    ChartCanvas& left = chart(f, 0);
    ChartCanvas& right = chart(f, 1);
    QVERIFY(right.widget()->isVisible());
    QCOMPARE(pieceNames(left), QStringList({"Way A Left", "Way B Left", "Way C Left", "Sum Left"}));
    QCOMPARE(pieceNames(right), QStringList({"Way A Right", "Way B Right", "Way C Right", "Sum Right"}));
    const auto& t = f.window->twips();
    auto* graph = f.find<QWidget>("Graph");
    QCOMPARE(graph->height(), t.px(t.twips(left.widget()->height()) + t.twips(right.widget()->height()) + 530));
    QVERIFY(right.widget()->geometry().top() >= left.widget()->geometry().bottom());
    // The right channel has its own curves: way B is now a high-pass.
    QVERIFY(levelAt(piece(right, 1), 10000) > -0.1);
    QVERIFY(levelAt(piece(left, 1), 10000) < -3);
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
    QCOMPARE(pieceNames(chart(f, 0)), QStringList({"Way A+B+C Left", "Sum Left"}));
    QCOMPARE(pieceNames(chart(f, 1)), QStringList({"Way A+B+C Right", "Sum Right"}));
}

void PlotsTest::plotsFollowTheEdits() {
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = chart(f, 0);

    // A type change.
    Fixture::choose(f.find<QComboBox>("LCFilterTypeCombo"), "Flat");
    QVERIFY(std::abs(levelAt(piece(left, 2), 100)) < 1e-6);

    // A value follows as it is typed; Enter rounds it to what the hardware
    // realizes.
    auto* lowPass = f.find<QLineEdit>("LALPFreqValue");
    Fixture::type(lowPass, "1000");
    QVERIFY(std::abs(levelAt(piece(left, 0), 1000) + 3.01) < 0.01);
    QTest::keyClick(lowPass, Qt::Key_Return);
    // The box shows what the hardware realizes, and the curve follows it.
    QCOMPARE(lowPass->text(), QStringLiteral("1006"));
    const double at1000 = levelAt(piece(left, 0), 1000);
    QVERIFY(at1000 > -3.01 && at1000 < -2.95);

    // A gain confirmed with Enter.
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "-6", true);
    QVERIFY(std::abs(levelAt(piece(left, 2), 100) + 6) < 1e-6);

    // A notch click.
    const double before = levelAt(piece(left, 0), 300);
    f.find<QCheckBox>("LANotch1Check")->click();
    QVERIFY(levelAt(piece(left, 0), 300) < before - 20);
}

void PlotsTest::aDeepNotchKeepsTheView() {
    Fixture f;
    f.action("mnuPlot")->trigger();
    ChartCanvas& left = chart(f, 0);
    const auto [bottom, top] = left.verticalRange();
    QVERIFY(top >= 0 && top - bottom <= 100);

    // A notch right on a grid frequency is hundreds of dB deep.
    f.find<QCheckBox>("LANotch1Check")->click();
    // 300 Hz is a frequency the potentiometer realizes exactly.
    Fixture::type(f.find<QLineEdit>("LASVF1FreqValue"), "300", true);
    QCOMPARE(left.verticalRange().second, top);
    QCOMPARE(left.verticalRange().first, bottom);
    for (const QPointF& p : piece(left, 0).points) QVERIFY(p.y() >= bottom - 1 && std::isfinite(p.y()));
    QVERIFY(levelAt(piece(left, 0), 300) < bottom);
}

void PlotsTest::theSumStandsOutAndCanBeHidden() {
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = chart(f, 0);
    const ShownCurve sum = piece(left, 3);
    QCOMPARE(sum.label, QStringLiteral("Sum"));
    QVERIFY(sum.pen.widthF() > piece(left, 0).pen.widthF());
    QVERIFY(sum.pen.color().lightness() < piece(left, 0).pen.color().lightness());
    // The default ways add up to 1 + jx2 / ((1 + jx1)(1 + jx2)), x1 = f/300, x2 = f/3000.
    for (double hz : {16.0, 300.0, 1000.0, 3000.0, 22400.0}) {
        const std::complex<double> x1(0, hz / 300), x2(0, hz / 3000);
        const double expected = 20 * std::log10(std::abs(1.0 + x2 / ((1.0 + x1) * (1.0 + x2))));
        QVERIFY2(std::abs(levelAt(sum, hz) - expected) < 1e-4, qPrintable(QString::number(hz)));
    }

    auto* check = f.find<QCheckBox>("PlotSumCheck");
    QVERIFY(check->isChecked());
    check->click();
    QCOMPARE(pieceNames(left), QStringList({"Way A", "Way B", "Way C"}));
    check->click();
    QCOMPARE(pieceNames(left), QStringList({"Way A", "Way B", "Way C", "Sum"}));
    // A way's edit moves the sum with it.
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "-6", true);
    QVERIFY(levelAt(piece(left, 3), 22400) < -5);
}

void PlotsTest::phaseViewFollowsPolarityAndAllPass() {
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = chart(f, 0);
    const double at300 = levelAt(piece(left, 0), 300);
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Phase");
    QCOMPARE(left.verticalRange(), std::make_pair(-180.0, 180.0));
    QCOMPARE(left.axisTitle(Axis::Level), QStringLiteral("Phase (\u00B0)"));
    QCOMPARE(pieceNames(left), QStringList({"Way A", "Way B", "Way C", "Sum"}));
    // Way A: one pole at 300 Hz lags 45 degrees there; way C leads at 3000 Hz.
    QVERIFY(std::abs(levelAt(piece(left, 0), 300) + 45) < 1e-6);
    QVERIFY(std::abs(levelAt(piece(left, 2), 3000) - 45) < 1e-6);

    // Polarity and all-pass redraw the phase at once.
    f.find<QCheckBox>("LAInvertCheck")->click();
    QVERIFY(std::abs(levelAt(piece(left, 0), 300) - 135) < 1e-6);
    f.find<QCheckBox>("LCAllPassCheck")->click();
    Fixture::type(f.find<QLineEdit>("LCAllPassFrequencyText"), "3000", true);
    QVERIFY(std::abs(levelAt(piece(left, 2), 3000) - (45 - 90)) < 0.5);  // the realized frequency is near 3000

    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Magnitude");
    QCOMPARE(left.axisTitle(Axis::Level), QStringLiteral("Level (dB)"));
    QCOMPARE(levelAt(piece(left, 0), 300), at300);
}

void PlotsTest::aWrappingPhaseIsNotJoinedAcrossTheChart() {
    Fixture f;
    f.nextFile = QStringLiteral(VELKARON_TEST_DATA "/ui_unlinked_ab.vkd");  // steep filters: many turns
    f.action("mnuOpen")->trigger();
    f.press(Qt::Key_F1);
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Phase");
    ChartCanvas& left = chart(f, 0);
    const std::vector<ShownCurve> all = left.curves();
    QVERIFY(all.size() > 3);  // some curve wraps, and is drawn in pieces
    QCOMPARE(legendLabels(left), QStringList({"Way A+B Left", "Way C Left", "Sum Left"}));
    int points = 0;
    for (const ShownCurve& s : all) {
        const QList<QPointF>& piece = s.points;
        points += static_cast<int>(piece.size());
        for (qsizetype i = 1; i < piece.size(); ++i) QVERIFY(std::abs(piece[i].y() - piece[i - 1].y()) <= 180);
        // Every piece has the colour of its curve's first piece.
        const auto first =
            std::find_if(all.begin(), all.end(), [&](const ShownCurve& o) { return o.label == s.label; });
        QCOMPARE(s.pen, first->pen);
    }
    QCOMPARE(points, 3 * 253);  // nothing left out
}

void PlotsTest::savesThePictureAndTheData_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("linked");
    QTest::newRow("png") << "PlotSaveAction"
                         << "plot.png" << true;
    QTest::newRow("png, both charts") << "PlotSaveAction"
                                      << "plot.png" << false;
    QTest::newRow("svg") << "PlotSaveAction"
                         << "plot.svg" << true;
    QTest::newRow("csv") << "PlotDataAction"
                         << "plot.csv" << true;
    QTest::newRow("csv, phase") << "PlotDataAction"
                                << "phase.csv" << false;
}

void PlotsTest::savesThePictureAndTheData() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(bool, linked);
    Fixture f;
    QTemporaryDir dir;
    f.press(Qt::Key_F1);
    if (!linked) unlinkChannels(f);
    if (name.startsWith("phase")) Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Phase");
    const QString path = dir.filePath(name);
    f.nextFile = path;
    f.action(item)->trigger();
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QVERIFY(f.fileRequests[0].mode == velkaron::ui::FileMode::Save);
    QVERIFY(f.messages.empty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    auto* graph = f.window->graph();
    const int chartsHeight = linked ? graph->chartWidget(0)->height() : graph->chartWidget(1)->geometry().bottom() + 1;
    if (name.endsWith(".png")) {
        QCOMPARE(f.fileRequests[0].defaultSuffix, QStringLiteral("png"));
        const QImage image = QImage::fromData(bytes, "PNG");
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), graph->chartWidget(0)->width());
        QCOMPARE(image.height(), chartsHeight);
    } else if (name.endsWith(".svg")) {
        QVERIFY(bytes.contains("<svg"));
        QVERIFY(bytes.contains("Way A"));  // the legend as text, not a picture of it
        QVERIFY(bytes.contains("<path") || bytes.contains("<polyline"));
    } else {
        QCOMPARE(f.fileRequests[0].filters, QStringList({"CSV table (*.csv)"}));
        // The columns of velkaron-cli response, with the sums the window shows.
        const velkaron::PlotView view = graph->view();
        QCOMPARE(QString::fromLatin1(bytes), QString::fromStdString(velkaron::responseCsv(f.window->model(), view)));
        QVERIFY(
            bytes.startsWith("Hz,Way A Left,Way B Left,Way C Left,Way A Right,Way B Right,Way C Right,Sum Left,"
                             "Sum Right\n"));
        if (view.quantity == velkaron::PlotQuantity::Phase) QVERIFY(bytes.contains("\n300,-45.0000,"));
    }
}

void PlotsTest::plotsFollowTypingAndMarkWhatIsNoValue() {
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = chart(f, 0);
    auto* lowPass = f.find<QLineEdit>("LALPFreqValue");
    const double at300 = levelAt(piece(left, 0), 300);

    // Each keystroke that leaves a valid value redraws; nothing is sent or
    // asked (the port is offline: a send would remind of it).
    Fixture::type(lowPass, "3000");
    QVERIFY(std::abs(levelAt(piece(left, 0), 3000) + 3.01) < 0.01);
    QVERIFY(!lowPass->property("invalidValue").toBool());
    QVERIFY(lowPass->toolTip().isEmpty());

    // A text that is no value for the box: marked, and the plots stay.
    const double before = levelAt(piece(left, 0), 3000);
    Fixture::type(lowPass, "30x");
    QVERIFY(lowPass->property("invalidValue").toBool());
    QVERIFY(lowPass->toolTip().contains(QStringLiteral("45 to 25000")));
    QCOMPARE(levelAt(piece(left, 0), 3000), before);
    Fixture::type(lowPass, "30");  // a number, but below the range
    QVERIFY(lowPass->property("invalidValue").toBool());
    QCOMPARE(levelAt(piece(left, 0), 3000), before);
    QVERIFY(f.messages.empty());

    // A Q box follows too (way B's band-pass has no SVF: use way A's).
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 12dB/Oct");
    Fixture::type(f.find<QLineEdit>("LASVF1FreqValue"), "1000");
    auto* q = f.find<QLineEdit>("LASVF1QValue");
    Fixture::type(q, "2");
    QVERIFY(std::abs(levelAt(piece(left, 0), 1000) - 20 * std::log10(2.0)) < 0.01);
    Fixture::type(q, "0.2");
    QVERIFY(q->property("invalidValue").toBool());
    QVERIFY(q->toolTip().contains(QStringLiteral("0.5 to 56")));
    QVERIFY(std::abs(levelAt(piece(left, 0), 1000) - 20 * std::log10(2.0)) < 0.01);

    // Enter keeps its meaning: the value is checked when it is used (a Q
    // goes with Enter in its SVF's frequency box).
    QTest::keyClick(f.find<QLineEdit>("LASVF1FreqValue"), Qt::Key_Return);
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.messages[0].text),
             QStringLiteral("Wrong argument: 2P LP Q of Way A Left takes a Q from 0.5 to 56 (digits and one \".\")."));
    Q_UNUSED(at300);

    // A value written back by the model clears the mark.
    Fixture::type(lowPass, "1000", true);
    QVERIFY(!lowPass->property("invalidValue").toBool());
}

void PlotsTest::groupDelayView() {
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = chart(f, 0);
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Group Delay");
    QCOMPARE(left.axisTitle(Axis::Level), QStringLiteral("Group delay (ms)"));
    QCOMPARE(f.window->graph()->view().quantity, velkaron::PlotQuantity::GroupDelay);
    // Way A is one pole at 300 Hz: 1/(4 pi 300) s there.
    QVERIFY(std::abs(levelAt(piece(left, 0), 300) - 1000 / (4 * M_PI * 300)) < 1e-6);
    const auto [bottom, top] = left.verticalRange();
    QVERIFY(bottom <= 0 && top >= 1000 / (2 * M_PI * 300));
    // Eight round steps, so that every tick reads a round value.
    const double step = (top - bottom) / 8;
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9,
             qPrintable(QString::number(step)));
    QVERIFY(std::abs(bottom / step - std::round(bottom / step)) < 1e-9);

    // The data export writes the view shown.
    QTemporaryDir dir;
    f.nextFile = dir.filePath(QStringLiteral("delay.csv"));
    f.action("PlotDataAction")->trigger();
    QFile file(f.nextFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\n300,0.2653,"));
}

void PlotsTest::readoutAndCrossoverMarks() {
    Fixture f;
    // A Linkwitz-Riley two-way at 1 kHz (1006 Hz realized) on ways A and B; way C flat and
    // above both, so that it crosses neither.
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 24dB/Oct");
    Fixture::choose(f.find<QComboBox>("LBFilterTypeCombo"), "HighPass 24dB/Oct");
    Fixture::choose(f.find<QComboBox>("LCFilterTypeCombo"), "Flat");
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "20", true);
    f.messages.clear();  // the offline reminders of the edits
    for (const char* way : {"LA", "LB"}) {
        Fixture::choose(f.find<QComboBox>(QString::fromLatin1(way) + "FilterDesignCombo"), "Linkwitz-Riley");
        Fixture::type(f.find<QLineEdit>(QString::fromLatin1(way) + "FilterDesignFreqText"), "1000", true);
    }
    QVERIFY(f.messages.empty());
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    QCOMPARE(graph->crossoverMarks(0), QStringList({"-6.0 dB at 1.01 kHz"}));

    // The cursor over the chart at 1 kHz reads every way and the sum there:
    // 1/(1 + x^4) and x^4/(1 + x^4) with x = 1000/1006.
    ChartCanvas& left = chart(f, 0);
    QTRY_VERIFY(left.plotArea().width() > 0);
    moveTo(left, pixelOf(left, QPointF(1000, -6)));
    const QString text = graph->readout(0);
    QVERIFY2(text.startsWith(QStringLiteral("1.00 kHz\nWay A: -5.9 dB\nWay B: -6.1 dB\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\nWay C: 20.0 dB\nSum: ")), qPrintable(text));
    QVERIFY(f.find<QLabel>("LeftReadout")->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(left.widget(), &leave);
    QVERIFY(graph->readout(0).isEmpty());

    // Only the magnitude view has crossover marks.
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Phase");
    QVERIFY(graph->crossoverMarks(0).isEmpty());
}

void PlotsTest::legendClickHidesACurve() {
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = chart(f, 0);
    auto* graph = f.window->graph();
    // A click on the entry where the legend shows it.
    auto clickEntry = [&](const QString& label) {
        QCoreApplication::processEvents();  // the legend lays its entries out
        const std::vector<velkaron::ui::LegendEntry> legend = left.legend();
        const velkaron::ui::LegendEntry* entry = legendEntry(legend, label);
        QVERIFY2(entry && left.widget()->rect().contains(entry->area.toAlignedRect()), qPrintable(label));
        clickAt(left, entry->area.center().toPoint());
    };
    QVERIFY(legendLabels(left).contains(QStringLiteral("Way B")));
    clickEntry(QStringLiteral("Way B"));
    QVERIFY(graph->curveHidden(0, QStringLiteral("Way B")));
    QVERIFY(!piece(left, 1).visible);
    QVERIFY(legendLabels(left).contains(QStringLiteral("Way B")));  // the entry stays, to bring the curve back
    // A redraw keeps it hidden.
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "-6", true);
    QVERIFY(!piece(left, 1).visible);
    QVERIFY(piece(left, 0).visible);
    clickEntry(QStringLiteral("Way B"));
    QVERIFY(!graph->curveHidden(0, QStringLiteral("Way B")));
    QVERIFY(piece(left, 1).visible);
}

namespace {

// The way's caption as a translation shows it ("Panels" is where the model's
// captions are translated).
class CaptionTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "Panels") == 0 && qstrcmp(source, "Way B") == 0) return QStringLiteral("Weg B");
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

// The legend shows the translated caption; what a click hides is the
// model's curve, known by its English label, and it stays hidden.
void PlotsTest::legendClickInAnotherLanguage() {
    CaptionTranslator german;
    QCoreApplication::installTranslator(&german);
    {
        Fixture f;
        f.press(Qt::Key_F1);
        ChartCanvas& left = chart(f, 0);
        auto* graph = f.window->graph();
        QCoreApplication::processEvents();
        QVERIFY(legendLabels(left).contains(QStringLiteral("Weg B")));
        const std::vector<velkaron::ui::LegendEntry> legend = left.legend();
        const velkaron::ui::LegendEntry* entry = legendEntry(legend, QStringLiteral("Weg B"));
        QVERIFY(entry);
        clickAt(left, entry->area.center().toPoint());
        QVERIFY(graph->curveHidden(0, QStringLiteral("Way B")));
        QVERIFY(!piece(left, 1).visible);
        Fixture::type(f.find<QLineEdit>("LCGainValue"), "-6", true);
        QVERIFY(!piece(left, 1).visible);
        QVERIFY(piece(left, 0).visible);
    }
    QCoreApplication::removeTranslator(&german);
}

void PlotsTest::zoomAndTheUsersRangeStay() {
    Fixture f;
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    ChartCanvas& left = chart(f, 0);
    auto level = [&] { return left.verticalRange(); };
    const auto full = graph->verticalRange();
    QCOMPARE(graph->frequencyRange(), std::make_pair(16.0, 22400.0));
    QVERIFY(!f.find<QPushButton>("PlotResetZoomButton")->isEnabled());

    // The wheel zooms in around the cursor.
    QTRY_VERIFY(left.plotArea().width() > 0);
    wheelAt(left, left.plotArea().center().toPoint());
    const auto zoomed = graph->frequencyRange();
    QVERIFY(zoomed.first > 16 && zoomed.second < 22400);
    QVERIFY(level().second - level().first < full.second - full.first);
    QVERIFY(f.find<QPushButton>("PlotResetZoomButton")->isEnabled());

    // A dragged rectangle zooms to it.
    f.find<QPushButton>("PlotResetZoomButton")->click();
    const QRectF area = left.plotArea();
    const QPoint from = (area.topLeft() + QPointF(area.width() * 0.25, area.height() * 0.25)).toPoint();
    const QPoint to = (area.topLeft() + QPointF(area.width() * 0.5, area.height() * 0.5)).toPoint();
    QTest::mousePress(left.pointerSurface(), Qt::LeftButton, Qt::NoModifier, from);
    moveTo(left, to, Qt::LeftButton);
    QTest::mouseRelease(left.pointerSurface(), Qt::LeftButton, Qt::NoModifier, to);
    const auto dragged = graph->frequencyRange();
    // From a quarter to half of a 16 Hz to 22.4 kHz log axis: about 98 to 600 Hz.
    QVERIFY2(dragged.first > 80 && dragged.first < 120 && dragged.second > 500 && dragged.second < 700,
             qPrintable(QString("%1 %2").arg(dragged.first).arg(dragged.second)));
    QVERIFY(level().second < full.second);

    // A range the user chose stays through redraws.
    graph->zoomTo(100, 1000, -20, 3);
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "6", true);
    QCOMPARE(graph->frequencyRange(), std::make_pair(100.0, 1000.0));
    QCOMPARE(graph->verticalRange(), std::make_pair(-20.0, 3.0));
    // Both charts show the same frequencies.
    unlinkChannels(f);
    QCOMPARE(chart(f, 1).horizontalRange().first, 100.0);

    f.find<QPushButton>("PlotResetZoomButton")->click();
    QCOMPARE(graph->frequencyRange(), std::make_pair(16.0, 22400.0));
    QVERIFY(level().second > 3);
}

// A click on a chart (any release, the release after a double click, a
// click on the legend) stored the automatic range as the user's: 25 dB more
// gain then left the axis where it was.
void PlotsTest::onlyARealDragZooms() {
    Fixture f;
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    ChartCanvas& left = chart(f, 0);
    QTRY_VERIFY(left.plotArea().width() > 0);
    const QPoint centre = left.plotArea().center().toPoint();
    const auto before = graph->verticalRange();
    clickAt(left, centre);
    QTest::mouseDClick(left.pointerSurface(), Qt::LeftButton, Qt::NoModifier, centre);
    clickAt(left, centre + QPoint(3, 2));  // a wobble
    QVERIFY(!f.find<QPushButton>("PlotResetZoomButton")->isEnabled());
    QCOMPARE(graph->verticalRange(), before);
    // The range follows the curves: 25 dB more lifts the top by 30 dB.
    Fixture::type(f.find<QLineEdit>("LAGainValue"), "25", true);
    QVERIFY2(graph->verticalRange().second >= before.second + 20,
             qPrintable(QString::number(graph->verticalRange().second)));
    QCOMPARE(graph->frequencyRange(), std::make_pair(16.0, 22400.0));
}

void PlotsTest::chartsTakeTheApplicationsPalette() {
    Fixture f;
    f.press(Qt::Key_F1);
    ChartCanvas& left = chart(f, 0);
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    // The chart's background, in a corner outside the plot and its axes.
    QCOMPARE(left.widget()->grab().toImage().pixelColor(1, 1), QColor(0x1e, 0x1e, 0x1e));
    // What the axes' labels are drawn in, and that they are never elided,
    // only Qt Charts tells.
    auto* view = qobject_cast<QChartView*>(left.widget());
    QVERIFY(view);
    for (QAbstractAxis* axis : view->chart()->axes()) {
        QCOMPARE(axis->labelsBrush().color(), QColor(0xee, 0xee, 0xee));
        QVERIFY(!axis->truncateLabels());  // never elided
    }
    // Every curve stands out from the dark background, the sum most.
    for (const ShownCurve& s : left.curves()) QVERIFY2(s.pen.color().lightness() > 100, qPrintable(s.label));
    QCOMPARE(piece(left, 3).pen.color(), QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    QVERIFY(piece(left, 3).pen.color().lightness() < 100);
}

QTEST_MAIN(PlotsTest)
#include "plots_test.moc"
