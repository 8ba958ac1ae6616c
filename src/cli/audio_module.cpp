/*
 * Finds the sound card's module in a folder under the program's own folder, loads it through
 * QLibrary, and asks its entry point for an Audio object of the version this program was built
 * for. Each failure is said on standard error under the subcommand's name and gives null.
 */
#include "cli/audio_module.h"

#include <QDir>
#include <QLibrary>
#include <iostream>

#include "audio/audio_module.h"
#include "cli/program_folder.h"

namespace velkaron::cli {

std::unique_ptr<audio::Audio> loadAudio(const char* command) {
    const QString folder = programFolder();
    if (folder.isEmpty()) {
        std::cerr << "velkaron-cli " << command
                  << ": cannot find the folder of velkaron-cli, where " VELKARON_AUDIO_MODULE " is looked for\n";
        return nullptr;
    }
    const QString path =
        QDir::cleanPath(folder + QStringLiteral("/" VELKARON_SHEET_MODULE_DIR "/" VELKARON_AUDIO_MODULE));
    // Static, so the library stays loaded while the returned object, whose code lives in it, is in
    // use.
    static QLibrary module;  // kept loaded until the program ends
    module.setFileName(path);
    const auto entry = reinterpret_cast<audio::AudioEntry>(module.resolve(audio::kAudioEntry));
    if (entry == nullptr) {
        std::cerr << "velkaron-cli " << command << ": cannot load the sound card's module "
                  << QDir::toNativeSeparators(path).toStdString() << ": " << module.errorString().toStdString() << '\n';
        return nullptr;
    }
    // The entry is given the module version this program expects; a null answer is taken to mean a
    // module of another version.
    std::unique_ptr<audio::Audio> sound(entry(audio::kAudioModuleVersion));
    if (!sound)
        std::cerr << "velkaron-cli " << command
                  << ": the sound card's module " VELKARON_AUDIO_MODULE
                     " belongs to another version of velkaron-cli: install them together\n";
    return sound;
}

}  // namespace velkaron::cli
