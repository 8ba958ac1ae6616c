// Mirrors one control record of the model into its widget. Each setter
// touches the widget only when its state differs, with the widget's signals
// blocked, so a refresh never looks like a user's action.
#pragma once

#include <string>
#include <vector>

#include "model/controls.h"

class QWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QAbstractButton;
class QGroupBox;

namespace velkaron::ui {

void syncShown(QWidget* widget, const Control& control);
void syncLabel(QLabel* label, const Control& control);
void syncFrame(QGroupBox* frame, const Control& control);
void syncButton(QAbstractButton* button, const Control& control);  // check boxes too
void syncLineEdit(QLineEdit* edit, const Control& control);
// `shownItems` remembers the entries the widget holds, so that a long list
// is reloaded only when it changes.
void syncCombo(QComboBox* combo, const Control& control, std::vector<std::string>& shownItems);

}  // namespace velkaron::ui
