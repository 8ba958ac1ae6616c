#include "plots/response.h"

#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/numbers.h"
#include "model/routing.h"
#include "model/translation.h"
#include "plots/decimal_text.h"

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

using Complex = Phasor;

// A section's response at one frequency and its derivative by the angular
// frequency, from which the group delay follows exactly.
struct Value {
    Complex h, dh;
};

constexpr double kTwoPi = 2 * std::numbers::pi;

// 1/(1+jx) and jx/(1+jx), x = f/ft.
Value firstOrder(double f, double ft, bool lowPass) {
    const double x = f / ft;
    const double d = 1 + x * x;
    const Complex h = lowPass ? Complex(1 / d, -x / d) : Complex(x * x / d, x / d);
    const Complex den = Complex(1, x) * Complex(1, x);
    const Complex dhdx = lowPass ? Complex(0, -1) / den : Complex(0, 1) / den;
    return {h, dhdx / (kTwoPi * ft)};
}

enum class TwoPole { Low, High, Notch };

// 1/D, -x^2/D and (1-x^2)/D with D = 1 - x^2 + jx/Q.
Value secondOrder(double f, double ft, double q, TwoPole kind) {
    const double x = f / ft;
    const double a = 1 - x * x;
    const double b = x / q;
    const double d = a * a + b * b;
    Complex h;
    Complex numerator, dNumerator;  // over D, and its derivative by x
    switch (kind) {
        case TwoPole::Low:
            h = Complex(a / d, -b / d);
            numerator = 1, dNumerator = 0;
            break;
        case TwoPole::High:
            h = Complex(-a * x * x / d, x * x * b / d);
            numerator = -x * x, dNumerator = -2 * x;
            break;
        case TwoPole::Notch:
            h = Complex(a * a / d, -a * b / d);
            numerator = a, dNumerator = -2 * x;
            break;
    }
    const Complex den(a, b);
    const Complex dDen(-2 * x, 1 / q);
    const Complex dhdx = (dNumerator * den - numerator * dDen) / (den * den);
    // A notch exactly on a grid point: keep the logarithm finite.
    if (h.real() == 0 && h.imag() == 0) h = Complex(1e-30, 1e-30);
    return {h, dhdx / (kTwoPi * ft)};
}

double dB(Complex h) {
    return 20.0 * std::log10(std::abs(h));
}

// A first-order all-pass, (1 - jx) / (1 + jx): 0 degrees far below its
// frequency, -90 at it, towards -180 far above.
Value allPass(double f, double ft) {
    const Complex jx(0, f / ft);
    const Complex den = (1.0 + jx) * (1.0 + jx);
    return {(1.0 - jx) / (1.0 + jx), Complex(0, -2) / den / (kTwoPi * ft)};
}

// A frequency or Q the model can use: a positive finite number.
bool usable(double v) {
    return std::isfinite(v) && v > 0;
}

bool contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// One way's sections as the panel shows them, read from its boxes once for
// the whole grid. A shown section whose frequency or Q is not a positive
// number cannot be drawn and is left out, so that one bad box neither stops
// the plot nor spoils the other sections.
struct Section {
    enum Kind { OnePoleLow, OnePoleHigh, Shelving, TwoPoleSection } kind;
    double frequency, other;  // other: the shelving's high-pass frequency, or an SVF's Q
    TwoPole twoPole;
};
struct WaySections {
    std::vector<Section> sections;
    std::optional<double> allPass;  // the all-pass frequency while it is switched on
    bool inverted = false;
};

WaySections sectionsOf(const WayPanel& p) {
    WaySections way;
    const double lp = leadingNumber(p.LPFreqValue.text);
    const double hp = leadingNumber(p.HPFreqValue.text);
    if (p.LPFreqValue.visible) {
        if (contains(p.LPFLabel.caption, "Shelv")) {
            if (usable(lp) && usable(hp)) way.sections.push_back({Section::Shelving, lp, hp, TwoPole::Low});
        } else if (usable(lp)) {
            way.sections.push_back({Section::OnePoleLow, lp, 0, TwoPole::Low});
        }
    }
    if (p.HPFreqValue.visible && !contains(p.HPFLabel.caption, "Shelv") && usable(hp))
        way.sections.push_back({Section::OnePoleHigh, hp, 0, TwoPole::Low});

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
        if (usable(ft) && usable(q)) way.sections.push_back({Section::TwoPoleSection, ft, q, kind});
    };
    svf(p.SVF1FreqLabel, p.SVF1FreqValue, p.SVF1QValue);
    svf(p.SVF2FreqLabel, p.SVF2FreqValue, p.SVF2QValue);

    // Phase only: the all-pass while it is switched on, and the polarity of a
    // way that shows its "Inverting" box (a linked way's is hidden).
    const double ap = leadingNumber(p.AllPassFrequencyText.text);
    if (p.AllPassCheck.visible && p.AllPassCheck.checked && usable(ap)) way.allPass = ap;
    way.inverted = p.InvertCheck.visible && p.InvertCheck.checked;
    return way;
}

// The sections of one way at one frequency, added to S (in dB, as the
// magnitude curves have always been summed) and multiplied into H, whose
// derivative dH follows the product rule.
void addWay(float& s, Complex& h, Complex& dh, const WaySections& way, double f) {
    auto multiply = [&](const Value& v) {
        dh = dh * v.h + h * v.dh;
        h *= v.h;
    };
    for (const Section& section : way.sections) {
        Value value;
        switch (section.kind) {
            case Section::OnePoleLow:
                value = firstOrder(f, section.frequency, true);
                break;
            case Section::OnePoleHigh:
                value = firstOrder(f, section.frequency, false);
                break;
            case Section::Shelving: {
                const Value low = firstOrder(f, section.frequency, true);
                const Value high = firstOrder(f, section.other, false);
                value = {low.h + high.h, low.dh + high.dh};
                break;
            }
            case Section::TwoPoleSection:
                value = secondOrder(f, section.frequency, section.other, section.twoPole);
                break;
        }
        s += static_cast<float>(dB(value.h));
        multiply(value);
    }
    if (way.allPass) multiply(allPass(f, *way.allPass));
    if (way.inverted) {
        h = -h;
        dh = -dh;
    }
}

double gainOf(const WayPanel& p) {
    const double g = leadingNumber(p.GainValue.text);
    return std::isfinite(g) ? g : 0.0;
}

}  // namespace

const std::vector<float>& PlotFrequencies() {
    return grid().frequencies;
}
const std::vector<std::string>& plotFrequencyLabels() {
    return grid().labels;
}

std::vector<std::string> seriesLabels(const Window& w, int side, bool linked) {
    std::vector<std::string> labels;
    const Routing routing = routingOf(w);
    for (int letter : headLetters(routing)) {
        labels.push_back(chainTitle(routing, letter, side, !linked));
    }
    return labels;
}

Response computeResponse(const Window& w) {
    return computeResponse(w, PlotFrequencies());
}

Response computeResponse(const Window& w, const std::vector<float>& freqs) {
    Response r;
    const bool linked = channelsLinked(w);
    const bool bMain = w.config.ConfWayBInCombo.text == "Main Input";
    const bool cMain = w.config.ConfWayCInCombo.text == "Main Input";
    for (int side = 0; side < 2; ++side) {
        ChannelResponse& channel = side == 0 ? r.left : r.right;
        for (std::string& label : seriesLabels(w, side, linked))
            channel.series.push_back({std::move(label), {}, {}, {}});
        for (Series& series : channel.series) {
            series.values.reserve(freqs.size());
            series.phasors.reserve(freqs.size());
            series.derivatives.reserve(freqs.size());
        }
        channel.sum.reserve(freqs.size());
        channel.sumDerivatives.reserve(freqs.size());
        const WayPanel& a = w.way(wayAt(side, 0));
        const WayPanel& b = w.way(wayAt(side, 1));
        const WayPanel& c = w.way(wayAt(side, 2));
        const WaySections aSections = sectionsOf(a), bSections = sectionsOf(b), cSections = sectionsOf(c);
        const double aGain = gainOf(a), bGain = gainOf(b), cGain = gainOf(c);
        for (float frequency : freqs) {
            const double f = frequency;
            std::size_t next = 0;
            Complex sum = 0, dSum = 0;
            float s = 0;
            Complex h = 1, dh = 0;
            auto end = [&](double gain) {
                Series& series = channel.series[next++];
                const double scale = std::pow(10.0, gain / 20.0);
                series.values.push_back(static_cast<double>(s) + gain);
                series.phasors.push_back(h * scale);
                series.derivatives.push_back(dh * scale);
                sum += series.phasors.back();
                dSum += series.derivatives.back();
                s = 0;
                h = 1;
                dh = 0;
            };
            addWay(s, h, dh, aSections, f);
            if (bMain) end(aGain);
            addWay(s, h, dh, bSections, f);
            if (cMain) end(bGain);
            addWay(s, h, dh, cSections, f);
            end(cGain);
            channel.sum.push_back(sum);
            channel.sumDerivatives.push_back(dSum);
        }
    }
    return r;
}

double magnitudeDb(Phasor h) {
    if (h == Phasor(0, 0)) h = Phasor(1e-30, 1e-30);
    return dB(h);
}

double phaseDegrees(Phasor h) {
    const double degrees = std::atan2(h.imag(), h.real()) * 180.0 / std::numbers::pi;
    return degrees <= -180.0 ? degrees + 360.0 : degrees;
}

double groupDelaySeconds(Phasor h, Phasor dh) {
    // A null (an exact zero, or a notch on a grid point, which reads as
    // 1e-30): the phase jumps there and has no slope.
    if (std::abs(h) < 1e-20) return 0;
    return -(dh / h).imag();
}

std::vector<double> gridGroupDelaySeconds(const std::vector<Phasor>& h) {
    const auto& freqs = PlotFrequencies();
    std::vector<double> delays(h.size(), 0.0);
    if (h.size() < 2 || h.size() > freqs.size()) return delays;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const std::size_t lo = i == 0 ? 0 : i - 1;
        const std::size_t hi = i + 1 == h.size() ? i : i + 1;
        if (h[lo] == Phasor(0, 0) || h[hi] == Phasor(0, 0)) continue;
        const double step = std::arg(h[hi] / h[lo]);
        delays[i] = -step / (kTwoPi * (static_cast<double>(freqs[hi]) - static_cast<double>(freqs[lo])));
    }
    return delays;
}

std::string sumLabel(int side, bool linked) {
    if (linked) return VK_TRANSLATE_NOOP("Panels", "Sum");
    return side == 0 ? VK_TRANSLATE_NOOP("Panels", "Sum Left") : VK_TRANSLATE_NOOP("Panels", "Sum Right");
}

std::vector<Curve> channelCurves(const ChannelResponse& channel, const std::string& sumName, const PlotView& view) {
    auto valuesOf = [&](const std::vector<Phasor>& phasors, const std::vector<Phasor>& derivatives) {
        std::vector<double> values;
        values.reserve(phasors.size());
        for (std::size_t i = 0; i < phasors.size(); ++i) {
            switch (view.quantity) {
                case PlotQuantity::Magnitude:
                    values.push_back(magnitudeDb(phasors[i]));
                    break;
                case PlotQuantity::Phase:
                    values.push_back(phaseDegrees(phasors[i]));
                    break;
                case PlotQuantity::GroupDelay:
                    values.push_back(1000.0 * groupDelaySeconds(phasors[i], derivatives[i]));
                    break;
            }
        }
        return values;
    };
    std::vector<Curve> curves;
    for (const Series& s : channel.series)
        curves.push_back(
            {s.label, view.quantity == PlotQuantity::Magnitude ? s.values : valuesOf(s.phasors, s.derivatives)});
    if (view.sum) curves.push_back({sumName, valuesOf(channel.sum, channel.sumDerivatives), true});
    return curves;
}

namespace {

// With a point whatever the locale: a comma would split the column.
std::string fixed4(double v) {
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
    return ec == std::errc() ? std::string(buffer, end) : fixedText(v, 4);
}

}  // namespace

std::string responseCsv(const Window& w, const PlotView& view) {
    return responseCsv(w, computeResponse(w), view);
}

std::string responseCsv(const Window& w, const Response& r, const PlotView& view) {
    // The labels the plot window shows while the channels are not linked.
    std::vector<Curve> columns;
    for (int side = 0; side < 2; ++side) {
        const ChannelResponse& channel = side == 0 ? r.left : r.right;
        std::vector<Curve> curves = channelCurves(channel, sumLabel(side, false), {view.quantity, false});
        const std::vector<std::string> labels = seriesLabels(w, side, false);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            curves[i].label = labels[i];
            columns.push_back(std::move(curves[i]));
        }
    }
    if (view.sum)
        for (int side = 0; side < 2; ++side)
            columns.push_back(channelCurves(side == 0 ? r.left : r.right, sumLabel(side, false), view).back());

    std::string out = "Hz";
    for (const Curve& c : columns) out += "," + c.label;
    out += '\n';
    const auto& labels = plotFrequencyLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        out += labels[i];
        for (const Curve& c : columns) out += "," + fixed4(c.values[i]);
        out += '\n';
    }
    return out;
}

}  // namespace velkaron
