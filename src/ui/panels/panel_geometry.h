// Where each control of a way panel sits, in twips relative to its frame,
// and where the six frames sit in the main window.
#pragma once

#include <QRect>
#include <QString>

#include "model/controls.h"

namespace velkaron::ui {

struct TwipsRect {
    int left, top, width, height;
};

inline constexpr int kPanelTop = 120;
inline constexpr int kPanelWidth = 2535;
inline constexpr int kPanelHeight = 8055;
inline constexpr int kPanelStep = 2520;  // left edges 120, 2640, 5160, ...

// The frame of a way in the main window.
TwipsRect frameRect(Way way);
// A control inside its frame, by suffix (the frame itself is not listed).
TwipsRect controlRect(const char* suffix);

// The object name of a way's control: the way code and the suffix
// ("LAFilterTypeCombo"), the frames "LeftAFrame" to "RightCFrame", and way
// RC's design frequency label spelled "RCFilterDEsignFreqLabel".
QString controlName(Way way, const char* suffix);

}  // namespace velkaron::ui
