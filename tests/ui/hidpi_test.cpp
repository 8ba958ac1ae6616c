// The window at a scale factor of 2 on a 1920 x 1200 screen (960 x 600
// logical pixels): it stays on the screen, and its panels scroll so that
// every way can be reached.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/plots/graph_window.h"
#include "ui_test_support.h"

using velkaron::ui::test::Fixture;

class HiDpiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theScreenIsScaled();
    void panelsScrollWhenTheScreenIsNarrower();
    void axisLabelsAreNeverElided();
};

void HiDpiTest::theScreenIsScaled() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QCOMPARE(screen->geometry().width(), 960);
}

void HiDpiTest::panelsScrollWhenTheScreenIsNarrower() {
    Fixture f;
    f.action("mnuConf")->trigger();
    f.find<QCheckBox>("ConfLinkChannelsCheck")->click();
    f.find<QPushButton>("Command1")->click();
    const QRect room = f.window->screen()->availableGeometry();
    // Six panels need 15620 twips (1041 logical pixels): more than the screen has.
    QVERIFY(f.px(15620) > room.width());
    QTRY_VERIFY(f.window->width() <= room.width());
    QVERIFY(f.window->height() <= room.height());
    QCOMPARE(f.window->model().width, 15620);  // the window's rule still holds

    auto* scroll = f.find<QScrollArea>("PanelsScroll");
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    auto* wayC = f.find<QGroupBox>("RightCFrame");
    QVERIFY(wayC->isVisibleTo(f.window.get()));
    scroll->ensureWidgetVisible(wayC, 0, 0);
    const QRect inViewport(wayC->mapTo(scroll->viewport(), QPoint(0, 0)), wayC->size());
    QVERIFY2(scroll->viewport()->rect().contains(QRect(inViewport.topLeft(), QSize(inViewport.width(), 1))),
             "Way C Right can be scrolled into view");
}

void HiDpiTest::axisLabelsAreNeverElided() {
    Fixture f;
    f.press(Qt::Key_F1);
    // Only Qt Charts knows whether it elides a label.
    auto* left = qobject_cast<QChartView*>(f.window->graph()->chartWidget(0));
    QVERIFY(left);
    for (QAbstractAxis* axis : left->chart()->axes()) QVERIFY(!axis->truncateLabels());
}

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
