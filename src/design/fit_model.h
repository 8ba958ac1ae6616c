// The fit's own model of one channel: the same response as the plots
// compute (sections, all-pass, polarity, gain, then the driver with its
// offset and wiring), but held as values the hardware realizes (taps and
// half-decibel gain steps) and updated one value at a time, so that a search
// can try many thousands of them.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/protection.h"

namespace velkaron::fit {

// The values one kind of box can really hold, ascending: the taps whose
// value, written back and read again, gives the same tap, within the range
// Apply accepts.
struct Domain {
    std::vector<int> taps;
    std::vector<double> values;
    // The index whose value lies nearest to `value` on a log scale.
    int nearest(double value) const;
};
const Domain& frequencyDomain();  // 45 to 25000 Hz
const Domain& qDomain();          // 0.5 to 56
const Domain& allPassDomain();    // 80 to 8000 Hz

enum class Kind { Frequency, Q, AllPass, Gain };

// Far below anything a filter plays: no grid point below a floor.
constexpr double kNoLevelDb = 1e9;

// Whether the search leaves a box of a way as it is: the builder holds it.
using HeldBox = std::function<bool(Way, Control WayPanel::*)>;

// One value the search may change.
struct Param {
    Kind kind = Kind::Frequency;
    Way way = LA;
    Control WayPanel::*box = nullptr;
    int index = 0;  // into its domain; a gain in half decibels
    int lo = 0, hi = 0;
    int output = 0;  // the output whose response it changes
};

struct Section {
    enum Type { LowPass1, HighPass1, Shelving, LowPass2, HighPass2, Notch } type = LowPass1;
    int freq = -1;                         // parameter of its frequency
    int other = -1;                        // of the shelving's high-pass frequency, or of the SVF's Q
    double fixedFreq = 0, fixedOther = 0;  // when a box is not searched
};

// A way or chain that feeds a driver (or would: a way without one is heard
// electrical and keeps its values).
struct Output {
    Way head = LA, last = LA;
    std::vector<Section> sections;
    int allPass = -1;  // parameter, or -1
    double fixedAllPass = 0;
    int gain = -1;  // parameter, or -1
    double fixedGainDb = 0;
    bool inverted = false;  // every way of the chain that shows "Inverting" and has it checked
    bool invertedAtStart = false;
    bool polarityHeld = false;  // the builder holds an "Inverting" of the chain
    bool hasDriver = false;
    std::vector<Phasor> driver;  // driver x offset delay x wiring on the grid; 1 without a driver
    double floorHz = 0;          // protection floor of the chain (the highest of its ways)

    // Caches: each section's response, and the product of all of them with
    // the all-pass.
    std::vector<std::vector<Phasor>> sectionResponse;
    std::vector<Phasor> filter;
    // The loudest level below its floor less the protection limit, in dB:
    // above 0 it breaches the floor, below 0 it keeps that far within.
    double excessDb = -kNoLevelDb;
};

class ChannelModel {
public:
    // Held boxes are not searched: they keep their text and count with its value.
    ChannelModel(const Window& w, int side, const WayDrivers& drivers, const ProtectionFloors& floors,
                 const HeldBox& held = {});

    std::vector<Param> params;
    std::vector<Output> outputs;
    const std::vector<double>& grid() const { return grid_; }

    bool anyDriver() const;
    // Sets a parameter and brings the caches up to date.
    void set(int param, int index);
    // The value a parameter holds now (Hz, Q or dB).
    double value(int param) const;
    // The acoustic response of one output on the grid: filter, polarity, gain, driver.
    Phasor acoustic(std::size_t output, std::size_t point) const;
    // How far the protected outputs breach their floors, in dB, summed (0: none does).
    double totalExcessDb() const;

    // The box texts and polarity of the values held now.
    void writeInto(std::array<WayPanel, kWayCount>& ways) const;

private:
    std::vector<double> grid_;
    void refreshSection(std::size_t output, std::size_t section);
    void refreshOutput(std::size_t output);
    double paramOrFixed(int param, double fixed) const;
};

}  // namespace velkaron::fit
