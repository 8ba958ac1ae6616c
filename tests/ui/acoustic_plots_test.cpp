// The plot window's acoustic view: drivers chosen in its Drivers dialog or
// read from the side file on Open, the acoustic curves with their legend
// marks and dashed ends, Save Data, and the side file written by Save.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "ui/plots/chart_canvas.h"
#include "ui/plots/graph_window.h"
#include "ui/plots/protected_shades.h"
#include "ui_test_support.h"

using velkaron::ui::ChartCanvas;
using velkaron::ui::ShownCurve;
using velkaron::ui::test::Fixture;

namespace {

const QString kDemo = QStringLiteral(VELKARON_TEST_DATA "/../../docs/demo");
const QString kData = QStringLiteral(VELKARON_TEST_DATA);

ChartCanvas& leftChart(const Fixture& f) {
    return f.window->graph()->chart(0);
}

// The names in the legend: the first piece of each curve.
QStringList legendNames(const ChartCanvas& chart) {
    QStringList names;
    for (const ShownCurve& curve : chart.curves())
        if (!names.contains(curve.label)) names << curve.label;
    return names;
}

// Every point of a curve, over all its pieces.
QList<QPointF> pointsOf(const ChartCanvas& chart, const QString& name, bool dashed) {
    QList<QPointF> points;
    for (const ShownCurve& curve : chart.curves())
        if (curve.label == name && (curve.pen.style() == Qt::DashLine) == dashed) points += curve.points;
    return points;
}

QString copyDemo(const QTemporaryDir& dir, bool withWoofer) {
    for (const char* name : {"three-way.vkd", "three-way.drivers", "woofer.frd", "midrange.frd", "tweeter.frd"}) {
        const QString file = QString::fromLatin1(name);
        if (!withWoofer && file == QStringLiteral("woofer.frd")) continue;
        QFile::copy(kDemo + "/" + file, dir.filePath(file));
    }
    return dir.filePath(QStringLiteral("three-way.vkd"));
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

}  // namespace

class AcousticPlotsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openReadsTheDriversBesideTheFile();
    void aMissingDriverIsSaidOnceAndShownElectrical();
    void driversChosenInTheDialogAreSavedBesideTheFile();
    void saveDataWritesTheAcousticColumns();
    void aChosenFileThatCannotBeReadChangesNothing();
    void theDriversDialogChangesOnlyWhatTheUserChanges();
    void undoAcrossNewKeepsTheDrivers();
    void aProtectedWayIsShadedBelowItsFloor();
};

void AcousticPlotsTest::openReadsTheDriversBesideTheFile() {
    QTemporaryDir dir;
    Fixture f;
    f.nextFile = copyDemo(dir, true);
    f.action("mnuOpen")->trigger();
    QVERIFY(f.messages.empty());
    f.press(Qt::Key_F1);
    ChartCanvas& left = leftChart(f);
    // Drivers are loaded to hear them: the acoustic view is on by itself.
    auto* acoustic = f.find<QCheckBox>("PlotAcousticCheck");
    QVERIFY(acoustic->isChecked());
    // The tweeter's file has no phase column: its phase is derived.
    QCOMPARE(legendNames(left), QStringList({"Way A", "Way B", "Way C (minimum phase)", "Sum"}));
    acoustic->click();
    QCOMPARE(legendNames(left), QStringList({"Way A", "Way B", "Way C", "Sum"}));
    acoustic->click();
    // The demonstration's sum is flat within 1 dB from 100 Hz to 10 kHz.
    int checked = 0;
    for (const QPointF& p : pointsOf(left, "Sum", false) + pointsOf(left, "Sum", true)) {
        if (p.x() < 100 || p.x() > 10000) continue;
        QVERIFY2(std::abs(p.y()) <= 1.0, qPrintable(QString::number(p.x())));
        ++checked;
    }
    QVERIFY(checked >= 161);  // two decades of 80 points, both ends (where pieces meet, twice)
    // Beyond its file's range a driver's curve is dashed, and only there:
    // the woofer's file runs from 10 Hz to 10 kHz, the midrange's from 20 Hz
    // to 20 kHz, the tweeter's from 300 Hz to 20 kHz (a dashed piece starts
    // or ends on the neighbouring grid point inside the range).
    const struct {
        const char* curve;
        double low, high;
    } ranges[] = {{"Way A", 10, 10000}, {"Way B", 20, 20000}, {"Way C (minimum phase)", 300, 20000}};
    for (const auto& r : ranges) {
        const QList<QPointF> dashed = pointsOf(left, r.curve, true);
        QVERIFY2(!dashed.isEmpty() || r.low < 16, r.curve);
        for (const QPointF& p : dashed)
            QVERIFY2(p.x() <= r.low * 1.03 || p.x() >= r.high / 1.03, qPrintable(QString::number(p.x())));
        for (const QPointF& p : pointsOf(left, r.curve, false))
            QVERIFY2(p.x() >= r.low / 1.03 && p.x() <= r.high * 1.03, qPrintable(QString::number(p.x())));
    }
    // A file named on the command line or dropped brings its drivers too.
    Fixture other;
    other.window->openNamedFile(f.nextFile);
    other.press(Qt::Key_F1);
    QVERIFY(other.find<QCheckBox>("PlotAcousticCheck")->isChecked());
    QCOMPARE(legendNames(leftChart(other)), QStringList({"Way A", "Way B", "Way C (minimum phase)", "Sum"}));
    // The phase view is acoustic too.
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), QStringLiteral("Phase"));
    QCOMPARE(legendNames(left), QStringList({"Way A", "Way B", "Way C (minimum phase)", "Sum"}));
}

void AcousticPlotsTest::aMissingDriverIsSaidOnceAndShownElectrical() {
    QTemporaryDir dir;
    Fixture f;
    f.nextFile = copyDemo(dir, false);
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.messages.size(), std::size_t{1});
    QCOMPARE(f.messages[0].title, std::string("Warning"));
    QCOMPARE(QString::fromStdString(f.messages[0].text),
             "These driver files cannot be read; their ways are shown electrical:\nWay A Left: " +
                 QDir::toNativeSeparators(QDir::cleanPath(dir.filePath("woofer.frd"))) + ": the file cannot be found");
    f.press(Qt::Key_F1);
    QVERIFY(f.find<QCheckBox>("PlotAcousticCheck")->isChecked());
    QCOMPARE(legendNames(leftChart(f)), QStringList({"Way A (electrical)", "Way B", "Way C (minimum phase)", "Sum"}));
    QCOMPARE(f.messages.size(), std::size_t{1});  // refreshing says nothing more
}

void AcousticPlotsTest::driversChosenInTheDialogAreSavedBesideTheFile() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("drivers"));
    const QString quiet = dir.filePath(QStringLiteral("drivers/quiet.frd"));
    writeText(quiet, "10 -6 0\n30000 -6 0\n");
    Fixture f;
    f.press(Qt::Key_F1);
    f.find<QPushButton>("PlotDriversButton")->click();
    auto* dialog = f.find<QWidget>("DriversDialog");
    QVERIFY(dialog && dialog->isVisible());
    // Linked channels: only the left ways have rows.
    QVERIFY(f.find<QLineEdit>("LADriverFileText")->isVisible());
    QVERIFY(!f.find<QLineEdit>("RADriverFileText")->isVisible());
    // Browse asks through the window's file dialog.
    f.nextFile = quiet;
    f.find<QPushButton>("LBDriverBrowseButton")->click();
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.fileRequests.back().title, QStringLiteral("Driver Response File"));
    QCOMPARE(f.fileRequests.back().filters.value(0), QStringLiteral("Frequency response (*.frd *.txt)"));
    QCOMPARE(f.find<QLineEdit>("LBDriverFileText")->text(), quiet);
    f.find<QDoubleSpinBox>("LBDriverOffsetValue")->setValue(12.5);
    f.find<QCheckBox>("LBDriverInvertedCheck")->click();
    f.find<QPushButton>("DriversOK")->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(f.window->windowTitle().endsWith("*"));  // Save has something to write
    QVERIFY(f.find<QCheckBox>("PlotAcousticCheck")->isChecked());
    QCOMPARE(legendNames(leftChart(f)), QStringList({"Way A (electrical)", "Way B", "Way C (electrical)", "Sum"}));

    f.nextFile = dir.filePath(QStringLiteral("speaker.vkd"));
    f.action("mnuSaveAs")->trigger();
    QCOMPARE(readText(dir.filePath("speaker.vkd")).count("\r\n"), 85);  // the configuration file as it was
    QCOMPARE(readText(dir.filePath("speaker.drivers")),
             QByteArray("Velkaron drivers 1\r\n"
                        "# way, offset in mm behind the reference plane, normal or inverted, driver file\r\n"
                        "LB\t12.5\tinverted\tdrivers/quiet.frd\r\n"
                        "RB\t12.5\tinverted\tdrivers/quiet.frd\r\n"));
    // New forgets the drivers; Open brings them back.
    f.action("mnuNew")->trigger();
    QCOMPARE(legendNames(leftChart(f)),
             QStringList({"Way A (electrical)", "Way B (electrical)", "Way C (electrical)", "Sum (electrical)"}));
    f.action("mnuOpen")->trigger();
    QCOMPARE(legendNames(leftChart(f)), QStringList({"Way A (electrical)", "Way B", "Way C (electrical)", "Sum"}));
    QVERIFY(f.messages.empty());

    // Without drivers, Save leaves no list behind that would bring them back.
    f.find<QPushButton>("PlotDriversButton")->click();
    QCOMPARE(f.find<QLineEdit>("LBDriverFileText")->text(), QDir::toNativeSeparators(QDir::cleanPath(quiet)));
    f.find<QPushButton>("LBDriverClearButton")->click();
    f.find<QPushButton>("DriversOK")->click();
    f.action("mnuSave")->trigger();
    QVERIFY(!QFile::exists(dir.filePath("speaker.drivers")));
    QVERIFY(QFile::exists(dir.filePath("speaker.vkd")));
}

void AcousticPlotsTest::saveDataWritesTheAcousticColumns() {
    QTemporaryDir dir;
    const QString quiet = dir.filePath(QStringLiteral("quiet.frd"));
    writeText(quiet, "10 -6 0\n30000 -6 0\n");
    Fixture f;
    f.press(Qt::Key_F1);
    f.find<QPushButton>("PlotDriversButton")->click();
    Fixture::type(f.find<QLineEdit>("LADriverFileText"), quiet);
    f.find<QPushButton>("DriversOK")->click();
    auto* graph = f.find<velkaron::ui::GraphWindow>("Graph");
    QVERIFY(graph->acoustic());  // a driver chosen turns the acoustic view on
    f.nextFile = dir.filePath(QStringLiteral("acoustic.csv"));
    f.action("PlotDataAction")->trigger();
    f.find<QCheckBox>("PlotAcousticCheck")->click();
    QVERIFY(!graph->acoustic());
    f.nextFile = dir.filePath(QStringLiteral("electrical.csv"));
    f.action("PlotDataAction")->trigger();
    const QList<QByteArray> e = readText(dir.filePath("electrical.csv")).split('\n');
    const QList<QByteArray> a = readText(dir.filePath("acoustic.csv")).split('\n');
    QCOMPARE(a.size(), 255);  // header, 253 rows, the empty rest after the last line end
    QCOMPARE(a[0], e[0]);     // the same columns
    // Way A 6 dB down at every point, way B as it was.
    for (int row = 1; row < 254; ++row) {
        const QList<QByteArray> ec = e[row].split(','), ac = a[row].split(',');
        QCOMPARE(ac[0], ec[0]);
        QVERIFY(std::abs(ac[1].toDouble() - (ec[1].toDouble() - 6)) < 2e-4);
        QCOMPARE(ac[2], ec[2]);
    }
}

void AcousticPlotsTest::aChosenFileThatCannotBeReadChangesNothing() {
    QTemporaryDir dir;
    const QString quiet = dir.filePath(QStringLiteral("quiet.frd"));
    const QString broken = dir.filePath(QStringLiteral("broken.frd"));
    writeText(quiet, "10 -6 0\n30000 -6 0\n");
    writeText(broken, "* header\n100 -6 0\n90 -6 0\n");
    Fixture f;
    f.press(Qt::Key_F1);
    f.find<QCheckBox>("PlotAcousticCheck")->click();
    f.find<QPushButton>("PlotDriversButton")->click();
    Fixture::type(f.find<QLineEdit>("LADriverFileText"), quiet);
    f.find<QPushButton>("DriversOK")->click();
    QVERIFY(f.messages.empty());
    QCOMPARE(legendNames(leftChart(f)).first(), QStringLiteral("Way A"));
    f.find<QPushButton>("PlotDriversButton")->click();
    Fixture::type(f.find<QLineEdit>("LADriverFileText"), broken);
    Fixture::type(f.find<QLineEdit>("LBDriverFileText"), quiet);
    f.find<QPushButton>("DriversOK")->click();
    QCOMPARE(f.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(f.messages[0].text),
             "These driver files cannot be read; their ways keep the drivers they had:\nWay A Left: " +
                 QDir::toNativeSeparators(broken) + ", line 3: the frequency goes down: 90 Hz after 100 Hz");
    // Way A keeps its driver, way B takes the new one.
    QCOMPARE(legendNames(leftChart(f)), QStringList({"Way A", "Way B", "Way C (electrical)", "Sum"}));
    f.find<QPushButton>("PlotDriversButton")->click();
    QCOMPARE(f.find<QLineEdit>("LADriverFileText")->text(), QDir::toNativeSeparators(quiet));
}

// OK in the Drivers dialog rounded every offset to a tenth of a millimetre
// within 10 metres, and a dialog left open across an Open applied the
// previous file's drivers to the new one.
void AcousticPlotsTest::theDriversDialogChangesOnlyWhatTheUserChanges() {
    QTemporaryDir dir;
    const QString quiet = dir.filePath(QStringLiteral("quiet.frd"));
    writeText(quiet, "10 -6 0\n30000 -6 0\n");
    writeText(dir.filePath(QStringLiteral("a.vkd")), readText(kData + "/ui_unlinked_ab.vkd"));
    writeText(dir.filePath(QStringLiteral("a.drivers")),
              "Velkaron drivers 1\r\nLA\t12.345\tnormal\tquiet.frd\r\nRC\t54321.5\tinverted\tquiet.frd\r\n");
    writeText(dir.filePath(QStringLiteral("b.vkd")), readText(kData + "/ui_unlinked_ab.vkd"));
    writeText(dir.filePath(QStringLiteral("b.drivers")), "Velkaron drivers 1\r\nLB\t-7.25\tnormal\tquiet.frd\r\n");

    Fixture f;
    f.nextFile = dir.filePath(QStringLiteral("a.vkd"));
    f.action("mnuOpen")->trigger();
    const std::string captionA = f.window->windowTitle().toStdString();
    f.press(Qt::Key_F1);
    f.find<QPushButton>("PlotDriversButton")->click();
    f.find<QPushButton>("DriversOK")->click();
    const velkaron::DriverAssignments& drivers = f.window->document().drivers();
    QCOMPARE(drivers[velkaron::LA].offsetMm, 12.345);
    QCOMPARE(drivers[velkaron::RC].offsetMm, 54321.5);
    QCOMPARE(f.window->windowTitle().toStdString(), captionA);  // nothing changed, nothing to save
    // A value the user types is taken to a hundredth of a millimetre.
    f.find<QPushButton>("PlotDriversButton")->click();
    f.find<QDoubleSpinBox>("LADriverOffsetValue")->setValue(20.125);
    f.find<QPushButton>("DriversOK")->click();
    QCOMPARE(f.window->document().drivers()[velkaron::LA].offsetMm, 20.13);
    QCOMPARE(f.window->document().drivers()[velkaron::RC].offsetMm, 54321.5);

    // Open while the dialog shows: it shows the new file's drivers, and OK
    // keeps them.
    f.find<QPushButton>("PlotDriversButton")->click();
    f.answer = velkaron::ui::SaveChoice::Discard;
    f.nextFile = dir.filePath(QStringLiteral("b.vkd"));
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.find<QLineEdit>("LBDriverFileText")->text(), QDir::toNativeSeparators(QDir::cleanPath(quiet)));
    QVERIFY(f.find<QLineEdit>("LADriverFileText")->text().isEmpty());
    f.find<QPushButton>("DriversOK")->click();
    QVERIFY(f.window->document().drivers()[velkaron::LA].path.empty());
    QCOMPARE(f.window->document().drivers()[velkaron::LB].offsetMm, -7.25);
    QVERIFY(!f.window->windowTitle().endsWith("*"));
    QVERIFY(f.messages.empty());
}

// As a new user would: New, then Undo, then Save deleted the drivers' file.
void AcousticPlotsTest::undoAcrossNewKeepsTheDrivers() {
    QTemporaryDir dir;
    Fixture f;
    f.nextFile = copyDemo(dir, true);
    const QString side =
        QFileInfo(f.nextFile).absolutePath() + "/" + QFileInfo(f.nextFile).completeBaseName() + ".drivers";
    const QByteArray before = readText(side);
    QVERIFY(!before.isEmpty());
    f.action("mnuOpen")->trigger();
    f.press(Qt::Key_F1);
    QVERIFY(f.find<QCheckBox>("PlotAcousticCheck")->isChecked());
    f.action("mnuNew")->trigger();
    QCOMPARE(legendNames(leftChart(f)),
             QStringList({"Way A (electrical)", "Way B (electrical)", "Way C (electrical)", "Sum (electrical)"}));
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo New"));
    f.action("mnuUndo")->trigger();
    QCOMPARE(legendNames(leftChart(f)), QStringList({"Way A", "Way B", "Way C (minimum phase)", "Sum"}));
    f.action("mnuSave")->trigger();
    // The drivers are still beside the file (written out for both channels).
    const QByteArray after = readText(side);
    for (const QByteArray& line : before.split('\n'))
        if (line.startsWith("L")) QVERIFY2(after.contains(line), line.constData());
    QVERIFY(after.contains("RA\t12\tnormal\twoofer.frd"));
    QVERIFY(f.messages.empty());
}

// The shade of a protected way, as its overlay says it: from the plot
// area's left edge to the floor, labelled, over frequency only.
void AcousticPlotsTest::aProtectedWayIsShadedBelowItsFloor() {
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("a.vkd")), readText(kData + "/ui_unlinked_ab.vkd"));
    writeText(dir.filePath(QStringLiteral("a.drivers")), "Velkaron drivers 2\r\nLC\tfloor\t1500\r\n");
    Fixture f;
    f.nextFile = dir.filePath(QStringLiteral("a.vkd"));
    f.action("mnuOpen")->trigger();
    f.press(Qt::Key_F1);
    auto* graph = f.window->graph();
    ChartCanvas& left = graph->chart(0);
    QTRY_VERIFY(left.plotArea().width() > 0);
    auto shades = [&](int side) { return graph->shades(side).shades(); };
    QCOMPARE(shades(0).size(), std::size_t{1});
    const auto shade = shades(0)[0];
    QVERIFY2(shade.label.contains(QStringLiteral("Way C Left")) &&
                 shade.label.contains(QStringLiteral("protected below 1500 Hz")),
             qPrintable(shade.label));
    QCOMPARE(shade.floorHz, 1500.0);
    const QRectF area = left.plotArea();
    QCOMPARE(shade.area.left(), area.left());
    QCOMPARE(shade.area.height(), area.height());
    QVERIFY(std::abs(shade.area.right() - left.position(QPointF(1500, 0)).x()) < 0.5);
    // The right channel has no protected way.
    QVERIFY(shades(1).empty());
    // Zoomed above the floor nothing is shaded; back to the full range, it is.
    graph->zoomTo(2000, 20000, -40, 10);
    QVERIFY(shades(0).empty());
    graph->resetZoom();
    QCOMPARE(shades(0).size(), std::size_t{1});
    // The step view is over time: no floor to shade.
    Fixture::choose(f.find<QComboBox>("PlotQuantityCombo"), "Step");
    QVERIFY(shades(0).empty());
}

QTEST_MAIN(AcousticPlotsTest)
#include "acoustic_plots_test.moc"
