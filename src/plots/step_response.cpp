#include "plots/step_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/routing.h"
#include "plots/decimal_text.h"

namespace velkaron {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr double kDbPerOrder = 6.020599913279624;  // 20 log10(2): one order of slope per octave
// A stretch whose phase turns by more than this (radians) is divided.
constexpr double kMaxTurn = 0.2;
// The continuation below the data reaches down to this fraction of its
// lowest frequency, and above it up to this multiple of its highest; both
// with this many points a decade.
constexpr double kBelow = 1e-3;
constexpr double kAbove = 100;
constexpr double kContinuationPerDecade = 40;

// Si(x), the integral of sin(u)/u from 0 to x.
double sineIntegral(double x) {
    if (x < 0) return -sineIntegral(-x);
    if (x <= 20) {
        // The power series; at x = 20 its largest term is about 4e7, which
        // leaves some nine digits.
        double sum = 0, term = x;  // x^(2k+1) / (2k+1)!
        for (int k = 0; k < 200; ++k) {
            sum += term / (2 * k + 1);
            term *= -x * x / ((2 * k + 2) * (2 * k + 3));
            if (std::abs(term) < 1e-18 * std::abs(sum)) break;
        }
        return sum;
    }
    // The asymptotic series of the auxiliary functions, cut at their
    // smallest term: Si = pi/2 - f cos x - g sin x.
    double f = 0, g = 0, termF = 1 / x, termG = 1 / (x * x);
    for (int k = 0; k < 40; ++k) {
        f += termF;
        g += termG;
        const double nextF = -termF * (2 * k + 1) * (2 * k + 2) / (x * x);
        const double nextG = -termG * (2 * k + 2) * (2 * k + 3) / (x * x);
        if (std::abs(nextF) >= std::abs(termF)) break;
        termF = nextF;
        termG = nextG;
    }
    return kPi / 2 - f * std::cos(x) - g * std::sin(x);
}

// One point of the integrand H(w)/w, at angular frequency w.
struct Node {
    double w;
    Phasor g;
};

// The phase nearest `near` (radians) among base + k pi.
double nearestAsymptote(double base, double near) {
    return base + kPi * std::round((near - base) / kPi);
}

// The response prepared for the integral: the nodes up to the highest
// frequency given (with the continuation below), the nodes above it (less
// the value at infinity), and the constants of the closed-form parts.
struct Prepared {
    std::vector<Node> low;   // from wEps up to w1
    std::vector<Node> high;  // from w1 up, of H - hInf
    double h0 = 0;           // H(0)
    double hInf = 0;         // H at infinity (a response that stays flat)
    double wEps = 0, w1 = 0;
};

// The slope of the octave at one end of the data, in orders (6 dB an
// octave each): from point `end` to the first point an octave or more away.
double endSlope(const std::vector<double>& hz, const std::vector<Phasor>& h, bool top) {
    const std::size_t n = hz.size();
    const std::size_t end = top ? n - 1 : 0;
    std::size_t other = end;
    if (top) {
        while (other > 0 && hz[other] > hz[end] / 2) --other;
    } else {
        while (other + 1 < n && hz[other] < hz[end] * 2) ++other;
    }
    if (other == end) return 0;
    const double octaves = std::log2(hz[other] / hz[end]);
    const double db = 20 * std::log10(std::max(std::abs(h[other]), 1e-300) / std::max(std::abs(h[end]), 1e-300));
    const double orders = db / octaves / kDbPerOrder;
    return std::isfinite(orders) ? orders : 0.0;
}

Prepared prepare(const std::vector<double>& hz, const std::vector<Phasor>& h) {
    Prepared p;
    const std::size_t n = hz.size();
    const double f0 = hz.front(), f1 = hz.back();
    p.w1 = kTwoPi * f1;
    p.wEps = kTwoPi * f0 * kBelow;
    const double ratio = std::pow(10.0, 1.0 / kContinuationPerDecade);

    // Below: |H| rises from 0 Hz as f^order, the phase goes linearly in f
    // from its value at 0 Hz to the lowest point's.
    const int lowOrder = static_cast<int>(std::lround(std::clamp(endSlope(hz, h, false), 0.0, 8.0)));
    const double level0 = std::abs(h.front());
    const double phase0 = std::arg(h.front());
    const double phaseAtZero = nearestAsymptote(lowOrder * kPi / 2, phase0);
    p.h0 = lowOrder == 0 ? level0 * std::cos(phaseAtZero) : 0.0;
    const int belowCount = static_cast<int>(std::ceil(std::log10(1 / kBelow) * kContinuationPerDecade));
    for (int i = belowCount; i >= 1; --i) {
        const double f = f0 / std::pow(ratio, i);
        const double x = f / f0;
        const Phasor value = std::polar(level0 * std::pow(x, lowOrder), phaseAtZero + (phase0 - phaseAtZero) * x);
        p.low.push_back({kTwoPi * f, value / (kTwoPi * f)});
    }

    // The data, a stretch that turns fast divided with level and phase
    // straight over log frequency.
    for (std::size_t i = 0; i < n; ++i) {
        p.low.push_back({kTwoPi * hz[i], h[i] / (kTwoPi * hz[i])});
        if (i + 1 == n) break;
        const double turn = std::arg(h[i + 1] / h[i]);  // at most pi either way
        if (!std::isfinite(turn) || std::abs(turn) <= kMaxTurn) continue;
        const int pieces = static_cast<int>(std::ceil(std::abs(turn) / kMaxTurn));
        const double la = std::log(std::max(std::abs(h[i]), 1e-300)),
                     lb = std::log(std::max(std::abs(h[i + 1]), 1e-300));
        const double ua = std::log(hz[i]), ub = std::log(hz[i + 1]);
        const double phase = std::arg(h[i]);
        for (int k = 1; k < pieces; ++k) {
            const double s = static_cast<double>(k) / pieces;
            const double f = std::exp(ua + s * (ub - ua));
            const Phasor value = std::polar(std::exp(la + s * (lb - la)), phase + s * turn);
            p.low.push_back({kTwoPi * f, value / (kTwoPi * f)});
        }
    }

    // Above: |H| falls as f^-order, the phase settles as 1/f on its value
    // at infinity. What stays (a flat top) is integrated in closed form.
    const int highOrder = static_cast<int>(std::lround(std::clamp(-endSlope(hz, h, true), 0.0, 8.0)));
    const double level1 = std::abs(h.back());
    const double phase1 = std::arg(h.back());
    const double phaseAtInfinity = nearestAsymptote(-highOrder * kPi / 2, phase1);
    p.hInf = highOrder == 0 ? level1 * std::cos(phaseAtInfinity) : 0.0;
    const int aboveCount = static_cast<int>(std::ceil(std::log10(kAbove) * kContinuationPerDecade));
    for (int i = 0; i <= aboveCount; ++i) {
        const double f = f1 * std::pow(ratio, i);
        const double x = f1 / f;
        const Phasor value =
            std::polar(level1 * std::pow(x, highOrder), phaseAtInfinity + (phase1 - phaseAtInfinity) * x);
        p.high.push_back({kTwoPi * f, (value - p.hInf) / (kTwoPi * f)});
    }
    return p;
}

// The nodes with their oscillating factors e^(jwt), moved on from one time
// to the next by a turn each when the times are evenly spaced (and worked
// out afresh now and then, so that rounding cannot build up). The sums run
// on plain doubles: a product of std::complex values checks for infinities
// and NaNs through a library call, which would take most of the time here.
class Oscillators {
public:
    explicit Oscillators(const std::vector<Node>& nodes) {
        const std::size_t n = nodes.size();
        w_.resize(n);
        er_.resize(n);
        ei_.resize(n);
        tr_.resize(n);
        ti_.resize(n);
        for (std::size_t i = 0; i < n; ++i) w_[i] = nodes[i].w;
        // Per stretch: its width, and g at both ends times the width.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double width = nodes[i + 1].w - nodes[i].w;
            width_.push_back(width);
            inverseWidth_.push_back(1 / width);
            const Phasor a = width * nodes[i].g, b = width * nodes[i + 1].g;
            ar_.push_back(a.real());
            ai_.push_back(a.imag());
            br_.push_back(b.real());
            bi_.push_back(b.imag());
        }
    }

    void at(double t) {
        for (std::size_t i = 0; i < w_.size(); ++i) {
            er_[i] = std::cos(w_[i] * t);
            ei_[i] = std::sin(w_[i] * t);
        }
    }
    void evenSteps(double step) {
        for (std::size_t i = 0; i < w_.size(); ++i) {
            tr_[i] = std::cos(w_[i] * step);
            ti_[i] = std::sin(w_[i] * step);
        }
    }
    void next() {
        for (std::size_t i = 0; i < w_.size(); ++i) {
            const double r = er_[i] * tr_[i] - ei_[i] * ti_[i];
            ei_[i] = er_[i] * ti_[i] + ei_[i] * tr_[i];
            er_[i] = r;
        }
    }

    // The imaginary part of the integral of g(w) e^(jwt) over the nodes, g
    // straight between them (Filon's rule: the oscillating factor is
    // integrated exactly over each stretch).
    double integral(double t) const {
        double sum = 0;
        const double inverseT = t > 0 ? 1 / t : 0;
        for (std::size_t i = 0; i < width_.size(); ++i) {
            // e^(j theta) = e_b / e_a, theta the stretch's width in radians.
            const double c = er_[i + 1] * er_[i] + ei_[i + 1] * ei_[i];
            const double s = ei_[i + 1] * er_[i] - er_[i + 1] * ei_[i];
            const double theta = width_[i] * t;
            // The weights: the integrals over u from 0 to 1 of (1 - u)
            // e^(j theta u) and of u e^(j theta u).
            double war, wai, wbr, wbi;
            if (theta < 0.05) {
                // Their power series to the fourth power: the next term is below 1e-10.
                const double t2 = theta * theta;
                war = 0.5 - t2 / 24 + t2 * t2 / 720;
                wai = theta / 6 - theta * t2 / 120;
                wbr = 0.5 - t2 / 8 + t2 * t2 / 144;
                wbi = theta / 3 - theta * t2 / 30;
            } else {
                const double inverse = inverseWidth_[i] * inverseT, inverse2 = inverse * inverse;
                wbr = s * inverse + (c - 1) * inverse2;
                wbi = -c * inverse + s * inverse2;
                war = s * inverse - wbr;
                wai = (1 - c) * inverse - wbi;
            }
            // e_a (a wa + b wb), imaginary part only.
            const double pr = ar_[i] * war - ai_[i] * wai + br_[i] * wbr - bi_[i] * wbi;
            const double pi = ar_[i] * wai + ai_[i] * war + br_[i] * wbi + bi_[i] * wbr;
            sum += er_[i] * pi + ei_[i] * pr;
        }
        return sum;
    }

private:
    std::vector<double> w_, er_, ei_, tr_, ti_;
    std::vector<double> width_, inverseWidth_, ar_, ai_, br_, bi_;
};

std::vector<double> stepOfCurve(const std::vector<float>& grid, const std::vector<Phasor>& h) {
    std::vector<double> hz(grid.begin(), grid.end());
    std::vector<double> seconds;
    for (double ms : stepTimesMs()) seconds.push_back(ms / 1000);
    return stepResponse(hz, h, seconds);
}

// The curves of one channel: each series, then the sum.
std::vector<Curve> channelStep(const ChannelResponse& channel, const std::vector<float>& grid,
                               const std::string& sumName, bool sum, double scale) {
    std::vector<Curve> curves;
    auto scaled = [&](std::vector<double> values) {
        for (double& v : values) v /= scale;
        return values;
    };
    for (const Series& s : channel.series) curves.push_back({s.label, scaled(stepOfCurve(grid, s.phasors)), false});
    if (sum) curves.push_back({sumName, scaled(stepOfCurve(grid, channel.sum)), true});
    return curves;
}

}  // namespace

const std::vector<double>& stepTimesMs() {
    static const std::vector<double> times = [] {
        std::vector<double> t;
        for (int i = 0; i <= 1000; ++i) t.push_back(i / 100.0);
        return t;
    }();
    return times;
}

const std::vector<float>& stepFrequencies() {
    static const std::vector<float> grid = [] {
        std::vector<float> f;
        for (int i = -128; i <= 856; ++i) f.push_back(static_cast<float>(std::pow(10.0, i / 160.0)));
        return f;
    }();
    return grid;
}

std::vector<double> stepResponse(const std::vector<double>& hz, const std::vector<Phasor>& h,
                                 const std::vector<double>& seconds) {
    std::vector<double> out(seconds.size(), 0.0);
    if (hz.size() < 2 || h.size() != hz.size() || !(hz.front() > 0)) return out;
    const Prepared p = prepare(hz, h);
    Oscillators low(p.low), high(p.high);
    // Evenly spaced times (the step view's) turn each factor on by one step.
    const double step = seconds.size() > 1 ? seconds[1] - seconds[0] : 0;
    bool even = step > 0;
    for (std::size_t i = 1; even && i < seconds.size(); ++i)
        even =
            std::abs(seconds[i] - seconds[0] - static_cast<double>(i) * step) <= 1e-12 * std::abs(seconds[i]) + 1e-15;
    if (even) {
        low.evenSteps(step);
        high.evenSteps(step);
    }
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const double t = seconds[i];
        if (!even || i % 64 == 0) {
            low.at(t);
            high.at(t);
        } else {
            low.next();
            high.next();
        }
        double s = p.h0 / 2 + p.h0 * sineIntegral(p.wEps * t) / kPi;
        s += (low.integral(t) + high.integral(t)) / kPi;
        // The flat top from w1 to infinity: the integral of sin(wt)/w there.
        if (t > 0) s += p.hInf * (kPi / 2 - sineIntegral(p.w1 * t)) / kPi;
        out[i] = s;
    }
    return out;
}

StepResponse electricalStep(const Window& w, bool sum) {
    const bool linked = channelsLinked(w);
    const Response r = computeResponse(w, stepFrequencies());
    return {channelStep(r.left, stepFrequencies(), sumLabel(0, linked), sum, 1.0),
            channelStep(r.right, stepFrequencies(), sumLabel(1, linked), sum, 1.0)};
}

StepResponse acousticStep(const Window& w, const AcousticResponse& acoustic, bool sum) {
    const bool linked = channelsLinked(w);
    auto reference = [](const ChannelResponse& channel) {
        std::vector<double> levels;
        for (const Phasor& h : channel.sum) levels.push_back(magnitudeDb(h));
        if (levels.empty()) return 1.0;
        std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2), levels.end());
        return std::pow(10.0, levels[levels.size() / 2] / 20);
    };
    const ChannelResponse& left = acoustic.response.left;
    const ChannelResponse& right = acoustic.response.right;
    return {channelStep(left, PlotFrequencies(), sumLabel(0, linked), sum, reference(left)),
            channelStep(right, PlotFrequencies(), sumLabel(1, linked), sum, reference(right))};
}

std::string stepCsv(const Window& w, const StepResponse& step, bool sum) {
    std::vector<const Curve*> columns;
    std::vector<std::string> labels;
    for (int side = 0; side < 2; ++side) {
        const std::vector<Curve>& curves = side == 0 ? step.left : step.right;
        const std::vector<std::string> names = seriesLabels(w, side, false);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            if (curves[i].isSum) continue;
            columns.push_back(&curves[i]);
            labels.push_back(i < names.size() ? names[i] : curves[i].label);
        }
    }
    if (sum)
        for (int side = 0; side < 2; ++side)
            for (const Curve& c : side == 0 ? step.left : step.right)
                if (c.isSum) {
                    columns.push_back(&c);
                    labels.push_back(sumLabel(side, false));
                }
    std::string out = "ms";
    for (const std::string& label : labels) out += "," + label;
    out += '\n';
    const std::vector<double>& times = stepTimesMs();
    for (std::size_t i = 0; i < times.size(); ++i) {
        out += fixedText(times[i], 2);
        for (const Curve* c : columns) out += "," + (i < c->values.size() ? fixedText(c->values[i], 4) : "");
        out += '\n';
    }
    return out;
}

}  // namespace velkaron
