// The state of the configurator's windows as plain data.
//
// The window is the store: a value is the text of its box, a section is in
// use when its box is visible, and its role is the caption of its label. The
// rules read and write exactly that state, so it is kept here control by
// control, without any widget toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkaron {

enum class ControlKind { Frame, Label, TextBox, Combo, Check, Button };

// One control's state. Which fields carry meaning depends on the kind:
// text boxes and combos have `text`; labels, frames, buttons and check boxes
// have `caption`; check boxes have `checked`; combos have `items` and the
// selected position `listIndex` (-1: nothing selected).
struct Control {
    std::string text;
    std::string caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    std::vector<std::string> items;
    int listIndex = -1;

    // Empties the list and the text, as clearing a combo box does.
    void clearList() {
        items.clear();
        listIndex = -1;
        text.clear();
    }
    // Selects an entry without running any reaction (reactions live in the
    // rules; callers that must behave like a user's choice go through them).
    void setListIndex(int index) {
        listIndex = index;
        text = (index >= 0 && index < static_cast<int>(items.size())) ? items[index] : std::string();
    }
    // Puts a text into a combo as its text, not as a choice: no reaction
    // runs, and the list position follows when the text is one of its entries.
    void putText(const std::string& value) {
        text = value;
        listIndex = indexOf(value);
    }
    bool operator==(const Control&) const = default;

    int indexOf(std::string_view entry) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == entry) return static_cast<int>(i);
        return -1;
    }
};

// Way codes in their fixed order LA, LB, LC, RA, RB, RC.
enum Way : int { LA = 0, LB, LC, RA, RB, RC };
constexpr int kWayCount = 6;
constexpr std::array<Way, 6> kAllWays{LA, LB, LC, RA, RB, RC};

// The side of a way: 0 left, 1 right.
constexpr int sideOf(Way w) {
    return static_cast<int>(w) / 3;
}
// The letter of a way: 0 A, 1 B, 2 C.
constexpr int letterOf(Way w) {
    return static_cast<int>(w) % 3;
}
constexpr Way wayAt(int side, int letter) {
    return static_cast<Way>(side * 3 + letter);
}
std::string_view wayCode(Way w);
// A way as the user reads it: "Way A Left" ... "Way C Right".
std::string wayTitle(Way w);
// Parses "LA".."RC"; false when the text names no way.
bool parseWayCode(std::string_view text, Way& out);

// One way panel: its frame and every control of the panel, named by suffix.
struct WayPanel {
    Control Frame;
    Control FilterTypeLabel, FilterTypeCombo;
    Control LPFLabel, LPFreqValue;
    Control HPFLabel, HPFreqValue;
    Control SVF1FreqLabel, SVF1FreqValue, SVF1QLabel, SVF1QValue;
    Control SVF2FreqLabel, SVF2FreqValue, SVF2QLabel, SVF2QValue;
    Control Notch1Check, Notch2Check, InvertCheck, AllPassCheck;
    Control AllPassLabel, AllPassFrequencyText;
    Control FilterDesignLabel, FilterDesignCombo;
    Control FilterDesignFreqLabel, FilterDesignFreqText;
    Control RippleLabel, RippleCombo;
    Control GainLabel, GainValue;
    Control ApplyButton;
    // The slope choice from the Slope dialog ("L", "H" or empty).
    std::string slopes;

    bool operator==(const WayPanel&) const = default;
};

// The panel's controls by suffix, in panel order (the frame first). Used to
// walk a panel generically: the JSON view, the widget binding, tests.
struct PanelControlInfo {
    const char* suffix;
    Control WayPanel::*member;
    ControlKind kind;
};
const std::vector<PanelControlInfo>& panelControls();

// The General Configuration dialog.
struct ConfigDialog {
    Control ConfPathCombo, ConfMainInputCombo, ConfWayBInCombo, ConfWayCInCombo, ConfRemoteSenseCombo;
    Control GainLinkCheck, ConfLinkChannelsCheck;
    Control Command1, Command3;  // OK, Cancel
    bool shown = false;

    bool operator==(const ConfigDialog&) const = default;
};

struct ConfigControlInfo {
    const char* name;
    Control ConfigDialog::*member;
    ControlKind kind;
};
// The seven settings, in the order the JSON view lists them.
const std::vector<ConfigControlInfo>& configControls();

// The COM Ports dialog. `comports` is the port in use: every exchange goes
// there. The dialog's list is `choice`, a draft that becomes the port in use
// on OK only; Cancel puts it back.
struct SerialDialog {
    Control comports, NotifyCheck, SerialDownloadCheck, SerialOK, SerialCancel;
    Control choice;
    bool shown = false;
};

// The Slope dialog: which option is selected, whether it is shown.
struct SlopeDialog {
    bool lowPassSelected = true;  // SlopeOption(0) "Low Pass"; else SlopeOption(1) "High Pass"
    bool shown = false;
};

// A progress bar: its range, its value and whether it shows.
struct ProgressBar {
    int min = 0;
    int max = 100;
    int value = 0;
    bool visible = false;
};

// The Update dialog of the firmware update.
struct UpdateDialog {
    std::string caption = "Update - noname.hex";
    Control UpdateTextBox_Filename;
    Control UpdateCommand_Browse, UpdateCommand_Update, UpdateCommand_Cancel;
    Control UpdateLabel;  // the status line, in its caption
    ProgressBar UpdateProgressBar;
    // What the file holds (records, addresses), shown before anything is
    // sent, and why Cancel cannot stop an update that runs.
    Control UpdateSummary, UpdateNote;
    // From the erase to the end of the update: the device has no working
    // firmware meanwhile, so nothing may end the update by accident.
    bool running = false;
    bool shown = false;
};

enum class WindowState { Normal, Minimized, Maximized };

// The main window and everything it owns.
struct Window {
    std::array<WayPanel, 6> ways;
    ConfigDialog config;
    SerialDialog serial;
    SlopeDialog slope;
    UpdateDialog update;

    std::string caption = "Velkaron Configurator - Offline - noname.vkd";
    int width = 8025;   // twips
    int height = 9135;  // twips
    WindowState state = WindowState::Normal;

    bool saveEnabled = false;   // mnuSave
    bool plotsChecked = false;  // mnuPlot, checked exactly while the plot window is shown

    std::string filename;
    std::string Used_COM = "Offline";
    double capacitor = 1.8e-7;
    double apcapacitor = 1e-7;
    double Qmin = 0.5;
    double Qmax = 56;
    std::string Originator;

    // Snapshot of the configuration taken when the Configuration dialog opens.
    std::string old_path, old_maininput, old_inputtob, old_inputtoc, old_Remotesense;
    bool old_gainlink = false, old_channelslink = false, old_channelsenabled = true;

    WayPanel& way(Way w) { return ways[static_cast<std::size_t>(w)]; }
    const WayPanel& way(Way w) const { return ways[static_cast<std::size_t>(w)]; }
};

// A new window holding every default, before the start-up sequence runs.
Window makeDefaultWindow();

// The Filter Design boxes of a way (alignment, ripple, design frequency) back
// to their start-up texts, once its values came from elsewhere than the
// designer (the crossover, a fit): a design they named no longer describes
// the way. Which of them show follows at the next Frame_Update.
void forgetDesign(Window& w, Way way);

}  // namespace velkaron
