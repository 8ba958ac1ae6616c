// Texts the window's messages share, in the user's language.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

namespace velkaron::ui {

// The titles of the message boxes.
inline std::string errorTitle() {
    return QCoreApplication::translate("Message", "Error").toStdString();
}
inline std::string warningTitle() {
    return QCoreApplication::translate("Message", "Warning").toStdString();
}

// A way's title ("Way A Left") as the panels show it.
inline QString shownWayTitle(const std::string& title) {
    return QCoreApplication::translate("Panels", title.c_str());
}

}  // namespace velkaron::ui
