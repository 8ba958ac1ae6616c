// The plot window's acoustic view as the user sees it refresh: a 100,000-line
// driver file on every way, then the charts redrawn (model, curves, chart
// series, and the paint of the shown window). Prints the time of reading the
// file and the median and worst of 50 refreshes.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "model/reactions.h"
#include "plots/drivers.h"
#include "ui/plots/graph_window.h"

namespace {

// Discards every message, so the benchmark prints only its results.
class QuietEffects : public velkaron::RecordingEffects {
public:
    void notify(const velkaron::Message&) override {}
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The temporary directory, and the file written into it, go away when dir is destroyed at the
    // end of main.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("driver.frd"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write("* Freq(Hz) SPL(dB) Phase(degrees)\r\n");
        const int points = 100000;
        char line[96];
        for (int i = 0; i < points; ++i) {
            // The grid is the same as in the Google Benchmark version: 2 Hz at i = 0, 24 kHz at
            // the last point.
            const double f = 2.0 * std::pow(12000.0, static_cast<double>(i) / (points - 1));
            const double x = f / 50.0;
            const double db = 20 * std::log10(x * x / std::hypot(1 - x * x, x / 0.7));
            // 57.2957… converts radians to degrees. At x = 1 the phase is −90 + 180 = 90.
            const double deg = std::atan2(x / 0.7, 1 - x * x) * -57.29577951308232 + 180;
            // snprintf returns the length it wrote, so only that line's characters are written,
            // not the whole 96-byte buffer.
            file.write(line, std::snprintf(line, sizeof line, "%.6f %.4f %.4f\r\n", f, db, deg));
        }
    }
    velkaron::DriverAssignments assigned{};
    for (auto& d : assigned) d.path = path.toStdString();
    auto start = std::chrono::steady_clock::now();
    const velkaron::LoadedDrivers loaded = velkaron::loadDrivers(assigned);  // six times the same file
    // Dividing by 6 gives the average time for one file.
    const double readMs = millisecondsSince(start) / 6.0;
    // A failure to load any assignment exits before anything is timed.
    if (!loaded.problems.empty()) return 1;

    QuietEffects fx;
    velkaron::Window w = velkaron::freshWindow(fx);
    velkaron::ui::GraphWindow graph(velkaron::ui::Twips(), nullptr);
    // Checking this box is what makes graph.options() ask for the acoustic view.
    graph.findChild<QCheckBox*>(QStringLiteral("PlotAcousticCheck"))->setChecked(true);
    graph.show();
    // The first draw and event pass happen untimed, so the window's first layout and paint stay
    // out of the 50 samples.
    graph.draw(velkaron::plotModel(w, loaded.drivers, graph.options()));
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        start = std::chrono::steady_clock::now();
        graph.draw(velkaron::plotModel(w, loaded.drivers, graph.options()));
        // repaint paints at once rather than queueing, and processEvents then drains what the draw
        // posted, so each sample covers the whole redraw.
        graph.repaint();
        QApplication::processEvents();
        times.push_back(millisecondsSince(start));
    }
    // With 50 sorted samples, times[25] is the upper of the two middle values and back() the
    // slowest.
    std::sort(times.begin(), times.end());
    std::printf("read a 100,000-line FRD file onto the grid: %.1f ms\n", readMs);
    std::printf("acoustic refresh of the plot window (3 ways + sum): median %.1f ms, worst %.1f ms\n",
                times[times.size() / 2], times.back());
    return 0;
}
