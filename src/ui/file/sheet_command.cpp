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

namespace velkaron::ui {

SheetCommand::SheetCommand(Reactor& reactor, FileCommands& files, QObject* parent)
    : QObject(parent), reactor_(reactor), files_(files) {}

void SheetCommand::addFileItems(QMenu* file) {
    connect(addMenuItem(file, "mnuSheet", "&Print / Export sheet...", QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { reactor_.gate().run([this] { exportSheet(); }); });
}

bool SheetCommand::exportSheet() {
    WindowEffects& fx = reactor_.fx();
    const Document& document = reactor_.document();
    // The drivers are read before the file is asked for: a sheet that would
    // leave a driver out is not offered.
    const LoadedDrivers loaded = loadDrivers(document.drivers());
    if (!loaded.problems.empty()) {
        std::string text = "The settings sheet needs every driver's file; these cannot be read:";
        for (const std::string& problem : loaded.problems) text += "\n" + problem;
        fx.notify({text, "Error", Icon::Warning});
        return false;
    }
    const QString path = files_.chooseFile({.title = QStringLiteral("Export Settings Sheet"),
                                            .mode = FileMode::Save,
                                            .filters = {QStringLiteral("PDF document (*.pdf)")},
                                            .defaultSuffix = QStringLiteral("pdf")});
    if (path.isEmpty()) return false;

    SheetContent sheet = sheetContent(document.window(), document.drivers(), loaded);
    sheet.footer =
        "Velkaron Configurator " VELKARON_VERSION ", " + QDate::currentDate().toString(Qt::ISODate).toStdString();
    const QByteArray pdf =
        sheetPdf(sheet, QStringLiteral("Settings sheet - ") + QString::fromStdString(sheet.subtitle));
    if (pdf.isEmpty()) {
        fx.notify({"The settings sheet could not be made.", "Error", Icon::Warning});
        return false;
    }
    std::string error;
    if (!writeFileReplacing(path.toStdString(), pdf.toStdString(), error)) {
        fx.notify({accessErrorText(path.toStdString(), error), "Error", Icon::Warning});
        return false;
    }
    fx.showStatus("Settings sheet written to " + QDir::toNativeSeparators(path).toStdString());
    return true;
}

}  // namespace velkaron::ui
