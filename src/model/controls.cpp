/*
 * Fills the plain-data window with its start-up state and provides the way and control lookups the
 * rest of the model uses. Small builders make controls with only the fields their kind reads.
 * defaultPanel uses them for one way panel, and makeDefaultWindow applies it to all six ways
 * before filling the dialogs. The name tables pair each control's name with a pointer to its
 * member, so callers can walk a panel or the configuration dialog without naming fields.
 * forgetDesign reuses defaultPanel to restore three boxes of one way.
 */
#include "model/controls.h"

#include "model/translation.h"

namespace velkaron {

namespace {

// Indexed by the Way value, so the order must stay LA, LB, LC, RA, RB, RC as in the enum. Both
// wayCode and parseWayCode read it.
constexpr std::string_view kWayCodes[] = {"LA", "LB", "LC", "RA", "RB", "RC"};

// Sets only the caption, which frames, labels, buttons and check boxes read; text stays empty.
// Buttons are built with it too.
Control label(const std::string& caption) {
    Control c;
    c.caption = caption;
    return c;
}

Control textBox(const char* text) {
    Control c;
    c.text = text;
    return c;
}

// setListIndex also copies the chosen item into text, so combo({...}, 0) shows its first entry. An
// index outside the list leaves text empty.
Control combo(std::vector<std::string> items, int selected) {
    Control c;
    c.items = std::move(items);
    c.setListIndex(selected);
    return c;
}

Control check(const char* caption, bool checked) {
    Control c;
    c.caption = caption;
    c.checked = checked;
    return c;
}

// letterOf gives 0, 1 or 2 for A, B, C. Way B starts with the low-pass box at 3000 Hz and the
// high-pass box at 300 Hz; A and C start the other way round.
WayPanel defaultPanel(Way way) {
    const int letter = letterOf(way);
    WayPanel p;
    p.Frame = label(wayTitle(way));
    p.FilterTypeLabel = label(VK_TRANSLATE_NOOP("Panels", "Filter Type"));
    // Left with no items, no text and listIndex -1; the type list is not filled here.
    p.FilterTypeCombo = Control{};
    p.LPFLabel = label(VK_TRANSLATE_NOOP("Panels", "1 Pole Low Pass Freq. (Hz)"));
    p.LPFreqValue = textBox(letter == 1 ? "3000" : "300");
    p.HPFLabel = label(VK_TRANSLATE_NOOP("Panels", "1 Pole High Pass Freq. (Hz)"));
    p.HPFreqValue = textBox(letter == 1 ? "300" : "3000");
    p.SVF1FreqLabel = label(VK_TRANSLATE_NOOP("Panels", "SVF 1 Frequency (Hz)"));
    p.SVF1FreqValue = textBox("300");
    p.SVF1QLabel = label(VK_TRANSLATE_NOOP("Panels", "SVF 1 Q"));
    p.SVF1QValue = textBox("0.707");
    p.SVF2FreqLabel = label(VK_TRANSLATE_NOOP("Panels", "SVF 2 Frequency (Hz)"));
    p.SVF2FreqValue = textBox("3000");
    p.SVF2QLabel = label(VK_TRANSLATE_NOOP("Panels", "SVF 2 Q"));
    p.SVF2QValue = textBox("0.707");
    p.Notch1Check = check(VK_TRANSLATE_NOOP("Panels", "Notch 1"), false);
    p.Notch2Check = check(VK_TRANSLATE_NOOP("Panels", "Notch 2"), false);
    p.InvertCheck = check(VK_TRANSLATE_NOOP("Panels", "Inverting"), false);
    p.AllPassCheck = check(VK_TRANSLATE_NOOP("Panels", "All-pass"), false);
    p.AllPassLabel = label(VK_TRANSLATE_NOOP("Panels", "All-pass Frequency (Hz)"));
    p.AllPassFrequencyText = textBox("3000");
    p.FilterDesignLabel = label(VK_TRANSLATE_NOOP("Panels", "Filter Design"));
    p.FilterDesignCombo = combo({VK_TRANSLATE_NOOP("Panels", "User"), VK_TRANSLATE_NOOP("Panels", "Bessel"),
                                 VK_TRANSLATE_NOOP("Panels", "Butterworth"), VK_TRANSLATE_NOOP("Panels", "Chebishev"),
                                 VK_TRANSLATE_NOOP("Panels", "Linkwitz-Riley")},
                                0);
    p.FilterDesignFreqLabel = label(VK_TRANSLATE_NOOP("Panels", "Frequency (Hz)"));
    // Only way C (letter 2) starts its design frequency at 3000 Hz; A and B start at 300 Hz.
    p.FilterDesignFreqText = textBox(letter == 2 ? "3000" : "300");
    p.RippleLabel = label(VK_TRANSLATE_NOOP("Panels", "Ripple (dB)"));
    // The ripple entries are bare numbers and, unlike the other texts here, are not marked for
    // translation. The first entry, "0.5", is selected.
    p.RippleCombo = combo({"0.5", "1.0"}, 0);
    p.GainLabel = label(VK_TRANSLATE_NOOP("Panels", "Gain (dB)"));
    p.GainValue = textBox("0");
    // The Apply button gets its caption through label(), like the dialog buttons in
    // makeDefaultWindow.
    p.ApplyButton = label(VK_TRANSLATE_NOOP("Panels", "Apply"));
    return p;
}

}  // namespace

std::string wayTitle(Way w) {
    static const char* const kTitles[] = {
        VK_TRANSLATE_NOOP("Panels", "Way A Left"),  VK_TRANSLATE_NOOP("Panels", "Way B Left"),
        VK_TRANSLATE_NOOP("Panels", "Way C Left"),  VK_TRANSLATE_NOOP("Panels", "Way A Right"),
        VK_TRANSLATE_NOOP("Panels", "Way B Right"), VK_TRANSLATE_NOOP("Panels", "Way C Right")};
    // Indexed by the Way value; the titles follow the same LA..RC order as kWayCodes.
    return kTitles[static_cast<int>(w)];
}

std::string_view wayCode(Way w) {
    return kWayCodes[static_cast<int>(w)];
}

// Exact, case-sensitive match over the six codes, so "la" or " LA" give false. out is written only
// on success.
bool parseWayCode(std::string_view text, Way& out) {
    for (Way w : kAllWays) {
        if (kWayCodes[static_cast<int>(w)] == text) {
            out = w;
            return true;
        }
    }
    return false;
}

// Lists all 30 Control members of WayPanel in declaration order, each once. slopes is not a
// Control and is left out. ApplyButton is tagged Button although defaultPanel builds it with
// label().
const std::vector<PanelControlInfo>& panelControls() {
    using K = ControlKind;
    static const std::vector<PanelControlInfo> list{
        {"Frame", &WayPanel::Frame, K::Frame},
        {"FilterTypeLabel", &WayPanel::FilterTypeLabel, K::Label},
        {"FilterTypeCombo", &WayPanel::FilterTypeCombo, K::Combo},
        {"LPFLabel", &WayPanel::LPFLabel, K::Label},
        {"LPFreqValue", &WayPanel::LPFreqValue, K::TextBox},
        {"HPFLabel", &WayPanel::HPFLabel, K::Label},
        {"HPFreqValue", &WayPanel::HPFreqValue, K::TextBox},
        {"SVF1FreqLabel", &WayPanel::SVF1FreqLabel, K::Label},
        {"SVF1FreqValue", &WayPanel::SVF1FreqValue, K::TextBox},
        {"SVF1QLabel", &WayPanel::SVF1QLabel, K::Label},
        {"SVF1QValue", &WayPanel::SVF1QValue, K::TextBox},
        {"SVF2FreqLabel", &WayPanel::SVF2FreqLabel, K::Label},
        {"SVF2FreqValue", &WayPanel::SVF2FreqValue, K::TextBox},
        {"SVF2QLabel", &WayPanel::SVF2QLabel, K::Label},
        {"SVF2QValue", &WayPanel::SVF2QValue, K::TextBox},
        {"Notch1Check", &WayPanel::Notch1Check, K::Check},
        {"Notch2Check", &WayPanel::Notch2Check, K::Check},
        {"InvertCheck", &WayPanel::InvertCheck, K::Check},
        {"AllPassCheck", &WayPanel::AllPassCheck, K::Check},
        {"AllPassLabel", &WayPanel::AllPassLabel, K::Label},
        {"AllPassFrequencyText", &WayPanel::AllPassFrequencyText, K::TextBox},
        {"FilterDesignLabel", &WayPanel::FilterDesignLabel, K::Label},
        {"FilterDesignCombo", &WayPanel::FilterDesignCombo, K::Combo},
        {"FilterDesignFreqLabel", &WayPanel::FilterDesignFreqLabel, K::Label},
        {"FilterDesignFreqText", &WayPanel::FilterDesignFreqText, K::TextBox},
        {"RippleLabel", &WayPanel::RippleLabel, K::Label},
        {"RippleCombo", &WayPanel::RippleCombo, K::Combo},
        {"GainLabel", &WayPanel::GainLabel, K::Label},
        {"GainValue", &WayPanel::GainValue, K::TextBox},
        {"ApplyButton", &WayPanel::ApplyButton, K::Button},
    };
    return list;
}

// The OK and Cancel buttons (Command1, Command3) and the shown flag are not among the entries.
const std::vector<ConfigControlInfo>& configControls() {
    using K = ControlKind;
    static const std::vector<ConfigControlInfo> list{
        {"ConfPathCombo", &ConfigDialog::ConfPathCombo, K::Combo},
        {"ConfMainInputCombo", &ConfigDialog::ConfMainInputCombo, K::Combo},
        {"ConfWayBInCombo", &ConfigDialog::ConfWayBInCombo, K::Combo},
        {"ConfWayCInCombo", &ConfigDialog::ConfWayCInCombo, K::Combo},
        {"ConfRemoteSenseCombo", &ConfigDialog::ConfRemoteSenseCombo, K::Combo},
        {"GainLinkCheck", &ConfigDialog::GainLinkCheck, K::Check},
        {"ConfLinkChannelsCheck", &ConfigDialog::ConfLinkChannelsCheck, K::Check},
    };
    return list;
}

// A whole default panel is built for the way, so the restored texts match start-up for its letter:
// "3000" for a C way's design frequency, "300" for A or B. Only text and listIndex are copied,
// while items, captions and visibility stay as the panel has them. So index 0 names the same entry
// as the restored text only while the combo items are still the start-up ones.
void forgetDesign(Window& w, Way way) {
    const WayPanel fresh = defaultPanel(way);
    WayPanel& p = w.way(way);
    // Pointers to members let one loop copy the same two fields of the three boxes.
    for (Control WayPanel::*box : {&WayPanel::FilterDesignCombo, &WayPanel::RippleCombo, &WayPanel::FilterDesignFreqText}) {
        (p.*box).text = (fresh.*box).text;
        (p.*box).listIndex = (fresh.*box).listIndex;
    }
}

// Every field not set here keeps the initializer from its struct declaration, such as the window's
// caption, size and Used_COM.
Window makeDefaultWindow() {
    Window w;
    // Replaces each panel whole, including its slopes string, which starts empty.
    for (Way way : kAllWays) w.way(way) = defaultPanel(way);

    ConfigDialog& c = w.config;
    c.ConfPathCombo = combo({VK_TRANSLATE_NOOP("Panels", "Stereo"), VK_TRANSLATE_NOOP("Panels", "Mono")}, 0);
    c.ConfMainInputCombo =
        combo({VK_TRANSLATE_NOOP("Panels", "Single Ended"), VK_TRANSLATE_NOOP("Panels", "Balanced")}, 0);
    c.ConfWayBInCombo =
        combo({VK_TRANSLATE_NOOP("Panels", "Main Input"), VK_TRANSLATE_NOOP("Panels", "Way A Output")}, 0);
    c.ConfWayCInCombo =
        combo({VK_TRANSLATE_NOOP("Panels", "Main Input"), VK_TRANSLATE_NOOP("Panels", "Way B Output")}, 0);
    c.ConfRemoteSenseCombo = combo({VK_TRANSLATE_NOOP("Panels", "Disable"), VK_TRANSLATE_NOOP("Panels", "DAC"),
                                    VK_TRANSLATE_NOOP("Panels", "Amplifier"), VK_TRANSLATE_NOOP("Panels", "Player")},
                                   0);
    c.GainLinkCheck = check(VK_TRANSLATE_NOOP("Panels", "Link Ways Gain"), false);
    // Link Channels starts checked; Link Ways Gain starts clear.
    c.ConfLinkChannelsCheck = check(VK_TRANSLATE_NOOP("Panels", "Link Channels"), true);
    c.Command1 = label(VK_TRANSLATE_NOOP("Panels", "OK"));
    c.Command3 = label(VK_TRANSLATE_NOOP("Panels", "Cancel"));

    SerialDialog& s = w.serial;
    s.comports = combo({VK_TRANSLATE_NOOP("Panels", "Offline")}, 0);
    // The draft list starts as a copy of the port in use, both holding the single entry Offline
    // with it selected.
    s.choice = s.comports;
    s.NotifyCheck = check(VK_TRANSLATE_NOOP("Panels", "Notify when offline"), true);
    s.SerialDownloadCheck = check(VK_TRANSLATE_NOOP("Panels", "Download configuration at connection"), true);
    s.SerialOK = label(VK_TRANSLATE_NOOP("Panels", "OK"));
    s.SerialCancel = label(VK_TRANSLATE_NOOP("Panels", "Cancel"));

    UpdateDialog& u = w.update;
    u.UpdateCommand_Browse = label(VK_TRANSLATE_NOOP("Panels", "Browse File"));
    u.UpdateCommand_Update = label(VK_TRANSLATE_NOOP("Panels", "Update"));
    // The Update button starts disabled; nothing in this function enables it.
    u.UpdateCommand_Update.enabled = false;
    u.UpdateCommand_Cancel = label(VK_TRANSLATE_NOOP("Panels", "Cancel"));
    return w;
}

}  // namespace velkaron
