// Mirrors one control record of the model into its widget. Each setter
// touches the widget only when its state differs, with the widget's signals
// blocked, so a refresh never looks like a user's action.
#pragma once

#include <QString>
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

// A text the model holds for a control (a caption, a list entry, a way's
// title), as the user reads it: translated in the context "Panels", where
// the core marks them. The model keeps the English, which its rules compare.
QString shownText(const std::string& modelText);
// A button's caption as shown: with its underlined letter where it has one.
QString shownCaption(const std::string& modelText);

// The model's (English) text of a combo box's entry filled by syncCombo:
// what goes back to the model when the user picks it, never the shown text.
std::string modelItem(const QComboBox* combo, int index);

void syncShown(QWidget* widget, const Control& control);
void syncLabel(QLabel* label, const Control& control);
void syncFrame(QGroupBox* frame, const Control& control);
void syncButton(QAbstractButton* button, const Control& control);  // check boxes too
void syncLineEdit(QLineEdit* edit, const Control& control);
// The entries are shown translated (shownText) unless `translated` is false
// (port names, numbers typed in an editable box).
// `shownItems` remembers the entries the widget holds, so that a long list
// is reloaded only when it changes.
void syncCombo(QComboBox* combo, const Control& control, std::vector<std::string>& shownItems, bool translated = true);

}  // namespace velkaron::ui
