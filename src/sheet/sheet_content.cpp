/*
 * Gathers what the printed settings sheet shows, from the window's controls, the driver
 * assignments and the drivers that loaded. The result has a general block, one block per way (left
 * ways always, right ways only when channels are not linked), and level and phase charts for each
 * channel drawn. When channels are linked, one channel is drawn, and group delay and step response
 * charts are added. The charts are acoustic when any driver loaded, otherwise electrical. Notes
 * record the linking, the acoustic view and each driver that could not be drawn.
 */
#include "sheet/sheet_content.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/routing.h"
#include "model/translation.h"
#include "plots/axis_ticks.h"
#include "plots/decimal_text.h"
#include "plots/step_response.h"

namespace velkaron {

namespace {

// Only spaces and tabs are cut; a text of nothing else gives an empty string.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string yesNo(bool on) {
    return on ? trText("Sheet", "yes") : trText("Sheet", "no");
}

std::string onOff(bool on) {
    return on ? trText("Sheet", "on") : trText("Sheet", "off");
}

// A text of the panels (a caption, a combo entry) as the user reads it.
std::string shown(const std::string& text) {
    // Control texts are kept untranslated and are translated only here, in the "Panels" context.
    return trText("Panels", text.c_str());
}

// The file's name as the caption shows it.
std::string fileShown(const Window& w) {
    return w.filename.empty() ? "noname.vkd" : w.filename;
}

SheetBlock generalBlock(const Window& w) {
    const ConfigDialog& c = w.config;
    // Combo rows show the chosen entry; the two checks show yes or no.
    return {shown(VK_TRANSLATE_NOOP("Panels", "General Configuration")),
            {{shown(VK_TRANSLATE_NOOP("Panels", "Path")), shown(c.ConfPathCombo.text)},
             {shown(VK_TRANSLATE_NOOP("Panels", "Main Input")), shown(c.ConfMainInputCombo.text)},
             {shown(VK_TRANSLATE_NOOP("Panels", "Input to Way B")), shown(c.ConfWayBInCombo.text)},
             {shown(VK_TRANSLATE_NOOP("Panels", "Input to Way C")), shown(c.ConfWayCInCombo.text)},
             {shown(VK_TRANSLATE_NOOP("Panels", "Remote On/Off Sense")), shown(c.ConfRemoteSenseCombo.text)},
             {shown(c.GainLinkCheck.caption), yesNo(c.GainLinkCheck.checked)},
             {shown(c.ConfLinkChannelsCheck.caption), yesNo(c.ConfLinkChannelsCheck.checked)}}};
}

// The driver that a way's output feeds, or none for a way that feeds the
// next way.
const DriverAssignment* driverOf(const Window& w, Way way, const DriverAssignments& assignments) {
    // Only a way among its side's series outputs feeds a driver. With channels linked, the left
    // way of the same letter supplies the assignment, so a right way shows the left one's driver.
    // An assignment with an empty path counts as none.
    for (Way output : seriesOutputWays(w, sideOf(way)))
        if (output == way) {
            const Way from = channelsLinked(w) ? wayAt(0, letterOf(way)) : way;
            const DriverAssignment& d = assignments[static_cast<std::size_t>(from)];
            return d.path.empty() ? nullptr : &d;
        }
    return nullptr;
}

SheetBlock wayBlock(const Window& w, Way way, const DriverAssignments& assignments) {
    const WayPanel& p = w.way(way);
    // The block carries the letter of the head of the chain the way sits in.
    SheetBlock block{shown(p.Frame.caption), {}, letterOf(chainPlace(routingOf(w), way).head)};
    if (p.FilterTypeCombo.visible && !p.FilterTypeCombo.text.empty())
        block.rows.push_back({shown(p.FilterTypeLabel.caption), shown(p.FilterTypeCombo.text)});
    // Only visible boxes give a row, split by valueRow into value and unit.
    auto box = [&](const Control& label, const Control& value) {
        if (value.visible) block.rows.push_back(valueRow(shown(label.caption), value.text));
    };
    box(p.LPFLabel, p.LPFreqValue);
    box(p.HPFLabel, p.HPFreqValue);
    box(p.SVF1FreqLabel, p.SVF1FreqValue);
    box(p.SVF1QLabel, p.SVF1QValue);
    box(p.SVF2FreqLabel, p.SVF2FreqValue);
    box(p.SVF2QLabel, p.SVF2QValue);
    for (const Control* check : {&p.Notch1Check, &p.Notch2Check})
        if (check->visible) block.rows.push_back({shown(check->caption), onOff(check->checked)});
    // The all-pass frequency is listed only while the all-pass check is on.
    if (p.AllPassCheck.visible) {
        block.rows.push_back({shown(p.AllPassCheck.caption), onOff(p.AllPassCheck.checked)});
        if (p.AllPassCheck.checked)
            block.rows.push_back(valueRow(shown(p.AllPassLabel.caption), p.AllPassFrequencyText.text));
    }
    if (p.InvertCheck.visible) block.rows.push_back({shown(p.InvertCheck.caption), yesNo(p.InvertCheck.checked)});
    if (p.GainValue.visible) block.rows.push_back(valueRow(shown(p.GainLabel.caption), p.GainValue.text));
    if (const DriverAssignment* d = driverOf(w, way, assignments)) {
        block.rows.push_back({trText("Sheet", "Driver"), driverFileName(d->path)});
        block.rows.push_back({trText("Sheet", "Driver offset"), shortText(d->offsetMm, 3) + " mm"});
        block.rows.push_back(
            {trText("Sheet", "Driver wired"), d->inverted ? trText("Sheet", "in reverse") : trText("Sheet", "normal")});
        // What the builder set to keep the driver safe goes on the page too.
        if (d->floorHz > 0) block.rows.push_back({trText("Sheet", "Protect below"), shortText(d->floorHz, 2) + " Hz"});
    }
    return block;
}

// 80 dB below a round level above the loudest curve.
AxisRange levelRange(const std::vector<Curve>& curves) {
    // Worked number: a loudest value of 3.2 dB gives ceil(0.32) = 1, so the top is 20 and the
    // range is -60 to 20. With no finite value, loudest becomes 0 and the range is -70 to 10.
    double loudest = -std::numeric_limits<double>::infinity();
    for (const Curve& c : curves)
        for (double v : c.values)
            if (std::isfinite(v)) loudest = std::max(loudest, v);
    if (!std::isfinite(loudest)) loudest = 0;
    const double top = 10 * std::ceil(loudest / 10) + 10;
    return {top - 80, top};
}

// The round range that holds every value and 0.
AxisRange spanRange(const std::vector<Curve>& curves) {
    // Both ends start at 0, so 0 always lies inside the range, even when every value is positive
    // or every value is negative.
    double low = 0, high = 0;
    for (const Curve& c : curves)
        for (double v : c.values)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    return roundedRange(low, high, 8);
}

std::string channelName(int side, bool linked) {
    if (linked) return trText("Sheet", "Both channels");
    return side == 0 ? trText("Sheet", "Left channel") : trText("Sheet", "Right channel");
}

}  // namespace

// A caption ending in a parenthesised unit loses it to the value. "Frequency (Hz)" with text " 120
// " gives "Frequency" and "120 Hz". A blank text gives "(empty)" and drops the unit.
SheetRow valueRow(const std::string& caption, const std::string& text) {
    std::string label = caption;
    std::string unit;
    const std::size_t open = caption.rfind(" (");
    if (open != std::string::npos && !caption.empty() && caption.back() == ')') {
        // For "Frequency (Hz)", open is 9, so the unit starts at 11 and is 14 - 9 - 3 = 2
        // characters long.
        unit = caption.substr(open + 2, caption.size() - open - 3);
        label = caption.substr(0, open);
    }
    const std::string value = trimmed(text);
    if (value.empty()) return {label, trText("Sheet", "(empty)")};
    return {label, unit.empty() ? value : value + " " + unit};
}

SheetContent sheetContent(const Window& w, const DriverAssignments& assignments, const LoadedDrivers& loaded) {
    SheetContent sheet;
    sheet.title = trText("Sheet", "Settings sheet");
    sheet.subtitle = fileShown(w);
    sheet.general = generalBlock(w);
    const bool linked = channelsLinked(w);
    // Left ways are always listed, three per side. Right ways are listed only when unlinked; when
    // linked, a note says they copy the left ones.
    for (int letter = 0; letter < 3; ++letter) sheet.left.push_back(wayBlock(w, wayAt(0, letter), assignments));
    if (!linked)
        for (int letter = 0; letter < 3; ++letter) sheet.right.push_back(wayBlock(w, wayAt(1, letter), assignments));
    else
        sheet.notes.push_back(trText("Sheet", "Link Channels is checked: the right ways are set as the left ones."));

    bool acoustic = false;
    // One loaded driver is enough to draw every chart acoustically.
    for (const WayDriver& d : loaded.drivers) acoustic = acoustic || d.driver != nullptr;
    const Response electrical = computeResponse(w);
    AcousticResponse heard;
    if (acoustic) heard = acousticResponse(w, electrical, loaded.drivers);
    // Linked channels are drawn once, under "Both channels".
    const int channels = linked ? 1 : 2;
    for (int side = 0; side < channels; ++side) {
        const ChannelResponse& channel = acoustic ? (side == 0 ? heard.response.left : heard.response.right)
                                                  : (side == 0 ? electrical.left : electrical.right);
        // A chart's title: "Left channel, acoustic: phase".
        auto title = [&](const char* what) {
            return fillText(acoustic ? trText("Sheet", "%1, acoustic: %2") : trText("Sheet", "%1: %2"),
                            {channelName(side, linked), trText("Sheet", what)});
        };
        const std::vector<int> heads = headLetters(routingOf(w));
        auto marked = [&](SheetChart chart) {
            for (Curve& c : chart.curves) c.label = shown(c.label);
            for (const Curve& c : chart.curves) {
                // Curves take head letters in order. A sum curve, or a curve past the last head,
                // gets -1.
                const std::size_t i = chart.letters.size();
                chart.letters.push_back(c.isSum || i >= heads.size() ? -1 : heads[i]);
            }
            // A way without a driver says so; points outside a driver's file are dashed.
            if (!acoustic) return chart;
            // The sum curve takes the side's last info entry; every other curve takes the entry at
            // its own index.
            const auto& info = heard.info[static_cast<std::size_t>(side)];
            for (std::size_t i = 0; i < chart.curves.size(); ++i) {
                const AcousticCurveInfo& ci = chart.curves[i].isSum ? info.back() : info[i];
                if (!ci.hasDriver)
                    chart.curves[i].label = fillText(trText("Plots", "%1 (electrical)"), {chart.curves[i].label});
                // Only frequency charts, whose ms is empty, get dashes for extrapolated points. A
                // step chart gets an empty vector for each curve, so dashed stays as long as
                // curves.
                chart.dashed.push_back(chart.ms.empty() ? ci.extrapolated : std::vector<char>());
            }
            return chart;
        };
        // The level range is computed after the curves, since it depends on their loudest value.
        // Phase has a fixed range of -180 to 180.
        SheetChart level{title(VK_TRANSLATE_NOOP("Sheet", "level")),
                         "dB",
                         {},
                         0,
                         0,
                         false,
                         channelCurves(channel, sumLabel(side, linked), {PlotQuantity::Magnitude, true}),
                         {},
                         {}};
        const AxisRange levels = levelRange(level.curves);
        level.low = levels.low;
        level.high = levels.high;
        sheet.charts.push_back(marked(std::move(level)));
        sheet.charts.push_back(marked({title(VK_TRANSLATE_NOOP("Sheet", "phase")),
                                       kDegreeSign,
                                       {},
                                       -180,
                                       180,
                                       true,
                                       channelCurves(channel, sumLabel(side, linked), {PlotQuantity::Phase, true}),
                                       {},
                                       {}}));
        // Only the linked case reaches here, so side is 0 and the step response uses its left
        // curves.
        if (channels == 1) {
            SheetChart delay{title(VK_TRANSLATE_NOOP("Sheet", "group delay")),
                             "ms",
                             {},
                             0,
                             0,
                             false,
                             channelCurves(channel, sumLabel(side, linked), {PlotQuantity::GroupDelay, true}),
                             {},
                             {}};
            const AxisRange delays = spanRange(delay.curves);
            delay.low = delays.low;
            delay.high = delays.high;
            sheet.charts.push_back(marked(std::move(delay)));
            const StepResponse step = acoustic ? acousticStep(w, heard, true) : electricalStep(w, true);
            // The step chart gives stepTimesMs() as its ms, so marked() adds no dashes to it.
            SheetChart steps{title(VK_TRANSLATE_NOOP("Sheet", "step response")),
                             "",
                             stepTimesMs(),
                             0,
                             0,
                             false,
                             side == 0 ? step.left : step.right,
                             {},
                             {}};
            const AxisRange span = spanRange(steps.curves);
            steps.low = span.low;
            steps.high = span.high;
            sheet.charts.push_back(marked(std::move(steps)));
        }
    }
    if (acoustic)
        sheet.notes.push_back(
            trText("Sheet", "The plots show what the listener hears: each way through its driver, and the sums."));
    // Each driver that failed to load adds its own note, in the order loaded.problems lists them.
    for (const std::string& problem : loaded.problems)
        sheet.notes.push_back(fillText(trText("Sheet", "Not drawn: the driver of %1"), {problem}));
    return sheet;
}

}  // namespace velkaron
