// A response written as an FRD file, the text form measurement and
// loudspeaker design programs read (and this program reads as a driver
// file): per line a frequency in Hz, a level in dB and a phase in degrees.
#pragma once

#include <string>
#include <vector>

#include "plots/response.h"

namespace velkaron {

// The file's text: comment lines ("*") that say what it holds, then one line
// per point, "HZ<tab>DB<tab>DEGREES" with the frequency as the plot labels it
// and four decimals, the phase wrapped to the range above -180 up to 180.
// Lines end in CR LF. `labels` and `h` run over the plot grid.
std::string frdFileText(const std::vector<std::string>& comments, const std::vector<std::string>& labels,
                        const std::vector<Phasor>& h);

// The series of a channel that carries a way's output: the way's own, or
// that of the chain the way belongs to. -1 when the way is not in the window's
// series (never, for a way code).
int seriesOfWay(const Window& w, Way way);

}  // namespace velkaron
