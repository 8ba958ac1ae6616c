// File > "Print / Export sheet...": the settings sheet of the window as it
// shows, with its drivers, read back from the PDF with pdftotext.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include "ui_test_support.h"

using velkaron::Icon;
using velkaron::ui::FileMode;
using velkaron::ui::test::Fixture;

namespace {

const QString kDemo = QStringLiteral(VELKARON_TEST_DATA "/../../docs/demo");

// The demo loudspeaker: a configuration with a driver on each way.
QString copyDemo(const QTemporaryDir& dir, bool withWoofer = true) {
    for (const char* name : {"three-way.vkd", "three-way.drivers", "woofer.frd", "midrange.frd", "tweeter.frd"}) {
        const QString file = QString::fromLatin1(name);
        if (!withWoofer && file == QStringLiteral("woofer.frd")) continue;
        QFile::copy(kDemo + "/" + file, dir.filePath(file));
    }
    return dir.filePath(QStringLiteral("three-way.vkd"));
}

// The PDF's text in reading order; empty when it is no PDF.
QString pdfText(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SheetExportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSheetShowsTheWindowAsItIsWithItsDrivers();
    void aCancelledNameWritesNothing();
    void aTargetThatCannotBeWrittenKeepsTheOldFile_data();
    void aTargetThatCannotBeWrittenKeepsTheOldFile();
    void aDriverThatCannotBeReadIsSaidBeforeAnythingIsAsked();
};

void SheetExportTest::theSheetShowsTheWindowAsItIsWithItsDrivers() {
    QTemporaryDir dir;
    Fixture f;
    f.nextFile = copyDemo(dir);
    f.action("mnuOpen")->trigger();
    QVERIFY(f.messages.empty());
    // A value typed and not saved is on the sheet as the window shows it.
    Fixture::type(f.find<QLineEdit>("LASVF1FreqValue"), "777");

    const QString target = dir.filePath("sheet.pdf");
    f.nextFile = target;
    f.action("mnuSheet")->trigger();
    QCOMPARE(f.fileRequests.size(), std::size_t(2));
    QCOMPARE(f.fileRequests[1].title, QStringLiteral("Export Settings Sheet"));
    QVERIFY(f.fileRequests[1].mode == FileMode::Save);
    QCOMPARE(f.fileRequests[1].filters, QStringList{QStringLiteral("PDF document (*.pdf)")});
    QCOMPARE(f.fileRequests[1].defaultSuffix, QStringLiteral("pdf"));
    QVERIFY(bytesOf(target).startsWith("%PDF"));

    const QString text = pdfText(target);
    QVERIFY2(!text.isEmpty(), "pdftotext could not read the sheet (scripts/setup.sh installs poppler-utils)");
    for (const char* expected : {"Settings sheet", "three-way.vkd", "Way A", "777 Hz", "woofer.frd", "midrange.frd",
                                 "tweeter.frd", "12 mm", "Driver wired", "acoustic", "Velkaron Configurator"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + text));
    // Said quietly; the configuration itself is not saved by it.
    QVERIFY(f.messages.empty());
    QCOMPARE(f.find<QLabel>("StatusText")->text(), "Settings sheet written to " + QDir::toNativeSeparators(target));
    QVERIFY(f.window->windowTitle().endsWith("*"));
}

void SheetExportTest::aCancelledNameWritesNothing() {
    QTemporaryDir dir;
    Fixture f;
    f.nextFile.clear();
    f.action("mnuSheet")->trigger();
    QCOMPARE(f.fileRequests.size(), std::size_t(1));
    QVERIFY(QDir(dir.path()).isEmpty());
    QVERIFY(f.messages.empty());
}

// An old file at the target stays whole when the new one cannot be written
// there: a folder of that name, or a folder that does not exist.
void SheetExportTest::aTargetThatCannotBeWrittenKeepsTheOldFile_data() {
    QTest::addColumn<QString>("target");  // relative to the test's folder
    QTest::addColumn<bool>("folder");     // the target is a folder
    QTest::newRow("a folder") << "sheet.pdf" << true;
    QTest::newRow("in a missing folder") << "missing/sheet.pdf" << false;
}

void SheetExportTest::aTargetThatCannotBeWrittenKeepsTheOldFile() {
    QFETCH(QString, target);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    if (folder) QVERIFY(QDir(dir.path()).mkdir(target));
    Fixture f;
    f.nextFile = path;
    f.action("mnuSheet")->trigger();
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0].title, std::string("Error"));
    QVERIFY2(QString::fromStdString(f.messages[0].text).startsWith("Error accessing " + path),
             f.messages[0].text.c_str());
    QCOMPARE(QFileInfo(path).isDir(), folder);
    QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(!f.find<QLabel>("StatusText")->text().startsWith("Settings sheet written"));
}

void SheetExportTest::aDriverThatCannotBeReadIsSaidBeforeAnythingIsAsked() {
    QTemporaryDir dir;
    Fixture f;
    f.nextFile = copyDemo(dir, false);
    f.action("mnuOpen")->trigger();
    f.messages.clear();  // the window says once that the woofer is missing
    f.nextFile = dir.filePath("sheet.pdf");
    f.action("mnuSheet")->trigger();
    QCOMPARE(f.fileRequests.size(), std::size_t(1));  // only Open's
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0].icon, Icon::Warning);
    const QString said = QString::fromStdString(f.messages[0].text);
    QVERIFY2(said.contains("Way A Left") && said.contains("woofer.frd"), qPrintable(said));
    QVERIFY(!QFileInfo::exists(dir.filePath("sheet.pdf")));
}

QTEST_MAIN(SheetExportTest)
#include "sheet_export_test.moc"
