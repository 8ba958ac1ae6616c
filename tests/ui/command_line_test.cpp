// The window program's command line, run as a user runs it: help and the
// version are printed without a display; wrong arguments are usage errors.
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs velkaron with `args`. Without `display` the window system cannot
// start: the real one is asked for and no display is named.
Run runVelkaron(const QStringList& args, bool display) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), display ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELKARON_APP), args);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
#ifdef _WIN32
    // A Windows program's text output ends its lines in CR LF.
    run.out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run.err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return run;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void wrongArgumentsAreUsageErrors_data();
    void wrongArgumentsAreUsageErrors();
};

void CommandLineTest::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("pattern");
    const QString help = QStringLiteral("^usage: velkaron \\[FILE\\.vkd\\]\\n");
    const QString version = QStringLiteral("^velkaron \\d+\\.\\d+(\\.\\d+)?\\n$");
    QTest::addRow("--help") << QStringList{"--help"} << help;
    QTest::addRow("-h") << QStringList{"-h"} << help;
    QTest::addRow("--version") << QStringList{"--version"} << version;
    // Asked for among other arguments, even wrong ones, and the window
    // system's own options.
    QTest::addRow("help after a file") << QStringList{"speakers.vkd", "--help"} << help;
    QTest::addRow("help after a wrong option") << QStringList{"--bogus", "--help"} << help;
    QTest::addRow("version after the platform") << QStringList{"-platform", "xcb", "--version"} << version;
}

void CommandLineTest::helpAndVersionNeedNoDisplay() {
    QFETCH(QStringList, args);
    QFETCH(QString, pattern);
    const Run run = runVelkaron(args, false);
    QCOMPARE(run.status, 0);
    QVERIFY2(QRegularExpression(pattern).match(run.out).hasMatch(), qPrintable(run.out));
    QCOMPARE(run.err, QString());
}

void CommandLineTest::wrongArgumentsAreUsageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    QTest::addRow("unknown option") << QStringList{"--bogus"} << "velkaron: unknown option --bogus\n";
    QTest::addRow("two files") << QStringList{"a.vkd", "b.vkd"} << "velkaron: one file at most, not also b.vkd\n";
    QTest::addRow("two files after --") << QStringList{"--", "a.vkd", "-b.vkd"}
                                        << "velkaron: one file at most, not also -b.vkd\n";
}

void CommandLineTest::wrongArgumentsAreUsageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    const Run run = runVelkaron(args, true);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QVERIFY2(run.err.contains("usage: velkaron [FILE.vkd]"), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
