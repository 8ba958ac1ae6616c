// File > "Print / Export sheet...": the settings sheet of the window as it
// is, with its drivers, written as a one-page PDF (sheet/sheet_pdf.h) to a
// file the user names. The file is replaced only once the new one is whole.
#pragma once

#include <QObject>
#include <QString>

#include "ui/file/file_commands.h"
#include "ui/shell/reactor.h"

class QMenu;

namespace velkaron::ui {

class SheetCommand : public QObject {
    Q_OBJECT
public:
    SheetCommand(Reactor& reactor, FileCommands& files, QObject* parent);

    void addFileItems(QMenu* file);
    // Asks for the file and writes the sheet; true when it was written.
    bool exportSheet();

private:
    Reactor& reactor_;
    FileCommands& files_;
};

}  // namespace velkaron::ui
