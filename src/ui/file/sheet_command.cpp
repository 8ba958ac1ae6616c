/*
 * Adds the File menu item that writes the settings sheet, and carries the export out step by step.
 * First the drivers named in the document are loaded, then a PDF path is asked for through the
 * file chooser that FileCommands holds. Then the sheet content is built, a footer is added and the
 * PDF is rendered. Last, the bytes are written over the chosen file. Each failing step notifies
 * the user through the window effects and returns false; only a written file shows its path in the
 * status line.
 */
#include "ui/file/sheet_command.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QMenu>

#include "files/vkd.h"
#include "plots/drivers.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_pdf.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

SheetCommand::SheetCommand(Reactor& reactor, FileCommands& files, QObject* parent)
    : QObject(parent), reactor_(reactor), files_(files) {}

void SheetCommand::addFileItems(QMenu* file) {
    // Both a click and the action's Ctrl+P shortcut run the export inside the reactor's gate,
    // never directly.
    connect(addMenuItem(file, "mnuSheet", QT_TRANSLATE_NOOP("Menu", "&Print / Export sheet..."),
                        QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { reactor_.gate().run([this] { exportSheet(); }); });
}

bool SheetCommand::exportSheet() {
    WindowEffects& fx = reactor_.fx();
    const Document& document = reactor_.document();
    // The drivers are read before the file is asked for: a sheet that would
    // leave a driver out is not offered.
    const LoadedDrivers loaded = loadDrivers(document.drivers());
    if (!loaded.problems.empty()) {
        std::string text = tr("The settings sheet needs every driver's file; these cannot be read:").toStdString();
        for (const std::string& problem : loaded.problems) text += "\n" + problem;
        fx.notify({text, errorTitle(), Icon::Warning});
        return false;
    }
    // Save mode with a PDF filter and default suffix, so a typed name without an extension gets
    // ".pdf"; an empty path is taken as a cancel, and nothing is written or reported.
    const QString path = files_.chooseFile({.title = tr("Export Settings Sheet"),
                                            .mode = FileMode::Save,
                                            .filters = {tr("PDF document (*.pdf)")},
                                            .defaultSuffix = QStringLiteral("pdf")});
    if (path.isEmpty()) return false;

    SheetContent sheet = sheetContent(document.window(), document.drivers(), loaded);
    // The footer joins the build's VELKARON_VERSION string with today's date in ISO form.
    sheet.footer =
        "Velkaron Configurator " VELKARON_VERSION ", " + QDate::currentDate().toString(Qt::ISODate).toStdString();
    const QByteArray pdf =
        sheetPdf(sheet, QStringLiteral("Settings sheet - ") + QString::fromStdString(sheet.subtitle));
    // An empty byte array is taken as a failed rendering and is reported as such.
    if (pdf.isEmpty()) {
        fx.notify({tr("The settings sheet could not be made.").toStdString(), errorTitle(), Icon::Warning});
        return false;
    }
    std::string error;
    // On failure writeFileReplacing leaves its reason in error; accessErrorText combines it with
    // the path into the message shown.
    if (!writeFileReplacing(path.toStdString(), pdf.toStdString(), error)) {
        fx.notify({accessErrorText(path.toStdString(), error), errorTitle(), Icon::Warning});
        return false;
    }
    // The path is shown with the platform's own separators, as the user sees it in the dialog.
    fx.showStatus(tr("Settings sheet written to %1").arg(QDir::toNativeSeparators(path)).toStdString());
    return true;
}

}  // namespace velkaron::ui
