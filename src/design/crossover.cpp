/*
 * Plans a two- or three-way crossover for a window and writes it into the way panels.
 * planCrossover checks the request in a fixed order: way count, point counts, alignment name,
 * frequencies, slopes, then a layout. It refuses through refuse, which can add the nearest slopes
 * that fit and a Mono alternative. When the request holds, it fills outputs, silenced ways and
 * notes, then writes the plan into a copy of the window with QuietEffects. On that copy it tries
 * the polarities of every output after the first and keeps the one whose summed response strays
 * least from flat. applyCrossover writes a holding plan into the real window; a refused plan
 * changes nothing.
 */
#include "design/crossover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "design/crossover_layout.h"
#include "design/designer.h"
#include "device/encoding.h"
#include "device/way_commands.h"
#include "model/layout.h"
#include "model/numbers.h"
#include "model/reactions.h"
#include "model/translation.h"
#include "plots/response.h"

namespace velkaron {

namespace {

// The frequency range the hardware holds. planCrossover refuses requests outside it, and
// realizeChain clamps designed values to it.
constexpr int kLowestFrequency = 45;
constexpr int kHighestFrequency = 25000;
constexpr double kSumFrom = 20, kSumTo = 20000;  // the band the predicted sum is judged on
// Gain text written into the last way of an output that feeds no driver, so that it plays nothing.
const char* const kSilentGain = "-111.5";

// Effects that do nothing. planCrossover designs on a trial copy, which must not notify, talk to
// the device or redraw; comSend reports failure.
class QuietEffects : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

bool isLinkwitzRiley(const CrossoverRequest& r) {
    return r.alignment == "Linkwitz-Riley";
}

std::string alignmentWords(const CrossoverRequest& r) {
    // "Chebishev" is the box's own spelling and gets the ripple filled in. "User" yields an empty
    // text, so describeRequest leaves the alignment out.
    if (r.alignment == "Chebishev") return fillText(trText("Designer", "Chebyshev %1 dB"), {r.ripple});
    if (r.alignment == "User") return "";
    return trText("Panels", r.alignment.c_str());
}

// "A, B and C".
std::string joinWords(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Item i is preceded by " and " when it is last, otherwise by ", ". Three items give "A, B
        // and C", two give "A and B", and one stands alone.
        if (i > 0) text += i + 1 == items.size() ? trText("Designer", " and ") : ", ";
        text += items[i];
    }
    return text;
}

// The types of the catalogue as the user reads them.
std::vector<std::string> shownTypes(const std::vector<std::string>& types) {
    std::vector<std::string> out;
    for (const std::string& type : types) out.push_back(trText("Panels", type.c_str()));
    return out;
}

std::string shownRole(DriverRole role) {
    return trText("Designer", roleName(role));
}

std::string slopeWords(const std::vector<int>& slopes) {
    // slopes must not be empty, since front() is read. {24, 24} gives "24 dB/Oct"; {12, 24} gives
    // "12 and 24 dB/Oct".
    bool same = std::all_of(slopes.begin(), slopes.end(), [&](int s) { return s == slopes.front(); });
    if (same) return fillText(trText("Designer", "%1 dB/Oct"), {std::to_string(slopes.front())});
    std::vector<std::string> numbers;
    for (int slope : slopes) numbers.push_back(std::to_string(slope));
    return fillText(trText("Designer", "%1 dB/Oct"), {joinWords(numbers)});
}

int realizedCrossover(int hz) {
    // The frequency goes through the device encoding and back, so the result is the value the
    // hardware will actually hold. Callers pass only 45 to 25000, which fits the int16 cast.
    return static_cast<int>(realizedFrequency(D_from_F(static_cast<std::int16_t>(hz))));
}

bool slopeAllowed(int slope, bool linkwitzRiley) {
    // Multiples of 6 from 6 to 78 pass. Linkwitz-Riley also needs multiples of 12, which leaves 12
    // to 72.
    if (slope < 6 || slope > 78 || slope % 6 != 0) return false;
    return !linkwitzRiley || slope % 12 == 0;
}

// The slopes nearest to the request that some layout holds: the least total
// change, then the gentler.
std::optional<std::vector<int>> nearestSlopes(const CrossoverRequest& r, bool mono) {
    const bool lr = isLinkwitzRiley(r);
    const int points = r.ways - 1;
    std::optional<std::vector<int>> best;
    int bestDistance = std::numeric_limits<int>::max(), bestTotal = 0;
    // The search is exhaustive. Each point tries every allowed slope (13 choices, or 6 for
    // Linkwitz-Riley), so a three-way request checks up to 169 combinations against findLayout. If
    // no combination fits, the result is empty.
    std::vector<int> slopes(static_cast<std::size_t>(points), 6);
    auto walk = [&](auto& self, int point) -> void {
        if (point == points) {
            if (!findLayout(driverTypes(r.ways, slopes), mono)) return;
            int distance = 0, total = 0;
            for (int i = 0; i < points; ++i) {
                // A request with fewer slopes than points asks 0 for the rest, so for those points
                // the distance equals the chosen slope.
                const int asked = i < static_cast<int>(r.slopes.size()) ? r.slopes[static_cast<std::size_t>(i)] : 0;
                distance += std::abs(slopes[static_cast<std::size_t>(i)] - asked);
                total += slopes[static_cast<std::size_t>(i)];
            }
            // A tie on distance goes to the smaller total. Among equal totals the first
            // combination found is kept; slopes count upward from the first point, so that one is
            // gentler at earlier points.
            if (distance < bestDistance || (distance == bestDistance && total < bestTotal)) {
                best = slopes;
                bestDistance = distance;
                bestTotal = total;
            }
            return;
        }
        for (int s = 6; s <= 78; s += 6) {
            if (!slopeAllowed(s, lr)) continue;
            slopes[static_cast<std::size_t>(point)] = s;
            self(self, point + 1);
        }
    };
    walk(walk, 0);
    return best;
}

std::string outputTitle(Routing routing, const OutputSlot& o, bool sideWord) {
    return chainTitle(routing, o.headLetter, o.side, sideWord);
}

// Why a channel cannot hold the drivers' types, in the user's words.
std::string whyNot(const std::vector<std::string>& types, int ways) {
    static const DriverRole roles3[] = {DriverRole::Woofer, DriverRole::Midrange, DriverRole::Tweeter};
    static const DriverRole roles2[] = {DriverRole::Woofer, DriverRole::Tweeter};
    std::vector<std::string> needs;
    for (std::size_t i = 0; i < types.size(); ++i) {
        // A type that a single way offers adds no reason. The roles are indexed by position, so
        // types must come in woofer, midrange, tweeter order.
        if (offers(1, types[i])) continue;
        const DriverRole role = ways == 3 ? roles3[i] : roles2[i];
        const char* need = offers(2, types[i])
                               ? VK_TRANSLATE_NOOP("Designer", "its %1 needs %2, which takes two chained ways")
                           : offers(3, types[i])
                               ? VK_TRANSLATE_NOOP("Designer", "its %1 needs %2, which takes three chained ways")
                               : VK_TRANSLATE_NOOP("Designer", "its %1 needs %2, which no way or chain of ways offers");
        needs.push_back(fillText(trText("Designer", need), {shownRole(role), trText("Panels", types[i].c_str())}));
    }
    std::string text = joinWords(needs);
    // With no per-driver reason, only the general rule about ways and chains is given.
    if (!text.empty()) text += "; ";
    return text + fillText(trText("Designer",
                                  "a channel has three ways, and each of its %1 drivers needs a way or "
                                  "chain of its own"),
                           {std::to_string(ways)});
}

std::string describeRequest(const CrossoverRequest& r) {
    const std::string words = alignmentWords(r);
    if (words.empty())
        return fillText(trText("Designer", "%1-way crossover at %2"), {std::to_string(r.ways), slopeWords(r.slopes)});
    return fillText(trText("Designer", "%1 %2-way crossover at %3"),
                    {words, std::to_string(r.ways), slopeWords(r.slopes)});
}

// Refuses with the reason and, where one exists, the nearest request that fits.
CrossoverPlan refuse(CrossoverPlan plan, std::string reason, bool mono, bool offerNearest) {
    plan.holds = false;
    const CrossoverRequest& r = plan.request;
    std::string text = std::move(reason);
    // Callers pass false for refusals about counts, alignment or frequency, where another slope
    // would not help.
    if (offerNearest) {
        if (std::optional<std::vector<int>> nearest = nearestSlopes(r, mono)) {
            plan.nearestSlopes = *nearest;
            text += fillText(trText("Designer", " What fits in %1: %2 (%3)."),
                             {trText("Panels", mono ? "Mono" : "Stereo"), slopeWords(*nearest),
                              joinWords(shownTypes(driverTypes(r.ways, *nearest)))});
        }
        // The Mono alternative is looked for only in Stereo, and only when every asked slope is
        // valid, because driverTypes is given the asked slopes.
        const bool slopesHeld =
            std::all_of(r.slopes.begin(), r.slopes.end(), [&](int s) { return slopeAllowed(s, isLinkwitzRiley(r)); });
        if (!mono && slopesHeld)
            if (std::optional<Layout> across = findLayout(driverTypes(r.ways, r.slopes), true)) {
                std::vector<std::string> places;
                for (const OutputSlot& o : across->outputs)
                    places.push_back(trText("Panels", outputTitle(across->routing, o, true).c_str()));
                text +=
                    fillText(trText("Designer",
                                    " In Mono (one loudspeaker on the ways of both channels) it fits as asked, on %1."),
                             {joinWords(places)});
            }
    }
    plan.refusal = std::move(text);
    return plan;
}

// --- Writing a plan into a window -------------------------------------------------

struct Placed {
    // Every channel output under the routing gets a Placed entry, so realizing the plan also sets
    // outputs with no driver.
    const PlannedOutput* planned;  // nullptr: a way or chain that feeds no driver
    OutputSlot slot;
};

// Every output of the channels the plan uses, with its driver where it has one.
std::vector<Placed> placedOutputs(const CrossoverPlan& plan) {
    // Left channel first, then right. Unless the plan spans channels, a planned output matches by
    // head letter on both sides, so one planned set is mirrored onto the right. Across channels it
    // matches its own side only. If several match, the last one wins.
    std::vector<Placed> placed;
    for (int side = 0; side < 2; ++side) {
        for (const OutputSlot& o : channelOutputs(plan.routing, side)) {
            const PlannedOutput* found = nullptr;
            for (const PlannedOutput& p : plan.outputs) {
                const int pSide = plan.acrossChannels ? p.side : side;
                if (pSide == side && letterOf(p.head) == o.headLetter) found = &p;
            }
            placed.push_back({found, o});
        }
    }
    return placed;
}

// The hardware's value of each box a chain uses; values past the range are
// brought to its end first, and said.
void realizeChain(Window& w, const DesignChain& chain, std::vector<std::string>* notes) {
    // Collects the distinct ways of the chain's slots in first-seen order, so that each panel is
    // realized once.
    std::vector<Way> members;
    for (const SvfSlot& s : chain.slots)
        if (std::find(members.begin(), members.end(), s.way) == members.end()) members.push_back(s.way);
    for (Way way : members) {
        WayPanel& p = w.way(way);
        const std::pair<Control*, Control*> boxes[] = {{&p.LPFreqValue, &p.LPFLabel},
                                                       {&p.HPFreqValue, &p.HPFLabel},
                                                       {&p.SVF1FreqValue, &p.SVF1FreqLabel},
                                                       {&p.SVF2FreqValue, &p.SVF2FreqLabel}};
        for (auto [box, label] : boxes) {
            if (!box->visible) continue;
            const double f = leadingNumber(box->text);
            // The value is rounded, then clamped to 45 to 25000. For example, 30.4 rounds to 30
            // and is held as 45 with a "below" note, and 26000 becomes 25000 with an "above" note.
            // A note is written only when clamping changed the rounded value and notes is given.
            const double held = std::clamp(std::round(f), double(kLowestFrequency), double(kHighestFrequency));
            if (held != std::round(f) && notes)
                notes->push_back(fillText(
                    f < kLowestFrequency
                        ? trText("Designer",
                                 "%1, %2: the alignment asks for %3 Hz, below the %4 Hz the hardware holds; "
                                 "it takes %4 Hz.")
                        : trText("Designer",
                                 "%1, %2: the alignment asks for %3 Hz, above the %4 Hz the hardware holds; "
                                 "it takes %4 Hz."),
                    {trText("Panels", wayTitle(way).c_str()), captionWords(trText("Panels", label->caption.c_str())),
                     box->text, std::to_string(static_cast<int>(held))}));
            // Only boxes the chain shows are rewritten, with the hardware's text for the held
            // whole frequency.
            box->text = *realizedValueText(w, ValueKind::Frequency, std::to_string(static_cast<int>(held)));
        }
        for (Control* q : {&p.SVF1QValue, &p.SVF2QValue}) {
            // A Q box counts as in use only while its SVF frequency box is visible.
            const bool shown = q == &p.SVF1QValue ? p.SVF1FreqValue.visible : p.SVF2FreqValue.visible;
            if (!shown) continue;
            // Q is clamped to the window's Qmin..Qmax. If realizedValueText gives nothing, the box
            // keeps its text.
            const double value = std::clamp(leadingNumber(q->text), w.Qmin, w.Qmax);
            if (std::optional<std::string> held = realizedValueText(w, ValueKind::Q, decimalText(value)))
                q->text = *held;
        }
    }
}

void designOutput(Window& w, const CrossoverPlan& plan, const PlannedOutput& out, Way head,
                  std::vector<std::string>* notes) {
    const CrossoverRequest& r = plan.request;
    const DesignChain chain = designChainOf(plan.routing, head);
    WayPanel& p = w.way(head);
    // The alignment and ripple of the request are set on the head panel before any design call for
    // this output.
    p.FilterDesignCombo.setListIndex(p.FilterDesignCombo.indexOf(r.alignment));
    p.RippleCombo.putText(r.ripple);
    const std::vector<int>& f = plan.realizedFrequencies;
    // f holds the realized frequencies in rising order. The woofer's low-pass takes the first and
    // the tweeter's high-pass the last; with two ways both are the single point.
    switch (out.role) {
        case DriverRole::Woofer:
            p.FilterDesignFreqText.text = std::to_string(f.front());
            design(w, chain, DesignKind::LowPass);
            break;
        case DriverRole::Tweeter:
            p.FilterDesignFreqText.text = std::to_string(f.back());
            design(w, chain, DesignKind::HighPass);
            break;
        case DriverRole::Midrange:
            // Both sides in one pass: the upper edge, then the lower one.
            p.FilterDesignFreqText.text = std::to_string(f[1]);
            design(w, chain, DesignKind::BandPassLow);
            p.FilterDesignFreqText.text = std::to_string(f[0]);
            design(w, chain, DesignKind::BandPassHigh);
            p.slopes = "H";
            break;
    }
    realizeChain(w, chain, notes);
}

void writePlan(Window& w, const CrossoverPlan& plan, Effects& fx, std::vector<std::string>* notes) {
    // Way B takes way A's output under AB or ABC, and way C takes way B's under BC or ABC;
    // otherwise each takes the main input. Filter_Select_Update runs only when the routing
    // actually changes.
    const bool b = plan.routing == Routing::AB || plan.routing == Routing::ABC;
    const bool c = plan.routing == Routing::BC || plan.routing == Routing::ABC;
    if (routingOf(w) != plan.routing) {
        w.config.ConfWayBInCombo.putText(b ? "Way A Output" : "Main Input");
        w.config.ConfWayCInCombo.putText(c ? "Way B Output" : "Main Input");
        Filter_Select_Update(w, fx);
    }
    // Notches, all-pass and inversion are cleared on every way, so nothing from earlier settings
    // stays on. Notch 2 is cleared before notch 1.
    for (Way way : kAllWays) {
        setNotch2(w, way, false, fx);
        setNotch1(w, way, false, fx);
        setAllPass(w, way, false);
        w.way(way).InvertCheck.checked = false;
    }
    for (const Placed& placed : placedOutputs(plan)) {
        const Way head = wayAt(placed.slot.side, placed.slot.headLetter);
        const Way last = wayAt(placed.slot.side, placed.slot.headLetter + placed.slot.slots - 1);
        WayPanel& p = w.way(head);
        // An output with no driver gets the Flat type and the silent gain on its last way. A
        // driven output is designed and gets 0 dB on the last way of its chain.
        const std::string type = placed.planned ? placed.planned->type : "Flat";
        selectFilterType(w, head, p.FilterTypeCombo.indexOf(type), fx);
        if (placed.planned) {
            // The notes of one channel say it for both.
            designOutput(w, plan, *placed.planned, head,
                         placed.slot.side == 0 || plan.acrossChannels ? notes : nullptr);
            p.InvertCheck.checked = placed.planned->inverted;
            w.way(last).GainValue.text = "0";
        } else {
            w.way(last).GainValue.text = kSilentGain;
        }
    }
    // The panels are laid out after all changes. Plots refresh only when checked; planCrossover's
    // trial copy has them off.
    layOutPanels(w);
    if (w.plotsChecked) fx.refreshPlots(w);
}

// The loudspeaker's electrical sum on the plot grid.
std::vector<Phasor> loudspeakerSum(const Window& w, const CrossoverPlan& plan) {
    // A series is found by the position of the output's head letter among the routing's head
    // letters. The sum adds complex phasors, so phase counts: an inverted way can fill or cancel
    // at a crossover.
    const Response r = computeResponse(w);
    const std::vector<int> heads = headLetters(plan.routing);
    std::vector<Phasor> sum(PlotFrequencies().size(), Phasor(0, 0));
    for (const PlannedOutput& o : plan.outputs) {
        const ChannelResponse& channel = o.side == 0 ? r.left : r.right;
        const auto at = std::find(heads.begin(), heads.end(), letterOf(o.head));
        const Series& series = channel.series[static_cast<std::size_t>(at - heads.begin())];
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += series.phasors[i];
    }
    return sum;
}

// The farthest the sum strays from 0 dB between 20 Hz and 20 kHz.
double strayDb(const std::vector<Phasor>& sum) {
    double worst = 0;
    const std::vector<float>& grid = PlotFrequencies();
    for (std::size_t i = 0; i < sum.size(); ++i)
        if (grid[i] >= kSumFrom && grid[i] <= kSumTo) worst = std::max(worst, std::abs(magnitudeDb(sum[i])));
    return worst;
}

std::string dbWords(double db) {
    char text[32];
    // The value is rounded to tenths, so 2.96 becomes "3.0 dB" and -0.04 becomes "0.0 dB".
    const double tenths = std::round(db * 10) / 10;
    std::snprintf(text, sizeof text, "%.1f dB", tenths == 0 ? 0.0 : tenths);  // never "-0.0"
    return text;
}

}  // namespace

// Returns the untranslated text, which shownRole then translates. Every role other than woofer or
// midrange gives "tweeter".
const char* roleName(DriverRole role) {
    switch (role) {
        case DriverRole::Woofer:
            return VK_TRANSLATE_NOOP("Designer", "woofer");
        case DriverRole::Midrange:
            return VK_TRANSLATE_NOOP("Designer", "midrange");
        case DriverRole::Tweeter:
            break;
    }
    return VK_TRANSLATE_NOOP("Designer", "tweeter");
}

// A count matching the points is kept as it is, and one slope is spread over all points: {24} with
// three ways gives {24, 24}. Any other count, or fewer than two ways with a slope given, yields an
// empty list.
std::vector<int> slopesForPoints(const std::vector<int>& given, int ways) {
    const std::size_t points = ways > 1 ? static_cast<std::size_t>(ways - 1) : 0;
    if (given.size() == points) return given;
    if (given.size() == 1) return std::vector<int>(points, given.front());
    return {};
}

CrossoverPlan planCrossover(const Window& w, const CrossoverRequest& request) {
    CrossoverPlan plan;
    plan.request = request;
    const CrossoverRequest& r = request;
    // Any path text other than "Stereo" counts as mono, which lets findLayout use the ways of both
    // channels.
    const bool mono = w.config.ConfPathCombo.text != "Stereo";
    if (r.ways != 2 && r.ways != 3)
        return refuse(plan, trText("Designer", "The designer lays out two or three drivers."), mono, false);
    const std::size_t points = static_cast<std::size_t>(r.ways - 1);
    if (r.slopes.size() != points || r.frequencies.size() != points)
        return refuse(plan,
                      fillText(points == 1 ? trText("Designer",
                                                    "A %1-way crossover has %2 crossover point: give a "
                                                    "slope and a frequency for it.")
                                           : trText("Designer",
                                                    "A %1-way crossover has %2 crossover points: give a "
                                                    "slope and a frequency for each."),
                               {std::to_string(r.ways), std::to_string(points)}),
                      mono, false);
    // These are the exact item texts of the Filter Design box, "Chebishev" included; matching is
    // case-sensitive.
    const std::vector<std::string> boxes{"User", "Bessel", "Butterworth", "Chebishev", "Linkwitz-Riley"};
    if (std::find(boxes.begin(), boxes.end(), r.alignment) == boxes.end())
        return refuse(plan,
                      fillText(trText("Designer", "\"%1\" is no alignment of the Filter Design box."), {r.alignment}),
                      mono, false);

    // Frequencies first: they have no nearest that would do instead.
    for (std::size_t i = 0; i < points; ++i) {
        const int f = r.frequencies[i];
        // The requested value is checked against the range before it is realized, so out-of-range
        // input never reaches the encoding.
        if (f < kLowestFrequency || f > kHighestFrequency)
            return refuse(
                plan,
                fillText(trText("Designer",
                                "A crossover frequency is a whole number of hertz from 45 to 25000; %1 Hz is not."),
                         {std::to_string(f)}),
                mono, false);
        plan.realizedFrequencies.push_back(realizedCrossover(f));
        // The test is made on realized values, so two different requests can still be refused if
        // the hardware holds them at the same or falling frequencies.
        if (i > 0 && plan.realizedFrequencies[i] <= plan.realizedFrequencies[i - 1])
            return refuse(
                plan,
                fillText(trText("Designer",
                                "The crossover frequencies must rise: the hardware holds %1 Hz "
                                "as %2 Hz and %3 Hz as %4 Hz."),
                         {std::to_string(r.frequencies[i - 1]), std::to_string(plan.realizedFrequencies[i - 1]),
                          std::to_string(f), std::to_string(plan.realizedFrequencies[i])}),
                mono, false);
    }
    for (int s : r.slopes) {
        // A valid slope that Linkwitz-Riley rejects, such as 18, gets its own message before the
        // general check. Both refusals offer the nearest fitting slopes.
        if (isLinkwitzRiley(r) && s % 12 != 0 && s % 6 == 0 && s >= 6 && s <= 78)
            return refuse(plan,
                          fillText(trText("Designer",
                                          "Linkwitz-Riley needs an even slope (12, 24, 36, 48, 60 or 72 dB/Oct); %1 "
                                          "dB/Oct is odd."),
                                   {std::to_string(s)}),
                          mono, true);
        if (!slopeAllowed(s, isLinkwitzRiley(r)))
            return refuse(plan,
                          fillText(trText("Designer",
                                          "Slopes are multiples of 6 dB/Oct from 6 to %1; %2 dB/Oct is "
                                          "not one."),
                                   {isLinkwitzRiley(r) ? "72" : "78", std::to_string(s)}),
                          mono, true);
    }

    // One type per driver, in woofer-to-tweeter order. In mono, findLayout may place them across
    // both channels.
    const std::vector<std::string> types = driverTypes(r.ways, r.slopes);
    const std::optional<Layout> layout = findLayout(types, mono);
    if (!layout)
        return refuse(plan,
                      fillText(mono ? trText("Designer",
                                             "The hardware cannot hold a %1 in %2: %3, even over the ways "
                                             "of both channels.")
                                    : trText("Designer", "The hardware cannot hold a %1 in %2: %3."),
                               {describeRequest(r), trText("Panels", mono ? "Mono" : "Stereo"), whyNot(types, r.ways)}),
                      mono, true);

    plan.holds = true;
    plan.routing = layout->routing;
    plan.acrossChannels = layout->acrossChannels;
    // With linked channels, titles drop the side word unless the layout spans channels.
    const bool linked = channelsLinked(w);
    static const DriverRole roles3[] = {DriverRole::Woofer, DriverRole::Midrange, DriverRole::Tweeter};
    static const DriverRole roles2[] = {DriverRole::Woofer, DriverRole::Tweeter};
    // Layout outputs come in driver order, so index i picks both the role and types[i].
    for (std::size_t i = 0; i < layout->outputs.size(); ++i) {
        const OutputSlot& o = layout->outputs[i];
        PlannedOutput out;
        out.role = r.ways == 3 ? roles3[i] : roles2[i];
        out.side = o.side;
        out.head = wayAt(o.side, o.headLetter);
        out.output = wayAt(o.side, o.headLetter + o.slots - 1);
        out.slots = o.slots;
        out.type = types[i];
        out.title = outputTitle(plan.routing, o, !linked || plan.acrossChannels);
        plan.outputs.push_back(out);
    }
    // Every way head that feeds no driver is recorded on both sides.
    for (const Placed& placed : placedOutputs(plan))
        if (!placed.planned) plan.silenced.push_back(wayAt(placed.slot.side, placed.slot.headLetter));

    // The layout, said plainly: across channels each way by its panel's
    // name, otherwise once for both channels.
    const bool bothSides = !(plan.acrossChannels || linked);
    auto place = [&](const OutputSlot& o) {
        const std::string title = trText("Panels", outputTitle(plan.routing, o, plan.acrossChannels).c_str());
        return bothSides ? fillText(trText("Designer", "%1 (Left and Right alike)"), {title}) : title;
    };
    for (std::size_t i = 0; i < plan.outputs.size(); ++i)
        plan.notes.push_back(fillText(trText("Designer", "The %1 on %2: %3."),
                                      {shownRole(plan.outputs[i].role), place(layout->outputs[i]),
                                       trText("Panels", plan.outputs[i].type.c_str())}));
    if (plan.acrossChannels)
        plan.notes.push_back(fillText(trText("Designer",
                                             "One channel cannot hold it (%1): in Mono the loudspeaker takes "
                                             "the ways of both channels."),
                                      {whyNot(types, r.ways)}));
    std::vector<std::string> idle;
    for (const Placed& placed : placedOutputs(plan))
        if (!placed.planned && (plan.acrossChannels || placed.slot.side == 0)) idle.push_back(place(placed.slot));
    if (!idle.empty())
        plan.notes.push_back(fillText(idle.size() == 1 ? trText("Designer",
                                                                "%1 feeds no driver: \"%2\" at %3 dB, so "
                                                                "that it plays nothing.")
                                                       : trText("Designer",
                                                                "%1 feed no driver: \"%2\" at %3 dB, so "
                                                                "that they play nothing."),
                                      {joinWords(idle), trText("Panels", "Flat"), kSilentGain}));
    for (std::size_t i = 0; i < points; ++i)
        if (plan.realizedFrequencies[i] != r.frequencies[i])
            plan.notes.push_back(
                fillText(trText("Designer",
                                "The crossover at %1 Hz is at %2 Hz: the nearest frequency "
                                "the hardware holds."),
                         {std::to_string(r.frequencies[i]), std::to_string(plan.realizedFrequencies[i])}));

    // Designed on a copy; then the polarity that makes the ways add up best.
    QuietEffects quiet;
    Window trial = w;
    trial.plotsChecked = false;
    std::vector<std::string> valueNotes;
    // The trial copy gets the full design, and realizeChain's clamping notes follow the layout
    // notes.
    writePlan(trial, plan, quiet, &valueNotes);
    for (std::string& note : valueNotes) plan.notes.push_back(std::move(note));
    const std::size_t n = plan.outputs.size();
    double best = std::numeric_limits<double>::infinity(), plain = 0;
    unsigned bestMask = 0;
    // Output 0 keeps its polarity; each later output has one bit, so three outputs try masks 0 to
    // 3. Mask 0 has every way in phase and gives plain. A mask wins only by beating the best by
    // more than 1e-9, so ties keep the lower mask. Without spanning channels, the right channel's
    // matching way is set alike.
    for (unsigned mask = 0; mask < (1u << (n - 1)); ++mask) {
        for (std::size_t i = 1; i < n; ++i) {
            const bool inverted = (mask >> (i - 1)) & 1u;
            trial.way(plan.outputs[i].head).InvertCheck.checked = inverted;
            if (!plan.acrossChannels)
                trial.way(wayAt(1, letterOf(plan.outputs[i].head))).InvertCheck.checked = inverted;
        }
        const double stray = strayDb(loudspeakerSum(trial, plan));
        if (mask == 0) plain = stray;
        if (stray < best - 1e-9) {
            best = stray;
            bestMask = mask;
        }
    }
    std::vector<std::string> inverted;
    // The best mask goes into both the plan and the trial copy, so the final sum below reflects
    // the chosen polarity.
    for (std::size_t i = 1; i < n; ++i) {
        plan.outputs[i].inverted = (bestMask >> (i - 1)) & 1u;
        trial.way(plan.outputs[i].head).InvertCheck.checked = plan.outputs[i].inverted;
        if (!plan.acrossChannels)
            trial.way(wayAt(1, letterOf(plan.outputs[i].head))).InvertCheck.checked = plan.outputs[i].inverted;
        if (plan.outputs[i].inverted) inverted.push_back(place(layout->outputs[i]));
    }
    if (!inverted.empty())
        plan.notes.push_back(fillText(inverted.size() == 1
                                          ? trText("Designer",
                                                   "%1 is set Inverting: the sum then strays %2 from flat, "
                                                   "%3 with every way in phase.")
                                          : trText("Designer",
                                                   "%1 are set Inverting: the sum then strays %2 from flat, "
                                                   "%3 with every way in phase."),
                                      {joinWords(inverted), dbWords(best), dbWords(plain)}));

    // sumDb covers the whole plot grid, while the low and high bounds cover only 20 Hz to 20 kHz.
    // If no grid point lay in that band, they would stay at plus and minus infinity.
    const std::vector<Phasor> sum = loudspeakerSum(trial, plan);
    const std::vector<float>& grid = PlotFrequencies();
    plan.sumLowDb = std::numeric_limits<double>::infinity();
    plan.sumHighDb = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < sum.size(); ++i) {
        plan.sumDb.push_back(magnitudeDb(sum[i]));
        if (grid[i] < kSumFrom || grid[i] > kSumTo) continue;
        plan.sumLowDb = std::min(plan.sumLowDb, plan.sumDb.back());
        plan.sumHighDb = std::max(plan.sumHighDb, plan.sumDb.back());
    }
    plan.notes.push_back(fillText(trText("Designer", "The electrical sum from 20 Hz to 20 kHz lies between %1 and %2."),
                                  {dbWords(plan.sumLowDb), dbWords(plan.sumHighDb)}));
    return plan;
}

// Writes with the caller's effects and no notes, since planCrossover already collected the value
// notes on its trial copy.
void applyCrossover(Window& w, const CrossoverPlan& plan, Effects& fx) {
    if (plan.holds) writePlan(w, plan, fx, nullptr);
}

}  // namespace velkaron
