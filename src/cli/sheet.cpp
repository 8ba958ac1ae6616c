// velkaron-cli sheet: the settings sheet of a configuration as a PDF. It is
// drawn with Qt GUI, so this subcommand (and only this one) starts a GUI
// application, on the offscreen platform unless another is asked for: no
// display is needed.
#include <QByteArray>
#include <QDate>
#include <QGuiApplication>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "plots/drivers.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_pdf.h"

namespace velkaron::cli {

namespace {

const char* const kUsageText =
    "usage: velkaron-cli sheet FILE.vkd -o OUT.pdf\n"
    "Writes the settings sheet of FILE as a one-page PDF (A4): the general configuration, every way's\n"
    "type, values with their units, notches, polarity, all-pass, gain and driver, and the plots (through\n"
    "the drivers of FILE's side file, FILE.drivers, when it has one). OUT is written as Save writes;\n"
    "-o - writes standard output. FILE may be - (standard input) or a named pipe.\n";

QGuiApplication& guiApplication() {
    // Drawing text needs a platform; the offscreen one needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velkaron-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

}  // namespace

int runSheet(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsageText;
        return kOk;
    }
    std::optional<std::string> out;
    std::vector<std::string> files;
    if (auto problem = readArguments(argc, argv, {{"-o", &out}}, files)) {
        std::cerr << "velkaron-cli sheet: " << *problem << '\n' << kUsageText;
        return kUsage;
    }
    if (files.size() != 1 || !out) {
        std::cerr << "velkaron-cli sheet: "
                  << (files.empty()      ? "FILE is missing"
                      : files.size() > 1 ? "more than one FILE"
                                         : "-o OUT.pdf is missing")
                  << '\n'
                  << kUsageText;
        return kUsage;
    }

    CliEffects fx;
    int status = kOk;
    const std::optional<Window> w = openWindow(files.front(), fx, status);
    if (!w || status != kOk) return kFailed;

    DriverAssignments drivers{};
    if (files.front() != "-" && !w->filename.empty()) {
        FrdError error;
        if (readDriversFile(w->filename, drivers, error) == DriversFileResult::Refused) {
            std::cerr << "cannot read " << frdErrorText(driversFilePath(w->filename), error) << '\n';
            return kFailed;
        }
    }
    const LoadedDrivers loaded = loadDrivers(drivers);
    if (!loaded.problems.empty()) {
        for (const std::string& problem : loaded.problems) std::cerr << "cannot read the driver of " << problem << '\n';
        return kFailed;
    }

    guiApplication();
    SheetContent sheet = sheetContent(*w, drivers, loaded);
    sheet.footer =
        "Velkaron Configurator " VELKARON_VERSION ", " + QDate::currentDate().toString(Qt::ISODate).toStdString();
    const QByteArray pdf =
        sheetPdf(sheet, QStringLiteral("Settings sheet - ") + QString::fromStdString(sheet.subtitle));
    if (pdf.isEmpty()) {
        std::cerr << "velkaron-cli sheet: the PDF could not be made\n";
        return kFailed;
    }
    return writeOutput(*out, pdf.toStdString(), fx) ? kOk : kFailed;
}

}  // namespace velkaron::cli
