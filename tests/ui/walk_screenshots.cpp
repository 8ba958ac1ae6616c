// Takes the README's screenshots of a new user's mistakes, under a real X
// server (Xvfb): a measurement file opened by mistake (refused, the window as
// it was), and New then Undo with the drivers of the demonstration (the
// acoustic view comes back with them).
//
//   DISPLAY=:17 build/bin/velkaron_walk_screenshots docs/demo docs/
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ui/main_window.h"
#include "ui/plots/graph_window.h"

using namespace velkaron::ui;

namespace {

// Saves the screen area of the window and of the modal box that shows next,
// then closes the box.
void grabWithTheNextBox(MainWindow& window, const QString& path) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [&window, poll, path] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll->stop();
        QTest::qWait(400);
        const QRect area = window.frameGeometry().united(box->frameGeometry()).adjusted(0, 0, 8, 8);
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
        box->accept();
    });
    poll->start(100);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString demo = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QString next;
    MainWindow window;
    window.setSaveQuestion([](const QString&, SaveChoice) { return SaveChoice::Discard; });
    window.setFileChooser([&next](const FileRequest&) { return next; });
    window.move(0, 0);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    // The demonstration, its plots through the drivers.
    next = demo + "/three-way.vkd";
    window.findChild<QAction*>("mnuOpen")->trigger();
    window.findChild<QAction*>("mnuPlot")->trigger();
    window.graph()->findChild<QCheckBox*>("PlotAcousticCheck")->click();
    window.graph()->move(window.frameGeometry().topRight() + QPoint(8, 0));

    // A driver's measurement chosen in Open by mistake.
    next = demo + "/woofer.frd";
    grabWithTheNextBox(window, out + "/screenshot-wrong-file.png");
    window.findChild<QAction*>("mnuOpen")->trigger();

    // New, then Undo: the file, its values and its drivers come back.
    window.findChild<QAction*>("mnuNew")->trigger();
    window.findChild<QAction*>("mnuUndo")->trigger();
    QMenu* edit = window.menuBar()->findChild<QMenu*>("mnuEdit");
    window.menuBar()->setActiveAction(edit->menuAction());
    QTest::qWait(500);
    const QRect area = window.frameGeometry().united(window.graph()->frameGeometry()).adjusted(0, 0, 8, 8);
    window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(out + "/screenshot-new-undo.png");
    return 0;
}
