// The file dialog step of Open, Save as and the downloads: a title in, a full
// path out (empty when the user cancels). Replaceable, so that tests need no
// modal dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace velkaron::ui {

enum class FileMode { Open, Save };

struct FileRequest {
    QString title;
    FileMode mode = FileMode::Open;
};

using FileChooser = std::function<QString(const FileRequest&)>;

// Configuration files: default suffix "vkd", "Velkaron data (*.vkd)" or all files.
FileChooser configurationFileDialog(QWidget* parent);

}  // namespace velkaron::ui
