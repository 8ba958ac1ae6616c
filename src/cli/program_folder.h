// Where velkaron-cli finds the modules it loads for one command (the settings
// sheet's PDF writer, the sound card): relative to its own folder.
#pragma once

#include <QString>

namespace velkaron::cli {

// The folder of the running program; empty when the system does not say.
QString programFolder();

}  // namespace velkaron::cli
