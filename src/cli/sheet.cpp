// velkaron-cli sheet: the settings sheet of a configuration as a PDF. It is
// drawn with Qt GUI, which velkaron-cli does not link: the page is made by a
// module of its own (sheet_pdf_module.h), loaded only here, which starts a
// GUI application on the offscreen platform unless another is asked for: no
// display is needed.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/cli_drivers.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "cli/program_folder.h"
#include "plots/drivers.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_pdf_module.h"

namespace velkaron::cli {

namespace {

const char* const kUsageText =
    "usage: velkaron-cli sheet FILE.vkd -o OUT.pdf\n"
    "Writes the settings sheet of FILE as a one-page PDF (A4): the general configuration, every way's\n"
    "type, values with their units, notches, polarity, all-pass, gain and driver, and the plots (through\n"
    "the drivers of FILE's side file, FILE.drivers, when it has one). OUT is written as Save writes;\n"
    "-o - writes standard output. FILE may be - (standard input) or a named pipe.\n";

// The module's entry point, loaded once; null after saying on standard error
// why it could not be.
SheetPdfEntry sheetModule() {
    const QString folder = programFolder();
    const QString path =
        QDir::cleanPath(folder + QStringLiteral("/" VELKARON_SHEET_MODULE_DIR "/" VELKARON_SHEET_MODULE));
    if (folder.isEmpty()) {
        std::cerr << "velkaron-cli sheet: cannot find the folder of velkaron-cli, where " VELKARON_SHEET_MODULE
                     " is looked for\n";
        return nullptr;
    }
    static QLibrary module;  // kept loaded until the program ends
    module.setFileName(path);
    auto entry = reinterpret_cast<SheetPdfEntry>(module.resolve(kSheetPdfEntry));
    if (entry == nullptr)
        std::cerr << "velkaron-cli sheet: cannot load the PDF writer " << QDir::toNativeSeparators(path).toStdString()
                  << ": " << module.errorString().toStdString() << '\n';
    return entry;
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
    if (!readSideFileOf(*w, files.front(), drivers)) return kFailed;
    const std::optional<LoadedDrivers> read = loadDriversOrSay(drivers);
    if (!read) return kFailed;
    const LoadedDrivers& loaded = *read;

    const SheetPdfEntry sheetPdf = sheetModule();
    if (sheetPdf == nullptr) return kFailed;
    SheetContent sheet = sheetContent(*w, drivers, loaded);
    sheet.footer =
        "Velkaron Configurator " VELKARON_VERSION ", " + QDate::currentDate().toString(Qt::ISODate).toStdString();
    std::string pdf;
    switch (sheetPdf(kSheetModuleVersion, sheet, "Settings sheet - " + sheet.subtitle, pdf)) {
        case SheetPdfResult::Written:
            break;
        case SheetPdfResult::OtherVersion:
            std::cerr << "velkaron-cli sheet: the PDF writer " VELKARON_SHEET_MODULE
                         " belongs to another version of velkaron-cli: install them together\n";
            return kFailed;
        default:
            std::cerr << "velkaron-cli sheet: the PDF could not be made\n";
            return kFailed;
    }
    return writeOutput(*out, pdf, fx) ? kOk : kFailed;
}

}  // namespace velkaron::cli
