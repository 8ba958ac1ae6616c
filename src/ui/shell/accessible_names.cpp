#include "ui/shell/accessible_names.h"

#include <QComboBox>
#include <QLabel>

namespace velkaron::ui {

void nameControl(QWidget* control, const QString& name, QLabel* caption) {
    if (control->accessibleName() != name) control->setAccessibleName(name);
    if (caption && caption->buddy() != control) caption->setBuddy(control);
    if (!qobject_cast<QComboBox*>(control)) return;
    if (control->accessibleDescription() != name) control->setAccessibleDescription(name);
    if (caption && caption->accessibleName() != name) caption->setAccessibleName(name);
}

}  // namespace velkaron::ui
