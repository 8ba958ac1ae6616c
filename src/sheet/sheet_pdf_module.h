// The settings sheet's PDF writer as a module of its own (velkaron-sheet.so,
// velkaron-sheet.dll), which velkaron-cli loads only when `sheet` runs: Qt
// GUI, and the fonts, X, D-Bus and OpenGL libraries it brings, stay out of
// every other command. This header is the whole of what the two share; it
// needs no Qt.
#pragma once

#include <string>

#include "sheet/sheet_content.h"

namespace velkaron {

// The module is built with velkaron-cli and shipped beside it; a module of
// another build (another SheetContent) refuses the call instead of misreading
// it. Raised whenever SheetContent or the entry point changes.
inline constexpr int kSheetModuleVersion = 1;

enum class SheetPdfResult : int { Written = 0, Failed = 1, OtherVersion = 2 };

// The module's one exported function, by this name: the sheet as a one-page
// A4 PDF titled `title`, into `pdf`. It starts and ends Qt's GUI application
// itself, on the offscreen platform unless QT_QPA_PLATFORM names another.
inline constexpr char kSheetPdfEntry[] = "velkaronSheetPdf";
using SheetPdfEntry = SheetPdfResult (*)(int version, const SheetContent& sheet, const std::string& title,
                                         std::string& pdf);

}  // namespace velkaron
