// velkaron: the configurator's window. It takes no arguments and starts
// with a new window, port "Offline", no file.
#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velkaron Configurator"));
    velkaron::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
