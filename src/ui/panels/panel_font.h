// The font of the configurator's windows. The panels are laid out in twips,
// so the font is chosen to fit them: the largest size, up to 9 points, at
// which every caption a panel can show fits its box, as the user's language
// words it (one still too long at the smallest size ends in "...", whole in
// its tool tip).
#pragma once

#include <QFont>

#include "ui/shell/twips.h"

namespace velkaron::ui {

QFont fittedFont(const Twips& twips);

// The width a check box gets: its place in the panel allows more than the
// 975 twips of its box without touching its neighbour, and the longest
// caption ("Inverting") needs it with the usual fonts.
int checkBoxWidthTwips(const char* suffix);

}  // namespace velkaron::ui
