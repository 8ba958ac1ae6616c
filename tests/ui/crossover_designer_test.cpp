// The Crossover Designer in the window: opened from the Configure menu and
// from each panel's Filter Design area, its preview and notes before anything
// changes, OK as one undo step that sends nothing, Cancel and the close box
// changing nothing, a request the hardware cannot hold, and the fit to the
// drivers with its preview.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "plots/response.h"
#include "ui/designer/crossover_designer_dialog.h"
#include "ui_test_support.h"

using namespace velkaron;
using namespace velkaron::ui;
using namespace velkaron::ui::test;

class CrossoverDesignerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromTheMenuAndTheFilterDesignArea();
    void okWritesTheDesignAsOneStepAndSendsNothing();
    void cancelAndTheCloseBoxChangeNothing();
    void aRequestTheHardwareCannotHoldIsRefusedWithWhatFits();
    void aFitIsPreviewedThenTakenWithTheDesign();
    void aFitCanHoldTheCrossoverFrequencies();
    void withoutDriversThereIsNothingToFit();
    void itScrollsWhenSmallAndKeepsItsPlace();
};

namespace {

// A port that opens whatever name it is given, answers nothing and keeps
// every byte written to it: what reached the crossover.
class RecordingPort : public Port {
public:
    explicit RecordingPort(std::string& written) : written_(written) {}
    bool open(const std::string&, OpenFailure&) override { return opened_ = true; }
    void close() override { opened_ = false; }
    bool isOpen() const override { return opened_; }
    bool write(std::string_view bytes) override {
        written_ += bytes;
        return opened_;
    }
    std::string read() override { return {}; }
    void wait(Clock::time_point, std::size_t) override {}
    std::string failure() const override { return {}; }

private:
    std::string& written_;
    bool opened_ = false;
};

CrossoverDesignerDialog* openDesigner(Fixture& f) {
    f.action("mnuCrossoverDesigner")->trigger();
    return f.window->crossoverDesigner();
}

// The drivers of tests/data/fit, chosen in the plot window's Drivers dialog.
void chooseFitDrivers(Fixture& f) {
    f.action("mnuPlot")->trigger();
    f.find<QPushButton>("PlotDriversButton")->click();
    const char* const files[] = {"woofer", "midrange", "tweeter"};
    const double offsets[] = {30, 20, 10};
    for (int i = 0; i < 3; ++i) {
        const QString way = QStringLiteral("L") + QChar('A' + i);
        f.find<QLineEdit>(way + "DriverFileText")
            ->setText(QStringLiteral(VELKARON_TEST_DATA "/fit/%1.frd").arg(QString::fromLatin1(files[i])));
        f.find<QDoubleSpinBox>(way + "DriverOffsetValue")->setValue(offsets[i]);
    }
    f.find<QPushButton>("DriversOK")->click();
}

// "Way A Left, 2 Poles Low Pass Freq.: 497 Hz → 283 Hz": the value after.
QString changedTo(const QListWidget* changes, const QString& start) {
    for (int i = 0; i < changes->count(); ++i) {
        const QString text = changes->item(i)->text();
        if (text.startsWith(start)) return text.section(QStringLiteral("\u2192 "), 1).section(' ', 0, 0);
    }
    return {};
}

}  // namespace

void CrossoverDesignerTest::opensFromTheMenuAndTheFilterDesignArea() {
    Fixture f;
    CrossoverDesignerDialog* dialog = openDesigner(f);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Crossover Designer"));
    // Modal to the main window: the panels cannot change under a plan or a
    // fit (the plot window's drivers can: see withoutDriversThereIsNothingToFit).
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    f.find<QPushButton>("CrossoverCancel")->click();
    QVERIFY(!dialog->isVisible());
    // Each panel that shows an alignment box has the button beside it.
    for (const char* way : {"LA", "LB", "LC"}) {
        auto* button = f.find<QToolButton>(QString::fromLatin1(way) + "CrossoverDesignButton");
        QVERIFY2(button && button->isVisible(), way);
        button->click();
        QVERIFY2(dialog->isVisible(), way);
        f.find<QPushButton>("CrossoverCancel")->click();
    }
    // A way that follows the way before it in a chain has neither.
    f.action("mnuConf")->trigger();
    Fixture::choose(f.find<QComboBox>("ConfWayBInCombo"), "Way A Output");
    f.find<QPushButton>("Command1")->click();
    QVERIFY(!f.find<QToolButton>("LBCrossoverDesignButton")->isVisible());
    QVERIFY(f.find<QToolButton>("LACrossoverDesignButton")->isVisible());
}

void CrossoverDesignerTest::okWritesTheDesignAsOneStepAndSendsNothing() {
    Fixture f;
    std::string written;
    f.window->setPort(std::make_unique<RecordingPort>(written));
    f.action("mnuCommunication")->trigger();
    Fixture::type(f.find<QComboBox>("comports")->lineEdit(), "/dev/ttyUSB0");
    if (f.find<QCheckBox>("SerialDownloadCheck")->isChecked()) f.find<QCheckBox>("SerialDownloadCheck")->click();
    f.find<QPushButton>("SerialOK")->click();
    QVERIFY(written.empty());
    const auto before = f.window->model().ways;

    // As it opens: three ways, Linkwitz-Riley, 12 dB/Oct at 300 Hz and 3000 Hz.
    CrossoverDesignerDialog* dialog = openDesigner(f);
    QCOMPARE(f.find<QComboBox>("CrossoverAlignmentCombo")->currentText(), QStringLiteral("Linkwitz-Riley"));
    // The predicted sum before anything changes: the three ways and their
    // sum, which a Linkwitz-Riley crossover keeps flat (within 1 dB from 20 Hz
    // to 20 kHz).
    const std::vector<PreviewCurve>& curves = dialog->sumChart()->curves();
    QCOMPARE(curves.size(), std::size_t{4});
    QCOMPARE(curves[2].label, std::string("Way C (tweeter)"));
    QCOMPARE(curves.back().kind, PreviewCurve::Kind::Sum);
    const std::vector<float>& grid = PlotFrequencies();
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i] >= 20 && grid[i] <= 20000)
            QVERIFY2(std::abs(curves.back().db[i]) <= 1.0, qPrintable(QString::number(grid[i])));
    // What it chose, in words: 3000 Hz is 3018 Hz on the potentiometer.
    const QString notes = f.find<QLabel>("CrossoverNotes")->text();
    QVERIFY2(notes.contains("The tweeter on Way C: HighPass 12dB/Oct."), qPrintable(notes));
    QVERIFY2(notes.contains("3018 Hz"), qPrintable(notes));
    QVERIFY(f.window->model().ways == before);

    f.find<QPushButton>("CrossoverOK")->click();
    QVERIFY(!dialog->isVisible());
    const Window& w = f.window->model();
    QCOMPARE(w.way(LA).FilterTypeCombo.text, std::string("LowPass 12dB/Oct"));
    QCOMPARE(w.way(LB).FilterTypeCombo.text, std::string("BandPass 12-12dB/Oct"));
    QCOMPARE(w.way(LC).FilterTypeCombo.text, std::string("HighPass 12dB/Oct"));
    // A second-order Linkwitz-Riley side is two first-order Butterworths: Q 0.5.
    QCOMPARE(w.way(LA).SVF1FreqValue.text, std::string("300"));
    QCOMPARE(w.way(LA).SVF1QValue.text, std::string("0.5"));
    QCOMPARE(w.way(LC).SVF1FreqValue.text, std::string("3018"));
    // Both sides of the band-pass in one pass.
    QStringList bandPass{QString::fromStdString(w.way(LB).SVF1FreqValue.text),
                         QString::fromStdString(w.way(LB).SVF2FreqValue.text)};
    bandPass.sort();
    QCOMPARE(bandPass, (QStringList{"300", "3018"}));
    QCOMPARE(f.find<QLineEdit>("LCSVF1FreqValue")->text(), QStringLiteral("3018"));
    QVERIFY(written.empty());
    QVERIFY(f.messages.empty());

    // One step: one Undo brings back every way as it was.
    QCOMPARE(f.action("mnuUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Crossover design"));
    f.action("mnuUndo")->trigger();
    QVERIFY(f.window->model().ways == before);
    QVERIFY(written.empty());
}

void CrossoverDesignerTest::cancelAndTheCloseBoxChangeNothing() {
    Fixture f;
    const auto before = f.window->model().ways;
    const std::vector<std::pair<const char*, std::function<void(CrossoverDesignerDialog*)>>> leaves{
        {"Cancel", [&](CrossoverDesignerDialog*) { f.find<QPushButton>("CrossoverCancel")->click(); }},
        {"the close box", [](CrossoverDesignerDialog* d) { d->close(); }},
        {"Esc", [](CrossoverDesignerDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& [how, leave] : leaves) {
        CrossoverDesignerDialog* dialog = openDesigner(f);
        Fixture::choose(f.find<QComboBox>("CrossoverWaysCombo"), "2 ways: woofer and tweeter");
        f.find<QSpinBox>("CrossoverFreq1Value")->setValue(2000);
        leave(dialog);
        QVERIFY2(!dialog->isVisible(), how);
        QVERIFY2(f.window->model().ways == before, how);
        QVERIFY2(!f.action("mnuUndo")->isEnabled(), how);
    }
}

void CrossoverDesignerTest::aRequestTheHardwareCannotHoldIsRefusedWithWhatFits() {
    Fixture f;
    CrossoverDesignerDialog* dialog = openDesigner(f);
    auto* ok = f.find<QPushButton>("CrossoverOK");
    // A Linkwitz-Riley 24 dB/Oct three-way needs a BandPass 24-24dB/Oct,
    // which takes two chained ways: no room in Stereo.
    for (const char* slope : {"CrossoverSlope1Combo", "CrossoverSlope2Combo"})
        Fixture::choose(f.find<QComboBox>(slope), "24 dB/Oct");
    QVERIFY(!ok->isEnabled());
    const QString refusal = f.find<QLabel>("CrossoverNotes")->text();
    QVERIFY2(refusal.startsWith("The hardware cannot hold a Linkwitz-Riley 3-way crossover at 24 dB/Oct in Stereo"),
             qPrintable(refusal));
    QVERIFY(dialog->sumChart()->curves().empty());
    auto* nearest = f.find<QPushButton>("CrossoverNearestButton");
    QVERIFY(nearest->isVisible());
    QCOMPARE(nearest->text().remove(QLatin1Char('&')), QStringLiteral("Use 12 / 12 dB/Oct"));
    nearest->click();
    QCOMPARE(f.find<QComboBox>("CrossoverSlope1Combo")->currentText(), QStringLiteral("12 dB/Oct"));
    QCOMPARE(f.find<QComboBox>("CrossoverSlope2Combo")->currentText(), QStringLiteral("12 dB/Oct"));
    QVERIFY(ok->isEnabled());
    QVERIFY(!nearest->isVisible());
    QVERIFY(!dialog->sumChart()->curves().empty());

    // Linkwitz-Riley needs even slopes; Chebyshev asks for its ripple.
    QVERIFY(!f.find<QComboBox>("CrossoverRippleCombo")->isVisible());
    Fixture::choose(f.find<QComboBox>("CrossoverAlignmentCombo"), "Chebishev");
    QVERIFY(f.find<QComboBox>("CrossoverRippleCombo")->isVisible());
    QVERIFY(ok->isEnabled());
}

void CrossoverDesignerTest::aFitIsPreviewedThenTakenWithTheDesign() {
    Fixture f;
    chooseFitDrivers(f);
    QVERIFY2(f.messages.empty(), f.messages.empty() ? "" : f.messages[0].text.c_str());
    const auto before = f.window->model().ways;
    CrossoverDesignerDialog* dialog = openDesigner(f);
    f.find<QSpinBox>("CrossoverFreq1Value")->setValue(500);
    f.find<QSpinBox>("CrossoverFreq2Value")->setValue(4000);
    auto* fit = f.find<QPushButton>("FitButton");
    QVERIFY(fit->isEnabled());
    fit->click();

    // The worst deviation from a flat sum in the band, before and after.
    const QString result = f.find<QLabel>("FitResultText")->text();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Left and Right: worst deviation from 150 Hz to 10000 Hz: before "
                                          "([0-9.]+) dB, after ([0-9.]+) dB$"))
            .match(result);
    QVERIFY2(m.hasMatch(), qPrintable(result));
    QVERIFY2(m.captured(2).toDouble() < m.captured(1).toDouble(), qPrintable(result));
    QVERIFY2(m.captured(2).toDouble() <= 1.0, qPrintable(result));
    // The preview: each way through its driver, the sum, the target dashed.
    const std::vector<PreviewCurve>& preview = dialog->fitChart()->curves();
    QVERIFY(std::any_of(preview.begin(), preview.end(),
                        [](const PreviewCurve& c) { return c.kind == PreviewCurve::Kind::Target; }));
    QVERIFY(std::any_of(preview.begin(), preview.end(),
                        [](const PreviewCurve& c) { return c.kind == PreviewCurve::Kind::Sum; }));
    // The changes with their units, the left panels only while linked.
    auto* changes = f.find<QListWidget>("FitChangesList");
    QVERIFY(changes->count() > 0);
    const QString lowPass = changedTo(changes, QStringLiteral("Way A Left, 2 Poles Low Pass Freq.: 497 Hz"));
    QVERIFY2(!lowPass.isEmpty(), qPrintable(changes->item(0)->text()));
    for (int i = 0; i < changes->count(); ++i)
        QVERIFY2(changes->item(i)->text().contains(" Left, "), qPrintable(changes->item(i)->text()));
    auto* take = f.find<QCheckBox>("FitApplyCheck");
    QVERIFY(take->isEnabled() && take->isChecked());
    QVERIFY(f.window->model().ways == before);

    // Cancel after a fit changes nothing either.
    f.find<QPushButton>("CrossoverCancel")->click();
    QVERIFY(f.window->model().ways == before);

    // Changing the design forgets the fit; Fit again, and OK takes both as
    // one step.
    openDesigner(f);
    fit->click();
    QVERIFY(take->isChecked());
    f.find<QSpinBox>("CrossoverFreq2Value")->setValue(3900);
    QVERIFY(!take->isEnabled());
    f.find<QSpinBox>("CrossoverFreq2Value")->setValue(4000);
    fit->click();
    QCOMPARE(changedTo(changes, QStringLiteral("Way A Left, 2 Poles Low Pass Freq.: 497 Hz")), lowPass);
    f.find<QPushButton>("CrossoverOK")->click();
    QCOMPARE(f.window->model().way(LA).SVF1FreqValue.text, lowPass.toStdString());
    QCOMPARE(f.window->model().way(LB).FilterTypeCombo.text, std::string("BandPass 12-12dB/Oct"));
    f.action("mnuUndo")->trigger();
    QVERIFY(f.window->model().ways == before);

    // Without the fit taken OK writes the design alone.
    openDesigner(f);
    fit->click();
    take->click();
    f.find<QPushButton>("CrossoverOK")->click();
    QCOMPARE(f.window->model().way(LA).SVF1FreqValue.text, std::string("497"));
}

void CrossoverDesignerTest::aFitCanHoldTheCrossoverFrequencies() {
    Fixture f;
    chooseFitDrivers(f);
    CrossoverDesignerDialog* dialog = openDesigner(f);
    f.find<QSpinBox>("CrossoverFreq1Value")->setValue(500);
    f.find<QSpinBox>("CrossoverFreq2Value")->setValue(4000);
    auto* fit = f.find<QPushButton>("FitButton");
    auto* take = f.find<QCheckBox>("FitApplyCheck");
    auto* hold = f.find<QCheckBox>("FitHoldFrequenciesCheck");
    QVERIFY(hold->isVisible() && !hold->isChecked());
    // A fit made without the hold is forgotten when the hold is ticked, its
    // phases too.
    auto* phases = f.find<QLabel>("FitPhaseText");
    QVERIFY(!phases->isVisible());
    fit->click();
    QVERIFY(take->isEnabled());
    QVERIFY(phases->isVisible());
    hold->click();
    QVERIFY(!take->isEnabled());
    QVERIFY(!phases->isVisible());
    QVERIFY(dialog->fitRequest() && dialog->fitRequest()->holdFrequencies);

    fit->click();
    const QString result = f.find<QLabel>("FitResultText")->text();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("before ([0-9.]+) dB, after ([0-9.]+) dB$")).match(result);
    QVERIFY2(m.hasMatch(), qPrintable(result));
    QVERIFY2(m.captured(2).toDouble() < m.captured(1).toDouble(), qPrintable(result));
    // How the neighbouring ways track each other where they cross.
    const QString crossings = phases->text();
    QVERIFY2(phases->isVisible() &&
                 QRegularExpression(QStringLiteral("^Phase at the crossovers:\n"
                                                   "Way A and Way B cross at \\d+ Hz: -?\\d+\u00b0 and -?\\d+\u00b0, "
                                                   "\\d+\u00b0 apart\n"
                                                   "Way B and Way C cross at \\d+ Hz: -?\\d+\u00b0 and -?\\d+\u00b0, "
                                                   "\\d+\u00b0 apart$"))
                     .match(crossings)
                     .hasMatch(),
             qPrintable(crossings));
    // Qs and gains change, no frequency does.
    auto* changes = f.find<QListWidget>("FitChangesList");
    QVERIFY(changes->count() > 0);
    for (int i = 0; i < changes->count(); ++i)
        QVERIFY2(!changes->item(i)->text().contains(QStringLiteral("Freq.")), qPrintable(changes->item(i)->text()));
    QVERIFY(take->isChecked());
    f.find<QPushButton>("CrossoverOK")->click();
    // The frequencies the designer laid out (at the taps the hardware holds).
    QCOMPARE(f.window->model().way(LA).SVF1FreqValue.text, std::string("497"));
    QCOMPARE(f.window->model().way(LC).SVF1FreqValue.text, f.window->model().way(LB).SVF1FreqValue.text);
}

void CrossoverDesignerTest::withoutDriversThereIsNothingToFit() {
    Fixture f;
    CrossoverDesignerDialog* dialog = openDesigner(f);
    QVERIFY(!f.find<QPushButton>("FitButton")->isEnabled());
    QVERIFY(f.find<QLabel>("FitResultText")->text().startsWith("No way has a driver"));
    // The drivers can be given while it shows: it blocks the panels only,
    // not the plot window, and follows the drivers chosen there.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(dialog->isVisible());
    chooseFitDrivers(f);
    QVERIFY(dialog->isVisible());
    QVERIFY(f.find<QPushButton>("FitButton")->isEnabled());
    f.find<QPushButton>("FitButton")->click();
    QVERIFY2(f.find<QLabel>("FitResultText")->text().contains(QStringLiteral("worst deviation")),
             qPrintable(f.find<QLabel>("FitResultText")->text()));
}

// Made small, nothing is cut off unseen: it scrolls. Its place and size are
// kept for the next opening, in this run and the next.
void CrossoverDesignerTest::itScrollsWhenSmallAndKeepsItsPlace() {
    QRect kept;
    {
        Fixture f;
        CrossoverDesignerDialog* dialog = openDesigner(f);
        auto* scroll = f.find<QScrollArea>("CrossoverDesignerScroll");
        QVERIFY(scroll);
        dialog->resize(420, 300);
        QCoreApplication::processEvents();
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        dialog->move(dialog->pos() + QPoint(25, 35));
        QCoreApplication::processEvents();
        kept = dialog->geometry();
        f.find<QPushButton>("CrossoverCancel")->click();
        QVERIFY(!dialog->isVisible());
    }
    Fixture f(Fixture::Settings::Kept);
    CrossoverDesignerDialog* dialog = openDesigner(f);
    QCOMPARE(dialog->geometry(), kept);
}

QTEST_MAIN(CrossoverDesignerTest)
#include "crossover_designer_test.moc"
