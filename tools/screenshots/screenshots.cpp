// Sets the window up for one of the README's screenshots and saves it:
//   velkaron_screenshots SCENE OUT.png
// Scenes: lr-sum (a Linkwitz-Riley two-way and its flat sum), readout (the
// cursor read-out and a crossover mark), group-delay, dark (the plot window
// under a dark palette), hidpi (the whole screen with the main window; run
// with QT_SCALE_FACTOR=2), used-last (COM Ports at the run after a USB
// adapter was confirmed: it is offered first and marked), zoomed (the
// frequency axis labelled around a crossover), step (the step response of
// the demonstration's three ways through their drivers), measured (a
// measurement of the finished demonstration over its predicted sum, with the
// difference). The demonstration is read from docs/demo: run from the
// repository's root.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "ui/main_window.h"
#include "ui/plots/chart_canvas.h"
#include "ui/plots/graph_window.h"

namespace {

velkaron::ui::MainWindow* window = nullptr;

template <typename T>
T* find(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) std::fprintf(stderr, "velkaron_screenshots: no %s\n", name);
    return found;
}

void choose(const char* combo, const char* text) {
    auto* box = find<QComboBox>(combo);
    const int index = box->findText(QString::fromLatin1(text));
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void type(const char* name, const char* text, bool enter = true) {
    auto* edit = find<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(text));
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
}

void trigger(const char* action) {
    find<QAction>(action)->trigger();
}

// A Linkwitz-Riley 24 dB/Oct two-way at 1 kHz on ways A and B of each
// channel, way C switched to a flat line far below them.
void linkwitzRileyTwoWay() {
    choose("LAFilterTypeCombo", "LowPass 24dB/Oct");
    choose("LBFilterTypeCombo", "HighPass 24dB/Oct");
    choose("LCFilterTypeCombo", "Flat");
    type("LCGainValue", "-100");
    for (const char* way : {"LA", "LB"}) {
        choose((QByteArray(way) + "FilterDesignCombo").constData(), "Linkwitz-Riley");
        type((QByteArray(way) + "FilterDesignFreqText").constData(), "1000");
    }
}

void hover(double hz, double level) {
    velkaron::ui::ChartCanvas& left = window->graph()->chart(0);
    const QPoint at = left.position(QPointF(hz, level)).toPoint();
    QWidget* surface = left.pointerSurface();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), surface->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
}

// A measurement of the finished demonstration as a room would give it: the
// prediction's flat sum with a gentle ripple and a dip, as an FRD file.
QString writeMeasurement(const QString& folder) {
    const QString path = folder + QStringLiteral("/finished.frd");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("* the finished three-way at 1 m\n");
    for (double hz = 20; hz <= 20000; hz *= std::pow(2.0, 1.0 / 48)) {
        const double ripple =
            1.2 * std::sin(std::log2(hz) * 5.0) - 4.0 * std::exp(-std::pow(std::log2(hz / 180), 2) * 8);
        file.write(QByteArray::number(hz, 'f', 2) + ' ' + QByteArray::number(ripple, 'f', 3) + " 0\n");
    }
    return path;
}

void darkPalette(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    const QColor window(0x2d, 0x2d, 0x30), base(0x1e, 0x1e, 0x1e), text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x40));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    app.setPalette(p);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: velkaron_screenshots lr-sum|readout|group-delay|dark|hidpi|used-last|zoomed|step|measured "
                     "OUT.png\n");
        return 2;
    }
    const QByteArray scene = argv[1];
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (scene == "dark") darkPalette(app);
    // The settings of this run only: the user's own stay as they are.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const std::string adapter = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    if (scene == "used-last")
        QSettings(QStringLiteral("Velkaron"), QStringLiteral("Velkaron Configurator"))
            .setValue(QStringLiteral("lastPort"), QString::fromStdString(adapter));
    velkaron::ui::MainWindow main;
    window = &main;
    // The offline reminders of the edits are no part of the pictures.
    main.setMessageSink([](const velkaron::Message&) {});
    main.move(0, 0);
    main.show();
    QTest::qWait(200);

    QWidget* shot = nullptr;
    if (scene == "used-last") {
        main.setPortFinder([adapter](const std::string&) {
            return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1", adapter};
        });
        trigger("mnuCommunication");
    } else if (scene == "hidpi") {
        // Both channels: six panels, wider than the scaled screen.
        trigger("mnuConf");
        find<QCheckBox>("ConfLinkChannelsCheck")->click();
        find<QPushButton>("Command1")->click();
    } else if (scene == "step" || scene == "measured") {
        // The demonstration with its drivers: the acoustic view comes on.
        QTemporaryDir folder;
        const QString measurement = writeMeasurement(folder.path());
        QString next = QFileInfo(QStringLiteral("docs/demo/three-way.vkd")).absoluteFilePath();
        main.setFileChooser([&next](const velkaron::ui::FileRequest&) { return next; });
        trigger("mnuOpen");
        trigger("mnuPlot");
        shot = main.graph();
        shot->move(0, 0);
        shot->raise();
        if (scene == "step") {
            choose("PlotQuantityCombo", "Step");
            const auto [bottom, top] = main.graph()->verticalRange();
            main.graph()->zoomTo(0, 3, bottom, top);
        } else {
            next = measurement;
            trigger("PlotMeasuredOpen");
            choose("PlotSmoothingCombo", "1/6 oct");
            // Wide enough for the six names of the legend in full.
            shot->resize(960, shot->height());
        }
    } else {
        // The group delay of the default three ways: a Linkwitz-Riley pair
        // and its sum share one phase, so their curves would lie on one line.
        if (scene != "group-delay") linkwitzRileyTwoWay();
        trigger("mnuPlot");
        shot = main.graph();
        shot->move(0, 0);
        shot->raise();
        if (scene == "group-delay") choose("PlotQuantityCombo", "Group Delay");
        if (scene == "zoomed") main.graph()->zoomTo(700, 1400, -12, 3);
    }
    QTest::qWait(300);
    if (scene == "readout" || scene == "dark") hover(1000, -6);
    QTest::qWait(100);

    QPixmap picture;
    if (scene == "used-last") {
        // The dialog with its list open: a popup of its own, so from the screen.
        auto* dialog = find<QWidget>("Serial");
        auto* ports = find<QComboBox>("comports");
        ports->showPopup();
        QTest::qWait(300);
        const QRect area =
            dialog->frameGeometry().united(ports->view()->window()->frameGeometry()).adjusted(-8, -8, 8, 8);
        picture = main.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    } else {
        picture = shot ? shot->grab() : main.screen()->grabWindow(0);
    }
    if (!picture.save(out, "PNG")) {
        std::fprintf(stderr, "velkaron_screenshots: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
