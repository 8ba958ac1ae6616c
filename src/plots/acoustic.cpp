/*
 * Puts measured driver responses on the plot grid and multiplies them into the electrical filter
 * curves. driverOnGrid interpolates an FRD file's level and phase over ln f, recording each
 * point's d(ln x)/d(omega) and whether it lay outside the file. acousticResponse multiplies each
 * output series by its way's driver, offset delay and polarity, then rebuilds each channel's sum
 * and sum derivative. It also returns per-series info plus one trailing entry for the sum.
 */
#include "plots/acoustic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/routing.h"

namespace velkaron {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

DriverOnGrid driverOnGrid(const FrdData& frd, const std::vector<float>& grid) {
    DriverOnGrid out;
    out.minimumPhase = frd.minimumPhase;
    out.response.reserve(grid.size());
    out.logSlope.reserve(grid.size());
    out.extrapolated.reserve(grid.size());
    const std::size_t n = frd.hz.size();
    // An empty file gives unity response and zero slope, with every point marked extrapolated, so
    // the electrical curve passes through unchanged.
    if (n == 0) {
        out.response.assign(grid.size(), Phasor(1, 0));
        out.logSlope.assign(grid.size(), Phasor(0, 0));
        out.extrapolated.assign(grid.size(), 1);
        return out;
    }
    auto phasor = [](double db, double degrees) {
        return std::polar(std::pow(10.0, db / 20.0), degrees * kPi / 180.0);
    };
    // Level and phase are straight lines over ln f between the file's
    // points, so their slopes over omega are those lines' slopes over omega.
    auto slope = [&](std::size_t j, double f) {
        // d/d(omega) equals d/d(ln f) divided by 2*pi*f, and dB times ln10/20 gives nepers. A 6.02
        // dB rise over an octave at 1000 Hz therefore gives a real part of ln2/(ln2*2*pi*1000),
        // which is about 1.59e-4.
        const double width = std::log(frd.hz[j + 1] / frd.hz[j]);
        if (!(width > 0)) return Phasor(0, 0);
        const double perLnF = 1.0 / (width * 2.0 * kPi * f);
        return Phasor((frd.db[j + 1] - frd.db[j]) * std::log(10.0) / 20.0 * perLnF,
                      (frd.degrees[j + 1] - frd.degrees[j]) * kPi / 180.0 * perLnF);
    };
    // j carries over between grid points, which needs both the grid and the file's frequencies
    // ascending.
    std::size_t j = 0;  // the grid ascends: the search only moves on
    for (float frequency : grid) {
        const double f = frequency;
        // At or beyond an end the end value is held. Points outside the file are flagged and get
        // zero slope, since the held value is flat; an exact end point gets its segment's slope.
        if (f <= frd.hz.front() || f >= frd.hz.back()) {
            const std::size_t end = f <= frd.hz.front() ? 0 : n - 1;
            out.response.push_back(phasor(frd.db[end], frd.degrees[end]));
            const bool outside = f < frd.hz.front() || f > frd.hz.back();
            out.extrapolated.push_back(outside ? 1 : 0);
            // On the file's first or last point the slope is its segment's.
            out.logSlope.push_back(outside || n < 2 ? Phasor(0, 0) : slope(end == 0 ? 0 : n - 2, f));
            continue;
        }
        while (j + 1 < n && frd.hz[j + 1] < f) ++j;
        // frd.hz[j] < f <= frd.hz[j + 1]
        const double width = std::log(frd.hz[j + 1] / frd.hz[j]);
        // t is the fraction along ln f: between 1000 and 2000 Hz, f = 1414 gives t of about 0.5,
        // so the level lies midway.
        const double t = width > 0 ? std::log(f / frd.hz[j]) / width : 0.0;
        const double db = frd.db[j] + t * (frd.db[j + 1] - frd.db[j]);
        const double degrees = frd.degrees[j] + t * (frd.degrees[j + 1] - frd.degrees[j]);
        out.response.push_back(phasor(db, degrees));
        out.logSlope.push_back(slope(j, f));
        out.extrapolated.push_back(0);
    }
    return out;
}

DriverOnGrid driverOnGrid(const FrdData& frd) {
    return driverOnGrid(frd, PlotFrequencies());
}

std::vector<Way> seriesOutputWays(const Window& w, int side) {
    std::vector<Way> ways;
    // A way counts as an output when nothing takes its signal: A when B takes Main Input, B when C
    // does, and C always. Under AB, for example, the outputs are B and C.
    if (w.config.ConfWayBInCombo.text == "Main Input") ways.push_back(wayAt(side, 0));
    if (w.config.ConfWayCInCombo.text == "Main Input") ways.push_back(wayAt(side, 1));
    ways.push_back(wayAt(side, 2));
    return ways;
}

AcousticResponse acousticResponse(const Window& w, const Response& electrical, const WayDrivers& drivers) {
    AcousticResponse out;
    out.response = electrical;
    const bool linked = channelsLinked(w);
    const std::vector<float>& grid = PlotFrequencies();
    for (int side = 0; side < 2; ++side) {
        ChannelResponse& channel = side == 0 ? out.response.left : out.response.right;
        std::vector<AcousticCurveInfo>& info = out.info[static_cast<std::size_t>(side)];
        const std::vector<Way> outputs = seriesOutputWays(w, side);
        AcousticCurveInfo sumInfo;
        for (std::size_t s = 0; s < channel.series.size(); ++s) {
            Series& series = channel.series[s];
            AcousticCurveInfo curve;
            const Way way = s < outputs.size() ? outputs[s] : wayAt(side, 2);
            const WayDriver& d = drivers[static_cast<std::size_t>(linked ? wayAt(0, letterOf(way)) : way)];
            // A driver that covers fewer points than the series leaves that series electrical,
            // with hasDriver false.
            if (d.driver && d.driver->response.size() >= series.phasors.size()) {
                curve.hasDriver = true;
                curve.minimumPhase = d.driver->minimumPhase;
                curve.extrapolated = d.driver->extrapolated;
                curve.extrapolated.resize(series.phasors.size());
                const double delay = d.offsetMm / kSpeedOfSoundMmPerSecond;  // seconds
                // The derivative of a product: the filter's exact one times
                // the driver, plus the product times the driver's own
                // d(ln x)/d(omega), level slope included (the sum of ways
                // needs both parts), and the offset's delay.
                const bool withDerivatives = series.derivatives.size() == series.phasors.size() &&
                                             d.driver->logSlope.size() >= series.phasors.size();
                for (std::size_t i = 0; i < series.phasors.size(); ++i) {
                    Phasor x =
                        d.driver->response[i] * std::polar(1.0, -2.0 * kPi * static_cast<double>(grid[i]) * delay);
                    if (d.inverted) x = -x;
                    const Phasor h = series.phasors[i] * x;
                    // The product rule: d(Hx) = H'x + Hx*d(ln x). The delay's d(ln)/d(omega) is
                    // -j*tau, hence Phasor(0, -delay).
                    if (withDerivatives)
                        series.derivatives[i] =
                            series.derivatives[i] * x + h * (d.driver->logSlope[i] + Phasor(0, -delay));
                    series.phasors[i] = h;
                    series.values[i] = magnitudeDb(h);
                }
                sumInfo.hasDriver = true;
                // The sum counts as minimum phase when any driver does, and a point is
                // extrapolated when any series' point is.
                sumInfo.minimumPhase = sumInfo.minimumPhase || curve.minimumPhase;
                sumInfo.extrapolated.resize(series.phasors.size(), 0);
                for (std::size_t i = 0; i < series.phasors.size(); ++i)
                    sumInfo.extrapolated[i] = sumInfo.extrapolated[i] || curve.extrapolated[i];
            }
            info.push_back(std::move(curve));
        }
        for (std::size_t i = 0; i < channel.sum.size(); ++i) {
            Phasor sum = 0;
            for (const Series& series : channel.series) sum += series.phasors[i];
            channel.sum[i] = sum;
        }
        for (std::size_t i = 0; i < channel.sumDerivatives.size(); ++i) {
            Phasor sum = 0;
            for (const Series& series : channel.series)
                if (i < series.derivatives.size()) sum += series.derivatives[i];
            channel.sumDerivatives[i] = sum;
        }
        // The sum's info comes last, so info holds one entry more than the series.
        info.push_back(std::move(sumInfo));
    }
    return out;
}

}  // namespace velkaron
