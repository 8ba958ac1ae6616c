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
// What the file is: it decides the dialog's filter and default suffix.
enum class FileKind { Configuration, Firmware };

struct FileRequest {
    QString title;
    FileMode mode = FileMode::Open;
    FileKind kind = FileKind::Configuration;
    QString directory{};      // where the dialog opens (empty: the system's choice)
    QStringList filters{};    // "Name (*.ext)" entries; empty: those of `kind`
    QString defaultSuffix{};  // with `filters`: the suffix a typed name gets
};

// The filters the dialog offers for a kind of file, the kind's own first.
QStringList fileNameFilters(FileKind kind);

using FileChooser = std::function<QString(const FileRequest&)>;

// Configuration files: default suffix "vkd", "Velkaron data (*.vkd)" or all
// files; firmware files: "Hex File (*.hex)" or all files, no default suffix;
// or the filters and suffix the request names.
FileChooser configurationFileDialog(QWidget* parent);

}  // namespace velkaron::ui
