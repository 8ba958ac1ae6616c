// "Compare with crossover": what the window shows against what the crossover
// holds, as the dump reports it. Values are compared as the hardware holds
// them: the taps, gain codes and path words the window would send against
// those of the dump (a window value of 1000 that Apply sends as the tap of
// 1006 equals a crossover tap of 1006; two taps that both show 45 Hz differ).
// A way is compared by the boxes it uses, its type, notches, all-pass,
// polarity and gain. While the channels are linked the right ways of the
// crossover are compared with the left panels that are sent for both.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "device/serial_link.h"
#include "model/controls.h"
#include "readback/dump.h"

namespace velkaron {

// One difference, in two forms. For scripts, stable: WAY ("Config" for the
// general configuration, else a way code), the control's name, and each
// side's text. For the user: the way as the panels name it ("Way A Left",
// "General Configuration"), the box's label as its panel shows it ("2 Poles
// Low Pass Freq."), and each side's value with its unit ("1006 Hz").
struct Difference {
    std::string way;
    std::string field;
    std::string window;
    std::string crossover;
    std::string wayName;
    std::string label;
    std::string windowShown;
    std::string crossoverShown;
    bool operator==(const Difference&) const = default;
};

struct Comparison {
    std::vector<Difference> differences;
    // Which ways of the crossover differ (LA ... RC), and whether the general
    // configuration does.
    std::array<bool, 6> wayDiffers{};
    bool configDiffers = false;

    bool agrees() const { return differences.empty(); }
    // The ways that differ, in order.
    std::vector<Way> differingWays() const;
};

// The comparison of a window with a dump already read.
Comparison compareWithDump(const Window& w, const ConfigurationDump& dump);

// "Compare with crossover": reads the dump (nothing but "#GC" is sent) and
// compares. Nothing when the dump could not be read (already said why).
std::optional<Comparison> compareWithCrossover(const Window& w, PortEffects& fx);

// "Way A Left, 2 Poles Low Pass Freq.: window 1006 Hz, crossover 497 Hz".
std::string differenceLine(const Difference& d);
// The stable form for scripts: "LA SVF1FreqValue: window 1006, crossover 497".
std::string differenceCode(const Difference& d);

// The panel whose settings the crossover's way receives: the left twin of a
// right way while the channels are linked, else the way itself.
Way sentFrom(const Window& w, Way way);

// "Upload differences": compares first, then sends the general
// configuration commands of the settings that differ and the Apply of each
// way that differs (a way that feeds the next brings that way's Apply too, as
// Apply does). On a crossover that agrees only "#GC" is sent. Nothing when
// the dump could not be read; else what the comparison found before sending.
std::optional<Comparison> uploadDifferences(Window& w, PortEffects& fx);

}  // namespace velkaron
