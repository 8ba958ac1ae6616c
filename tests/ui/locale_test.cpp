// The window under a locale whose decimal mark is a comma (run with
// LC_ALL=de_DE.UTF-8): the application object takes the locale from the
// environment as the program does, and values are still read and written
// with a point.
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <sstream>

#include "files/vkd.h"
#include "ui/plots/chart_canvas.h"
#include "ui/plots/graph_window.h"
#include "ui_test_support.h"

using velkaron::ui::test::Fixture;

namespace {

double levelAt(const Fixture& f, int curve, double frequency) {
    if (!f.window->graph()) return NAN;
    const std::vector<velkaron::ui::ShownCurve> curves = f.window->graph()->chart(0).curves();
    if (curve < 0 || static_cast<std::size_t>(curve) >= curves.size()) return NAN;
    for (const QPointF& p : curves[static_cast<std::size_t>(curve)].points)
        if (std::abs(p.x() - frequency) < 1e-3) return p.y();
    return NAN;
}

}  // namespace

class LocaleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void valuesKeepTheirPoint();
};

void LocaleTest::initTestCase() {
#ifdef _WIN32
    // The C runtime of Windows starts in the "C" locale whatever the user's
    // settings: here it takes the user's (German: wine derives it from
    // LC_ALL), as a program or library in the same process may.
    std::setlocale(LC_ALL, "");
#endif
    // Otherwise this test proves nothing: the locale is missing or not asked for.
    QVERIFY2(std::string(std::localeconv()->decimal_point) == ",",
             "no decimal comma: run with LC_ALL=de_DE.UTF-8 (scripts/setup.sh generates that locale)");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.3f", 0.707);
    QCOMPARE(QString::fromLatin1(printed), QStringLiteral("0,707"));
}

void LocaleTest::valuesKeepTheirPoint() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Fixture f;
    // LA: a 12 dB/Oct low-pass at 1000 Hz with a Q of 0.707, read from a file.
    std::vector<std::string> lines = velkaron::windowToLines(f.window->model());
    lines[14] = "LowPass 12dB/Oct";
    lines[10] = "1000";
    lines[11] = "0.707";
    const QString opened = dir.filePath(QStringLiteral("q.vkd"));
    {
        QFile file(opened);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(velkaron::joinVkdLines(lines)));
    }
    f.nextFile = opened;
    f.action("mnuOpen")->trigger();
    QVERIFY(f.messages.empty());
    QCOMPARE(f.find<QLineEdit>("LASVF1QValue")->text(), QStringLiteral("0.707"));
    f.press(Qt::Key_F1);
    QVERIFY(std::abs(levelAt(f, 0, 1000) + 3.01) < 0.01);  // 20 log10(0.707), not a Q of 0 or 707

    // A gain typed with a point.
    Fixture::choose(f.find<QComboBox>("LCFilterTypeCombo"), "Flat");
    Fixture::type(f.find<QLineEdit>("LCGainValue"), "-3.5", true);
    QVERIFY(std::abs(levelAt(f, 2, 100) + 3.5) < 1e-6);

    // A design writes its Q texts with a point.
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 24dB/Oct");
    Fixture::choose(f.find<QComboBox>("LAFilterDesignCombo"), "Butterworth");
    Fixture::type(f.find<QLineEdit>("LAFilterDesignFreqText"), "2000", true);
    QCOMPARE(f.find<QLineEdit>("LASVF1QValue")->text(), QStringLiteral("0.541"));
    QCOMPARE(f.find<QLineEdit>("LASVF2QValue")->text(), QStringLiteral("1.307"));

    const QString saved = dir.filePath(QStringLiteral("saved.vkd"));
    f.nextFile = saved;
    f.action("mnuSaveAs")->trigger();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> written = file.readAll().split('\n');
    QCOMPARE(written.value(11), QByteArray("0.541\r"));
    QCOMPARE(written.value(13), QByteArray("1.307\r"));
    QCOMPARE(written.value(43), QByteArray("-3.5\r"));  // LC's gain
}

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
