// The module velkaron-cli loads for `sheet` (sheet_pdf_module.h): a GUI
// application for as long as one sheet is drawn, and sheet_pdf.cpp's page.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "sheet/sheet_pdf.h"
#include "sheet/sheet_pdf_module.h"

extern "C" Q_DECL_EXPORT velkaron::SheetPdfResult velkaronSheetPdf(int version, const velkaron::SheetContent& sheet,
                                                                   const std::string& title, std::string& pdf) {
    using velkaron::SheetPdfResult;
    if (version != velkaron::kSheetModuleVersion) return SheetPdfResult::OtherVersion;
    // Drawing text needs a platform; the offscreen one needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
    // There the offscreen platform reads its fonts from a folder: the
    // system's own, unless another is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") && !qEnvironmentVariableIsEmpty("WINDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
    // One application, made here and ended before the module returns (the
    // command makes one sheet); a process that already has a GUI one uses it.
    std::unique_ptr<QGuiApplication> app;
    static int argc = 1;
    static char name[] = "velkaron-cli";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return SheetPdfResult::Failed;
    const QByteArray bytes = velkaron::sheetPdf(sheet, QString::fromStdString(title));
    if (bytes.isEmpty()) return SheetPdfResult::Failed;
    pdf.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return SheetPdfResult::Written;
}
