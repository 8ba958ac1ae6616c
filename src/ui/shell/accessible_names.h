// What a screen reader calls a control. Where a window holds several alike
// (the six ways' boxes), the name says whose it is as well: "Way A Left,
// Gain (dB)". The label shown beside a control becomes its buddy.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace velkaron::ui {

// Names `control`; `caption`, the label beside it (if any), becomes its
// buddy. A combo box is read on Linux by its current entry, whatever its
// name: its caption and its description carry the name there.
void nameControl(QWidget* control, const QString& name, QLabel* caption = nullptr);

}  // namespace velkaron::ui
