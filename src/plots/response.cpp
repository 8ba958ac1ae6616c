#include "plots/response.h"

#include <cmath>
#include <complex>
#include <string_view>

#include "model/numbers.h"
#include "model/routing.h"

namespace velkaron {

namespace {

constexpr int kR80[] = {100, 103, 106, 109, 112, 115, 118, 122, 125, 128, 132, 136, 140, 145, 150, 155,
                        160, 165, 170, 175, 180, 185, 190, 195, 200, 206, 212, 218, 224, 230, 236, 243,
                        250, 258, 265, 272, 280, 290, 300, 307, 315, 325, 335, 345, 355, 365, 375, 387,
                        400, 412, 425, 437, 450, 462, 475, 487, 500, 515, 530, 545, 560, 580, 600, 615,
                        630, 650, 670, 690, 710, 730, 750, 775, 800, 825, 850, 875, 900, 925, 950, 975};

struct Grid {
    std::vector<float> frequencies;
    std::vector<std::string> labels;
};

// Built from whole numbers (tenths of a hertz) so that the labels are exact.
const Grid& grid() {
    static const Grid g = [] {
        Grid out;
        for (int decade = 1; decade <= 1000; decade *= 10) {  // tenths: m x 10^k, k = -1..2
            for (int m : kR80) {
                const long tenths = static_cast<long>(m) * decade;
                if (tenths < 160 || tenths > 224000) continue;
                out.frequencies.push_back(static_cast<float>(static_cast<double>(tenths) / 10.0));
                std::string label = std::to_string(tenths / 10);
                if (tenths % 10 != 0) label += "." + std::to_string(tenths % 10);
                out.labels.push_back(std::move(label));
            }
        }
        return out;
    }();
    return g;
}

using Complex = std::complex<double>;

Complex firstOrder(double f, double ft, bool lowPass) {
    const double x = f / ft;
    const double d = 1 + x * x;
    return lowPass ? Complex(1 / d, -x / d) : Complex(x * x / d, x / d);
}

enum class TwoPole { Low, High, Notch };

Complex secondOrder(double f, double ft, double q, TwoPole kind) {
    const double x = f / ft;
    const double a = 1 - x * x;
    const double b = x / q;
    const double d = a * a + b * b;
    Complex h;
    switch (kind) {
        case TwoPole::Low: h = Complex(a / d, -b / d); break;
        case TwoPole::High: h = Complex(-a * x * x / d, x * x * b / d); break;
        case TwoPole::Notch: h = Complex(a * a / d, -a * b / d); break;
    }
    // A notch exactly on a grid point: keep the logarithm finite.
    if (h.real() == 0 && h.imag() == 0) h = Complex(1e-30, 1e-30);
    return h;
}

double dB(Complex h) { return 20.0 * std::log10(std::abs(h)); }

// A frequency or Q the model can use: a positive finite number.
bool usable(double v) { return std::isfinite(v) && v > 0; }

bool contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// The sections of one way, added to S. A shown section whose frequency or Q
// is not a positive number cannot be drawn and is left out, so that one bad
// box neither stops the plot nor spoils the other sections.
void addWay(float& s, const WayPanel& p, double f) {
    const double lp = leadingNumber(p.LPFreqValue.text);
    const double hp = leadingNumber(p.HPFreqValue.text);
    if (p.LPFreqValue.visible) {
        if (contains(p.LPFLabel.caption, "Shelv")) {
            if (usable(lp) && usable(hp))
                s += static_cast<float>(dB(firstOrder(f, lp, true) + firstOrder(f, hp, false)));
        } else if (usable(lp)) {
            s += static_cast<float>(dB(firstOrder(f, lp, true)));
        }
    }
    if (p.HPFreqValue.visible && !contains(p.HPFLabel.caption, "Shelv") && usable(hp))
        s += static_cast<float>(dB(firstOrder(f, hp, false)));

    auto svf = [&](const Control& label, const Control& freq, const Control& qBox) {
        if (!freq.visible) return;
        TwoPole kind;
        if (contains(label.caption, "Low"))
            kind = TwoPole::Low;
        else if (contains(label.caption, "High"))
            kind = TwoPole::High;
        else if (contains(label.caption, "Notch"))
            kind = TwoPole::Notch;
        else
            return;
        const double ft = leadingNumber(freq.text);
        const double q = leadingNumber(qBox.text);
        if (usable(ft) && usable(q)) s += static_cast<float>(dB(secondOrder(f, ft, q, kind)));
    };
    svf(p.SVF1FreqLabel, p.SVF1FreqValue, p.SVF1QValue);
    svf(p.SVF2FreqLabel, p.SVF2FreqValue, p.SVF2QValue);
}

double gainOf(const WayPanel& p) {
    const double g = leadingNumber(p.GainValue.text);
    return std::isfinite(g) ? g : 0.0;
}

}  // namespace

const std::vector<float>& PlotFrequencies() { return grid().frequencies; }
const std::vector<std::string>& plotFrequencyLabels() { return grid().labels; }

std::vector<std::string> seriesLabels(const Window& w, int side, bool linked) {
    std::vector<std::string> labels;
    const Routing routing = routingOf(w);
    for (int letter : headLetters(routing)) {
        std::string label = chainName(routing, letter);
        if (!linked) label += side == 0 ? " Left" : " Right";
        labels.push_back(std::move(label));
    }
    return labels;
}

Response computeResponse(const Window& w) {
    Response r;
    const bool linked = channelsLinked(w);
    const bool bMain = w.config.ConfWayBInCombo.text == "Main Input";
    const bool cMain = w.config.ConfWayCInCombo.text == "Main Input";
    const auto& freqs = PlotFrequencies();
    for (int side = 0; side < 2; ++side) {
        ChannelResponse& channel = side == 0 ? r.left : r.right;
        for (std::string& label : seriesLabels(w, side, linked)) channel.series.push_back({std::move(label), {}});
        for (Series& series : channel.series) series.values.reserve(freqs.size());
        const WayPanel& a = w.way(wayAt(side, 0));
        const WayPanel& b = w.way(wayAt(side, 1));
        const WayPanel& c = w.way(wayAt(side, 2));
        for (float frequency : freqs) {
            const double f = frequency;
            std::size_t next = 0;
            auto end = [&](float& s, const WayPanel& last) {
                channel.series[next++].values.push_back(static_cast<double>(s) + gainOf(last));
                s = 0;
            };
            float s = 0;
            addWay(s, a, f);
            if (bMain) end(s, a);
            addWay(s, b, f);
            if (cMain) end(s, b);
            addWay(s, c, f);
            end(s, c);
        }
    }
    return r;
}

}  // namespace velkaron
