// The Update dialog of the firmware update: the HEX file's name with Browse,
// the status line, the progress bar, Update and Cancel. It mirrors the
// model's UpdateDialog and reports the user's actions as signals; closing it
// with its close box counts as its Cancel.
#pragma once

#include <QDialog>
#include <string>

#include "model/controls.h"
#include "ui/shell/twips.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace velkaron::ui {

class UpdateFirmwareDialog : public QDialog {
    Q_OBJECT
public:
    UpdateFirmwareDialog(const Twips& twips, QWidget* parent);
    void sync(const UpdateDialog& model);

Q_SIGNALS:
    void browseClicked();
    void updateClicked();
    void cancelClicked();
    void fileNameEdited(const std::string& text);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* fileName_;
    QPushButton* browse_;
    QPushButton* update_;
    QPushButton* cancel_;
    QLabel* summary_;
    QLabel* status_;
    QLabel* note_;
    QProgressBar* progress_;
};

}  // namespace velkaron::ui
