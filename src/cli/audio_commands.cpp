// The subcommands that use the sound card: devices.
#include <iostream>

#include "cli/audio_module.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"

namespace velkaron::cli {

namespace {

constexpr const char* kDevicesUsage =
    "usage: velkaron-cli devices\n"
    "Lists the sound devices a measurement can play and record on, one a line: the name (as --device\n"
    "takes it), then after tabs the channels it plays (\"2 out\"), the channels it records (\"2 in\"),\n"
    "the sample rates it takes (\"44100,48000 Hz\"), and \"default\" on the system's default device.\n";

}  // namespace

int runDevices(int argc, char** argv) {
    // A help request anywhere counts as help and prints the usage on standard output with kOk; any
    // other word, as in "devices x", prints the usage on standard error with kUsage.
    if (wantsHelp(argc, argv) || argc > 0) {
        (argc > 0 && !wantsHelp(argc, argv) ? std::cerr : std::cout) << kDevicesUsage;
        return wantsHelp(argc, argv) ? kOk : kUsage;
    }
    const std::unique_ptr<audio::Audio> sound = loadAudio("devices");
    if (!sound) return kFailed;
    const std::vector<audio::Device> devices = sound->devices();
    // An empty list is taken to mean that no sound system is running, so the command ends with
    // kFailed rather than printing nothing.
    if (devices.empty()) {
        std::cerr << "No sound device can play and record: no sound system is running.\n";
        return kFailed;
    }
    for (const audio::Device& d : devices) {
        std::string rates;
        // Joins the rates with commas and nothing before the first, so {44100, 48000} gives
        // "44100,48000".
        for (int rate : d.rates) rates += (rates.empty() ? "" : ",") + std::to_string(rate);
        std::cout << d.name << '\t' << d.outputs << " out\t" << d.inputs << " in\t" << rates << " Hz"
                  << (d.isDefault ? "\tdefault" : "") << '\n';
    }
    return kOk;
}

}  // namespace velkaron::cli
