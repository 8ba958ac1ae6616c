// Takes the README's screenshots of the crossover comparison: the status bar
// after a verified "Upload differences", and the comparison dialog with a few
// differences; given the port of a second simulator that stops answering,
// also the message of an upload that failed there. Run under a real X server
// (Xvfb) with the simulators' ports:
//
//   velkaron-sim &                  (prints /dev/pts/N)
//   velkaron-sim --silent-at 3 &    (prints /dev/pts/M)
//   DISPLAY=:17 build/bin/velkaron_compare_screenshots /dev/pts/N docs/lr2-three-way.vkd docs/ /dev/pts/M
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ui/main_window.h"

using namespace velkaron::ui;

namespace {

void grabTo(QWidget* w, const QString& path) {
    QTest::qWait(400);
    w->grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    const QString port = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[3]);
    MainWindow window;
    const QString failing = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    window.setPortFinder([port, failing](const std::string&) {
        std::vector<std::string> found{port.toStdString()};
        if (!failing.isEmpty()) found.push_back(failing.toStdString());
        return found;
    });
    window.setSaveQuestion([](const QString&, velkaron::ui::SaveChoice) { return velkaron::ui::SaveChoice::Discard; });
    window.setFileChooser([argv](const FileRequest&) { return QString::fromLocal8Bit(argv[2]); });
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.findChild<QAction*>("mnuOpen")->trigger();

    window.findChild<QAction*>("mnuCommunication")->trigger();
    auto* ports = window.findChild<QComboBox*>("comports");
    ports->setCurrentIndex(ports->findText(port));
    Q_EMIT ports->activated(ports->currentIndex());
    window.findChild<QCheckBox*>("SerialDownloadCheck")->setChecked(false);
    Q_EMIT window.findChild<QCheckBox*>("SerialDownloadCheck")->clicked(false);
    window.findChild<QPushButton*>("SerialOK")->click();
    window.findChild<QAction*>("mnuUploadChanges")->trigger();
    grabTo(&window, out + "/screenshot-verified-upload.png");

    // A few values changed in the window and not sent: the comparison names them.
    for (const char* edit : {"LASVF1FreqValue", "LBGainValue", "RCSVF1QValue"}) {
        auto* box = window.findChild<QLineEdit*>(edit);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, edit[1] == 'B' ? "-4.2" : edit[6] == 'Q' ? "2" : "1000");
    }
    window.findChild<QAction*>("mnuCompare")->trigger();
    auto* compare = window.findChild<QDialog*>("Compare");
    compare->move(window.frameGeometry().bottomLeft() + QPoint(40, 12));
    QTest::qWait(400);
    // The window with its marked frames and the dialog below it.
    QScreen* screen = window.screen();
    QTest::qWait(300);
    const QRect both = window.frameGeometry().united(compare->frameGeometry()).adjusted(0, 0, 8, 8);
    screen->grabWindow(0, both.x(), both.y(), both.width(), both.height()).save(out + "/screenshot-compare.png");
    grabTo(compare, out + "/screenshot-compare-dialog.png");
    compare->hide();
    if (failing.isEmpty()) return 0;

    // A full upload to a crossover that stops answering at its third command:
    // the one message that ends it, over the window.
    window.findChild<QAction*>("mnuCommunication")->trigger();
    ports = window.findChild<QComboBox*>("comports");
    ports->setCurrentIndex(ports->findText(failing));
    Q_EMIT ports->activated(ports->currentIndex());
    window.findChild<QPushButton*>("SerialOK")->click();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        QTest::qWait(400);
        const QRect area = window.frameGeometry().united(box->frameGeometry()).adjusted(0, 0, 8, 8);
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(out + "/screenshot-upload-failed.png");
        box->accept();
    });
    poll.start(100);
    window.findChild<QAction*>("mnUpload")->trigger();
    return 0;
}
