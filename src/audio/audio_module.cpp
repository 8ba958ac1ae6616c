// The module velkaron-cli loads for the sound card (audio_module.h).
#include "audio/audio_module.h"
#include "audio/rt_audio.h"

extern "C" __attribute__((visibility("default"))) velkaron::audio::Audio* velkaronAudioOpen(int version) {
    if (version != velkaron::audio::kAudioModuleVersion) return nullptr;
    return new velkaron::audio::RtAudioDevice();
}
