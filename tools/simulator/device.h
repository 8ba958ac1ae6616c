// The crossover as the host sees it over its serial line: the settings that
// the set commands change, the configuration dump and the boot loader. Pure
// logic without any I/O, so that it can be driven line by line from tests.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "boot_loader.h"

namespace velkaron::sim {

// The six ways in the order the device reports them.
inline constexpr std::array<std::string_view, 6> kWayCodes = {"LA", "LB", "LC", "RA", "RB", "RC"};

// One way's settings, each kept as the hexadecimal text it was set with.
struct WayState {
    std::string path;     // path word, 4 digits
    std::string hp;       // one-pole high-pass tap
    std::string hpExtra;  // second field of "#SF,w,s,H,...", kept as received
    std::string lp;       // one-pole low-pass tap
    std::string lpExtra;  // second field of "#SF,w,s,L,..."
    std::string svf1f, svf1q;
    std::string svf2f, svf2q;
    std::string ap;       // all-pass tap
    std::string apExtra;  // second field of "#SF,w,s,A,..." ("1FF" from Apply, "000" from live entry)
    std::string att;      // attenuation code, 2 digits
    std::string boost;    // boost code, 2 digits

    bool operator==(const WayState&) const = default;
};

// Device-wide settings, each kept as the letter or code of the command that set it.
struct GeneralState {
    std::string input = "U";    // "#SI,A,U|B": single-ended or balanced
    std::string wayB = "M";     // "#SI,B,M|P": main input or Way A output
    std::string wayC = "M";     // "#SI,C,M|P": main input or Way B output
    std::string mode = "S";     // "#SM,S|M": stereo or mono
    std::string remote = "00";  // "#SR,00|6A|96|A5"

    bool operator==(const GeneralState&) const = default;
};

struct DeviceState {
    GeneralState general;
    std::array<WayState, 6> ways;  // in the order of kWayCodes

    // A device fresh from the factory: see device.cpp.
    static DeviceState factory();

    WayState& way(std::string_view code);
    const WayState& way(std::string_view code) const;

    bool operator==(const DeviceState&) const = default;
};

// The state as a small JSON object: {"input":"U",...,"LA":{"path":"44A0",...},...}.
std::string stateJson(const DeviceState& state);

inline constexpr std::string_view kDefaultVersion = "Velkaron V1.00";

class Device {
public:
    explicit Device(std::string version = std::string(kDefaultVersion));

    // Handles one received command line (without its line end) and returns the
    // lines to send back after the echo, without line ends: "OK" for a set
    // command, the dump for "#GC", "ERROR" for anything the device does not
    // understand. The echo itself is the link's business, not the device's.
    std::vector<std::string> handle(const std::string& line);

    const DeviceState& state() const { return state_; }
    DeviceState& state() { return state_; }
    const BootLoader& bootLoader() const { return bootLoader_; }

private:
    bool setCommand(const std::vector<std::string>& fields);

    std::string version_;
    DeviceState state_ = DeviceState::factory();
    BootLoader bootLoader_;
};

}  // namespace velkaron::sim
