// Underlined letters (mnemonics) that the window does not write itself: Qt's
// own buttons (OK, Cancel, Save...) come without one on most desktops and in
// most languages. They take the first letter of their shown text that no
// other control of their window has taken, so that it holds in every
// language the buttons are shown in.
#pragma once

#include <QList>

class QAbstractButton;
class QDialogButtonBox;
class QMessageBox;
class QWidget;

namespace velkaron::ui {

// Gives each of `buttons` without a letter one of its own in `window`.
void giveLetters(QWidget* window, const QList<QAbstractButton*>& buttons);

// The standard buttons of a button box, or of a message box.
void giveStandardButtonsLetters(QDialogButtonBox* box);
void giveStandardButtonsLetters(QMessageBox* box);

}  // namespace velkaron::ui
