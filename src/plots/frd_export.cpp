#include "plots/frd_export.h"

#include "model/routing.h"
#include "plots/acoustic.h"
#include "plots/decimal_text.h"

namespace velkaron {

std::string frdFileText(const std::vector<std::string>& comments, const std::vector<std::string>& labels,
                        const std::vector<Phasor>& h) {
    std::string out;
    for (const std::string& comment : comments) out += "* " + comment + "\r\n";
    for (std::size_t i = 0; i < labels.size() && i < h.size(); ++i)
        out += labels[i] + '\t' + fixedText(magnitudeDb(h[i]), 4) + '\t' + fixedText(phaseDegrees(h[i]), 4) + "\r\n";
    return out;
}

int seriesOfWay(const Window& w, Way way) {
    // A chain's series ends at its last way: the series of a way is the
    // first whose output way is at or after it in its channel.
    const std::vector<Way> outputs = seriesOutputWays(w, sideOf(way));
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (letterOf(outputs[i]) >= letterOf(way)) return static_cast<int>(i);
    return -1;
}

}  // namespace velkaron
