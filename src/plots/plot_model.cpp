#include "plots/plot_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/routing.h"

namespace velkaron {

namespace {

// The legend's word for an acoustic curve that is not wholly measured: a way
// without a driver, or a driver whose phase is derived (the sum names only
// the first, its ways name the second).
std::string acousticLabel(const Curve& curve, const AcousticCurveInfo& info) {
    if (!info.hasDriver) return curve.label + " (electrical)";
    if (info.minimumPhase && !curve.isSum) return curve.label + " (minimum phase)";
    return curve.label;
}

}  // namespace

PlotModel plotModel(const Window& w, const WayDrivers& drivers, const PlotOptions& options) {
    PlotModel model;
    model.options = options;
    model.linked = channelsLinked(w);
    const PlotView& view = options.view;
    const Response electrical = computeResponse(w);
    if (options.acoustic) {
        const AcousticResponse a = acousticResponse(w, electrical, drivers);
        for (int side = 0; side < 2; ++side) {
            ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
            channel.curves =
                channelCurves(side == 0 ? a.response.left : a.response.right, sumLabel(side, model.linked), view);
            const auto& info = a.info[static_cast<std::size_t>(side)];
            for (std::size_t i = 0; i < channel.curves.size(); ++i) {
                Curve& c = channel.curves[i];
                // The sum's information stands last.
                const AcousticCurveInfo& about = c.isSum ? info.back() : info[i];
                c.label = acousticLabel(c, about);
                channel.dashed.push_back(about.extrapolated);
            }
        }
    } else {
        for (int side = 0; side < 2; ++side)
            model.channels[static_cast<std::size_t>(side)].curves =
                channelCurves(side == 0 ? electrical.left : electrical.right, sumLabel(side, model.linked), view);
    }
    for (ChannelPlot& channel : model.channels) {
        channel.dashed.resize(channel.curves.size());
        if (view.quantity == PlotQuantity::Magnitude) channel.crossovers = crossovers(channel.curves);
    }

    static const char* const titles[] = {"dB", "Degrees", "Group delay (ms)"};
    model.axisTitle = titles[static_cast<int>(view.quantity)];
    if (view.quantity == PlotQuantity::Phase) {
        model.automatic = {-180, 180};
    } else {
        // One range for both charts, so that they compare at a glance.
        std::vector<std::vector<double>> all;
        for (int side = 0; side < (model.linked ? 1 : 2); ++side)
            for (const Curve& c : model.channels[static_cast<std::size_t>(side)].curves) all.push_back(c.values);
        model.automatic = view.quantity == PlotQuantity::Magnitude ? levelRange(all) : delayRange(all);
    }
    return model;
}

std::string plotCsv(const Window& w, const WayDrivers& drivers, const PlotOptions& options) {
    if (!options.acoustic) return responseCsv(w, options.view);
    return responseCsv(w, acousticResponse(w, computeResponse(w), drivers).response, options.view);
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

}  // namespace velkaron
