// The file dialog step of Open, Save as and the downloads: a title in, a full
// path out (empty when the user cancels). Replaceable, so that tests need no
// modal dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velkaron::ui {

enum class FileMode { Open, Save };

struct FileRequest {
    QString title;
    FileMode mode = FileMode::Open;
    QString directory{};      // where the dialog opens (empty: the system's choice)
    QStringList filters{};    // "Name (*.ext)" entries; empty: configuration files
    QString defaultSuffix{};  // with `filters`: the suffix a typed name gets
};

using FileChooser = std::function<QString(const FileRequest&)>;

// Configuration files: default suffix "vkd", "Velkaron data (*.vkd)" or all
// files; or the filters and suffix the request names.
FileChooser configurationFileDialog(QWidget* parent);

}  // namespace velkaron::ui
