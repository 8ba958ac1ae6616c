/*
 * Works out which filter sections each way of a chain uses for the selected type, and writes that
 * into the window's panels. allocateSections turns a type's pole and shelving counts into one
 * SlotUse per chained way. chainSides and the private slotUseOf read that allocation back through
 * the routing, always from the chain head's type box. Frame_Update sets visibility from linking,
 * inputs and the allocation, and Labels_adjust captions the sections. Notch_adjust then turns free
 * SVFs into notch sections, overwriting parts of both earlier passes, so layOutPanels keeps that
 * order.
 */
#include "model/layout.h"

#include "model/routing.h"

namespace velkaron {

// Slots fill in a fixed order: head one-pole sections for odd pole counts, then shelving pairs,
// then two-pole sections across SVF 1 and SVF 2. Notches show on whatever SVF stays free.
std::vector<SlotUse> allocateSections(const std::vector<std::string>& list, int position, int slots) {
    std::vector<SlotUse> use(static_cast<std::size_t>(slots));
    // A position outside the list returns the default entries: every section free, no notch shown.
    if (position < 0 || position >= static_cast<int>(list.size()) || slots < 1) return use;
    const TypeShape shape = parseTypeName(list[static_cast<std::size_t>(position)]);
    const int pl = shape.lowPoles();
    const int ph = shape.highPoles();

    // Odd pole counts take the head way's one-pole sections.
    use[0].onePoleLow = pl % 2 == 1;
    use[0].onePoleHigh = ph % 2 == 1;

    // Shelving takes a one-pole pair: the head's when it is free (always for
    // a way alone), else the second way's; two shelving sections take both.
    auto shelve = [&](std::size_t slot) {
        // A second shelving section on a single way has no slot to go to and is dropped.
        if (slot >= use.size()) return;
        use[slot].shelvingPair = use[slot].onePoleLow = use[slot].onePoleHigh = true;
    };
    if (shape.shelving == 1) {
        const bool headFree = !use[0].onePoleLow && !use[0].onePoleHigh;
        // Example: 1 low pole plus one shelving section over two ways takes the head's one-pole
        // low, so the shelving pair goes to slot 1. Over one way it still lands on slot 0.
        shelve(headFree || slots == 1 ? 0 : 1);
    } else if (shape.shelving == 2) {
        shelve(0);
        shelve(1);
    }

    // Two-pole sections fill SVF 1, SVF 2 of each slot in turn, low side first.
    const int lowSections = pl / 2;
    // Example: 4 low and 2 high poles over two slots give lowSections 2 and needed 3. Slot 0 gets
    // Low in SVF 1 and SVF 2, and slot 1 gets High in SVF 1, leaving its SVF 2 free.
    const int needed = lowSections + ph / 2;
    // Two-pole sections beyond two per slot are not allocated.
    for (int i = 0; i < needed && i < 2 * slots; ++i) {
        SlotUse& slot = use[static_cast<std::size_t>(i / 2)];
        const SvfRole role = i < lowSections ? SvfRole::Low : SvfRole::High;
        (i % 2 == 0 ? slot.svf1 : slot.svf2) = role;
    }

    for (SlotUse& slot : use) {
        // Since SVF 1 fills before SVF 2, a slot using only SVF 1 shows Notch 1 alone, and a slot
        // with both free shows both.
        slot.notch1Shown = slot.svf2 == SvfRole::Free;
        slot.notch2Shown = slot.svf1 == SvfRole::Free;
    }
    // "BandPass 42-6dB/Oct + Shelving" keeps its second way's Notch 1 hidden.
    if (&list == &twoWayTypes() && position == 100 && slots > 1) use[1].notch1Shown = false;
    return use;
}

ChainSides chainSides(const Window& w, Way head) {
    ChainSides sides;
    const ChainPlace place = chainPlace(routingOf(w), head);
    const int position = w.way(head).FilterTypeCombo.listIndex;
    // Only a chain's head has sides; a way further down, or a head without a valid selection, gets
    // both lists empty.
    if (place.slot != 0 || position < 0 || position >= static_cast<int>(place.list->size())) return sides;
    const std::vector<SlotUse> use = allocateSections(*place.list, position, place.slots);
    for (int slot = 0; slot < place.slots; ++slot) {
        const SlotUse& u = use[static_cast<std::size_t>(slot)];
        // The chain's ways follow the head on its side, one letter per slot.
        const Way way = wayAt(sideOf(head), letterOf(head) + slot);
        if (!u.shelvingPair) {
            if (u.onePoleLow) sides.low.push_back({way, &WayPanel::LPFreqValue});
            if (u.onePoleHigh) sides.high.push_back({way, &WayPanel::HPFreqValue});
        }
        // Within each slot, boxes are added one-pole first, then SVF 1, then SVF 2.
        for (auto [role, box] :
             {std::pair{u.svf1, &WayPanel::SVF1FreqValue}, std::pair{u.svf2, &WayPanel::SVF2FreqValue}}) {
            if (role == SvfRole::Low) sides.low.push_back({way, box});
            if (role == SvfRole::High) sides.high.push_back({way, box});
        }
    }
    return sides;
}

void showSvf1(WayPanel& p, bool shown) {
    p.SVF1FreqLabel.visible = p.SVF1FreqValue.visible = p.SVF1QLabel.visible = p.SVF1QValue.visible = shown;
}

void showSvf2(WayPanel& p, bool shown) {
    p.SVF2FreqLabel.visible = p.SVF2FreqValue.visible = p.SVF2QLabel.visible = p.SVF2QValue.visible = shown;
}

namespace {

// The allocation that applies to `way`, or false while its head way's type box
// holds no selection (for example halfway through reloading the lists).
bool slotUseOf(const Window& w, Way way, SlotUse& out) {
    const ChainPlace place = chainPlace(routingOf(w), way);
    // The allocation always comes from the head's type box; place.slot picks this way's share of
    // it.
    const int position = w.way(place.head).FilterTypeCombo.listIndex;
    // A position past the list's end still returns true, with the all-free allocation.
    if (position < 0) return false;
    out = allocateSections(*place.list, position, place.slots)[static_cast<std::size_t>(place.slot)];
    return true;
}

void setChainControlsShown(WayPanel& p, bool shown) {
    p.FilterTypeLabel.visible = p.FilterTypeCombo.visible = shown;
    p.FilterDesignLabel.visible = p.FilterDesignCombo.visible = shown;
    p.ApplyButton.visible = shown;
}

}  // namespace

void Frame_Update(Window& w) {
    const bool linked = channelsLinked(w);
    const Routing routing = routingOf(w);
    // These two flags decide below whether ways B and C show design fields, inversion, and which
    // way's gain box appears.
    const bool bMain = w.config.ConfWayBInCombo.text == "Main Input";
    const bool cMain = w.config.ConfWayCInCombo.text == "Main Input";

    // 1. Right frames.
    for (int letter = 0; letter < 3; ++letter) {
        Control& frame = w.way(wayAt(1, letter)).Frame;
        frame.visible = frame.enabled = !linked;
    }

    // 2. Chain captions and the chain controls of ways B and C; while linked
    // only the left panels.
    for (int side = 0; side < (linked ? 1 : 2); ++side) {
        for (int letter = 0; letter < 3; ++letter) {
            const Way way = wayAt(side, letter);
            w.way(way).Frame.caption = frameCaption(routing, way, linked);
            // Ways B and C keep their type, design and Apply controls only while they head their
            // chain; a chained way's sections follow its head's type.
            if (letter > 0) setChainControlsShown(w.way(way), chainPlace(routing, way).slot == 0);
        }
    }

    // 3. Design frequency and ripple.
    for (Way way : kAllWays) {
        WayPanel& p = w.way(way);
        const int letter = letterOf(way);
        const bool fedFromMain = letter == 0 || (letter == 1 ? bMain : cMain);
        // Example: way B on an input other than Main Input hides design frequency and ripple
        // whatever its design; way A with "Chebishev" shows both.
        const bool designShown = fedFromMain && p.FilterDesignCombo.text != "User";
        const bool rippleShown = fedFromMain && p.FilterDesignCombo.text == "Chebishev";
        p.FilterDesignFreqLabel.visible = p.FilterDesignFreqText.visible = designShown;
        p.RippleLabel.visible = p.RippleCombo.visible = rippleShown;
    }

    // 4. All-pass.
    for (WayPanel& p : w.ways) {
        p.AllPassCheck.visible = true;
        p.AllPassLabel.visible = p.AllPassFrequencyText.visible = p.AllPassCheck.checked;
    }

    // 5. Sections and notch check boxes: way C, B, A, each left then right.
    for (int letter = 2; letter >= 0; --letter) {
        for (int side = 0; side < 2; ++side) {
            const Way way = wayAt(side, letter);
            SlotUse use;
            // A way whose chain head has no selection keeps these controls as they were.
            if (!slotUseOf(w, way, use)) continue;
            WayPanel& p = w.way(way);
            p.LPFLabel.visible = p.LPFreqValue.visible = use.onePoleLow;
            p.HPFLabel.visible = p.HPFreqValue.visible = use.onePoleHigh;
            showSvf1(p, use.svf1 != SvfRole::Free);
            showSvf2(p, use.svf2 != SvfRole::Free);
            p.Notch1Check.visible = use.notch1Shown;
            p.Notch2Check.visible = use.notch2Shown;
        }
    }

    // 6. Polarity, and 7. gains: a chain is inverted at its head and its gain
    // is set on its last way.
    for (int side = 0; side < 2; ++side) {
        w.way(wayAt(side, 1)).InvertCheck.visible = bMain;
        w.way(wayAt(side, 2)).InvertCheck.visible = cMain;
        w.way(wayAt(side, 0)).InvertCheck.visible = true;
        // Indexed by letter: way A's gain shows when way B takes Main Input, way B's when way C
        // does, and way C's always.
        const bool gainShown[3] = {bMain, cMain, true};
        for (int letter = 0; letter < 3; ++letter) {
            WayPanel& p = w.way(wayAt(side, letter));
            p.GainLabel.visible = p.GainValue.visible = gainShown[letter];
        }
    }
}

namespace {

// A Free SVF gets its neutral SVF caption back, which Notch_adjust may then replace with a notch
// caption.
void captionSvf(Control& freq, Control& q, SvfRole role, const char* neutralFreq, const char* neutralQ) {
    switch (role) {
        case SvfRole::Low:
            freq.caption = caption::kTwoPoleLow;
            q.caption = caption::kTwoPoleLowQ;
            break;
        case SvfRole::High:
            freq.caption = caption::kTwoPoleHigh;
            q.caption = caption::kTwoPoleHighQ;
            break;
        case SvfRole::Free:
            freq.caption = neutralFreq;
            q.caption = neutralQ;
            break;
    }
}

}  // namespace

void Labels_adjust(Window& w) {
    const Routing routing = routingOf(w);
    for (Way way : kAllWays) {
        const ChainPlace place = chainPlace(routing, way);
        SlotUse use;
        if (!slotUseOf(w, way, use)) continue;
        WayPanel& p = w.way(way);
        // No three-way type has shelving; the one-pole labels of its second and
        // third ways stay as they are, since those sections are never shown.
        if (place.slots < 3 || place.slot == 0) {
            // A shelving pair renames both one-pole labels together, since the pair uses both
            // sections.
            p.LPFLabel.caption = use.shelvingPair ? caption::kShelvingLow : caption::kOnePoleLow;
            p.HPFLabel.caption = use.shelvingPair ? caption::kShelvingHigh : caption::kOnePoleHigh;
        }
        captionSvf(p.SVF1FreqLabel, p.SVF1QLabel, use.svf1, caption::kSvf1Freq, caption::kSvf1Q);
        captionSvf(p.SVF2FreqLabel, p.SVF2QLabel, use.svf2, caption::kSvf2Freq, caption::kSvf2Q);
    }
}

void Notch_adjust(Window& w) {
    for (WayPanel& p : w.ways) {
        // These visibilities come from Frame_Update, so this pass has to run after it.
        const bool n1 = p.Notch1Check.visible;
        const bool n2 = p.Notch2Check.visible;
        // Notch 2 shows only while SVF 1 is free, and it uses the SVF 2 box; Notch 1 can be
        // changed only while Notch 2 is unchecked.
        if (n2) {
            p.SVF2FreqLabel.caption = caption::kNotch2Freq;
            p.SVF2QLabel.caption = caption::kNotch2Q;
            showSvf2(p, p.Notch2Check.checked);
            p.Notch1Check.enabled = !p.Notch2Check.checked;
        }
        // With SVF 1 in use, Notch 1 takes the free SVF 2 box instead.
        if (n1 && !n2) {
            p.SVF2FreqLabel.caption = caption::kNotch1Freq;
            p.SVF2QLabel.caption = caption::kNotch1Q;
            showSvf2(p, p.Notch1Check.checked);
        }
        // With both free, Notch 1 moves to SVF 1, and Notch 2 is enabled only while Notch 1 is
        // checked. With both unchecked, only Notch 1 is enabled; checking Notch 2 then locks Notch
        // 1.
        if (n1 && n2) {
            p.SVF1FreqLabel.caption = caption::kNotch1Freq;
            p.SVF1QLabel.caption = caption::kNotch1Q;
            showSvf1(p, p.Notch1Check.checked);
            p.Notch2Check.enabled = p.Notch1Check.checked;
        }
    }
}

void layOutPanels(Window& w) {
    Frame_Update(w);
    Labels_adjust(w);
    Notch_adjust(w);
}

std::string captionWords(const std::string& caption) {
    // Only the first " (Hz)" cuts the text; a caption without it, such as "2P LP Q", comes back
    // whole.
    const std::size_t unit = caption.find(" (Hz)");
    return unit == std::string::npos ? caption : caption.substr(0, unit);
}

}  // namespace velkaron
