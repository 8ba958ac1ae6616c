// velkaron: the configurator's window. `velkaron FILE.vkd` starts with FILE
// opened as File > Open opens it; without a file the window starts new, port
// "Offline", no file.
#include <QApplication>
#include <QStringList>
#include <iostream>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "audio/rt_audio.h"
#include "ui/main_window.h"
#include "ui/shell/language.h"

namespace {

using velkaron::app::Arguments;

// Prints what was asked for; a failed write (a closed pipe, a full disk) is
// a failure of the command.
int print(const std::string& text) {
    std::cout << text << std::flush;
    return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help and the version need no window system: answered before it starts.
    const Arguments early = velkaron::app::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == Arguments::Action::Help) return print(velkaron::app::helpText());
    if (early.action == Arguments::Action::Version) return print(velkaron::app::versionText());

    // The window system takes its own options (-platform, -style...) out of
    // the list first; what is left is ours.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velkaron Configurator"));
    // The window speaks the user's language; the command line's answers
    // above and the usage line below stay English, as velkaron-cli's do.
    velkaron::ui::installSystemLanguage();
    std::vector<std::string> rest;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) rest.push_back(given[i].toStdString());
    const Arguments args = velkaron::app::parseArguments(rest);
    if (args.action == Arguments::Action::Usage) {
        std::cerr << "velkaron: " << args.error << "\nusage: velkaron [FILE.vkd]   (velkaron --help)\n";
        return 2;
    }

    velkaron::ui::MainWindow window;
    window.setAudioFactory([] { return std::make_unique<velkaron::audio::RtAudioDevice>(); });
    window.show();
    if (args.file) window.openNamedFile(QString::fromStdString(*args.file));
    return QApplication::exec();
}
