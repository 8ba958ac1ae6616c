/*
 * Runs a whole measurement and formats its results. runMeasurement checks the sweep settings,
 * builds the sweep at the stream's rate, plays and records it with a silent tail, then passes the
 * recording to analyse. analyse turns a complete recording into the impulse response, the gate,
 * the gated response on a log grid and the harmonic distortion; each failure returns a Measurement
 * with only `error` (and the recording) set. measurementComments, responseFrdText and
 * distortionFrdText build FRD file text, and utcNowText gives a time for those comments.
 */
#include "measure/measurement.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "model/translation.h"
#include "plots/decimal_text.h"
#include "plots/frd_export.h"

namespace velkaron::measure {

Measurement analyse(const Sweep& sweep, Recording recording, const MeasureSettings& settings) {
    Measurement m;
    m.recording = std::move(recording);
    // An incomplete recording's message becomes the error; the impulse response and everything
    // after it keep their defaults.
    if (!m.recording.complete()) {
        m.error = m.recording.message;
        return m;
    }
    const auto& channels = m.recording.channels;
    // The reference is channels[1], so loopback needs a second recorded input.
    if (settings.loopback && channels.size() < 2) {
        m.error = fillText(trText("Measure", "The loopback reference needs %1: the stream records one input."),
                           {inputName(2)});
        return m;
    }
    if (settings.loopback) {
        float peak = 0;
        for (float v : channels[1]) peak = std::max(peak, std::abs(v));
        // Input 2 must peak within 40 dB of the sweep's level: with a sweep at -10 dBFS, a
        // reference under -50 dBFS counts as unconnected.
        if (gainToDbfs(peak) < sweep.settings.levelDbfs - 40) {
            m.error = inputName(2) +
                      " received nothing of the sweep: wire output 1 to it, or measure without the "
                      "loopback reference.";
            return m;
        }
    }
    // With loopback the three-argument deconvolve also takes input 2, as the reference.
    m.ir = settings.loopback ? deconvolve(sweep, channels[0], channels[1]) : deconvolve(sweep, channels[0]);
    m.gate = findGate(m.ir, settings.gate);
    m.arrivalSeconds = arrivalSeconds(m.ir);
    // The grid covers only where the FRD range and the sweep overlap: a 10 to 24000 Hz sweep with
    // the defaults gives 20 to 20000 Hz. A range that turns out reversed makes the grid empty.
    const double from = std::max(settings.fromHz, sweep.settings.startHz);
    const double to = std::min(settings.toHz, sweep.settings.endHz);
    const std::vector<double> grid = logGrid(from, to, settings.pointsPerOctave);
    // The phase is taken relative to the direct sound's arrival, so the time of flight leaves it.
    m.response = gatedResponse(m.ir, m.gate, grid, m.arrivalSeconds, settings.gate);
    m.distortion = harmonicDistortion(m.ir, grid, 3);
    return m;
}

Measurement runMeasurement(audio::Audio& audio, const audio::StreamSetup& stream, const MeasureSettings& settings,
                           const std::atomic<bool>& stop, const Progress& progress) {
    // Bad settings are refused before anything plays; the Refused end keeps complete() false.
    const std::string wrong = sweepSettingsError(settings.sweep, settings.levelLimitDbfs);
    if (!wrong.empty()) {
        Measurement m;
        m.recording.end = RecordingEnd::Refused;
        m.error = wrong;
        return m;
    }
    SweepSettings s = settings.sweep;
    // The sweep is built at the stream's rate, whatever rate the settings carry.
    s.rate = stream.rate;
    const Sweep sweep = makeSweep(s);
    PlaySetup setup;
    setup.stream = stream;
    // Loopback opens at least two inputs so that analyse finds channels[1].
    setup.stream.inputs = std::max(stream.inputs, settings.loopback ? 2 : 1);
    setup.levelLimitDbfs = settings.levelLimitDbfs;
    // The tail at least as long as the sweep's harmonics reach before it,
    // so that nothing folds over in the deconvolution.
    const std::size_t tail = static_cast<std::size_t>(std::ceil(std::max(settings.tailSeconds, 0.1) * s.rate));
    Recording rec = playAndRecord(audio, setup, sweep.signal, tail, stop, progress);
    return analyse(sweep, std::move(rec), settings);
}

std::vector<std::string> measurementComments(const Measurement& m, const MeasureSettings& settings,
                                             const std::string& what, const std::string& when) {
    const SweepSettings& s = settings.sweep;
    std::vector<std::string> lines;
    lines.push_back("Velkaron Configurator: measured " + what);
    lines.push_back("measured " + when);
    lines.push_back("sweep " + shortText(s.startHz, 1) + " to " +
                    shortText(std::min(s.endHz, kTopOfNyquist * s.rate / 2), 1) + " Hz, " + shortText(s.seconds, 3) +
                    " s, level " + shortText(s.levelDbfs, 1) + " dBFS");
    lines.push_back("sample rate " + shortText(m.ir.rate, 0) + " Hz, " +
                    (m.ir.referenced ? std::string("divided by the loopback reference (Input 2)")
                                     : std::string("no loopback reference: the sound card's latency is in the delay")));
    std::string gate = "gate " + fixedText(m.gate.ms, 2) + " ms";
    if (m.gate.automatic)
        gate += m.gate.reflectionFound ? " (before the first reflection)" : " (no reflection within it)";
    gate += ", valid from about " + shortText(m.gate.lowestHz(), 0) + " Hz";
    lines.push_back(gate);
    lines.push_back("delay " + fixedText(m.response.delaySeconds * 1000.0, 4) + " ms removed from the phase");
    return lines;
}

std::string responseFrdText(const Measurement& m, const std::vector<std::string>& comments) {
    std::vector<std::string> all = comments;
    all.push_back("frequency (Hz), level (dB), phase (degrees)");
    std::vector<std::string> labels;
    labels.reserve(m.response.hz.size());
    // The labels carry three decimals.
    for (double f : m.response.hz) labels.push_back(fixedText(f, 3));
    return frdFileText(all, labels, m.response.h);
}

std::string distortionFrdText(const HarmonicDistortion& d, const std::vector<std::string>& comments) {
    std::string out;
    // Each comment line starts with "* " and ends in CR LF; the data lines are tab-separated.
    for (const std::string& c : comments) out += "* " + c + "\r\n";
    out += "* harmonic " + std::to_string(d.order) + ", relative to the fundamental\r\n";
    out += "* frequency of the fundamental (Hz), level (dB)\r\n";
    for (std::size_t i = 0; i < d.hz.size(); ++i) out += fixedText(d.hz[i], 3) + '\t' + fixedText(d.db[i], 4) + "\r\n";
    return out;
}

std::string utcNowText() {
    // The time is converted to UTC with the platform's reentrant call; gmtime_s and gmtime_r take
    // their arguments in opposite order.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &now);
#else
    gmtime_r(&now, &parts);
#endif
    char buffer[40];
    // Forty characters leave room for the fixed format.
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return buffer;
}

}  // namespace velkaron::measure
