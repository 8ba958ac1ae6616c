/*
 * Writes a response as FRD text. frdFileText formats the comment lines and then one point per grid
 * label. seriesOfWay finds which of a channel's series carries a way's output. wayFrdText picks
 * that series from the acoustic result and builds comment lines that say what the series is. It
 * then hands those comments, the plot grid's labels and the series' phasors to frdFileText.
 */
#include "plots/frd_export.h"

#include "model/routing.h"
#include "plots/acoustic.h"
#include "plots/decimal_text.h"

namespace velkaron {

std::string frdFileText(const std::vector<std::string>& comments, const std::vector<std::string>& labels,
                        const std::vector<Phasor>& h) {
    std::string out;
    for (const std::string& comment : comments) out += "* " + comment + "\r\n";
    // Stops at the shorter of labels and h, so a length mismatch drops the trailing points rather
    // than reading past either vector.
    for (std::size_t i = 0; i < labels.size() && i < h.size(); ++i)
        out += labels[i] + '\t' + fixedText(magnitudeDb(h[i]), 4) + '\t' + fixedText(phaseDegrees(h[i]), 4) + "\r\n";
    return out;
}

int seriesOfWay(const Window& w, Way way) {
    // A chain's series ends at its last way: the series of a way is the
    // first whose output way is at or after it in its channel.
    const std::vector<Way> outputs = seriesOutputWays(w, sideOf(way));
    // Returns the first series whose output letter is not below the way's letter: with outputs B
    // and D and way C, series 1 (D) is chosen.
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (letterOf(outputs[i]) >= letterOf(way)) return static_cast<int>(i);
    return -1;
}

std::string wayFrdText(const Window& w, Way way, const AcousticResponse& heard, bool acoustic,
                       const DriverAssignments& drivers, const std::vector<std::string>& notes) {
    const int side = sideOf(way);
    const std::size_t index = static_cast<std::size_t>(seriesOfWay(w, way));
    const ChannelResponse& channel = side == 0 ? heard.response.left : heard.response.right;
    const std::string label = seriesLabels(w, side, false)[index];
    std::string what = label + ", electrical";
    if (acoustic) {
        const auto& info = heard.info[static_cast<std::size_t>(side)];
        const Way output = seriesOutputWays(w, side)[index];
        // While the channels are linked, the driver is the one on side 0's way with the same
        // letter, so both sides name the same driver file.
        const Way from = channelsLinked(w) ? wayAt(0, letterOf(output)) : output;
        const DriverAssignment& d = drivers[static_cast<std::size_t>(from)];
        // The acoustic wording is used only when the series index lies within info and that entry
        // has a driver; otherwise the text says the series is electrical.
        what = index < info.size() && info[index].hasDriver ? label + ", acoustic, through " + driverFileName(d.path)
                                                            : label + ", electrical (the way has no driver)";
    }
    std::vector<std::string> comments = {"Velkaron Configurator: " + what,
                                         "from " + (w.filename.empty() ? "noname.vkd" : w.filename)};
    comments.insert(comments.end(), notes.begin(), notes.end());
    comments.push_back("frequency (Hz), level (dB), phase (degrees)");
    return frdFileText(comments, plotFrequencyLabels(), channel.series[index].phasors);
}

}  // namespace velkaron
