// Sets the window up for the README's pictures of the Crossover Designer and
// of protected ways, and saves one (run under Xvfb on a 1920 x 1200 screen,
// QT_QPA_PLATFORM=xcb, from the repository's top folder):
//   velkaron_designer_screenshots SCENE OUT.png
// Scenes: designer (a Linkwitz-Riley three-way and its predicted sum),
// fit (the fit of a three-way to the drivers of tests/data/fit, previewed),
// fit-held (the same with the crossover frequencies held),
// refused (an Apply that would hurt a protected tweeter, and the question),
// protected (the plot window shading a protected way's region), unknown (a
// preset whose side file has a typo: the question before anything is sent).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "device/port.h"
#include "ui/designer/crossover_designer_dialog.h"
#include "ui/file/preset_commands.h"
#include "ui/main_window.h"
#include "ui/plots/graph_window.h"

namespace {

velkaron::ui::MainWindow* window = nullptr;

template <typename T>
T* find(const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) std::fprintf(stderr, "velkaron_designer_screenshots: no %s\n", qPrintable(name));
    return found;
}

void type(const QString& name, const QString& text) {
    auto* edit = find<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A port that opens whatever it is given and answers nothing: the question
// comes before anything would be sent.
class AnyPort : public velkaron::Port {
public:
    bool open(const std::string&, velkaron::OpenFailure&) override { return opened_ = true; }
    void close() override { opened_ = false; }
    bool isOpen() const override { return opened_; }
    bool write(std::string_view) override { return opened_; }
    std::string read() override { return {}; }
    void wait(Clock::time_point, std::size_t) override {}
    std::string failure() const override { return {}; }

private:
    bool opened_ = false;
};

// COM Ports: a stand-in crossover on "/dev/ttyUSB0", taken without a download.
void connectToStandIn(velkaron::ui::MainWindow& main) {
    main.setPort(std::make_unique<AnyPort>());
    find<QAction>(QStringLiteral("mnuCommunication"))->trigger();
    QLineEdit* port = find<QComboBox>(QStringLiteral("comports"))->lineEdit();
    port->setFocus();
    port->selectAll();
    QTest::keyClick(port, Qt::Key_Delete);
    QTest::keyClicks(port, QStringLiteral("/dev/ttyUSB0"));
    if (auto* download = find<QCheckBox>(QStringLiteral("SerialDownloadCheck")); download->isChecked())
        download->click();
    find<QPushButton>(QStringLiteral("SerialOK"))->click();
}

// The Drivers dialog of the plot window, as the user fills it in.
void chooseDrivers(bool withFiles, const QString& floorOfWayC) {
    find<QAction>(QStringLiteral("mnuPlot"))->trigger();
    find<QPushButton>(QStringLiteral("PlotDriversButton"))->click();
    if (withFiles) {
        const char* const files[] = {"woofer", "midrange", "tweeter"};
        const double offsets[] = {30, 20, 10};
        for (int i = 0; i < 3; ++i) {
            const QString way = QStringLiteral("L") + QChar('A' + i);
            find<QLineEdit>(way + "DriverFileText")
                ->setText(QStringLiteral("tests/data/fit/%1.frd").arg(QString::fromLatin1(files[i])));
            find<QDoubleSpinBox>(way + "DriverOffsetValue")->setValue(offsets[i]);
        }
    }
    if (!floorOfWayC.isEmpty()) type(QStringLiteral("LCDriverFloorValue"), floorOfWayC);
    find<QPushButton>(QStringLiteral("DriversOK"))->click();
}

QPixmap grabAround(const QWidget* a, const QWidget* b) {
    const QRect area = a->frameGeometry().united(b->frameGeometry()).adjusted(-4, -4, 4, 4);
    return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: velkaron_designer_screenshots designer|fit|fit-held|refused|protected|unknown OUT.png\n");
        return 2;
    }
    const QByteArray scene = argv[1];
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The settings of this run only: the user's own stay as they are.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    velkaron::ui::MainWindow main;
    window = &main;
    main.setMessageSink([](const velkaron::Message&) {});
    main.move(0, 0);
    main.show();
    QTest::qWait(200);

    QPixmap picture;
    if (scene == "designer" || scene == "fit" || scene == "fit-held") {
        const bool fit = scene != "designer";
        if (fit) {
            chooseDrivers(true, QString());
            main.graph()->hide();
        }
        find<QAction>(QStringLiteral("mnuCrossoverDesigner"))->trigger();
        auto* dialog = main.crossoverDesigner();
        dialog->resize(1100, 820);
        dialog->move(0, 0);
        if (fit) {
            find<QSpinBox>(QStringLiteral("CrossoverFreq1Value"))->setValue(500);
            find<QSpinBox>(QStringLiteral("CrossoverFreq2Value"))->setValue(4000);
            if (scene == "fit-held") find<QCheckBox>(QStringLiteral("FitHoldFrequenciesCheck"))->click();
            find<QPushButton>(QStringLiteral("FitButton"))->click();
        }
        QTest::qWait(400);
        picture = dialog->grab();
    } else if (scene == "unknown") {
        // A preset whose side file has one typo ("normall") beside a floor.
        QTemporaryDir presets;
        QFile::copy(QStringLiteral("docs/demo/three-way.vkd"), presets.path() + "/speaker.vkd");
        QFile side(presets.path() + "/speaker.drivers");
        side.open(QIODevice::WriteOnly);
        side.write("Velkaron drivers 2\r\nLC\t0\tnormall\ttweeter.frd\r\nLC\tfloor\t1500\r\n");
        side.close();
        auto* commands = main.findChild<velkaron::ui::PresetCommands*>();
        commands->setFolderChooser([&](const QString&) { return presets.path(); });
        find<QAction>(QStringLiteral("mnuPresetFolder"))->trigger();
        connectToStandIn(main);
        QTest::qWait(300);
        QTimer::singleShot(600, [&] {
            QWidget* question = QApplication::activeModalWidget();
            if (!question) return;
            question->move(main.frameGeometry().right() + 12, main.frameGeometry().top() + 160);
            QTest::qWait(200);
            picture = grabAround(&main, question);
            QTest::keyClick(question, Qt::Key_Escape);  // Cancel
        });
        find<QAction>(QStringLiteral("mnuPreset1"))->trigger();
    } else if (scene == "refused" || scene == "protected") {
        connectToStandIn(main);
        chooseDrivers(false, QStringLiteral("1500"));
        // A tweeter's high-pass typed at 1000 Hz instead of 10000.
        type(QStringLiteral("LCHPFreqValue"), QStringLiteral("1000"));
        QTest::qWait(300);
        if (scene == "protected") {
            main.graph()->move(0, 0);
            main.graph()->raise();
            QTest::qWait(300);
            picture = main.graph()->grab();
        } else {
            main.graph()->hide();
            QTimer::singleShot(600, [&] {
                QWidget* question = QApplication::activeModalWidget();
                if (!question) return;
                // Beside the window: without a window manager it would hide the panels.
                question->move(main.frameGeometry().right() + 12, main.frameGeometry().top() + 160);
                QTest::qWait(200);
                picture = grabAround(&main, question);
                QTest::keyClick(question, Qt::Key_Escape);  // Cancel
            });
            find<QPushButton>(QStringLiteral("LCApplyButton"))->click();
        }
    }
    if (picture.isNull() || !picture.save(out, "PNG")) {
        std::fprintf(stderr, "velkaron_designer_screenshots: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
