// Menu items as the configurator names them: a Qt object name of the
// documented menu name ("mnuOpen"), a caption and a shortcut. The caption is
// marked QT_TRANSLATE_NOOP("Menu", ...) where it is written and shown
// translated.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace velkaron::ui {

inline QAction* addMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QCoreApplication::translate("Menu", caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

inline void addMenuSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace velkaron::ui
