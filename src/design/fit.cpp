#include "design/fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>

#include "design/fit_model.h"
#include "model/catalogue.h"
#include "model/layout.h"
#include "model/numbers.h"
#include "model/routing.h"
#include "model/translation.h"

namespace velkaron {

namespace {

using fit::ChannelModel;
using fit::Kind;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Below this a way's target says nothing about how it should sound.
constexpr double kTargetFloorDb = -15;
// How far the search keeps from the protection limit, so that the check on
// the plots' own figures passes as well.
constexpr double kProtectionMarginDb = 0.05;

// --- Targets -------------------------------------------------------------------------

// The Linkwitz-Riley response of order n at fc (a Butterworth of order n/2,
// squared; an odd order has none, so its Butterworth stands in), low-pass or
// high-pass, at frequency f.
Phasor linkwitzRiley(int order, double fc, bool lowPass, double f) {
    if (order <= 0) return 1;
    const bool even = order % 2 == 0;
    const int m = even ? order / 2 : order;
    const double x = f / fc;
    const Phasor jx(0, x);
    Phasor h = 1;
    for (int i = 1; i <= m / 2; ++i) {
        const double q = 1 / (2 * std::sin((2 * i - 1) * std::numbers::pi / (2 * m)));
        const Phasor den(1 - x * x, x / q);
        h *= lowPass ? 1.0 / den : -x * x / den;
    }
    if (m % 2 == 1) h *= lowPass ? 1.0 / (1.0 + jx) : jx / (1.0 + jx);
    return even ? h * h : h;
}

double geometricMean(const Window& w, const std::vector<SideBox>& boxes) {
    double sum = 0;
    int n = 0;
    for (const SideBox& b : boxes) {
        const double f = leadingNumber((w.way(b.way).*b.box).text);
        if (!(f > 0) || !std::isfinite(f)) continue;
        sum += std::log(f);
        ++n;
    }
    return n == 0 ? 0 : std::exp(sum / n);
}

// Per output of a channel (in series order), its target in dB on the grid,
// or empty for a way without a driver. The crossover points lie between the
// upper edge of one driver's way and the lower edge of the next; the orders
// are those of the ways' types.
std::vector<std::vector<double>> linkwitzRileyTargets(const Window& w, const ChannelModel& model) {
    struct Edges {
        double low = 0, high = 0;  // the low-pass side (upper edge) and high-pass side (lower edge)
        int lowOrder = 0, highOrder = 0;
    };
    std::vector<Edges> edges;
    std::vector<std::size_t> heard;
    for (std::size_t o = 0; o < model.outputs.size(); ++o) {
        const fit::Output& out = model.outputs[o];
        Edges e;
        const ChainSides sides = chainSides(w, out.head);
        const TypeShape shape = parseTypeName(w.way(out.head).FilterTypeCombo.text);
        e.low = geometricMean(w, sides.low);
        e.high = geometricMean(w, sides.high);
        e.lowOrder = shape.valid ? shape.lowPoles() : 0;
        e.highOrder = shape.valid ? shape.highPoles() : 0;
        edges.push_back(e);
        if (out.hasDriver) heard.push_back(o);
    }
    std::vector<std::vector<double>> targets(model.outputs.size());
    for (std::size_t k = 0; k < heard.size(); ++k) {
        const std::size_t o = heard[k];
        // The point below this driver and the one above it.
        double below = 0, above = 0;
        if (k > 0 && edges[heard[k - 1]].low > 0 && edges[o].high > 0)
            below = std::sqrt(edges[heard[k - 1]].low * edges[o].high);
        if (k + 1 < heard.size() && edges[o].low > 0 && edges[heard[k + 1]].high > 0)
            above = std::sqrt(edges[o].low * edges[heard[k + 1]].high);
        std::vector<double>& t = targets[o];
        for (double f : model.grid()) {
            Phasor h = 1;
            if (below > 0) h *= linkwitzRiley(edges[o].highOrder, below, false, f);
            if (above > 0) h *= linkwitzRiley(edges[o].lowOrder, above, true, f);
            t.push_back(magnitudeDb(h));
        }
    }
    return targets;
}

// --- How far a channel is from its target ------------------------------------------

struct Measure {
    double worst = kInfinity;  // the reported deviation: half the spread, in dB
    double rms = kInfinity;    // around the mean, for the first, smoother pass
    double level = 0;          // the middle of the spread
};

// How far values stray from one level, each deviation counted by its weight
// (0: not at all); the level is the one that keeps the worst weighted
// deviation lowest. With every weight 1: half the spread, around its middle.
Measure spread(const std::vector<double>& values, const std::vector<double>& weights) {
    Measure m;
    // The lowest and highest value of each weight in use; few weights are.
    struct Group {
        double weight, lo, hi;
    };
    std::vector<Group> groups;
    double squares = 0, weighted = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double w = weights[i], v = values[i];
        if (!(w > 0)) continue;
        auto g = std::find_if(groups.begin(), groups.end(), [w](const Group& x) { return x.weight == w; });
        if (g == groups.end())
            groups.push_back({w, v, v});
        else
            g->lo = std::min(g->lo, v), g->hi = std::max(g->hi, v);
        squares += w * w;
        weighted += w * w * v;
    }
    if (groups.empty()) return m;
    // A level L keeps every weighted deviation within t when, for any two
    // groups, (hi_g - lo_h) <= t (1/w_g + 1/w_h); the least such t is the worst.
    double t = 0;
    for (const Group& g : groups)
        for (const Group& h : groups) t = std::max(t, (g.hi - h.lo) * g.weight * h.weight / (g.weight + h.weight));
    double below = -kInfinity, above = kInfinity;
    for (const Group& g : groups) {
        below = std::max(below, g.hi - t / g.weight);
        above = std::min(above, g.lo + t / g.weight);
    }
    m.worst = t;
    m.level = (below + above) / 2;
    const double mean = weighted / squares;
    double sq = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        sq += weights[i] * weights[i] * (values[i] - mean) * (values[i] - mean);
    m.rms = std::sqrt(sq / static_cast<double>(values.size()));
    return m;
}

struct Judge {
    FitTarget target;
    std::vector<std::size_t> band;             // grid points in the band
    std::vector<double> weight;                // how much each of them counts
    std::vector<std::vector<double>> targets;  // per output (lr)

    // The values judged and their weights: the sum's level at each band
    // point (flat), or each heard way's level above its target wherever the
    // target is heard (lr).
    std::vector<double> values(const std::vector<std::vector<Phasor>>& outputs, const std::vector<char>& heard,
                               std::vector<double>& weights) const {
        std::vector<double> v;
        weights.clear();
        if (target == FitTarget::Flat) {
            v.reserve(band.size());
            for (std::size_t i : band) {
                Phasor sum = 0;
                for (const auto& out : outputs) sum += out[i];
                v.push_back(magnitudeDb(sum));
            }
            weights = weight;
            return v;
        }
        for (std::size_t o = 0; o < outputs.size(); ++o) {
            if (!heard[o] || targets[o].empty()) continue;
            for (std::size_t k = 0; k < band.size(); ++k) {
                const std::size_t i = band[k];
                if (targets[o][i] < kTargetFloorDb) continue;
                v.push_back(magnitudeDb(outputs[o][i]) - targets[o][i]);
                weights.push_back(weight[k]);
            }
        }
        return v;
    }
    // The sum's own flatness counts a little under a Linkwitz-Riley target, so
    // that of two ways that follow their targets equally well the ones that
    // add up in phase win.
    Measure measure(const std::vector<std::vector<Phasor>>& outputs, const std::vector<char>& heard) const {
        std::vector<double> weights;
        const std::vector<double> v = values(outputs, heard, weights);
        Measure m = spread(v, weights);
        if (target == FitTarget::LinkwitzRiley) {
            Judge flat{FitTarget::Flat, band, weight, {}};
            const std::vector<double> sumValues = flat.values(outputs, heard, weights);
            m.rms += 0.25 * spread(sumValues, weights).rms;
        }
        return m;
    }
};

// The acoustic responses the plots compute for one channel of a window.
std::vector<std::vector<Phasor>> plottedOutputs(const Window& w, int side, const WayDrivers& drivers,
                                                std::vector<std::string>* labels = nullptr) {
    const AcousticResponse a = acousticResponse(w, computeResponse(w), drivers);
    const ChannelResponse& channel = side == 0 ? a.response.left : a.response.right;
    std::vector<std::vector<Phasor>> out;
    for (const Series& s : channel.series) {
        out.push_back(s.phasors);
        if (labels) labels->push_back(s.label);
    }
    return out;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// Within -180 to 180 degrees.
double wrappedDegrees(double d) {
    d = std::remainder(d, 360.0);
    return d <= -180 ? d + 360 : d;
}

// Where the upper of two ways (rising through the band) first plays as loud
// as the lower one, nearest the loudest such crossing; its phases there.
std::optional<CrossoverPhase> crossing(const std::vector<double>& grid, const std::vector<Phasor>& lower,
                                       const std::vector<Phasor>& upper) {
    std::optional<CrossoverPhase> best;
    double loudest = -kInfinity;
    for (std::size_t i = 1; i < grid.size() && i < lower.size() && i < upper.size(); ++i) {
        const double d0 = magnitudeDb(upper[i - 1]) - magnitudeDb(lower[i - 1]);
        const double d1 = magnitudeDb(upper[i]) - magnitudeDb(lower[i]);
        if (!(d0 < 0 && d1 >= 0)) continue;
        // Between the two grid points, on a log scale of frequency; each
        // response taken between its two values.
        const double t = d0 / (d0 - d1);
        const Phasor a = lower[i - 1] + t * (lower[i] - lower[i - 1]);
        const Phasor b = upper[i - 1] + t * (upper[i] - upper[i - 1]);
        const double level = magnitudeDb(a);
        if (level <= loudest) continue;
        loudest = level;
        CrossoverPhase c;
        c.hz = grid[i - 1] * std::pow(grid[i] / grid[i - 1], t);
        c.lowerDeg = degrees(std::arg(a));
        c.upperDeg = degrees(std::arg(b));
        c.apartDeg = wrappedDegrees(degrees(std::arg(b / a)));
        best = c;
    }
    return best;
}

// --- The search ----------------------------------------------------------------------------

struct Score {
    double excess = kInfinity;  // above the protection limit, summed
    double value = kInfinity;
    // Less of a breach first; as much of one (none, or one no value of the
    // search changes), the closer fit.
    bool operator<(const Score& other) const {
        if (std::abs(excess - other.excess) > 1e-12) return excess < other.excess;
        return value < other.value - 1e-12;
    }
};

class Search {
public:
    Search(ChannelModel& model, const Judge& judge) : model_(model), judge_(judge) {
        heard_.resize(model.outputs.size());
        for (std::size_t o = 0; o < heard_.size(); ++o) heard_[o] = model.outputs[o].hasDriver;
    }

    Score score(bool smooth) const {
        std::vector<std::vector<Phasor>> outputs(model_.outputs.size());
        for (std::size_t o = 0; o < outputs.size(); ++o) {
            outputs[o].resize(model_.grid().size());
            for (std::size_t i : judge_.band) outputs[o][i] = model_.acoustic(o, i);
        }
        const Measure m = judge_.measure(outputs, heard_);
        double excess = 0;
        for (const fit::Output& out : model_.outputs)
            if (out.floorHz > 0) excess += std::max(0.0, out.excessDb + kProtectionMarginDb);
        return {excess, smooth ? m.rms : m.worst + 0.1 * m.rms};
    }

    // Compass search over every value, the steps shrinking from coarse to
    // single taps; a move stays when it scores better.
    Score run(bool smooth) {
        Score best = score(smooth);
        // Octaves for frequencies, octaves of Q, decibels for gains.
        const double frequencySteps[] = {0.5, 0.25, 0.125, 1.0 / 16, 1.0 / 32, 1.0 / 64, 0};
        const double qSteps[] = {1, 0.5, 0.25, 0.125, 1.0 / 16, 1.0 / 32, 0};
        const double gainSteps[] = {6, 3, 2, 1, 0.5, 0.5, 0.5};
        for (std::size_t level = 0; level < std::size(frequencySteps); ++level) {
            for (int sweep = 0; sweep < 40; ++sweep) {
                bool moved = false;
                for (std::size_t p = 0; p < model_.params.size(); ++p) {
                    for (int direction : {1, -1}) {
                        const int from = model_.params[p].index;
                        const int to = stepped(p, direction, frequencySteps[level], qSteps[level], gainSteps[level]);
                        if (to == from) continue;
                        model_.set(static_cast<int>(p), to);
                        const Score s = score(smooth);
                        if (s < best) {
                            best = s;
                            moved = true;
                            break;
                        }
                        model_.set(static_cast<int>(p), from);
                    }
                }
                if (!moved) break;
            }
        }
        return best;
    }

private:
    ChannelModel& model_;
    const Judge& judge_;
    std::vector<char> heard_;

    int stepped(std::size_t p, int direction, double octaves, double qOctaves, double gainDb) const {
        const fit::Param& param = model_.params[p];
        if (param.kind == Kind::Gain) return param.index + direction * static_cast<int>(std::lround(gainDb * 2));
        const fit::Domain& domain = param.kind == Kind::Frequency ? fit::frequencyDomain()
                                    : param.kind == Kind::Q       ? fit::qDomain()
                                                                  : fit::allPassDomain();
        const double step = param.kind == Kind::Q ? qOctaves : octaves;
        int to = param.index + direction;
        if (step > 0) {
            const int aimed =
                domain.nearest(domain.values[static_cast<std::size_t>(param.index)] * std::pow(2.0, direction * step));
            if (aimed != param.index) to = aimed;
        }
        return std::clamp(to, param.lo, param.hi);
    }
};

std::string polarityWord(bool inverted) {
    return inverted ? trText("Fit", "inverted") : trText("Fit", "normal");
}

// What changed, in the panel's words.
std::vector<FitChange> changesBetween(const Window& w, const std::array<WayPanel, kWayCount>& after) {
    struct Box {
        Control WayPanel::*value;
        Control WayPanel::*label;
        const char* suffix;
        const char* unit;
    };
    const Box boxes[] = {{&WayPanel::LPFreqValue, &WayPanel::LPFLabel, "LPFreqValue", " Hz"},
                         {&WayPanel::HPFreqValue, &WayPanel::HPFLabel, "HPFreqValue", " Hz"},
                         {&WayPanel::SVF1FreqValue, &WayPanel::SVF1FreqLabel, "SVF1FreqValue", " Hz"},
                         {&WayPanel::SVF1QValue, &WayPanel::SVF1QLabel, "SVF1QValue", ""},
                         {&WayPanel::SVF2FreqValue, &WayPanel::SVF2FreqLabel, "SVF2FreqValue", " Hz"},
                         {&WayPanel::SVF2QValue, &WayPanel::SVF2QLabel, "SVF2QValue", ""},
                         {&WayPanel::AllPassFrequencyText, &WayPanel::AllPassLabel, "AllPassFrequencyText", " Hz"},
                         {&WayPanel::GainValue, &WayPanel::GainLabel, "GainValue", " dB"}};
    std::vector<FitChange> changes;
    for (Way way : kAllWays) {
        const WayPanel& before = w.way(way);
        const WayPanel& now = after[static_cast<std::size_t>(way)];
        for (const Box& b : boxes) {
            if ((before.*b.value).text == (now.*b.value).text) continue;
            std::string label = captionWords(trText("Panels", (before.*b.label).caption.c_str()));
            if (label.size() > 5 && label.compare(label.size() - 5, 5, " (dB)") == 0) label.resize(label.size() - 5);
            changes.push_back({way, b.suffix, label, (before.*b.value).text + b.unit, (now.*b.value).text + b.unit});
        }
        if (before.InvertCheck.checked != now.InvertCheck.checked)
            changes.push_back({way, "InvertCheck", trText("Panels", "Inverting"),
                               polarityWord(before.InvertCheck.checked), polarityWord(now.InvertCheck.checked)});
    }
    return changes;
}

// The parts of a channel's ways that a fit reads: equal on both sides means
// one fit serves both.
bool sameChannels(const Window& w, const WayDrivers& drivers) {
    for (int letter = 0; letter < 3; ++letter) {
        const WayPanel& l = w.way(wayAt(0, letter));
        const WayPanel& r = w.way(wayAt(1, letter));
        for (const PanelControlInfo& info : panelControls()) {
            const Control& a = l.*info.member;
            const Control& b = r.*info.member;
            if (std::string(info.suffix) == "Frame") continue;
            if (a.text != b.text || a.caption != b.caption || a.visible != b.visible || a.checked != b.checked)
                return false;
        }
        const WayDriver& dl = drivers[static_cast<std::size_t>(wayAt(0, letter))];
        const WayDriver& dr = drivers[static_cast<std::size_t>(wayAt(1, letter))];
        if (dl.offsetMm != dr.offsetMm || dl.inverted != dr.inverted || !dl.driver != !dr.driver) return false;
        if (dl.driver && dl.driver != dr.driver && dl.driver->response != dr.driver->response) return false;
    }
    return true;
}

struct ChannelOutcome {
    ChannelFit fit;
};

// The control a box of the panel is, by name.
std::string fieldOf(Control WayPanel::*box) {
    for (const PanelControlInfo& info : panelControls())
        if (info.member == box) return info.suffix;
    return {};
}

// Whether the request holds a box of a way; while the channels are linked a
// hold of either side's way holds both (the right ways are sent the left panels).
bool holdsBox(const FitRequest& request, bool linked, Way way, const std::string& field) {
    if (fitHolds(request, way, field)) return true;
    return linked && fitHolds(request, wayAt(1 - sideOf(way), letterOf(way)), field);
}

// Whether both channels hold the same boxes: then one fit may serve both.
bool sameHolds(const FitRequest& request) {
    for (int letter = 0; letter < 3; ++letter)
        for (const std::string& field : fitHoldableFields())
            if (fitHolds(request, wayAt(0, letter), field) != fitHolds(request, wayAt(1, letter), field)) return false;
    return true;
}

ChannelOutcome fitChannel(const Window& w, int side, const WayDrivers& drivers, const ProtectionFloors& floors,
                          const FitRequest& request, std::array<WayPanel, kWayCount>& ways) {
    ChannelOutcome outcome;
    outcome.fit.side = side;
    const bool linked = channelsLinked(w);
    ChannelModel model(w, side, drivers, floors, [&request, linked](Way way, Control WayPanel::*box) {
        return holdsBox(request, linked, way, fieldOf(box));
    });
    if (!model.anyDriver()) return outcome;
    outcome.fit.fitted = true;

    Judge judge{request.target, {}, {}, {}};
    for (std::size_t i = 0; i < model.grid().size(); ++i)
        if (model.grid()[i] >= request.fromHz && model.grid()[i] <= request.toHz) {
            judge.band.push_back(i);
            judge.weight.push_back(fitWeightAt(request, model.grid()[i]));
        }
    if (request.target == FitTarget::LinkwitzRiley) judge.targets = linkwitzRileyTargets(w, model);

    std::vector<char> heard(model.outputs.size());
    for (std::size_t o = 0; o < heard.size(); ++o) heard[o] = model.outputs[o].hasDriver;
    outcome.fit.beforeDb = judge.measure(plottedOutputs(w, side, drivers), heard).worst;

    // Every polarity of the heard ways but the first, each searched in full;
    // a polarity the builder holds stays. (Turning every way over changes
    // nothing heard; with one held, the others turn against it.)
    std::vector<std::size_t> flippable;
    bool anyPolarityHeld = false;
    for (std::size_t o = 0; o < model.outputs.size(); ++o)
        if (model.outputs[o].hasDriver) {
            if (model.outputs[o].polarityHeld)
                anyPolarityHeld = true;
            else
                flippable.push_back(o);
        }
    if (!flippable.empty() && !anyPolarityHeld) flippable.erase(flippable.begin());
    const std::vector<fit::Param> start = model.params;
    std::vector<bool> startInverted;
    for (const fit::Output& out : model.outputs) startInverted.push_back(out.inverted);

    std::optional<Score> best;
    std::vector<int> bestIndex;
    std::vector<bool> bestInverted;
    for (unsigned mask = 0; mask < (1u << flippable.size()); ++mask) {
        for (std::size_t p = 0; p < start.size(); ++p) model.set(static_cast<int>(p), start[p].index);
        for (std::size_t o = 0; o < model.outputs.size(); ++o) model.outputs[o].inverted = startInverted[o];
        for (std::size_t k = 0; k < flippable.size(); ++k)
            if ((mask >> k) & 1u) model.outputs[flippable[k]].inverted = !model.outputs[flippable[k]].inverted;
        Search search(model, judge);
        search.run(true);
        const Score s = search.run(false);
        if (!best || s < *best) {
            best = s;
            bestIndex.clear();
            for (const fit::Param& p : model.params) bestIndex.push_back(p.index);
            bestInverted.clear();
            for (const fit::Output& out : model.outputs) bestInverted.push_back(out.inverted);
        }
    }
    for (std::size_t p = 0; p < bestIndex.size(); ++p) model.set(static_cast<int>(p), bestIndex[p]);
    for (std::size_t o = 0; o < model.outputs.size(); ++o) model.outputs[o].inverted = bestInverted[o];

    // Keep the channel's loudness: the loudest way as loud as before. A gain
    // the builder holds keeps it already, and the others are fitted to it.
    double maxBefore = -kInfinity, maxAfter = -kInfinity;
    bool gainHeld = false;
    for (const fit::Output& out : model.outputs) {
        if (out.hasDriver && out.gain < 0) gainHeld = true;
        if (out.gain >= 0) {
            maxBefore = std::max(maxBefore, out.fixedGainDb);
            maxAfter = std::max(maxAfter, model.value(out.gain));
        }
    }
    const int shift = gainHeld ? 0 : static_cast<int>(std::lround(2 * (maxBefore - maxAfter)));
    for (const fit::Output& out : model.outputs)
        if (out.gain >= 0) model.set(out.gain, model.params[static_cast<std::size_t>(out.gain)].index + shift);

    model.writeInto(ways);

    // After: the plots' own model on the fitted panels.
    Window fitted = w;
    fitted.ways = ways;
    std::vector<std::string> labels;
    const std::vector<std::vector<Phasor>> after = plottedOutputs(fitted, side, drivers, &labels);
    std::optional<std::size_t> previous;
    for (std::size_t o = 0; o < after.size() && o < heard.size(); ++o) {
        if (!heard[o]) continue;
        if (previous)
            if (std::optional<CrossoverPhase> c = crossing(model.grid(), after[*previous], after[o])) {
                c->lower = labels[*previous];
                c->upper = labels[o];
                outcome.fit.phases.push_back(*c);
            }
        previous = o;
    }
    const Measure m = judge.measure(after, heard);
    outcome.fit.afterDb = m.worst;
    outcome.fit.sumDb.assign(model.grid().size(), 0);
    for (std::size_t i = 0; i < model.grid().size(); ++i) {
        Phasor sum = 0;
        for (const auto& out : after) sum += out[i];
        outcome.fit.sumDb[i] = magnitudeDb(sum);
    }
    if (request.target == FitTarget::Flat) {
        outcome.fit.targetDb.push_back(std::vector<double>(model.grid().size(), m.level));
    } else {
        for (std::size_t o = 0; o < model.outputs.size(); ++o) {
            if (!heard[o] || judge.targets[o].empty()) continue;
            std::vector<double> t = judge.targets[o];
            for (double& v : t) v += m.level;
            outcome.fit.targetDb.push_back(std::move(t));
        }
    }
    return outcome;
}

}  // namespace

FitResult fitToDrivers(const Window& w, const WayDrivers& drivers, const ProtectionFloors& floors,
                       const FitRequest& request) {
    FitResult result;
    result.ways = w.ways;
    const bool linked = channelsLinked(w);
    const bool mirrored = !linked && sameChannels(w, drivers) && floors[LA] == floors[RA] && floors[LB] == floors[RB] &&
                          floors[LC] == floors[RC] && sameHolds(request);
    const ChannelOutcome left = fitChannel(w, 0, drivers, floors, request, result.ways);
    result.channels.push_back(left.fit);
    // Linked channels send the left panels to both; the right ones take the
    // same values, so that they still match once the channels are unlinked.
    if (linked || mirrored) {
        for (int letter = 0; letter < 3; ++letter) {
            const Way right = wayAt(1, letter);
            WayPanel& r = result.ways[static_cast<std::size_t>(right)];
            const WayPanel& l = result.ways[static_cast<std::size_t>(wayAt(0, letter))];
            // A box the builder holds keeps its own text on either side.
            for (Control WayPanel::*box : {&WayPanel::LPFreqValue, &WayPanel::HPFreqValue, &WayPanel::SVF1FreqValue,
                                           &WayPanel::SVF1QValue, &WayPanel::SVF2FreqValue, &WayPanel::SVF2QValue,
                                           &WayPanel::AllPassFrequencyText, &WayPanel::GainValue})
                if (!holdsBox(request, linked, right, fieldOf(box))) (r.*box).text = (l.*box).text;
            if (!holdsBox(request, linked, right, "InvertCheck")) r.InvertCheck.checked = l.InvertCheck.checked;
        }
    }
    if (!linked) {
        if (mirrored) {
            ChannelFit right = left.fit;
            right.side = 1;
            result.channels.push_back(right);
        } else {
            result.channels.push_back(fitChannel(w, 1, drivers, floors, request, result.ways).fit);
        }
    }
    Window fitted = w;
    fitted.ways = result.ways;
    const std::vector<ProtectionBreach> breaches =
        breachesAmong(protectionBreaches(fitted, floors), fitted, uploadedWays(fitted));
    if (!breaches.empty()) {
        result.ok = false;
        result.problem = trText("Fit", "No values the hardware holds meet the protection floors:");
        for (const ProtectionBreach& b : breaches) result.problem += "\n" + breachText(b);
        return result;
    }
    result.ok = true;
    result.changes = changesBetween(w, result.ways);
    return result;
}

void applyFit(Window& w, const FitResult& fit, Effects& fx) {
    if (!fit.ok) return;
    for (const FitChange& c : fit.changes) {
        WayPanel& p = w.way(c.way);
        const WayPanel& after = fit.ways[static_cast<std::size_t>(c.way)];
        for (const PanelControlInfo& info : panelControls()) {
            if (std::string(info.suffix) != c.suffix) continue;
            if (info.kind == ControlKind::Check)
                (p.*info.member).checked = (after.*info.member).checked;
            else
                (p.*info.member).text = (after.*info.member).text;
        }
        // The fitted values are no design of the Filter Design boxes.
        forgetDesign(w, c.way);
    }
    Frame_Update(w);
    if (w.plotsChecked) fx.refreshPlots(w);
}

std::string crossoverPhaseText(const CrossoverPhase& phase) {
    // Whole degrees, never "-0".
    auto whole = [](double d) {
        const double r = std::round(d);
        return r == 0 ? 0.0 : r;
    };
    auto number = [](double d) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", d);
        return std::string(text);
    };
    return fillText(
        trText("Fit", "%1 and %2 cross at %3 Hz: %4° and %5°, %6° apart"),
        {trText("Panels", phase.lower.c_str()), trText("Panels", phase.upper.c_str()), number(phase.hz),
         number(whole(phase.lowerDeg)), number(whole(phase.upperDeg)), number(whole(std::abs(phase.apartDeg)))});
}

const std::vector<std::string>& fitHoldableFields() {
    static const std::vector<std::string> fields{"LPFreqValue",          "HPFreqValue",   "SVF1FreqValue",
                                                 "SVF1QValue",           "SVF2FreqValue", "SVF2QValue",
                                                 "AllPassFrequencyText", "GainValue",     "InvertCheck"};
    return fields;
}

bool fitHolds(const FitRequest& request, Way way, const std::string& field) {
    if (request.holdFrequencies &&
        (field == "LPFreqValue" || field == "HPFreqValue" || field == "SVF1FreqValue" || field == "SVF2FreqValue"))
        return true;
    return std::any_of(request.holds.begin(), request.holds.end(),
                       [&](const FitHold& h) { return h.way == way && h.field == field; });
}

double fitWeightAt(const FitRequest& request, double f) {
    double weight = 1;
    for (const FitWeight& w : request.weights)
        if (f >= w.fromHz && f <= w.toHz) weight = w.weight;
    return weight;
}

std::optional<std::string> fitBandProblem(const FitRequest& request) {
    char text[200];
    for (const FitWeight& w : request.weights) {
        if (!(w.fromHz > 0) || !(w.toHz > w.fromHz) || !std::isfinite(w.toHz)) {
            std::snprintf(text, sizeof text, "a weight's stretch from %g Hz to %g Hz is no stretch of frequencies",
                          w.fromHz, w.toHz);
            return std::string(text);
        }
        if (!(w.weight >= 0) || !std::isfinite(w.weight)) {
            std::snprintf(text, sizeof text, "a weight of %g is none: weights are 0 or more", w.weight);
            return std::string(text);
        }
        if (w.toHz < request.fromHz || w.fromHz > request.toHz) {
            std::snprintf(text, sizeof text,
                          "the weighted stretch from %g Hz to %g Hz lies outside the band from %g Hz to %g Hz",
                          w.fromHz, w.toHz, request.fromHz, request.toHz);
            return std::string(text);
        }
    }
    const std::vector<float>& grid = PlotFrequencies();
    const auto inBand =
        std::count_if(grid.begin(), grid.end(), [&](float f) { return f >= request.fromHz && f <= request.toHz; });
    const auto counted = std::count_if(grid.begin(), grid.end(), [&](float f) {
        return f >= request.fromHz && f <= request.toHz && fitWeightAt(request, f) > 0;
    });
    if (inBand >= 2 && counted < 2) {
        std::snprintf(text, sizeof text,
                      "the weights leave fewer than two frequencies of the response grid from %g Hz to %g Hz that "
                      "count (weigh more than 0): nothing can be judged there",
                      request.fromHz, request.toHz);
        return std::string(text);
    }
    if (inBand >= 2) return std::nullopt;
    std::snprintf(text, sizeof text,
                  "the band from %g Hz to %g Hz holds no stretch of the response grid (%g Hz to %g Hz): nothing "
                  "can be judged there",
                  request.fromHz, request.toHz, static_cast<double>(grid.front()), static_cast<double>(grid.back()));
    return std::string(text);
}

bool fitImproves(const FitResult& fit) {
    // Deviations are shown with two decimals: closer by less is no change.
    constexpr double kSameDb = 0.005;
    bool better = false;
    for (const ChannelFit& c : fit.channels) {
        if (!c.fitted) continue;
        if (!std::isfinite(c.afterDb) || c.afterDb > c.beforeDb + kSameDb) return false;
        if (c.afterDb < c.beforeDb - kSameDb) better = true;
    }
    return better;
}

}  // namespace velkaron
