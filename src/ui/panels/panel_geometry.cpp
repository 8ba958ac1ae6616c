/*
 * Holds the panel layout as fixed tables in twips. controlRect finds a control's rect by a linear
 * string compare of its suffix against kPlaces, and frameRect computes each way's frame from the
 * panel constants. controlName builds a widget's object name from the way and the suffix, with the
 * frames and one label named separately.
 */
#include "ui/panels/panel_geometry.h"

#include <cstring>

namespace velkaron::ui {

namespace {

struct Placed {
    const char* suffix;
    TwipsRect rect;
};

// Each rect is {left, top, width, height} relative to the panel frame. A suffix should appear only
// once, because controlRect returns the first match.
constexpr Placed kPlaces[] = {
    {"FilterTypeLabel", {120, 240, 2295, 255}},
    {"FilterTypeCombo", {120, 480, 2295, 315}},
    {"LPFLabel", {120, 960, 2295, 255}},
    {"LPFreqValue", {120, 1200, 2295, 285}},
    {"HPFLabel", {120, 1560, 2295, 255}},
    {"HPFreqValue", {120, 1800, 2295, 285}},
    {"SVF1FreqLabel", {120, 2160, 2295, 255}},
    {"SVF1FreqValue", {120, 2400, 2295, 285}},
    {"SVF1QLabel", {120, 2760, 1215, 255}},
    {"SVF1QValue", {1320, 2760, 1095, 285}},
    {"SVF2FreqLabel", {120, 3120, 2295, 255}},
    {"SVF2FreqValue", {120, 3360, 2295, 285}},
    {"SVF2QLabel", {120, 3720, 1215, 255}},
    {"SVF2QValue", {1320, 3720, 1095, 285}},
    {"Notch1Check", {120, 4080, 975, 255}},
    {"Notch2Check", {1320, 4080, 975, 255}},
    {"InvertCheck", {120, 4440, 975, 255}},
    {"AllPassCheck", {1320, 4440, 975, 255}},
    {"AllPassLabel", {120, 4800, 2295, 255}},
    {"AllPassFrequencyText", {120, 5040, 2295, 285}},
    {"FilterDesignLabel", {120, 5400, 2295, 255}},
    {"FilterDesignCombo", {120, 5640, 1875, 315}},
    // Beside the alignment: the Crossover Designer, for the whole loudspeaker.
    {"CrossoverDesignButton", {2040, 5640, 375, 315}},
    {"FilterDesignFreqLabel", {120, 6120, 1215, 255}},
    {"FilterDesignFreqText", {120, 6360, 1215, 285}},
    {"RippleLabel", {1440, 6120, 975, 255}},
    {"RippleCombo", {1440, 6360, 975, 315}},
    {"GainLabel", {120, 6840, 2295, 255}},
    {"GainValue", {120, 7080, 2295, 285}},
    {"ApplyButton", {360, 7560, 1815, 375}},
};

}  // namespace

TwipsRect frameRect(Way way) {
    // Frames sit side by side, one step apart: way value 1 gives left 120 + 2520 = 2640, and value
    // 2 gives 5160.
    return {120 + kPanelStep * static_cast<int>(way), kPanelTop, kPanelWidth, kPanelHeight};
}

TwipsRect controlRect(const char* suffix) {
    for (const Placed& p : kPlaces)
        if (std::strcmp(p.suffix, suffix) == 0) return p.rect;
    // An unknown suffix yields an all-zero rect rather than failing, so a misspelt suffix places
    // its widget at the frame's corner with no size.
    return {0, 0, 0, 0};
}

QString controlName(Way way, const char* suffix) {
    if (std::strcmp(suffix, "Frame") == 0) {
        // Indexed by the way's integer value, so the n-th name belongs to way value n, and the Way
        // enum's order must match this list.
        static const char* const frames[] = {"LeftAFrame",  "LeftBFrame",  "LeftCFrame",
                                             "RightAFrame", "RightBFrame", "RightCFrame"};
        return QString::fromLatin1(frames[static_cast<int>(way)]);
    }
    if (way == RC && std::strcmp(suffix, "FilterDesignFreqLabel") == 0)
        return QStringLiteral("RCFilterDEsignFreqLabel");
    // Only the first two characters of the way code are used, followed by the suffix.
    return QString::fromLatin1(wayCode(way).data(), 2) + QString::fromLatin1(suffix);
}

}  // namespace velkaron::ui
