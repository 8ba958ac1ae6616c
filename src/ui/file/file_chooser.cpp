/*
 * Turns a FileRequest into a modal QFileDialog and returns the chosen path. fileNameFilters puts
 * the kind's own filter ahead of "All files". configurationFileDialog returns a closure that keeps
 * the parent and builds a fresh dialog on each call. It uses either the kind's filters or the
 * request's own, sets the open or save mode, and returns an absolute path, or an empty string on
 * cancel.
 */
#include "ui/file/file_chooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace velkaron::ui {

QStringList fileNameFilters(FileKind kind) {
    const QString own = kind == FileKind::Firmware
                            ? QCoreApplication::translate("FileChooser", "Hex File (*.hex)")
                            : QCoreApplication::translate("FileChooser", "Velkaron data (*.vkd)");
    return {own, QCoreApplication::translate("FileChooser", "All files (*)")};
}

FileChooser configurationFileDialog(QWidget* parent) {
    return [parent](const FileRequest& request) -> QString {
        QFileDialog dialog(parent, request.title, request.directory);
        if (request.filters.isEmpty()) {
            dialog.setNameFilters(fileNameFilters(request.kind));
            // Only configuration files get the "vkd" default suffix; firmware files get none.
            if (request.kind == FileKind::Configuration) dialog.setDefaultSuffix(QStringLiteral("vkd"));
        } else {
            dialog.setNameFilters(request.filters);
            dialog.setDefaultSuffix(request.defaultSuffix);
            // A typed name takes the suffix of the kind chosen: "(*.svg)" gives "svg".
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
                // The suffix lies between the last "*." and the next ')': in "Picture (*.svg)" it
                // is "svg", and in "Images (*.png *.svg)" it is also "svg". A filter lacking
                // either mark leaves the suffix unchanged.
                const qsizetype dot = filter.lastIndexOf(QStringLiteral("*."));
                const qsizetype close = filter.indexOf(QLatin1Char(')'), dot);
                if (dot >= 0 && close > dot) dialog.setDefaultSuffix(filter.mid(dot + 2, close - dot - 2));
            });
        }
        if (request.mode == FileMode::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        // A cancelled dialog, or an accepted one with no selection, yields an empty string, which
        // callers take to mean "nothing chosen".
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    };
}

}  // namespace velkaron::ui
