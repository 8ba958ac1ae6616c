#include "sheet/sheet_content.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/routing.h"
#include "plots/axis_ticks.h"
#include "plots/decimal_text.h"
#include "plots/step_response.h"

namespace velkaron {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string yesNo(bool on) {
    return on ? "yes" : "no";
}

// The file's name as the caption shows it.
std::string fileShown(const Window& w) {
    return w.filename.empty() ? "noname.vkd" : w.filename;
}

SheetBlock generalBlock(const Window& w) {
    const ConfigDialog& c = w.config;
    return {"General Configuration",
            {{"Path", c.ConfPathCombo.text},
             {"Main Input", c.ConfMainInputCombo.text},
             {"Input to Way B", c.ConfWayBInCombo.text},
             {"Input to Way C", c.ConfWayCInCombo.text},
             {"Remote On/Off Sense", c.ConfRemoteSenseCombo.text},
             {c.GainLinkCheck.caption, yesNo(c.GainLinkCheck.checked)},
             {c.ConfLinkChannelsCheck.caption, yesNo(c.ConfLinkChannelsCheck.checked)}}};
}

// The driver that a way's output feeds, or none for a way that feeds the
// next way.
const DriverAssignment* driverOf(const Window& w, Way way, const DriverAssignments& assignments) {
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
    SheetBlock block{p.Frame.caption, {}, letterOf(chainPlace(routingOf(w), way).head)};
    if (p.FilterTypeCombo.visible && !p.FilterTypeCombo.text.empty())
        block.rows.push_back({p.FilterTypeLabel.caption, p.FilterTypeCombo.text});
    auto box = [&](const Control& label, const Control& value) {
        if (value.visible) block.rows.push_back(valueRow(label.caption, value.text));
    };
    box(p.LPFLabel, p.LPFreqValue);
    box(p.HPFLabel, p.HPFreqValue);
    box(p.SVF1FreqLabel, p.SVF1FreqValue);
    box(p.SVF1QLabel, p.SVF1QValue);
    box(p.SVF2FreqLabel, p.SVF2FreqValue);
    box(p.SVF2QLabel, p.SVF2QValue);
    for (const Control* check : {&p.Notch1Check, &p.Notch2Check})
        if (check->visible) block.rows.push_back({check->caption, check->checked ? "on" : "off"});
    if (p.AllPassCheck.visible) {
        block.rows.push_back({p.AllPassCheck.caption, p.AllPassCheck.checked ? "on" : "off"});
        if (p.AllPassCheck.checked) block.rows.push_back(valueRow(p.AllPassLabel.caption, p.AllPassFrequencyText.text));
    }
    if (p.InvertCheck.visible) block.rows.push_back({p.InvertCheck.caption, yesNo(p.InvertCheck.checked)});
    if (p.GainValue.visible) block.rows.push_back(valueRow(p.GainLabel.caption, p.GainValue.text));
    if (const DriverAssignment* d = driverOf(w, way, assignments)) {
        block.rows.push_back({"Driver", driverFileName(d->path)});
        block.rows.push_back({"Driver offset", shortText(d->offsetMm, 3) + " mm"});
        block.rows.push_back({"Driver wired", d->inverted ? "in reverse" : "normal"});
        // What the builder set to keep the driver safe goes on the page too.
        if (d->floorHz > 0) block.rows.push_back({"Protect below", shortText(d->floorHz, 2) + " Hz"});
    }
    return block;
}

// 80 dB below a round level above the loudest curve.
AxisRange levelRange(const std::vector<Curve>& curves) {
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
    if (linked) return "Both channels";
    return side == 0 ? "Left channel" : "Right channel";
}

}  // namespace

SheetRow valueRow(const std::string& caption, const std::string& text) {
    std::string label = caption;
    std::string unit;
    const std::size_t open = caption.rfind(" (");
    if (open != std::string::npos && !caption.empty() && caption.back() == ')') {
        unit = caption.substr(open + 2, caption.size() - open - 3);
        label = caption.substr(0, open);
    }
    const std::string value = trimmed(text);
    if (value.empty()) return {label, "(empty)"};
    return {label, unit.empty() ? value : value + " " + unit};
}

SheetContent sheetContent(const Window& w, const DriverAssignments& assignments, const LoadedDrivers& loaded) {
    SheetContent sheet;
    sheet.title = "Settings sheet";
    sheet.subtitle = fileShown(w);
    sheet.general = generalBlock(w);
    const bool linked = channelsLinked(w);
    for (int letter = 0; letter < 3; ++letter) sheet.left.push_back(wayBlock(w, wayAt(0, letter), assignments));
    if (!linked)
        for (int letter = 0; letter < 3; ++letter) sheet.right.push_back(wayBlock(w, wayAt(1, letter), assignments));
    else
        sheet.notes.push_back("Link Channels is checked: the right ways are set as the left ones.");

    bool acoustic = false;
    for (const WayDriver& d : loaded.drivers) acoustic = acoustic || d.driver != nullptr;
    const Response electrical = computeResponse(w);
    AcousticResponse heard;
    if (acoustic) heard = acousticResponse(w, electrical, loaded.drivers);
    const int channels = linked ? 1 : 2;
    for (int side = 0; side < channels; ++side) {
        const ChannelResponse& channel = acoustic ? (side == 0 ? heard.response.left : heard.response.right)
                                                  : (side == 0 ? electrical.left : electrical.right);
        const std::string name = channelName(side, linked) + (acoustic ? ", acoustic: " : ": ");
        const std::vector<int> heads = headLetters(routingOf(w));
        auto marked = [&](SheetChart chart) {
            for (const Curve& c : chart.curves) {
                const std::size_t i = chart.letters.size();
                chart.letters.push_back(c.isSum || i >= heads.size() ? -1 : heads[i]);
            }
            // A way without a driver says so; points outside a driver's file are dashed.
            if (!acoustic) return chart;
            const auto& info = heard.info[static_cast<std::size_t>(side)];
            for (std::size_t i = 0; i < chart.curves.size(); ++i) {
                const AcousticCurveInfo& ci = chart.curves[i].isSum ? info.back() : info[i];
                if (!ci.hasDriver) chart.curves[i].label += " (electrical)";
                chart.dashed.push_back(chart.ms.empty() ? ci.extrapolated : std::vector<char>());
            }
            return chart;
        };
        SheetChart level{name + "level",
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
        sheet.charts.push_back(marked({name + "phase",
                                       kDegreeSign,
                                       {},
                                       -180,
                                       180,
                                       true,
                                       channelCurves(channel, sumLabel(side, linked), {PlotQuantity::Phase, true}),
                                       {},
                                       {}}));
        if (channels == 1) {
            SheetChart delay{name + "group delay",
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
            SheetChart steps{
                name + "step response", "", stepTimesMs(), 0, 0, false, side == 0 ? step.left : step.right, {}, {}};
            const AxisRange span = spanRange(steps.curves);
            steps.low = span.low;
            steps.high = span.high;
            sheet.charts.push_back(marked(std::move(steps)));
        }
    }
    if (acoustic)
        sheet.notes.push_back("The plots show what the listener hears: each way through its driver, and the sums.");
    for (const std::string& problem : loaded.problems) sheet.notes.push_back("Not drawn: the driver of " + problem);
    return sheet;
}

}  // namespace velkaron
