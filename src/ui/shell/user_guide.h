// Help > User Guide: the short manual installed with the program
// (docs/guide.md, in share/velkaron beside the program's bin folder), shown
// as formatted text in a window of its own.
#pragma once

#include <QObject>
#include <QString>

#include "ui/shell/reactor.h"

class QMenu;
class QTextBrowser;
class QWidget;

namespace velkaron::ui {

class UserGuide : public QObject {
    Q_OBJECT
public:
    UserGuide(Reactor& reactor, QWidget* window);

    // Help's "User Guide".
    void addHelpItems(QMenu* help);
    // Shows the guide; a guide that is not installed is said.
    void show();

    // Where the guide is looked for: share/velkaron/guide.md beside the
    // program's folder (the build tree has one too), else beside the program.
    static QString guideFile();
    // The guide's window, once it was shown.
    QWidget* window() const { return window_; }

private:
    Reactor& reactor_;
    QWidget* parent_;
    QWidget* window_ = nullptr;
    QTextBrowser* text_ = nullptr;
};

}  // namespace velkaron::ui
