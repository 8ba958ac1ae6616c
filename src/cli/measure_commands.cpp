// velkaron-cli measure: the finished loudspeaker through the sound card, or
// each way through the crossover with the others muted (each driver's FRD,
// its offset, and the side file, ready for the fit).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/audio_module.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/stop_on_signals.h"
#include "document/configuration_files.h"
#include "loop/each_way.h"
#include "measure/measurement.h"
#include "model/utf8_path.h"
#include "plots/decimal_text.h"
#include "plots/protection.h"
#include "serial/system_port.h"

namespace velkaron::cli {

namespace {

const char* const kMeasureUsage =
    "usage: velkaron-cli measure [--device NAME] [--level DBFS] [--range F1-F2] [--length S] [--gate MS] -o OUT.frd\n"
    "       velkaron-cli measure FILE.vkd --ways --port PORT [--device NAME] [--level DBFS] [--range F1-F2]\n"
    "                            [--length S] [--gate MS] -o DIR\n"
    "Measures through the sound card NAME (as `velkaron-cli devices` lists it; the system's default without\n"
    "it): an exponential sweep on output 1 from F1 to F2 Hz (default 10-24000) of S seconds (default 3) at\n"
    "DBFS (default -12, never above -6), the microphone on input 1 and output 1 wired back to input 2\n"
    "(the loopback reference, which times the measurement exactly); the response gated MS milliseconds\n"
    "after the direct sound (default: up to the first reflection).\n"
    "The first form measures the finished loudspeaker and writes its response to OUT.frd (frequency, dB,\n"
    "degrees, with \"*\" lines saying what, when, level and gate).\n"
    "The second measures each way of the left channel through the crossover on PORT: every other way of\n"
    "both channels muted (gain -111.5 dB), one sweep per way, and at the end, on a failure or on Ctrl+C\n"
    "the crossover is given back exactly what it held and that is verified. Nothing is sent when the\n"
    "crossover's configuration, or a muted one, would hurt a way protected in FILE's side file. Writes\n"
    "each driver's own response (the way's electrical response divided out) as DIR/LA.frd ... and FILE\n"
    "as DIR/FILE.vkd with its side file, the drivers at the offsets the measurement found (mm behind\n"
    "the earliest driver, 343 m/s), ready for `velkaron-cli fit`.\n"
    "Progress goes to standard error. Exit 0 when measured (and the crossover given back), 1 otherwise.\n";

// Prefixes the problem with the subcommand's name and follows it with the whole usage text; it
// returns kUsage so each check below can return it directly.
int usageError(const std::string& problem) {
    std::cerr << "velkaron-cli measure: " << problem << '\n' << kMeasureUsage;
    return kUsage;
}

// Takes the whole text or nothing: "3s" leaves characters after the number, "1e999" sets errno,
// and "inf" or "nan" are not finite, so each gives nullopt, as does an empty text.
std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno only on failure, so a value left from an earlier call would otherwise
    // reject a good number.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Progress lines on standard error: each step's text once, and on a
// terminal its percentage drawn over itself.
class ProgressLines {
public:
    // Decided once: when standard error is a pipe or a file, each step's text is printed as a
    // plain line and no percentage is drawn.
    ProgressLines() : terminal_(isatty(STDERR_FILENO) == 1) {}
    // Closes a line still holding a percentage, so later output does not continue after it.
    ~ProgressLines() { end(); }
    // The fraction is clamped and rounded, e.g. 0.456 gives 46. A new text closes the previous
    // line and resets percent_ to -1, so its first percentage is always drawn. On a terminal '\r'
    // redraws the line only when the rounded percentage changes, so each step draws at most 101
    // times.
    void show(const std::string& text, double fraction) {
        const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100));
        if (text != text_) {
            end();
            text_ = text;
            percent_ = -1;
            if (!terminal_) std::cerr << text << '\n';
        }
        if (terminal_ && percent != percent_) {
            percent_ = percent;
            std::cerr << '\r' << text << "  " << percent << "%" << std::flush;
            open_ = true;
        }
    }
    // Writes the newline only while a drawn line is open, so calling it again, or from the
    // destructor, adds nothing.
    void end() {
        if (open_) std::cerr << '\n';
        open_ = false;
    }

private:
    bool terminal_;
    // True from a '\r' redraw until end() moves to a new line.
    bool open_ = false;
    std::string text_;
    // -1 means no percentage has been drawn yet for text_.
    int percent_ = -1;
};

}  // namespace

// Checks the arguments, opens FILE only for --ways, loads the sound module and picks the stream
// rate. It then runs one sweep into OUT.frd, or measures each way through the crossover and writes
// the drivers' FRD files and FILE's copy into DIR.
int runMeasure(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kMeasureUsage;
        return kOk;
    }
    const bool eachWay = takeSwitch(argc, argv, "--ways");
    std::optional<std::string> device, level, range, length, gate, port, out;
    std::vector<std::string> files;
    if (auto problem = readArguments(argc, argv,
                                     {{"--device", &device},
                                      {"--level", &level},
                                      {"--range", &range},
                                      {"--length", &length},
                                      {"--gate", &gate},
                                      {"--port", &port},
                                      {"-o", &out}},
                                     files))
        return usageError(*problem);
    // -o is needed by both forms. --ways needs exactly one FILE and --port, while the plain form
    // takes neither.
    if (!out) return usageError("-o is missing");
    if (eachWay) {
        if (files.size() != 1) return usageError(files.empty() ? "FILE is missing" : "more than one FILE");
        if (!port) return usageError("--port is missing");
    } else {
        if (!files.empty()) return usageError("FILE is measured only with --ways: unexpected " + files.front());
        if (port) return usageError("--port is for --ways");
    }

    measure::MeasureSettings settings;
    // Only the sweep's band is set here; level, length and gate keep MeasureSettings' own values
    // unless given.
    settings.sweep.startHz = 10;
    settings.sweep.endHz = 24000;
    if (level) {
        const auto v = number(*level);
        // Only the form of the level is checked at this point.
        if (!v) return usageError("--level takes a number of dBFS, e.g. -12");
        settings.sweep.levelDbfs = *v;
    }
    if (range) {
        // Split at the first dash: "20-20000" gives 20 and 20000. "-5-100" splits at position 0,
        // so its empty first part fails, and "200-100" fails because the end is not above the
        // start.
        const std::size_t dash = range->find('-');
        const auto from = dash == std::string::npos ? std::nullopt : number(range->substr(0, dash));
        const auto to = dash == std::string::npos ? std::nullopt : number(range->substr(dash + 1));
        if (!from || !to || *from <= 0 || *to <= *from) return usageError("--range takes F1-F2 in Hz, e.g. 20-20000");
        settings.sweep.startHz = *from;
        settings.sweep.endHz = *to;
    }
    if (length) {
        const auto v = number(*length);
        if (!v || *v <= 0) return usageError("--length takes seconds, e.g. 3");
        settings.sweep.seconds = *v;
    }
    if (gate) {
        const auto v = number(*gate);
        if (!v || *v <= 0) return usageError("--gate takes milliseconds, e.g. 5");
        settings.gate.ms = *v;
    }
    // The band reported is the sweep narrowed to 20-20000 Hz: the default 10-24000 gives 20-20000,
    // and --range 50-15000 stays 50-15000.
    settings.fromHz = std::max(20.0, settings.sweep.startHz);
    settings.toHz = std::min(20000.0, settings.sweep.endHz);
    audio::StreamSetup stream;
    if (device) stream.device = *device;

    application();
    CliEffects fx;
    std::optional<Document> opened;
    if (eachWay) {
        int status = kOk;
        opened = openDocument(files.front(), fx, status);
        // Any status other than kOk fails the command, even when a document came back.
        if (!opened || status != kOk) return kFailed;
    }
    const std::unique_ptr<audio::Audio> sound = loadAudio("measure");
    if (!sound) return kFailed;
    // The stream runs at the device's rate when it takes only one (JACK).
    for (const audio::Device& d : sound->devices())
        if ((stream.device.empty() ? d.isDefault : d.name == stream.device) && !d.rates.empty() &&
            std::find(d.rates.begin(), d.rates.end(), stream.rate) == d.rates.end())
            stream.rate = d.rates.front();
    settings.sweep.rate = stream.rate;

    // Ctrl+C stops the sweep at once; each way's measurement then gives the
    // crossover back what it held before the program ends.
    StopOnSignals signals;
    // Shared with the measurement, which stops once it is set. The progress callbacks set it as
    // soon as StopOnSignals reports a request, so Ctrl+C is noticed at the next progress report.
    std::atomic<bool> stop{false};
    ProgressLines lines;

    if (!eachWay) {
        // Taken before the sweep, so the FRD's comment lines give the time it started.
        const std::string when = measure::utcNowText();
        const measure::Measurement m = measure::runMeasurement(*sound, stream, settings, stop, [&](double part) {
            if (StopOnSignals::requested()) stop = true;
            lines.show("Measuring", part);
        });
        lines.end();
        if (!m.ok()) {
            // A stop and a failure both leave OUT unwritten; only the message differs.
            std::cerr << (m.recording.end == measure::RecordingEnd::Stopped ? std::string("Stopped: nothing written")
                                                                            : m.error)
                      << '\n';
            return kFailed;
        }
        const std::string text =
            measure::responseFrdText(m, measure::measurementComments(m, settings, "the loudspeaker", when));
        if (!writeOutput(*out, text, fx)) return kFailed;
        // A message raised through fx while writing turns a written file into a failure.
        return fx.messageCount == 0 ? kOk : kFailed;
    }

    Window& w = opened->window();
    connectTo(w, *port);
    serial::SystemPort serialPort;
    // Effects during the measurement talk through this port, which lives until the function
    // returns.
    fx.port = &serialPort;
    CrossoverSession session;
    loop::EachWayRequest request;
    // Side 0 is the left channel, the one the usage text says is measured.
    request.side = 0;
    request.settings = settings;
    request.stream = stream;
    // Checked before any measurement, so a side file that cannot be read stops the command before
    // anything is sent.
    if (opened->sideFileProblem()) {
        std::cerr << "cannot read " << *opened->sideFileProblem()
                  << "; the protected ways are not known, so nothing was sent\n";
        return kFailed;
    }
    const loop::EachWayReport report = loop::measureEachWay(w, floorsOf(opened->drivers()), request, *sound, session,
                                                            fx, stop, [&](const loop::EachWayProgress& p) {
                                                                if (StopOnSignals::requested()) stop = true;
                                                                lines.show(p.text, p.fraction);
                                                            });
    lines.end();
    if (!report.message.empty()) std::cerr << report.message << '\n';

    // What was measured is written, also after a stop.
    bool written = true;
    // Whatever was measured is written, also after a stop or a failure, as long as at least one
    // way came back.
    if (!report.ways.empty()) {
        const std::filesystem::path dir = pathFromUtf8(*out);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::vector<std::string> paths;
        for (const loop::WayMeasurement& m : report.ways) {
            const std::string path = utf8FromPath(dir / loop::measuredDriverFileName(m.way));
            // Pushed before the write is tried, so paths stays aligned one for one with
            // report.ways when it is handed to measuredDrivers.
            paths.push_back(path);
            // An empty FRD text counts as not written, like a failed write.
            if (m.frdText.empty() || !writeOutput(path, m.frdText, fx)) {
                written = false;
                continue;
            }
            // The offset is printed with one decimal, e.g. 12.34 mm as "12.3".
            std::cerr << m.name << ": " << loop::measuredDriverFileName(m.way) << ", offset "
                      << fixedText(m.offsetMm, 1) << " mm" << (m.inverted ? ", inverted" : "") << '\n';
        }
        const DriverAssignments drivers = loop::measuredDrivers(report, paths, opened->drivers());
        const std::string name = utf8FromPath(pathFromUtf8(files.front()).filename());
        // The configuration keeps FILE's own name inside DIR: FILE /a/box.vkd with -o out gives
        // out/box.vkd.
        const std::string configuration = utf8FromPath(dir / pathFromUtf8(name));
        if (!saveConfiguration(w, knownSideFile(keptDrivers(w, drivers)), configuration, fx)) written = false;
    }
    std::cerr << loop::eachWaySummary(report) << '\n';
    // Success needs all three: the measurement ended as Measured, the crossover was given back,
    // and every file was written.
    return report.end == loop::EachWayEnd::Measured && report.restored && written ? kOk : kFailed;
}

}  // namespace velkaron::cli
