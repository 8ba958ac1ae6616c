// What a keystroke costs while the plot window is shown: from a character
// typed into a frequency box to both charts repainted. The window is the
// real one (offscreen platform), the channels unlinked so that both charts
// are drawn with their sums; each keystroke is one character typed or
// erased in Way A Left's SVF 1 frequency box, so that the text stays a
// valid value and every keystroke redraws. Prints the median and the worst
// of the runs in milliseconds, as wall time and as the CPU time of the
// program's one thread (the first grows with the load of a shared machine,
// the second hardly).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "ui/main_window.h"
#include "ui/plots/chart_canvas.h"
#include "ui/plots/graph_window.h"

namespace {

QWidget* findNamed(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (QWidget* w = top->objectName() == QLatin1String(name) ? top : top->findChild<QWidget*>(name)) return w;
    return nullptr;
}

void press(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velkaron::ui::MainWindow window;
    window.show();
    // Channels unlinked, so that both charts are drawn.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->objectName() == QLatin1String("mnuConf")) action->trigger();
    if (auto* link = static_cast<QCheckBox*>(findNamed("ConfLinkChannelsCheck")); link && link->isChecked())
        link->click();
    if (auto* ok = static_cast<QPushButton*>(findNamed("Command1"))) ok->click();
    for (QAction* action : window.findChildren<QAction*>())
        if (action->objectName() == QLatin1String("mnuPlot")) action->trigger();
    QApplication::processEvents();

    auto* type = static_cast<QComboBox*>(findNamed("LAFilterTypeCombo"));
    auto* edit = static_cast<QLineEdit*>(findNamed("LASVF1FreqValue"));
    velkaron::ui::GraphWindow* graph = window.graph();
    velkaron::ui::ChartCanvas* left = graph ? &graph->chart(0) : nullptr;
    velkaron::ui::ChartCanvas* right = graph ? &graph->chart(1) : nullptr;
    if (!type || !edit || !left || !right) {
        std::fprintf(stderr, "keystroke_bench: the window lacks a control it needs\n");
        return 1;
    }
    // A type with an SVF: "LowPass 24dB/Oct" (two sections, a one-pole pair).
    const int index = type->findText(QStringLiteral("LowPass 24dB/Oct"));
    type->setCurrentIndex(index);
    Q_EMIT type->activated(index);
    QApplication::processEvents();
    edit->setFocus();
    edit->selectAll();
    press(edit, Qt::Key_Backspace, QString());
    for (const char c : {'1', '0', '0'}) press(edit, Qt::Key(c), QString(QChar(c)));
    QApplication::processEvents();

    constexpr int kRuns = 400;
    std::vector<double> ms, typed, cpu;
    ms.reserve(kRuns);
    cpu.reserve(kRuns);
    typed.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        // 100 -> 1000 -> 100 -> ...: both texts are valid frequencies.
        const bool add = i % 2 == 0;
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        if (add)
            press(edit, Qt::Key_0, QStringLiteral("0"));
        else
            press(edit, Qt::Key_Backspace, QString());
        const auto computed = std::chrono::steady_clock::now();
        left->paintNow();
        right->paintNow();
        const auto end = std::chrono::steady_clock::now();
        cpu.push_back(threadCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        typed.push_back(std::chrono::duration<double, std::milli>(computed - start).count());
        QApplication::processEvents();
    }
    if (edit->text() != QStringLiteral("100")) {
        std::fprintf(stderr, "keystroke_bench: the box holds %s, not the text typed\n", qPrintable(edit->text()));
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(typed.begin(), typed.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("keystroke to repainted charts, %d runs: median %.2f ms, 90th percentile %.2f ms, worst %.2f ms\n",
                kRuns, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    std::printf("CPU time of the same: median %.2f ms, 90th percentile %.2f ms, worst %.2f ms\n", cpu[cpu.size() / 2],
                cpu[cpu.size() * 9 / 10], cpu.back());
    std::printf("of which the keystroke up to new curves (before painting): median %.2f ms\n", typed[typed.size() / 2]);
    return 0;
}
