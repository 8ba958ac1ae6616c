/*
 * Models one channel's outputs as the hardware would play them, so a search can try values and
 * read the result. Each searched value is a Param holding an index into a Domain, the rising list
 * of values the hardware realizes for that kind, or, for gains, a count of half-decibel steps. The
 * constructor reads each output's chain of ways from the window, snaps the boxes' texts onto those
 * domains, and caches every section's response and each output's product over PlotFrequencies().
 * set() moves one index and refreshes only what depends on it, so acoustic() and totalExcessDb()
 * can be read after every step. writeInto() turns the indices back into box texts.
 */
#include "design/fit_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "device/encoding.h"
#include "model/numbers.h"
#include "model/routing.h"

namespace velkaron::fit {

namespace {

constexpr double kPi = std::numbers::pi;

// Walks all 1024 taps and keeps those whose realized value lies in the box's range and encodes
// back to the same tap, so every kept value is one a box can show and the hardware plays. Values
// are kept strictly rising, which nearest() needs for its binary search; a tap whose value is not
// above the last kept one is dropped. Gain builds an empty domain, since gains are counted in
// half-decibel steps instead.
Domain buildDomain(Kind kind) {
    Domain d;
    for (int tap = 0; tap < 1024; ++tap) {
        const auto t = static_cast<std::int16_t>(tap);
        double value = 0;
        bool roundTrip = false;
        switch (kind) {
            case Kind::Frequency: {
                const long f = realizedFrequency(t);
                value = static_cast<double>(f);
                roundTrip = f >= 45 && f <= 25000 && D_from_F(static_cast<std::int16_t>(f)) == t;
                break;
            }
            case Kind::AllPass: {
                const long f = realizedFrequency(t, kAllPassCapacitor);
                value = static_cast<double>(f);
                roundTrip = f >= 80 && f <= 8000 && D_from_A(static_cast<std::int16_t>(f)) == t;
                break;
            }
            case Kind::Q: {
                const std::string text = realizedQText(t);
                value = leadingNumber(text);
                roundTrip = value >= 0.5 && value <= 56 && D_from_Q(text) == t;
                break;
            }
            case Kind::Gain:
                break;
        }
        // Two taps may give one value; the first one stands for it.
        if (roundTrip && (d.values.empty() || value > d.values.back())) {
            d.taps.push_back(tap);
            d.values.push_back(value);
        }
    }
    return d;
}

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

bool usable(double v) {
    return std::isfinite(v) && v > 0;
}

// x is the frequency over the corner; at x = 1 either form has magnitude 1/√2, about -3 dB, with
// -45 degrees for the low pass and +45 for the high pass.
Phasor firstOrder(double x, bool lowPass) {
    const Phasor jx(0, x);
    return lowPass ? 1.0 / (1.0 + jx) : jx / (1.0 + jx);
}

// Second-order forms over the denominator 1 - x² + jx/q; the high pass's -x² is (jx)², and the
// notch's numerator vanishes at x = 1.
Phasor secondOrder(double x, double q, Section::Type type) {
    const Phasor den(1 - x * x, x / q);
    Phasor h;
    switch (type) {
        case Section::LowPass2:
            h = 1.0 / den;
            break;
        case Section::HighPass2:
            h = -x * x / den;
            break;
        default:
            h = (1 - x * x) / den;
            break;
    }
    // The notch's exact zero is replaced by a tiny phasor so that a level taken of it in decibels
    // stays finite.
    if (h.real() == 0 && h.imag() == 0) h = Phasor(1e-30, 1e-30);
    return h;
}

}  // namespace

// Picks the closest value by ratio, not by difference, with a tie going to the lower one. With
// neighbours 100 and 200, 141 compares log 1.41 with log 1.418 and picks 100, while 142 picks 200.
// Values outside the domain map to its ends, and an empty domain gives 0.
int Domain::nearest(double value) const {
    if (values.empty()) return 0;
    const auto it = std::lower_bound(values.begin(), values.end(), value);
    if (it == values.begin()) return 0;
    if (it == values.end()) return static_cast<int>(values.size()) - 1;
    const std::size_t hi = static_cast<std::size_t>(it - values.begin());
    const std::size_t lo = hi - 1;
    return static_cast<int>(std::log(value / values[lo]) <= std::log(values[hi] / value) ? lo : hi);
}

// Each domain is built on first use and then shared by every model.
const Domain& frequencyDomain() {
    static const Domain d = buildDomain(Kind::Frequency);
    return d;
}
const Domain& qDomain() {
    static const Domain d = buildDomain(Kind::Q);
    return d;
}
const Domain& allPassDomain() {
    static const Domain d = buildDomain(Kind::AllPass);
    return d;
}

ChannelModel::ChannelModel(const Window& w, int side, const WayDrivers& drivers, const ProtectionFloors& floors,
                           const HeldBox& held) {
    // Every cached response has one entry per point of this grid, so sums can be drawn on the
    // plots as they are.
    for (float f : PlotFrequencies()) grid_.push_back(f);
    const Routing routing = routingOf(w);
    const bool linked = channelsLinked(w);
    const std::vector<Way> lasts = seriesOutputWays(w, side);

    // Registers one searched value and returns its index in params, which sections and outputs
    // store; -1 there means the value stays fixed. A frequency is clamped, encoded to a tap and
    // realized before the lookup, so the start index is what the hardware plays for the typed
    // text.
    auto addParam = [&](Kind kind, Way way, Control WayPanel::*box, double value, std::size_t output) {
        Param p{kind, way, box, 0, 0, 0, static_cast<int>(output)};
        const Domain* domain = kind == Kind::Frequency ? &frequencyDomain()
                               : kind == Kind::Q       ? &qDomain()
                                                       : &allPassDomain();
        if (kind == Kind::Frequency) {
            const int tap = D_from_F(static_cast<std::int16_t>(std::clamp(std::round(value), 45.0, 25000.0)));
            p.index = domain->nearest(static_cast<double>(realizedFrequency(static_cast<std::int16_t>(tap))));
        } else if (kind == Kind::AllPass) {
            const int tap = D_from_A(static_cast<std::int16_t>(std::clamp(std::round(value), 80.0, 8000.0)));
            p.index = domain->nearest(
                static_cast<double>(realizedFrequency(static_cast<std::int16_t>(tap), kAllPassCapacitor)));
        } else {
            p.index = domain->nearest(std::clamp(value, 0.5, 56.0));
        }
        p.hi = static_cast<int>(domain->values.size()) - 1;
        params.push_back(p);
        return static_cast<int>(params.size()) - 1;
    };

    for (std::size_t o = 0; o < lasts.size(); ++o) {
        Output out;
        out.last = lasts[o];
        out.head = chainPlace(routing, out.last).head;
        // While the channels are linked, either side takes the driver of the left way with the
        // same letter.
        const WayDriver& d = drivers[static_cast<std::size_t>(linked ? wayAt(0, letterOf(out.last)) : out.last)];
        // A driver whose response is shorter than the grid counts as none: the output keeps a flat
        // unit driver, is heard electrical, and none of its values are searched.
        out.hasDriver = d.driver && d.driver->response.size() >= grid_.size();
        out.driver.assign(grid_.size(), Phasor(1, 0));
        if (out.hasDriver) {
            // The offset becomes a delay, and each grid point lags by 2πf times it; a 1 ms delay
            // turns 1 kHz by a full cycle and 500 Hz by half a cycle.
            const double delay = d.offsetMm / kSpeedOfSoundMmPerSecond;
            for (std::size_t i = 0; i < grid_.size(); ++i) {
                out.driver[i] = d.driver->response[i] * std::polar(1.0, -2.0 * kPi * grid_[i] * delay);
                if (d.inverted) out.driver[i] = -out.driver[i];
            }
        }
        const bool searched = out.hasDriver;
        // Every way from the chain's head to its output shapes what this output plays, so all
        // their sections multiply into one filter.
        for (int letter = letterOf(out.head); letter <= letterOf(out.last); ++letter) {
            const Way way = wayAt(side, letter);
            const WayPanel& p = w.way(way);
            double floor = floors[static_cast<std::size_t>(way)];
            // Linked sides share values, so the stricter of the two floors applies, and the output
            // keeps the highest floor along its chain.
            if (linked) floor = std::max(floor, floors[static_cast<std::size_t>(wayAt(1 - side, letter))]);
            out.floorHz = std::max(out.floorHz, floor);

            auto isHeld = [&](Control WayPanel::*box) { return held && held(way, box); };
            auto frequency = [&](Control WayPanel::*box) {
                const double v = leadingNumber((p.*box).text);
                // Gives -1 for a held box or an output without a driver, which leaves the section
                // on its fixed value.
                return searched && !isHeld(box) ? addParam(Kind::Frequency, way, box, v, o) : -1;
            };
            const double lp = leadingNumber(p.LPFreqValue.text), hp = leadingNumber(p.HPFreqValue.text);
            if (p.LPFreqValue.visible) {
                // A caption containing "Shelv" turns the two one-pole boxes into one shelving
                // section with two frequencies; it is modelled only when both are usable numbers.
                if (contains(p.LPFLabel.caption, "Shelv")) {
                    if (usable(lp) && usable(hp)) {
                        Section s{Section::Shelving, -1, -1, lp, hp};
                        s.freq = frequency(&WayPanel::LPFreqValue);
                        s.other = frequency(&WayPanel::HPFreqValue);
                        out.sections.push_back(s);
                    }
                } else if (usable(lp)) {
                    out.sections.push_back({Section::LowPass1, frequency(&WayPanel::LPFreqValue), -1, lp, 0});
                }
            }
            if (p.HPFreqValue.visible && !contains(p.HPFLabel.caption, "Shelv") && usable(hp))
                out.sections.push_back({Section::HighPass1, frequency(&WayPanel::HPFreqValue), -1, hp, 0});
            // Only low-pass, high-pass and notch captions are modelled; any other two-pole box
            // stays out of the response and is never fitted.
            auto svf = [&](const Control& label, Control WayPanel::*freqBox, Control WayPanel::*qBox) {
                if (!(p.*freqBox).visible) return;
                Section::Type type;
                if (contains(label.caption, "Low"))
                    type = Section::LowPass2;
                else if (contains(label.caption, "High"))
                    type = Section::HighPass2;
                else if (contains(label.caption, "Notch"))
                    type = Section::Notch;
                else
                    return;
                const double ft = leadingNumber((p.*freqBox).text), q = leadingNumber((p.*qBox).text);
                if (!usable(ft) || !usable(q)) return;
                Section s{type, -1, -1, ft, q};
                s.freq = frequency(freqBox);
                if (searched && !isHeld(qBox)) s.other = addParam(Kind::Q, way, qBox, q, o);
                out.sections.push_back(s);
            };
            svf(p.SVF1FreqLabel, &WayPanel::SVF1FreqValue, &WayPanel::SVF1QValue);
            svf(p.SVF2FreqLabel, &WayPanel::SVF2FreqValue, &WayPanel::SVF2QValue);

            const double ap = leadingNumber(p.AllPassFrequencyText.text);
            // An output holds one all-pass; when several ways of the chain check theirs, the last
            // one read is the one modelled.
            if (p.AllPassCheck.visible && p.AllPassCheck.checked && usable(ap)) {
                out.fixedAllPass = ap;
                if (searched && !isHeld(&WayPanel::AllPassFrequencyText))
                    out.allPass = addParam(Kind::AllPass, way, &WayPanel::AllPassFrequencyText, ap, o);
            }
            // Each checked "Inverting" along the chain flips the sign, so the output is inverted
            // when an odd number of them are checked.
            if (p.InvertCheck.visible && p.InvertCheck.checked) out.inverted = !out.inverted;
            // Holding any way's polarity in the chain holds the output's.
            if (isHeld(&WayPanel::InvertCheck)) out.polarityHeld = true;
        }
        out.invertedAtStart = out.inverted;
        // Only the output way's gain is modelled, and a text that is not a number counts as 0 dB.
        const double gain = leadingNumber(w.way(out.last).GainValue.text);
        out.fixedGainDb = std::isfinite(gain) ? gain : 0.0;
        if (searched && !(held && held(out.last, &WayPanel::GainValue))) {
            // The index counts half decibels from -223 to 63, that is -111.5 dB to +31.5 dB; -2 dB
            // is index -4. The encoded gain is doubled, rounded and clamped into that range.
            Param g{Kind::Gain, out.last, &WayPanel::GainValue, 0, -223, 63, static_cast<int>(o)};
            g.index = static_cast<int>(std::lround(2 * encodeGain(out.fixedGainDb).gain));
            g.index = std::clamp(g.index, g.lo, g.hi);
            params.push_back(g);
            out.gain = static_cast<int>(params.size()) - 1;
        }
        outputs.push_back(std::move(out));
    }
    // Fills every cache from the start values, so reads before any set() already see the window as
    // it stands.
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        outputs[o].sectionResponse.resize(outputs[o].sections.size());
        for (std::size_t s = 0; s < outputs[o].sections.size(); ++s) refreshSection(o, s);
        refreshOutput(o);
    }
}

bool ChannelModel::anyDriver() const {
    return std::any_of(outputs.begin(), outputs.end(), [](const Output& o) { return o.hasDriver; });
}

double ChannelModel::paramOrFixed(int param, double fixed) const {
    return param < 0 ? fixed : value(param);
}

double ChannelModel::value(int param) const {
    const Param& p = params[static_cast<std::size_t>(param)];
    const auto i = static_cast<std::size_t>(p.index);
    switch (p.kind) {
        case Kind::Frequency:
            return frequencyDomain().values[i];
        case Kind::Q:
            return qDomain().values[i];
        case Kind::AllPass:
            return allPassDomain().values[i];
        case Kind::Gain:
            break;
    }
    // Gains have no domain: the index counts half decibels, so index 5 gives 2.5 dB.
    return p.index / 2.0;
}

// Recomputes one section on the grid from its current or fixed values; for the two-pole types
// `other` is the Q, and for the shelving it is the high-pass frequency.
void ChannelModel::refreshSection(std::size_t o, std::size_t s) {
    const Section& sec = outputs[o].sections[s];
    std::vector<Phasor>& h = outputs[o].sectionResponse[s];
    h.resize(grid_.size());
    const double ft = paramOrFixed(sec.freq, sec.fixedFreq);
    const double other = paramOrFixed(sec.other, sec.fixedOther);
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const double x = grid_[i] / ft;
        switch (sec.type) {
            case Section::LowPass1:
                h[i] = firstOrder(x, true);
                break;
            case Section::HighPass1:
                h[i] = firstOrder(x, false);
                break;
            case Section::Shelving:
                // The shelving is the sum of a one-pole low pass at its first frequency and a
                // one-pole high pass at its second.
                h[i] = firstOrder(x, true) + firstOrder(grid_[i] / other, false);
                break;
            default:
                h[i] = secondOrder(x, other, sec.type);
                break;
        }
    }
}

void ChannelModel::refreshOutput(std::size_t o) {
    Output& out = outputs[o];
    out.filter.assign(grid_.size(), Phasor(1, 0));
    for (const std::vector<Phasor>& h : out.sectionResponse)
        for (std::size_t i = 0; i < grid_.size(); ++i) out.filter[i] *= h[i];
    const double ap = paramOrFixed(out.allPass, out.fixedAllPass);
    // The all-pass keeps the level and turns the phase by -2·atan(f/ap): -90 degrees at ap,
    // nearing -180 above. A value of 0 or less means none.
    if (ap > 0)
        for (std::size_t i = 0; i < grid_.size(); ++i) {
            const Phasor jx(0, grid_[i] / ap);
            out.filter[i] *= (1.0 - jx) / (1.0 + jx);
        }
    // excessDb measures the filter alone, without driver or gain: how far its level below floorHz,
    // taken against its loudest level anywhere on the grid, rises above kProtectionLimitDb. An
    // output without a floor keeps this starting value.
    out.excessDb = -kNoLevelDb;
    if (out.floorHz > 0) {
        double loudest = -1e300;
        for (const Phasor& h : out.filter) loudest = std::max(loudest, std::norm(h));
        const double reference = 10 * std::log10(loudest);
        // The loop stops at the first grid frequency not below the floor, so it takes the grid as
        // rising.
        for (std::size_t i = 0; i < grid_.size() && grid_[i] < out.floorHz; ++i) {
            const double level = 10 * std::log10(std::norm(out.filter[i])) - reference;
            out.excessDb = std::max(out.excessDb, level - kProtectionLimitDb);
        }
    }
}

// A gain changes nothing cached, because acoustic() reads it live; any other value refreshes only
// the sections that use it, then their output.
void ChannelModel::set(int param, int index) {
    Param& p = params[static_cast<std::size_t>(param)];
    p.index = std::clamp(index, p.lo, p.hi);
    if (p.kind == Kind::Gain) return;
    const auto o = static_cast<std::size_t>(p.output);
    Output& out = outputs[o];
    for (std::size_t s = 0; s < out.sections.size(); ++s)
        if (out.sections[s].freq == param || out.sections[s].other == param) refreshSection(o, s);
    refreshOutput(o);
}

// What the listener gets from output o at grid point i: filter, then driver, then gain and sign. A
// gain of -6 dB scales by about 0.501, and inversion negates.
Phasor ChannelModel::acoustic(std::size_t o, std::size_t i) const {
    const Output& out = outputs[o];
    const double gain = paramOrFixed(out.gain, out.fixedGainDb);
    const double scale = std::pow(10.0, gain / 20.0) * (out.inverted ? -1.0 : 1.0);
    return out.filter[i] * out.driver[i] * scale;
}

// Sums only positive excesses, so 0 means every output keeps to its protection floor, and larger
// totals measure how far they miss it.
double ChannelModel::totalExcessDb() const {
    double total = 0;
    for (const Output& out : outputs) total += std::max(0.0, out.excessDb);
    return total;
}

// Writes each param into the panel copies: frequencies as whole-hertz text, Q as the realized text
// of its tap, gains through gainText.
void ChannelModel::writeInto(std::array<WayPanel, kWayCount>& ways) const {
    for (const Param& p : params) {
        Control& box = ways[static_cast<std::size_t>(p.way)].*p.box;
        const auto i = static_cast<std::size_t>(p.index);
        switch (p.kind) {
            case Kind::Frequency:
                box.text = std::to_string(static_cast<long>(frequencyDomain().values[i]));
                break;
            case Kind::AllPass:
                box.text = std::to_string(static_cast<long>(allPassDomain().values[i]));
                break;
            case Kind::Q:
                box.text = realizedQText(static_cast<std::int16_t>(qDomain().taps[i]));
                break;
            case Kind::Gain:
                box.text = gainText(p.index / 2.0);
                break;
        }
    }
    // A changed polarity turns the head's "Inverting" over; the rest of the
    // chain keeps its own.
    for (const Output& out : outputs)
        if (out.hasDriver && out.inverted != out.invertedAtStart) {
            // The output's sign is the parity of its chain's checks, so flipping one check flips
            // the whole output.
            Control& check = ways[static_cast<std::size_t>(out.head)].InvertCheck;
            check.checked = !check.checked;
        }
}

}  // namespace velkaron::fit
