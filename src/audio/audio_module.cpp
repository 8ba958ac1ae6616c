// The module velkaron-cli loads for the sound card (audio_module.h).
#include "audio/audio_module.h"

#include "audio/rt_audio.h"

#ifdef _WIN32
#define VELKARON_AUDIO_EXPORT __declspec(dllexport)
#else
#define VELKARON_AUDIO_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VELKARON_AUDIO_EXPORT velkaron::audio::Audio* velkaronAudioOpen(int version) {
    if (version != velkaron::audio::kAudioModuleVersion) return nullptr;
    return new velkaron::audio::RtAudioDevice();
}
