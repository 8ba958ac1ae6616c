/*
 * Supplies the default file chooser for configuration files: a modal Qt file dialog, in open or
 * save mode as the request says, with a "vkd" filter and suffix, returning the chosen file's
 * absolute path or an empty string.
 */
#include "ui/file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace velkaron::ui {

FileChooser configurationFileDialog(QWidget* parent) {
    return [parent](const FileRequest& request) -> QString {
        QFileDialog dialog(parent, request.title);
        dialog.setNameFilters({QStringLiteral("Velkaron data (*.vkd)"), QStringLiteral("All files (*)")});
        dialog.setDefaultSuffix(QStringLiteral("vkd"));
        // Save accepts a name that does not exist yet; Open accepts only a file that already
        // exists.
        if (request.mode == FileMode::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        // A rejected dialog or one with no selection gives an empty string, which callers take as
        // a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        // Made absolute, so the caller always gets a full path even if the dialog returned a
        // relative one.
        return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    };
}

}  // namespace velkaron::ui
