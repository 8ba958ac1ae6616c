/*
 * Makes a control's accessible name its caption text without the Alt-letter ampersands, and makes
 * the caption its buddy; for a combo box it also puts the name on the description and the caption.
 */
#include "ui/shell/accessible_names.h"

#include <QComboBox>
#include <QLabel>

namespace velkaron::ui {

void nameControl(QWidget* control, const QString& shownName, QLabel* caption) {
    // A caption's underlined letter is no part of what is read.
    QString name = shownName;
    // A doubled ampersand is a shown '&', so it is parked during the removal: "Save && &Quit" is
    // read "Save & Quit".
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (control->accessibleName() != name) control->setAccessibleName(name);
    if (caption && caption->buddy() != control) caption->setBuddy(control);
    if (!qobject_cast<QComboBox*>(control)) return;
    if (control->accessibleDescription() != name) control->setAccessibleDescription(name);
    if (caption && caption->accessibleName() != name) caption->setAccessibleName(name);
}

}  // namespace velkaron::ui
