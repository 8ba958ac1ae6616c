// The focus is always seen. Most styles show it on a push button by the same
// frame that marks the default button (the one Enter presses), so a default
// button looks the same with the focus and without it; this style, set on
// such a button, draws the style's own focus rectangle inside it as well.
#pragma once

class QAbstractItemView;
class QPushButton;

namespace velkaron::ui {

void showFocusWhenDefault(QPushButton* button);

// An empty list shows nothing where its focus is: it is a Tab stop only while
// it lists something (then its current line shows the focus).
void takeFocusWhenFilled(QAbstractItemView* list);

}  // namespace velkaron::ui
