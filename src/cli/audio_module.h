// The sound card for velkaron-cli: the module velkaron-audio, loaded when a
// command needs it (audio/audio_module.h).
#pragma once

#include <memory>
#include <string>

#include "audio/audio.h"

namespace velkaron::cli {

// The sound card, or null after saying on standard error, for `command`, why
// the module could not be loaded.
std::unique_ptr<audio::Audio> loadAudio(const char* command);

}  // namespace velkaron::cli
