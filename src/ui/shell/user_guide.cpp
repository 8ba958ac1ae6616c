/*
 * Adds Help > User Guide and shows the guide's Markdown in a browser window. The menu item runs
 * show() through the reactor's gate. show() reads the file that guideFile() names, reports a
 * missing file through the window effects, creates the window on first use and reuses it
 * afterwards, refilling its text each time.
 */
#include "ui/shell/user_guide.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/shell/menu_items.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

UserGuide::UserGuide(Reactor& reactor, QWidget* window) : QObject(window), reactor_(reactor), parent_(window) {}

void UserGuide::addHelpItems(QMenu* help) {
    // Runs through the gate like other user actions, so the gate decides whether the guide opens
    // now.
    connect(addMenuItem(help, "mnuGuide", QT_TRANSLATE_NOOP("Menu", "&User Guide")), &QAction::triggered, this,
            [this] { reactor_.gate().run([this] { show(); }); });
}

QString UserGuide::guideFile() {
    const QDir bin(QCoreApplication::applicationDirPath());
    // E.g. a program in <prefix>/bin looks for <prefix>/share/velkaron/guide.md; cleanPath removes
    // the "bin/.." from the path it returns.
    const QString installed = bin.absoluteFilePath(QStringLiteral("../share/velkaron/guide.md"));
    if (QFileInfo(installed).isFile()) return QDir::cleanPath(installed);
    // Returned even when this file does not exist either, so show() names this path in its
    // message.
    return bin.absoluteFilePath(QStringLiteral("guide.md"));
}

void UserGuide::show() {
    const QString path = guideFile();
    QFile file(path);
    // Checked before any window is made, so a missing guide never opens an empty window.
    if (!file.open(QIODevice::ReadOnly)) {
        reactor_.fx().notify({tr("The User Guide cannot be read: %1 is missing. Install the program again.")
                                  .arg(QDir::toNativeSeparators(path))
                                  .toStdString(),
                              errorTitle(), Icon::Warning});
        return;
    }
    if (!window_) {
        // A top-level window of its own rather than a child, owned by the parent and deleted with
        // it; shown without being modal.
        auto* dialog = new QDialog(parent_, Qt::Window);
        dialog->setObjectName(QStringLiteral("UserGuide"));
        dialog->setWindowTitle(tr("Velkaron Configurator User Guide"));
        text_ = new QTextBrowser(dialog);
        text_->setObjectName(QStringLiteral("UserGuideText"));
        // Links in the guide open in the desktop's browser rather than inside this window.
        text_->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(text_);
        dialog->resize(720, 640);
        // Kept, so later calls reuse this window with its size and position.
        window_ = dialog;
    }
    // Read again each time: an installation may have replaced it.
    text_->setMarkdown(QString::fromUtf8(file.readAll()));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace velkaron::ui
