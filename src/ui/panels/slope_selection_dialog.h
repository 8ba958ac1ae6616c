// The slope choice: which side of a band-pass way the designer designs
// (Low Pass or High Pass). It mirrors the model's choice and reports the
// user's actions as signals; its close box and Cancel keep the choice the
// way had.
#pragma once

#include <QDialog>

#include "model/controls.h"
#include "ui/shell/twips.h"

class QRadioButton;

namespace velkaron::ui {

class SlopeSelectionDialog : public QDialog {
    Q_OBJECT
public:
    SlopeSelectionDialog(const Twips& twips, QWidget* parent);
    void sync(const SlopeDialog& model);

Q_SIGNALS:
    void optionChosen(bool lowPass);
    void confirmClicked();
    void closedByUser();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QRadioButton* lowPass_;
    QRadioButton* highPass_;
};

}  // namespace velkaron::ui
