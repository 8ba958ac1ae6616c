#include "plots/plot_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/routing.h"
#include "model/translation.h"
#include "plots/axis_ticks.h"
#include "plots/decimal_text.h"
#include "plots/measured.h"
#include "plots/step_response.h"

namespace velkaron {

namespace {

// The legend's word for an acoustic curve that is not wholly measured: a way
// without a driver, or a driver whose phase is derived (the sum names only
// the first, its ways name the second).
std::string acousticLabel(const Curve& curve, const AcousticCurveInfo& info) {
    if (!info.hasDriver) return fillText(trText("Plots", "%1 (electrical)"), {curve.label});
    if (info.minimumPhase && !curve.isSum) return fillText(trText("Plots", "%1 (minimum phase)"), {curve.label});
    return curve.label;
}

// The legend names the curves in the user's language (the series labels are
// the panels' texts: "Way A+B Left", "Sum Right").
void translateLabels(std::vector<Curve>& curves) {
    for (Curve& c : curves) c.label = trText("Panels", c.label.c_str());
}

// The sum's information stands last.
const AcousticCurveInfo& infoOf(const std::vector<AcousticCurveInfo>& info, const Curve& c, std::size_t index) {
    static const AcousticCurveInfo none;
    if (info.empty()) return none;
    return c.isSum ? info.back() : info[std::min(index, info.size() - 1)];
}

std::vector<std::vector<double>> valuesOf(const PlotModel& model) {
    std::vector<std::vector<double>> all;
    for (int side = 0; side < (model.linked ? 1 : 2); ++side)
        for (const Curve& c : model.channels[static_cast<std::size_t>(side)].curves) all.push_back(c.values);
    return all;
}

// The round range that holds every value and 0: the step response starts at
// 0 and settles where its way passes 0 Hz.
LevelRange spanRange(const std::vector<std::vector<double>>& values) {
    double low = 0, high = 0;
    for (const auto& series : values)
        for (double v : series)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    const AxisRange r = roundedRange(low, high, 8);
    return {r.low, r.high};
}

// The difference axis: symmetric about 0, in round steps that hold the
// difference where the file has data (a phase difference always spans the
// circle).
LevelRange differenceRange(const PlotModel& model) {
    if (model.options.view.quantity == PlotQuantity::Phase) return {-180, 180};
    double largest = 0;
    for (int side = 0; side < (model.linked ? 1 : 2); ++side) {
        const ChannelPlot& c = model.channels[static_cast<std::size_t>(side)];
        if (c.overlay.size() < 2) continue;
        const std::vector<double>& d = c.overlay[1].values;
        for (std::size_t i = 0; i < d.size(); ++i)
            if ((i >= c.overlayDashed.size() || !c.overlayDashed[i]) && std::isfinite(d[i]))
                largest = std::max(largest, std::abs(d[i]));
    }
    const bool level = model.options.view.quantity == PlotQuantity::Magnitude;
    // A little room beyond the largest, so that it does not lie on the edge.
    largest = std::min(std::max(1.2 * largest, level ? 1.0 : 0.1), level ? 60.0 : 100.0);
    const AxisRange r = roundedRange(-largest, largest, 8);
    const double half = std::max(-r.low, r.high);
    return {-half, half};
}

}  // namespace

PlotAxis plotAxis(const PlotOptions& options) {
    if (options.step) return PlotAxis::Step;
    switch (options.view.quantity) {
        case PlotQuantity::Magnitude:
            return PlotAxis::Level;
        case PlotQuantity::Phase:
            return PlotAxis::Phase;
        case PlotQuantity::GroupDelay:
            return PlotAxis::Delay;
    }
    return PlotAxis::Level;
}

int driverSmoothing(const PlotOptions& options) {
    return options.acoustic && !options.step ? options.smoothing : 0;
}

PlotModel plotModel(const Window& w, const WayDrivers& drivers, const PlotOptions& options,
                    const Measurements& measured) {
    PlotModel model;
    model.options = options;
    model.linked = channelsLinked(w);
    const PlotView& view = options.view;
    const Response electrical = computeResponse(w);

    if (options.step) {
        // About 90 ms of work for the electrical response: done only while
        // this view is shown.
        AcousticResponse heard;
        if (options.acoustic) heard = acousticResponse(w, electrical, drivers);
        const StepResponse step = options.acoustic ? acousticStep(w, heard, view.sum) : electricalStep(w, view.sum);
        for (int side = 0; side < 2; ++side) {
            ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
            channel.curves = side == 0 ? step.left : step.right;
            translateLabels(channel.curves);
            if (!options.acoustic) continue;
            const auto& info = heard.info[static_cast<std::size_t>(side)];
            for (std::size_t i = 0; i < channel.curves.size(); ++i)
                channel.curves[i].label = acousticLabel(channel.curves[i], infoOf(info, channel.curves[i], i));
        }
        for (ChannelPlot& channel : model.channels) channel.dashed.resize(channel.curves.size());
        model.times = stepTimesMs();
        model.axisTitle = trText("Plots", "Step response");
        model.xTitle = trText("Plots", "Time (ms)");
        model.automatic = spanRange(valuesOf(model));
    } else {
        // The sum is worked out whether shown or not: a measurement is laid
        // over it.
        const PlotView withSum{view.quantity, true};
        AcousticResponse heard;
        if (options.acoustic) heard = acousticResponse(w, electrical, drivers);
        const Response& shown = options.acoustic ? heard.response : electrical;
        for (int side = 0; side < 2; ++side) {
            ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
            channel.curves = channelCurves(side == 0 ? shown.left : shown.right, sumLabel(side, model.linked), withSum);
            translateLabels(channel.curves);
            if (options.acoustic) {
                const auto& info = heard.info[static_cast<std::size_t>(side)];
                for (std::size_t i = 0; i < channel.curves.size(); ++i) {
                    Curve& c = channel.curves[i];
                    const AcousticCurveInfo& about = infoOf(info, c, i);
                    c.label = acousticLabel(c, about);
                    channel.dashed.push_back(about.extrapolated);
                }
                const std::shared_ptr<const Measurement>& file = measured[model.linked ? 0 : side];
                if (file && !channel.curves.empty()) {
                    MeasuredCurves m = measuredAgainstCurve(file->data, channel.curves.back(), file->name,
                                                            view.quantity, options.smoothing);
                    channel.overlay = {std::move(m.measured), std::move(m.difference)};
                    channel.overlayDashed = std::move(m.extrapolated);
                }
            }
            channel.dashed.resize(channel.curves.size());
            if (!view.sum) {
                channel.curves.pop_back();
                channel.dashed.pop_back();
            }
            if (view.quantity == PlotQuantity::Magnitude) channel.crossovers = crossovers(channel.curves);
        }
        model.axisTitle = axisTitle(view.quantity);
        model.xTitle = trText("Plots", "Frequency (Hz)");
        if (view.quantity == PlotQuantity::Phase) {
            model.automatic = {-180, 180};
        } else {
            // One range for both charts, so that they compare at a glance;
            // the measured curve counts, its difference has its own axis.
            std::vector<std::vector<double>> all = valuesOf(model);
            for (int side = 0; side < (model.linked ? 1 : 2); ++side) {
                const ChannelPlot& c = model.channels[static_cast<std::size_t>(side)];
                if (!c.overlay.empty()) all.push_back(c.overlay.front().values);
            }
            model.automatic = view.quantity == PlotQuantity::Magnitude ? levelRange(all) : delayRange(all);
        }
        static const char* const units[] = {"dB", "\u00B0", "ms"};
        // Short: the axis stands beside the chart, and the legend names the
        // curve in full ("Measured minus Sum").
        model.differenceTitle = fillText(trText("Plots", "Difference (%1)"), {units[static_cast<int>(view.quantity)]});
        model.difference = differenceRange(model);
    }

    model.range = model.automatic;
    if (const auto typed = options.fixed.find(plotAxis(options)); typed != options.fixed.end()) {
        model.range = typed->second;
        model.fixed = true;
    }
    return model;
}

std::string plotCsv(const Window& w, const WayDrivers& drivers, const PlotOptions& options) {
    if (options.step) {
        if (!options.acoustic) return stepCsv(w, electricalStep(w, options.view.sum), options.view.sum);
        return stepCsv(w, acousticStep(w, acousticResponse(w, computeResponse(w), drivers), options.view.sum),
                       options.view.sum);
    }
    if (!options.acoustic) return responseCsv(w, options.view);
    return responseCsv(w, acousticResponse(w, computeResponse(w), drivers).response, options.view);
}

std::size_t nearestPoint(const PlotModel& model, double x) {
    std::size_t nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    if (!model.times.empty()) {
        for (std::size_t k = 0; k < model.times.size(); ++k)
            if (const double d = std::abs(model.times[k] - x); d < best) best = d, nearest = k;
        return nearest;
    }
    const auto& f = PlotFrequencies();
    const double at = std::log10(std::max(x, 1e-3));
    for (std::size_t k = 0; k < f.size(); ++k)
        if (const double d = std::abs(std::log10(f[k]) - at); d < best) best = d, nearest = k;
    return nearest;
}

std::string plotReadout(const PlotModel& model, int side, std::size_t point, const std::set<std::string>& hidden) {
    const ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
    const bool step = !model.times.empty();
    if (step && point >= model.times.size()) return {};
    if (!step && point >= PlotFrequencies().size()) return {};
    std::string text = step ? fixedText(model.times[point], 2) + " ms" : frequencyText(PlotFrequencies()[point]);
    const PlotQuantity quantity = model.options.view.quantity;
    auto line = [&](const Curve& c, bool signedValue) {
        if (hidden.count(c.label) || point >= c.values.size() || !std::isfinite(c.values[point])) return;
        const double v = c.values[point];
        std::string value = step ? fixedText(v, 3) : valueText(v, quantity);
        // A difference says which way it goes; one that reads as zero has none.
        if (signedValue && value.front() != '-' && value.find_first_of("123456789") != std::string::npos)
            value = "+" + value;
        text += "\n" + c.label + ": " + value;
    };
    for (const Curve& c : channel.curves) line(c, false);
    for (std::size_t i = 0; i < channel.overlay.size(); ++i) line(channel.overlay[i], i == 1);
    return text;
}

LevelRange levelRange(const std::vector<std::vector<double>>& values) {
    double loudest = -std::numeric_limits<double>::infinity();
    for (const auto& series : values)
        for (double v : series)
            if (std::isfinite(v)) loudest = std::max(loudest, v);
    if (!std::isfinite(loudest)) loudest = 0;
    const double top = 10.0 * std::ceil(loudest / 10.0) + 10.0;
    return {top - 80.0, top};
}

LevelRange delayRange(const std::vector<std::vector<double>>& values) {
    double longest = 0, shortest = 0;
    for (const auto& series : values)
        for (double v : series)
            if (std::isfinite(v)) {
                longest = std::max(longest, v);
                shortest = std::min(shortest, v);
            }
    // Eight steps of 1, 2 or 5 times a power of ten, from a whole step at or
    // below the shortest delay (zero at most), so that every tick of the
    // axis's nine falls on a round value.
    constexpr double kMultiples[] = {1, 2, 5};
    double power = std::pow(10.0, std::floor(std::log10(std::max((longest - shortest) / 8.0, 1e-3))));
    for (int tries = 0; tries < 40; ++tries) {
        for (double m : kMultiples) {
            const double step = m * power;
            const double bottom = step * std::floor(shortest / step);
            if (bottom + 8 * step >= longest) return {bottom, bottom + 8 * step};
        }
        power *= 10;
    }
    return {shortest, longest};
}

bool usableRange(PlotAxis axis, LevelRange range) {
    if (!std::isfinite(range.bottom) || !std::isfinite(range.top) || !(range.top > range.bottom)) return false;
    // Beyond these no curve of the view can lie, and a span finer than a
    // thousandth of a unit draws nothing but noise.
    static const std::map<PlotAxis, double> kLimits = {
        {PlotAxis::Level, 1000}, {PlotAxis::Phase, 3600}, {PlotAxis::Delay, 10000}, {PlotAxis::Step, 1000}};
    const double limit = kLimits.at(axis);
    return range.bottom >= -limit && range.top <= limit && range.top - range.bottom >= 1e-3;
}

}  // namespace velkaron
