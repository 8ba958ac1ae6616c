// What every secondary window of the configurator shares: it is shown or
// hidden as the model says, it answers the desktop's window keys, and its
// check boxes, buttons and OK/Cancel row are made alike. Each window mirrors
// its part of the model and reports the user's actions as signals; closing
// one with its close box counts as its Cancel.
#pragma once

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace velkaron::ui {

// Shows or hides a secondary window as the model says, bringing it to the
// front when it appears.
void syncWindowShown(QWidget* window, bool shown);

// The desktop's window keys in every window the main window owns: Ctrl+W
// closes it (as its close box does), Ctrl+Q quits (as File > Exit does). A
// window with its own shortcut for Ctrl+W (the plot window's Close keys)
// keeps it.
void installWindowKeys(QWidget* mainWindow);

// A check box and a push button named as the model names them; the button
// does not become the dialog's default when it has the focus.
QCheckBox* makeCheck(QWidget* parent, const char* name);
QPushButton* makeButton(QWidget* parent, const char* name);
// OK and Cancel side by side in the middle of a row.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel);

}  // namespace velkaron::ui
