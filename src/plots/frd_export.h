// A response written as an FRD file, the text form measurement and
// loudspeaker design programs read (and this program reads as a driver
// file): per line a frequency in Hz, a level in dB and a phase in degrees.
#pragma once

#include <string>
#include <vector>

#include "plots/acoustic.h"
#include "plots/drivers.h"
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

// The FRD file of the series that carries `way`'s output, from `heard`: the
// acoustic response through the drivers of `drivers` when `acoustic` (a way
// without a driver is written electrical, and its comment says so), else
// the electrical one. Its comment lines name the series, what it is, the
// configuration file, `notes` (such as a smoothing) and the columns.
std::string wayFrdText(const Window& w, Way way, const AcousticResponse& heard, bool acoustic,
                       const DriverAssignments& drivers, const std::vector<std::string>& notes = {});

}  // namespace velkaron
