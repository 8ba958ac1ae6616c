/*
 * Turns a user's choices in the main window and the Configuration dialog into changes of the
 * Window model, asking Effects to redraw the plots only while plotsChecked is set.
 * Filter_Select_Update fills the type boxes and selects through selectFilterType, which puts a
 * band-pass's sides in order before the shared filterTypeClick reaction runs. The set* functions
 * run a check box's reaction only when its state really changes, and the click* functions toggle
 * through them. openConfiguration stores the dialog in the old_* fields that configCancel puts
 * back, so it must run before Cancel.
 */
#include "model/reactions.h"

#include <algorithm>
#include <cmath>

#include "model/catalogue.h"
#include "model/layout.h"
#include "model/numbers.h"
#include "model/routing.h"

namespace velkaron {

// --- Filter types -----------------------------------------------------------

void filterTypeClick(Window& w, Way, Effects& fx) {
    // The way is not used: the whole window is laid out again, so one reaction serves every way's
    // type box.
    layOutPanels(w);
    if (w.plotsChecked) fx.refreshPlots(w);
}

void selectFilterType(Window& w, Way way, int position, Effects& fx) {
    Control& box = w.way(way).FilterTypeCombo;
    // A negative position, or one at or past the item count, returns before anything changes, so
    // no reaction runs and an empty list ignores every position.
    if (position < 0 || position >= static_cast<int>(box.items.size())) return;
    box.setListIndex(position);
    // The sides are ordered before the reaction so the layout and the plots already see them in
    // order; selectFilterTypeAsRead leaves this step out, so values read from a file or the device
    // stay as they are.
    orderBandSides(w, way);
    filterTypeClick(w, way, fx);
}

void selectFilterTypeAsRead(Window& w, Way way, int position, Effects& fx) {
    Control& box = w.way(way).FilterTypeCombo;
    if (position < 0 || position >= static_cast<int>(box.items.size())) return;
    box.setListIndex(position);
    filterTypeClick(w, way, fx);
}

namespace {

constexpr double kLowestFrequency = 45;
constexpr double kHighestFrequency = 25000;

// A frequency box as a plain positive number of hertz: digits, perhaps a
// fraction. Anything else is a text the user is still working on.
bool plainFrequency(const std::string& text, double& out) {
    // Only digits and '.' pass, so "-100", "1e3", " 100" and an empty box are refused; "." passes
    // the character test but reads as 0 and fails the positive check.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return false;
    out = leadingNumber(text);
    return std::isfinite(out) && out > 0;
}

}  // namespace

void orderBandSides(Window& w, Way head) {
    const ChainSides sides = chainSides(w, head);
    std::vector<Control*> low, high;
    for (const SideBox& b : sides.low) low.push_back(&(w.way(b.way).*b.box));
    for (const SideBox& b : sides.high) high.push_back(&(w.way(b.way).*b.box));
    // The mean of ln f over one side, the log of its geometric mean: boxes at 1000 and 4000 give
    // ln 2000, and one box that is not a plain frequency makes the whole side fail.
    auto logMean = [](const std::vector<Control*>& boxes, double& out) {
        double sum = 0;
        for (const Control* box : boxes) {
            double f = 0;
            if (!plainFrequency(box->text, f)) return false;
            sum += std::log(f);
        }
        out = sum / static_cast<double>(boxes.size());
        return true;
    };
    double lowMean = 0, highMean = 0;
    if (low.empty() || high.empty() || !logMean(low, lowMean) || !logMean(high, highMean)) return;
    if (lowMean >= highMean) return;  // the band is in order

    // Each side moves by the distance between the two, so they trade places.
    const double shift = highMean - lowMean;
    // Scales a box by exp(byLog). With a low side at 500 and a high side at 2000, the shift is ln
    // 4, so 500 becomes 2000 and 2000 becomes 500; low boxes at 400 and 600 become 1633 and 2449
    // and keep their ratio.
    auto move = [](Control* box, double byLog) {
        const double f = std::exp(std::log(leadingNumber(box->text)) + byLog);
        // The clamp comes before the rounding, so a range end can spoil the exact trade: a low box
        // at 300 against a high box at 30000 gives 25000 and 300.
        box->text = std::to_string(std::lround(std::clamp(f, kLowestFrequency, kHighestFrequency)));
    };
    for (Control* box : low) move(box, shift);
    for (Control* box : high) move(box, -shift);
}

void Filter_Select_Update(Window& w, Effects& fx) {
    // Every list is emptied first; a way whose input is not Main Input is never loaded below, so
    // its type box stays empty.
    for (WayPanel& p : w.ways) p.FilterTypeCombo.clearList();
    const bool bMain = w.config.ConfWayBInCombo.text == "Main Input";
    const bool cMain = w.config.ConfWayCInCombo.text == "Main Input";

    auto load = [&](int letter, const std::vector<std::string>& list, int selected) {
        for (int side = 0; side < 2; ++side) w.way(wayAt(side, letter)).FilterTypeCombo.items = list;
        for (int side = 0; side < 2; ++side) selectFilterType(w, wayAt(side, letter), selected, fx);
    };
    // When B and C both take Main Input, every letter gets the single-way list. When only B is
    // chained, A gets the two-way list. When only C is chained, B heads a two-way list and A stays
    // single. When both are chained, A gets the three-way list.
    if (cMain) load(2, singleWayTypes(), 5);
    if (bMain) {
        if (!cMain)
            load(1, twoWayTypes(), 4);
        else
            load(1, singleWayTypes(), 10);
    }
    if (!bMain)
        load(0, cMain ? twoWayTypes() : threeWayTypes(), 0);
    else
        load(0, singleWayTypes(), 0);
}

// --- Notch and all-pass check boxes ------------------------------------------

void notch1Click(Window& w, Way way, Effects& fx) {
    WayPanel& p = w.way(way);
    // A check box that the type hides has no notch section behind it; its
    // state is kept but no section is shown or hidden for it.
    if (p.Notch1Check.visible) {
        // When SVF1 is already shown, notch 1 takes SVF2 and leaves Notch2Check alone; otherwise
        // it takes SVF1 and makes notch 2 available.
        const bool svf1Taken = p.SVF1FreqValue.visible;
        if (p.Notch1Check.checked) {
            if (svf1Taken) {
                showSvf2(p, true);
            } else {
                showSvf1(p, true);
                p.Notch2Check.enabled = true;
            }
        } else {
            if (p.SVF2FreqValue.visible) {
                showSvf2(p, false);
            } else {
                showSvf1(p, false);
                p.Notch2Check.enabled = false;
            }
        }
    }
    if (w.plotsChecked) fx.refreshPlots(w);
}

void notch2Click(Window& w, Way way, Effects& fx) {
    WayPanel& p = w.way(way);
    if (p.Notch2Check.visible) {
        // Notch 2 always uses SVF2. Notch 1 stays disabled while notch 2 is checked, because
        // unchecking notch 1 would hide SVF2 from under notch 2.
        showSvf2(p, p.Notch2Check.checked);
        p.Notch1Check.enabled = !p.Notch2Check.checked;
    }
    if (w.plotsChecked) fx.refreshPlots(w);
}

void allPassClick(Window& w, Way way) {
    WayPanel& p = w.way(way);
    p.AllPassLabel.visible = p.AllPassFrequencyText.visible = p.AllPassCheck.checked;
}

void setNotch1(Window& w, Way way, bool checked, Effects& fx) {
    Control& box = w.way(way).Notch1Check;
    // Setting the state the box already has returns early: running notch1Click twice for one check
    // would take SVF2 after SVF1.
    if (box.checked == checked) return;
    box.checked = checked;
    notch1Click(w, way, fx);
}

void setNotch2(Window& w, Way way, bool checked, Effects& fx) {
    Control& box = w.way(way).Notch2Check;
    if (box.checked == checked) return;
    box.checked = checked;
    notch2Click(w, way, fx);
}

void setAllPass(Window& w, Way way, bool checked) {
    Control& box = w.way(way).AllPassCheck;
    if (box.checked == checked) return;
    box.checked = checked;
    allPassClick(w, way);
}

void clickNotch1(Window& w, Way way, Effects& fx) {
    setNotch1(w, way, !w.way(way).Notch1Check.checked, fx);
}
void clickNotch2(Window& w, Way way, Effects& fx) {
    setNotch2(w, way, !w.way(way).Notch2Check.checked, fx);
}
void clickAllPass(Window& w, Way way) {
    setAllPass(w, way, !w.way(way).AllPassCheck.checked);
}

// --- Configuration dialog ----------------------------------------------------

Control& configCombo(Window& w, ConfigCombo which) {
    // RemoteSense falls through to the return below, and so does any value outside the
    // enumerators, so a reference is always returned.
    switch (which) {
        case ConfigCombo::Path:
            return w.config.ConfPathCombo;
        case ConfigCombo::MainInput:
            return w.config.ConfMainInputCombo;
        case ConfigCombo::WayBIn:
            return w.config.ConfWayBInCombo;
        case ConfigCombo::WayCIn:
            return w.config.ConfWayCInCombo;
        case ConfigCombo::RemoteSense:
            break;
    }
    return w.config.ConfRemoteSenseCombo;
}

void configComboChanged(Window& w, ConfigCombo which, Effects& fx) {
    // Link Channels is enabled only for a Stereo path; its check mark is kept either way.
    if (which == ConfigCombo::Path) w.config.ConfLinkChannelsCheck.enabled = configCombo(w, which).text == "Stereo";
    if (which == ConfigCombo::WayBIn || which == ConfigCombo::WayCIn) Filter_Select_Update(w, fx);
}

void gainLinkClick(Window& w) {
    const bool enabled = !w.config.GainLinkCheck.checked;
    for (Way way : {LB, LC, RA, RB, RC}) w.way(way).GainValue.enabled = enabled;
}

void setGainLink(Window& w, bool checked) {
    if (w.config.GainLinkCheck.checked == checked) return;
    w.config.GainLinkCheck.checked = checked;
    gainLinkClick(w);
}

void openConfiguration(Window& w) {
    const ConfigDialog& c = w.config;
    w.old_path = c.ConfPathCombo.text;
    w.old_maininput = c.ConfMainInputCombo.text;
    w.old_inputtob = c.ConfWayBInCombo.text;
    w.old_inputtoc = c.ConfWayCInCombo.text;
    w.old_Remotesense = c.ConfRemoteSenseCombo.text;
    w.old_gainlink = c.GainLinkCheck.checked;
    w.old_channelsenabled = c.ConfLinkChannelsCheck.enabled;
    w.old_channelslink = c.ConfLinkChannelsCheck.checked;
    w.config.shown = true;
}

void configOk(Window& w) {
    applyWidthRule(w);
    layOutPanels(w);
    w.config.shown = false;
}

void configOk(Window& w, Effects& fx) {
    configOk(w);
    // Link Channels decides which charts and labels the plot window shows.
    if (w.plotsChecked) fx.refreshPlots(w);
}

void configCancel(Window& w, Effects& fx) {
    ConfigDialog& c = w.config;
    // The routing is read before anything is put back, so the comparison below can tell whether
    // the type lists must reload.
    const Routing routingBefore = routingOf(c);
    c.ConfPathCombo.putText(w.old_path);
    c.ConfMainInputCombo.putText(w.old_maininput);
    c.ConfWayBInCombo.putText(w.old_inputtob);
    c.ConfWayCInCombo.putText(w.old_inputtoc);
    c.ConfRemoteSenseCombo.putText(w.old_Remotesense);
    // Gain Link goes through setGainLink so the gain boxes' enabled state follows it; Link
    // Channels gets its check and its enabled state set directly.
    setGainLink(w, w.old_gainlink);
    c.ConfLinkChannelsCheck.checked = w.old_channelslink;
    c.ConfLinkChannelsCheck.enabled = w.old_channelsenabled;
    // Choosing an input while the dialog was open reloaded the type lists for
    // that routing; with the routing put back, the lists must follow it, or
    // the type boxes would hold the wrong catalogue.
    if (routingOf(c) != routingBefore) Filter_Select_Update(w, fx);
    c.shown = false;
}

// --- Application shell ---------------------------------------------------------

void applyWidthRule(Window& w) {
    if (w.state != WindowState::Normal) return;
    w.width = channelsLinked(w) ? 8025 : 15620;
}

void windowResized(Window& w, int width, int height, WindowState state) {
    w.state = state;
    // The state is always recorded, but the size only in Normal. The width rule then overrides the
    // width just given, so dragging changes the height while the width returns to 8025 or 15620.
    if (state != WindowState::Normal) return;
    w.width = width;
    w.height = height;
    applyWidthRule(w);
}

void startUp(Window& w, Effects& fx) {
    if (w.state == WindowState::Normal) {
        w.width = 8025;
        w.height = 9135;
    }
    w.capacitor = 1.8e-7;
    w.apcapacitor = 1e-7;
    w.Qmin = 0.5;
    w.Qmax = 56;
    w.filename.clear();
    w.Used_COM = "Offline";
    Filter_Select_Update(w, fx);
    Frame_Update(w);
    applyWidthRule(w);
    Notch_adjust(w);
}

Window freshWindow(Effects& fx) {
    Window w = makeDefaultWindow();
    startUp(w, fx);
    return w;
}

std::string windowCaption(const std::string& portText, const std::string& filename) {
    // An empty filename shows as noname.vkd, so port Offline and no file give a caption ending in
    // " - Offline - noname.vkd".
    return "Velkaron Configurator - " + portText + " - " + (filename.empty() ? "noname.vkd" : filename);
}

}  // namespace velkaron
