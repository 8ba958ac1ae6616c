// The reactions of the main window and the Configuration dialog to a user's
// choice (or to the same choice made in code), and the start-up sequence.
#pragma once

#include <string>

#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// --- Filter types -----------------------------------------------------------

// A filter type was chosen in a way's type box: Frame_Update, Labels_adjust,
// Notch_adjust, then the plots when "Plots" is checked.
void filterTypeClick(Window& w, Way way, Effects& fx);
// Selects a position of the way's type box and runs its reaction, as a user's
// choice would: a band-pass whose sides the new type finds in the wrong order
// (its low-pass below its high-pass) has them put in order first. An index
// outside the list is ignored.
void selectFilterType(Window& w, Way way, int position, Effects& fx);
// The same for a type read together with its values (a file, the device):
// what was read stands as it is.
void selectFilterTypeAsRead(Window& w, Way way, int position, Effects& fx);
// Puts the sides of a head way's band-pass in order: when the low-pass side's
// frequencies lie below the high-pass side's (geometric means), the two sides
// trade places, each keeping the spread of its own sections. Whole hertz from
// 45 to 25000; a side with a box that holds no plain number is left alone.
void orderBandSides(Window& w, Way head);
// Reloads the six type boxes for the routing and selects the default types
// (in the order LC, RC, LB, RB, LA, RA, each running its reaction).
void Filter_Select_Update(Window& w, Effects& fx);

// --- Notch and all-pass check boxes ------------------------------------------

// Reactions to a click, run after the check state has changed.
void notch1Click(Window& w, Way way, Effects& fx);
void notch2Click(Window& w, Way way, Effects& fx);
void allPassClick(Window& w, Way way);
// Sets a check box as code does: the reaction runs only when the state changes.
void setNotch1(Window& w, Way way, bool checked, Effects& fx);
void setNotch2(Window& w, Way way, bool checked, Effects& fx);
void setAllPass(Window& w, Way way, bool checked);
// The user clicks a check box: it toggles and reacts.
void clickNotch1(Window& w, Way way, Effects& fx);
void clickNotch2(Window& w, Way way, Effects& fx);
void clickAllPass(Window& w, Way way);

// --- Configuration dialog ----------------------------------------------------

enum class ConfigCombo { Path, MainInput, WayBIn, WayCIn, RemoteSense };
Control& configCombo(Window& w, ConfigCombo which);

// An entry chosen in a combo (device/config_commands.h sends it): the
// window's side of its Click, after the command went out. Way B's and C's
// inputs reload the type lists.
void configComboChanged(Window& w, ConfigCombo which, Effects& fx);

void gainLinkClick(Window& w);
void setGainLink(Window& w, bool checked);

// The Configure menu: snapshot for Cancel, then show the dialog.
void openConfiguration(Window& w);
void configOk(Window& w);
// OK as the window runs it: the plots follow the new layout when shown.
void configOk(Window& w, Effects& fx);
void configCancel(Window& w, Effects& fx);

// --- Application shell ---------------------------------------------------------

// Width rule: 8025 twips while the channels are linked, else 15620; only in
// the normal window state.
void applyWidthRule(Window& w);
// The window was resized by the window system (Form_Resize).
void windowResized(Window& w, int width, int height, WindowState state);
// Form_Load: the start-up sequence. New runs it again on the open window.
void startUp(Window& w, Effects& fx);
// A fresh window: defaults, then the start-up sequence.
Window freshWindow(Effects& fx);

// The caption a window shows for a port text and a file ("noname.vkd" when none).
std::string windowCaption(const std::string& portText, const std::string& filename);

}  // namespace velkaron
