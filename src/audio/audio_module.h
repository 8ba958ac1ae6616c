// The sound card as a module of its own (velkaron-audio.so, velkaron-audio.dll)
// that velkaron-cli loads only for the commands that use it: RtAudio, and the
// PulseAudio, JACK, ALSA, D-Bus and X libraries it brings, stay out of every
// other command. This header is the whole of what the two share.
#pragma once

#include "audio/audio.h"

namespace velkaron::audio {

// The module is built with velkaron-cli and shipped beside it; a module of
// another build (another Audio) refuses the call instead of misreading it.
// Raised whenever audio.h or the entry point changes.
inline constexpr int kAudioModuleVersion = 1;

// The module's one exported function, by this name: a new sound card
// (delete it when done), or null when the module is of another version.
inline constexpr char kAudioEntry[] = "velkaronAudioOpen";
using AudioEntry = Audio* (*)(int version);

}  // namespace velkaron::audio
