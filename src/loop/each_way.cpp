/*
 * Measures each way of one channel on its own through the crossover and works out its driver's
 * response. measureEachWay reads what the crossover holds into a scratch window and refuses to go
 * on unless that reads back whole and no protected way would be hurt. For each way it then uploads
 * a copy with every way outside that way's chain muted, verifies the upload and runs a sweep.
 * Whatever happens, it finally uploads the held configuration again and verifies it. divide
 * removes each way's computed electrical response and fits the leftover phase to a polarity and a
 * time of flight; those become offsets against the earliest driver and FRD texts, which
 * measuredDrivers and eachWaySummary then use.
 */
#include "loop/each_way.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "model/routing.h"
#include "model/translation.h"
#include "plots/acoustic.h"
#include "plots/decimal_text.h"
#include "plots/frd_export.h"
#include "plots/response.h"
#include "readback/download.h"

namespace velkaron::loop {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The lowest gain the hardware holds: attenuation code EF.
constexpr const char* kMutedGain = "-111.5";

// Where the way's electrical response is this far below its loudest, the
// division by it no longer tells the driver (the microphone hears noise).
constexpr double kDividedRangeDb = 40;
// The driver's time of flight is read where it plays within this of its
// loudest: its phase is sure there.
constexpr double kTimedRangeDb = 20;
// The way's level is taken as heard this far down from its loudest.
constexpr double kHeardRangeDb = 80;

// The ways of `measured`'s channel that make its series: the chain's ways
// from its head to `measured`.
std::vector<Way> chainOf(const Window& w, Way measured) {
    // Walks back from the measured letter while a way takes its input from the way before it, so
    // the chain starts at the first way fed from the main input. For example, with C measured, B's
    // and C's inputs not "Main Input", the chain is A, B, C; with only C's not, it is B, C.
    const int side = sideOf(measured);
    int first = letterOf(measured);
    auto fedFromBefore = [&](int letter) {
        // Only B (1) and C (2) can be fed from before; A (0) always heads its chain, which also
        // stops the loop at letter 0.
        if (letter == 1) return w.config.ConfWayBInCombo.text != "Main Input";
        if (letter == 2) return w.config.ConfWayCInCombo.text != "Main Input";
        return false;
    };
    while (first > 0 && fedFromBefore(first)) --first;
    std::vector<Way> ways;
    for (int letter = first; letter <= letterOf(measured); ++letter) ways.push_back(wayAt(side, letter));
    return ways;
}

// Uses the label the series list gives the way's output, so progress and messages name the way as
// the response plots do; wayTitle is used only when no output matches.
std::string seriesName(const Window& w, Way way) {
    const int side = sideOf(way);
    const std::vector<Way> outputs = seriesOutputWays(w, side);
    const std::vector<std::string> labels = seriesLabels(w, side, false);
    for (std::size_t i = 0; i < outputs.size() && i < labels.size(); ++i)
        if (outputs[i] == way) return labels[i];
    return wayTitle(way);
}

// The series of `side` that ends in `way`: its electrical response at `hz`.
std::vector<Phasor> electricalResponse(const Window& held, Way way, const std::vector<double>& hz) {
    // While the channels are linked the left panels are sent to both.
    const Way panel = channelsLinked(held) ? wayAt(0, letterOf(way)) : way;
    // Linked channels send the left panels to both sides, so the left channel's computed series is
    // the one the right way plays.
    const int side = sideOf(panel);
    std::vector<float> frequencies(hz.begin(), hz.end());
    const Response r = computeResponse(held, frequencies);
    const ChannelResponse& channel = side == 0 ? r.left : r.right;
    const std::vector<Way> outputs = seriesOutputWays(held, side);
    // Series are matched to outputs by index; a way that ends no series gets an empty vector,
    // which divide rejects as a size mismatch.
    for (std::size_t i = 0; i < outputs.size() && i < channel.series.size(); ++i)
        if (outputs[i] == panel) return channel.series[i].phasors;
    return {};
}

// Phase of each point in radians, with whole turns added so that no step between neighbours
// exceeds half a turn. For example, previous 3.1 and raw -3.1 give round(6.2 / 6.283) = 1 turn, so
// -3.1 becomes about 3.18.
std::vector<double> unwrappedRadians(const std::vector<Phasor>& h) {
    std::vector<double> out(h.size());
    double previous = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        double a = std::arg(h[i]);
        if (i > 0) a += 2 * kPi * std::round((previous - a) / (2 * kPi));
        out[i] = previous = a;
    }
    return out;
}

// The driver from one way's measurement: the division, its minimum phase
// and the time of flight beyond it (relative to the measurement's arrival).
struct Divided {
    // The frequencies where the division holds, which can be fewer than the measurement's own.
    std::vector<double> hz;
    std::vector<Phasor> driver;  // time of flight and wiring removed
    double delaySeconds = 0;     // after the arrival
    // True when the fit finds an odd number of half turns.
    bool inverted = false;
    // Stays false when any step of divide gives up; the other fields then keep their defaults.
    bool ok = false;
};

// Divides the measurement by the electrical response point by point, then fits the excess phase
// against angular frequency to find a whole number of half turns and a delay. Needs at least 8
// divided points, more than 8 steps across the heard range and at least 4 points for the fit,
// otherwise it returns with ok false.
Divided divide(const measure::Measurement& m, const std::vector<Phasor>& electrical) {
    Divided out;
    const auto& hz = m.response.hz;
    const auto& h = m.response.h;
    if (electrical.size() != hz.size() || hz.empty()) return out;
    double loudest = 0;
    for (const Phasor& e : electrical) loudest = std::max(loudest, std::abs(e));
    // 40 dB below the loudest: with a loudest magnitude of 1.0 the floor is 0.01, and points below
    // it are left out of the driver.
    const double floor = loudest * std::pow(10.0, -kDividedRangeDb / 20);
    std::vector<double> f;
    std::vector<Phasor> d;
    for (std::size_t i = 0; i < hz.size(); ++i) {
        if (std::abs(electrical[i]) < floor || std::abs(electrical[i]) == 0) continue;
        f.push_back(hz[i]);
        d.push_back(h[i] / electrical[i]);
    }
    // Fewer than 8 usable points give too little driver to export.
    if (f.size() < 8) return out;
    // The time of flight is what the way's phase has beyond its minimum
    // phase, less what the crossover's own filters have beyond theirs (an
    // all-pass, a polarity). Both are taken over the whole measured range,
    // not only where the division holds: a level cut off short of where it
    // falls would read as a delay.
    std::vector<double> hDb(hz.size());
    for (std::size_t i = 0; i < hz.size(); ++i) hDb[i] = 20 * std::log10(std::max(std::abs(h[i]), 1e-15));
    // The heard range is grown outward from the single loudest point and stops at the first point
    // on each side below hTop minus 80 dB, so it is one contiguous span.
    const std::size_t peak = static_cast<std::size_t>(std::max_element(hDb.begin(), hDb.end()) - hDb.begin());
    const double hTop = hDb[peak];
    // Where the way is heard above what leaks from the muted ways and the
    // noise: from its loudest out to kHeardRangeDb down on either side.
    std::size_t lo = peak, hi = peak;
    while (lo > 0 && hDb[lo - 1] >= hTop - kHeardRangeDb) --lo;
    while (hi + 1 < hz.size() && hDb[hi + 1] >= hTop - kHeardRangeDb) ++hi;
    if (hi - lo < 8) return out;
    const std::vector<double> f2(hz.begin() + static_cast<std::ptrdiff_t>(lo),
                                 hz.begin() + static_cast<std::ptrdiff_t>(hi + 1));
    std::vector<double> hDb2, eDb2;
    std::vector<Phasor> h2, e2;
    for (std::size_t i = lo; i <= hi; ++i) {
        hDb2.push_back(hDb[i]);
        eDb2.push_back(20 * std::log10(std::max(std::abs(electrical[i]), 1e-15)));
        h2.push_back(h[i]);
        e2.push_back(electrical[i]);
    }
    // Minimum phase is taken for both the measurement and the electrical response over the same
    // span, so the crossover filters' own excess phase cancels out of the difference.
    const std::vector<double> hMinimum = minimumPhaseDegrees(f2, hDb2);
    const std::vector<double> eMinimum = minimumPhaseDegrees(f2, eDb2);
    const std::vector<double> hPhase = unwrappedRadians(h2);
    const std::vector<double> ePhase = unwrappedRadians(e2);
    // excess = a + b omega where the way is loud (and an octave in from the
    // ends of that range): a a whole number of half turns (the wiring), b
    // the time of flight.
    std::vector<double> w, excess;
    for (std::size_t i = 0; i < f2.size(); ++i) {
        // Uses only points within 20 dB of the top and an octave in from each end, where the
        // minimum-phase estimate is least disturbed by the span's edges. With a span of 20 Hz to
        // 20 kHz, only 40 Hz to 10 kHz is kept.
        if (hDb2[i] < hTop - kTimedRangeDb || f2[i] < 2 * f2.front() || f2[i] > f2.back() / 2) continue;
        w.push_back(2 * kPi * f2[i]);
        excess.push_back((hPhase[i] - hMinimum[i] * kPi / 180) - (ePhase[i] - eMinimum[i] * kPi / 180));
    }
    // A line fit through fewer than 4 points is not trusted.
    if (w.size() < 4) return out;
    const double n = static_cast<double>(w.size());
    double sw = 0, se = 0, sww = 0, swe = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        sw += w[i];
        se += excess[i];
        sww += w[i] * w[i];
        swe += w[i] * excess[i];
    }
    // Ordinary least squares over the chosen points: excess ≈ intercept + slope × omega.
    const double slope = (n * swe - sw * se) / (n * sww - sw * sw);
    const double intercept = (se - slope * sw) / n;
    // The intercept is snapped to whole half turns. For example, an intercept of 3.0 rad gives 3.0
    // / π ≈ 0.95, rounded to 1 half turn, which is odd and so inverted.
    const double halfTurns = std::round(intercept / kPi);
    double num = 0;
    // With the intercept fixed at halfTurns × π, the slope is fitted again through that point
    // alone, so the delay is not pulled by the unrounded intercept.
    for (std::size_t i = 0; i < w.size(); ++i) num += w[i] * (excess[i] - halfTurns * kPi);
    const double b = num / sww;
    // A phase falling with frequency is a delay. A slope of -0.001 rad per rad/s is 1 ms after the
    // measurement's arrival.
    out.delaySeconds = -b;
    out.inverted = std::fmod(std::abs(halfTurns), 2.0) == 1.0;
    out.hz = f;
    out.driver.resize(d.size());
    for (std::size_t i = 0; i < d.size(); ++i)
        out.driver[i] = d[i] * std::polar(1.0, -(halfTurns * kPi + b * 2 * kPi * f[i]));
    out.ok = true;
    return out;
}

// Fractions are clamped to 0..1 before they reach the callback, and nothing is reported when no
// callback is given.
void say(const EachWayProgressFn& progress, int step, int steps, const std::string& text, double fraction) {
    if (progress) progress(EachWayProgress{step, steps, text, std::clamp(fraction, 0.0, 1.0)});
}

// The port box's "Offline" choice means no crossover can be reached.
bool offline(const Window& w) {
    return w.serial.comports.text == "Offline";
}

}  // namespace

std::vector<Way> measurableWays(const Window& w, int side) {
    return seriesOutputWays(w, side);
}

// Linked channels are expanded into real right-channel ways and then unlinked, so muting can tell
// the sides apart. Gains are unlinked too, so that one muted gain cannot carry over to its
// partner.
Window mutedForWay(const Window& held, Way measured) {
    Window w = held;
    if (channelsLinked(w)) {
        // The right ways hold what the left panels sent them.
        for (int letter = 0; letter < 3; ++letter) w.way(wayAt(1, letter)) = w.way(wayAt(0, letter));
    }
    w.config.ConfLinkChannelsCheck.checked = false;
    w.config.GainLinkCheck.checked = false;
    const std::vector<Way> kept = chainOf(held, measured);
    // Every way of both channels outside the chain is set to the lowest gain, so only the chain
    // measured plays.
    for (Way way : kAllWays) {
        if (std::find(kept.begin(), kept.end(), way) != kept.end()) continue;
        w.way(way).GainValue.text = kMutedGain;
    }
    return w;
}

// One file per way, named by its way code, for example the code followed by ".frd".
std::string measuredDriverFileName(Way way) {
    return std::string(wayCode(way)) + ".frd";
}

// Pairs report ways with paths by index and stops at the shorter list. Assignments not measured
// keep what `had` holds.
DriverAssignments measuredDrivers(const EachWayReport& report, const std::vector<std::string>& paths,
                                  const DriverAssignments& had) {
    DriverAssignments out = had;
    const bool linked = report.held && channelsLinked(*report.held);
    for (std::size_t i = 0; i < report.ways.size() && i < paths.size(); ++i) {
        const WayMeasurement& m = report.ways[i];
        Way way = m.way;
        // With linked channels the measurement is stored on the left way, whose panel both
        // channels use.
        if (linked) way = wayAt(0, letterOf(way));
        DriverAssignment& a = out[static_cast<std::size_t>(way)];
        a.path = paths[i];
        // Rounded to tenths of a millimetre: 12.34 mm becomes round(123.4) / 10 = 12.3.
        a.offsetMm = std::round(m.offsetMm * 10) / 10;
        a.inverted = m.inverted;
    }
    return out;
}

// A refusal returns at once; any other outcome adds whether the crossover was touched and, if so,
// whether it holds its configuration again.
std::string eachWaySummary(const EachWayReport& report) {
    std::string line;
    switch (report.end) {
        case EachWayEnd::Measured:
            line = report.ways.size() == 1
                       ? trText("Measure", "Measured 1 way")
                       : fillText(trText("Measure", "Measured %1 ways"), {std::to_string(report.ways.size())});
            break;
        case EachWayEnd::Stopped:
            line = fillText(trText("Measure", "Stopped with %1 of %2 ways measured"),
                            {std::to_string(report.ways.size()), std::to_string(report.planned)});
            break;
        case EachWayEnd::Failed:
            line = fillText(trText("Measure", "The measurement failed with %1 of %2 ways measured"),
                            {std::to_string(report.ways.size()), std::to_string(report.planned)});
            break;
        case EachWayEnd::Refused:
            return trText("Measure", "Nothing measured, nothing sent");
    }
    if (!report.sentAnything) return fillText(trText("Measure", "%1; nothing was sent to the crossover"), {line});
    return fillText(
        report.restored
            ? trText("Measure", "%1; the crossover holds its configuration again (verified)")
            : trText("Measure", "%1; the crossover may still hold muted ways: upload the configuration again"),
        {line});
}

// Each check that can refuse runs before anything is uploaded, so an early return leaves the
// crossover untouched. From the first upload onward, the restore in step 4 always runs.
EachWayReport measureEachWay(const Window& w, const ProtectionFloors& floors, const EachWayRequest& request,
                             audio::Audio& audio, CrossoverSession& session, PortEffects& fx,
                             const std::atomic<bool>& stop, const EachWayProgressFn& progress) {
    EachWayReport report;
    if (offline(w)) {
        report.message = trText(
            "Measure", "Choose the crossover's port first: measuring each way mutes the others on the crossover.");
        return report;
    }
    // Bad sweep settings are refused before the crossover is even read.
    const std::string wrong = measure::sweepSettingsError(request.settings.sweep, request.settings.levelLimitDbfs);
    if (!wrong.empty()) {
        report.message = wrong;
        return report;
    }
    // The loopback channel gives each measurement its arrival time, which the offsets between
    // drivers are built on.
    if (!request.settings.loopback) {
        report.message = trText(
            "Measure",
            "Measuring each way needs the loopback reference (output 1 wired to Input 2): it times each driver.");
        return report;
    }

    // 1. What the crossover holds, in a scratch window, and whether it can
    // be given back exactly.
    say(progress, 0, 0, trText("Measure", "Reading the crossover"), 0);
    fx.beginAction();
    const std::optional<ConfigurationDump> dump = fetchConfiguration(w, fx);
    if (!dump) {
        report.end = EachWayEnd::Failed;
        report.message = trText("Measure", "The crossover could not be read; nothing was sent.");
        return report;
    }
    Window held = w;
    // Loading into a copy with recorded effects changes neither the crossover nor the caller's
    // window.
    RecordingEffects quiet;  // loading sends nothing to the crossover: it already holds it
    loadConfiguration(held, *dump, quiet);
    // If the window cannot reproduce the dump exactly, the restore upload could not give the
    // crossover back what it held.
    if (!compareWithDump(held, *dump).agrees()) {
        report.message =
            trText("Measure",
                   "The crossover holds settings the window cannot show, so they could not be given back after the "
                   "measurement; nothing was sent.");
        return report;
    }
    report.held = held;

    // 2. The ways, and the protected ways before anything is sent.
    const int side = std::clamp(request.side, 0, 1);
    const std::vector<Way> measurable = measurableWays(held, side);
    // An empty request measures every measurable way; a requested way that ends no series refuses
    // the whole run.
    std::vector<Way> ways = request.ways.empty() ? measurable : request.ways;
    for (Way way : ways) {
        if (std::find(measurable.begin(), measurable.end(), way) == measurable.end()) {
            report.message =
                fillText(trText("Measure",
                                "%1 feeds no driver of this channel in what the crossover holds (a chain is "
                                "measured by its last way); nothing was sent."),
                         {wayTitle(way)});
            return report;
        }
    }
    auto refusal = [&](const std::vector<ProtectionBreach>& breaches, const std::string& what) {
        std::string text = what;
        for (const ProtectionBreach& b : breaches) text += "\n" + breachText(b);
        return text + "\n" + trText("Measure", "Nothing was sent.");
    };
    // Both the held configuration and each muted variant are checked, since muting can change what
    // protects a way.
    if (const auto breaches = protectionBreaches(held, floors); !breaches.empty()) {
        report.message =
            refusal(breaches, trText("Measure", "The crossover's configuration would hurt a protected way:"));
        return report;
    }
    for (Way way : ways) {
        if (const auto breaches = protectionBreaches(mutedForWay(held, way), floors); !breaches.empty()) {
            report.message = refusal(
                breaches,
                fillText(
                    trText("Measure", "Muting the other ways to measure %1 would leave a protected way unprotected:"),
                    {seriesName(held, way)}));
            return report;
        }
    }

    // 3. Each way alone.
    const int steps = static_cast<int>(ways.size());
    // Planned is set before the loop so a stopped or failed run can report how many of how many
    // were measured.
    report.planned = steps;
    report.end = EachWayEnd::Measured;
    try {
        for (int i = 0; i < steps; ++i) {
            const Way way = ways[static_cast<std::size_t>(i)];
            const std::string name = seriesName(held, way);
            // Each way owns an equal slice of the progress bar. With 3 ways and half of the second
            // sweep done, 1/3 + 1/3 × 0.5 = 0.5.
            const double from = static_cast<double>(i) / steps, width = 1.0 / steps;
            // Stop is checked both before muting and again before sweeping, so a stop requested
            // during an upload sweeps nothing.
            if (stop.load()) {
                report.end = EachWayEnd::Stopped;
                break;
            }
            const std::string number = std::to_string(i + 1), of = std::to_string(steps);
            say(progress, i + 1, steps,
                fillText(trText("Measure", "Muting every way but %1 (%2 of %3)"), {name, number, of}), from);
            const std::string measuring = fillText(trText("Measure", "Measuring %1 (%2 of %3)"), {name, number, of});
            Window muted = mutedForWay(held, way);
            fx.beginAction();
            const SessionReport sent = session.uploadDifferences(muted, fx);
            // Set before the upload result is checked: even a failed or stopped upload may have
            // changed part of the crossover, so the restore must still run.
            report.sentAnything = true;
            if (sent.end != SessionReport::End::Completed) {
                report.end = sent.end == SessionReport::End::Stopped ? EachWayEnd::Stopped : EachWayEnd::Failed;
                if (report.end == EachWayEnd::Failed)
                    report.message =
                        fillText(trText("Measure", "The crossover could not be set to play %1 alone."), {name});
                break;
            }
            // A completed upload still counts as failed unless reading it back found exactly the
            // muted window.
            if (!sent.verified || !sent.found || !sent.found->agrees()) {
                report.end = EachWayEnd::Failed;
                report.message = fillText(
                    trText("Measure", "The crossover did not take the muting of the other ways (to measure %1)."),
                    {name});
                break;
            }
            if (stop.load()) {
                report.end = EachWayEnd::Stopped;
                break;
            }
            say(progress, i + 1, steps, measuring, from);
            measure::Measurement m = measure::runMeasurement(
                audio, request.stream, request.settings, stop,
                [&](double part) { say(progress, i + 1, steps, measuring, from + width * part); });
            // A sweep stopped by the user ends the run as Stopped without a message; any other
            // failure keeps the measurement's error.
            if (!m.ok()) {
                report.end =
                    m.recording.end == measure::RecordingEnd::Stopped ? EachWayEnd::Stopped : EachWayEnd::Failed;
                if (report.end == EachWayEnd::Failed)
                    report.message = fillText(trText("Measure", "%1: %2"), {name, m.error});
                break;
            }
            WayMeasurement result;
            result.way = way;
            result.name = name;
            result.measured = std::move(m);
            report.ways.push_back(std::move(result));
        }
    } catch (const std::exception& e) {
        report.end = EachWayEnd::Failed;
        report.message = fillText(trText("Measure", "The measurement failed: %1"), {e.what()});
    } catch (...) {
        report.end = EachWayEnd::Failed;
        report.message = trText("Measure", "The measurement failed.");
    }

    // 4. What it held, given back and verified, whatever happened.
    if (report.sentAnything) {
        say(progress, steps, steps, trText("Measure", "Giving the crossover back its configuration"), 1);
        try {
            // The restore uploads the held window, the configuration read in step 1, whatever
            // state the loop left.
            Window back = held;
            fx.beginAction();
            const SessionReport r = session.uploadDifferences(back, fx);
            // Restored requires a completed, verified upload whose read-back agrees, the same test
            // the muting uploads pass.
            report.restored = r.end == SessionReport::End::Completed && r.verified && r.found && r.found->agrees();
            if (!report.restored) {
                if (r.found) report.restoreFound = r.found;
                const std::string line = trText(
                    "Measure",
                    "The crossover could not be given back its configuration: it may still hold muted ways. Upload "
                    "the configuration again.");
                report.message += (report.message.empty() ? "" : "\n") + line;
                // A run that measured everything still ends as Failed if the crossover may be left
                // muted; Stopped and Failed keep their own end.
                if (report.end == EachWayEnd::Measured) report.end = EachWayEnd::Failed;
            }
        } catch (const std::exception& e) {
            report.message +=
                std::string(report.message.empty() ? "" : "\n") +
                fillText(trText("Measure", "The crossover could not be given back its configuration: %1"), {e.what()});
            report.end = EachWayEnd::Failed;
        }
    } else {
        // Nothing was uploaded, so the crossover still holds what it held.
        report.restored = true;
    }

    // 5. The drivers: each measured way divided by its electrical response,
    // and the time of flight of each against the others.
    double earliest = 0;
    bool any = false;
    for (WayMeasurement& r : report.ways) {
        // Uses the held window, not the muted one, since the driver is defined by the way's own
        // filters and gain.
        const Divided d = divide(r.measured, electricalResponse(held, r.way, r.measured.response.hz));
        // The way's arrival is the loopback-timed arrival plus the fitted delay. A failed division
        // adds 0 and clears the inversion.
        r.arrivalSeconds = r.measured.arrivalSeconds + d.delaySeconds;
        r.inverted = d.inverted;
        if (!d.ok) continue;
        r.driver.hz = d.hz;
        r.driver.db.clear();
        r.driver.degrees.clear();
        const std::vector<double> phase = unwrappedRadians(d.driver);
        for (std::size_t i = 0; i < d.hz.size(); ++i) {
            r.driver.db.push_back(20 * std::log10(std::max(std::abs(d.driver[i]), 1e-15)));
            r.driver.degrees.push_back(phase[i] * 180 / kPi);
        }
        // The earliest arrival is taken only from ways whose division succeeded.
        if (!any || r.arrivalSeconds < earliest) earliest = r.arrivalSeconds;
        any = true;
    }
    const std::string when = measure::utcNowText();
    for (WayMeasurement& r : report.ways) {
        // Every way gets an offset against the earliest driver, including ways whose division
        // failed. With 343 m/s, as the FRD comment states, an arrival 0.3 ms after the earliest is
        // about 103 mm.
        r.offsetMm = (r.arrivalSeconds - earliest) * kSpeedOfSoundMmPerSecond;
        // Only ways with a divided driver get an FRD text.
        if (r.driver.hz.empty()) continue;
        std::vector<std::string> comments = measure::measurementComments(
            r.measured, request.settings, "the driver of " + r.name + " through the crossover", when);
        comments.push_back("the way's electrical response divided out, and the driver's time of flight");
        comments.push_back("acoustic offset " + fixedText(r.offsetMm, 1) + " mm behind the earliest driver (343 m/s)" +
                           (r.inverted ? ", wired inverted" : ""));
        comments.push_back("frequency (Hz), level (dB), phase (degrees)");
        std::vector<std::string> labels;
        std::vector<Phasor> h;
        for (std::size_t i = 0; i < r.driver.hz.size(); ++i) {
            labels.push_back(fixedText(r.driver.hz[i], 3));
            // The phasors are rebuilt from the stored level and unwrapped phase, so the file
            // carries the same values the report shows.
            h.push_back(std::polar(std::pow(10.0, r.driver.db[i] / 20), r.driver.degrees[i] * kPi / 180));
        }
        r.frdText = frdFileText(comments, labels, h);
    }
    return report;
}

}  // namespace velkaron::loop
