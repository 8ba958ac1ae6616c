/*
 * Picks the one font for the configurator's way panels by trying point sizes from 9 down in
 * half-point steps and keeping the first at which every caption in kCaptions fits its box.
 * fittedFont sets each size and calls fits, which lays each translated caption out in a label,
 * check box or group box and compares the width that widget asks for with the box's width in
 * pixels, taken from the panel geometry through controlRect or checkBoxWidthTwips. When no tried
 * size fits, 6 points is returned without being measured.
 */
#include "ui/panels/panel_font.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <cstring>

#include "model/layout.h"
#include "ui/panels/panel_geometry.h"

namespace velkaron::ui {

namespace {

// Which widget a caption is measured in, and so which width limit applies to it.
enum class Kind { Label, Check, Frame };

struct Caption {
    Kind kind;
    const char* suffix;  // the box whose width counts
    const char* text;
};

// Every caption a panel can show, with the box it shows in; measured as the
// user reads it, in the user's language.
const Caption kCaptions[] = {
    {Kind::Label, "LPFLabel", caption::kShelvingLow},
    {Kind::Label, "HPFLabel", caption::kShelvingHigh},
    {Kind::Label, "LPFLabel", caption::kOnePoleLow},
    {Kind::Label, "HPFLabel", caption::kOnePoleHigh},
    {Kind::Label, "SVF1FreqLabel", caption::kTwoPoleLow},
    {Kind::Label, "SVF1FreqLabel", caption::kTwoPoleHigh},
    {Kind::Label, "SVF1FreqLabel", caption::kSvf1Freq},
    {Kind::Label, "SVF1FreqLabel", caption::kNotch1Freq},
    {Kind::Label, "SVF2FreqLabel", caption::kNotch2Freq},
    {Kind::Label, "SVF1QLabel", caption::kTwoPoleLowQ},
    {Kind::Label, "SVF1QLabel", caption::kTwoPoleHighQ},
    {Kind::Label, "SVF1QLabel", caption::kSvf1Q},
    {Kind::Label, "SVF1QLabel", caption::kNotch1Q},
    {Kind::Label, "AllPassLabel", "All-pass Frequency (Hz)"},
    {Kind::Label, "FilterDesignFreqLabel", "Frequency (Hz)"},
    {Kind::Label, "RippleLabel", "Ripple (dB)"},
    {Kind::Check, "Notch1Check", "Notch 1"},
    {Kind::Check, "Notch2Check", "Notch 2"},
    {Kind::Check, "InvertCheck", "Inverting"},
    {Kind::Check, "AllPassCheck", "All-pass"},
    {Kind::Frame, "Frame", "(Linked to A Right)"},
    {Kind::Frame, "Frame", "Way A+B+C Right"},
};

// Returns false at the first caption wider than its box. A Label is held to its own rect's width
// (2295 twips for "LPFLabel", 1215 for "SVF1QLabel"), a Check to checkBoxWidthTwips, and a Frame
// title to the whole panel's 2535 twips.
bool fits(const QFont& font, const Twips& twips) {
    QLabel label;
    QCheckBox check;
    QGroupBox frame;
    label.setFont(font);
    check.setFont(font);
    frame.setFont(font);
    for (const Caption& c : kCaptions) {
        switch (c.kind) {
            case Kind::Label:
                // Translated in the "Panels" context, so the width measured is that of the text
                // the user will see.
                label.setText(QCoreApplication::translate("Panels", c.text));
                if (label.sizeHint().width() > twips.px(controlRect(c.suffix).width)) return false;
                break;
            case Kind::Check:
                check.setText(QCoreApplication::translate("Panels", c.text));
                if (check.sizeHint().width() > twips.px(checkBoxWidthTwips(c.suffix))) return false;
                break;
            case Kind::Frame:
                frame.setTitle(QCoreApplication::translate("Panels", c.text));
                if (frame.minimumSizeHint().width() > twips.px(kPanelWidth)) return false;
                break;
        }
    }
    return true;
}

}  // namespace

int checkBoxWidthTwips(const char* suffix) {
    // Left column: up to the right column's left edge (1320); right column:
    // up to the right edge of the other controls (2415).
    const TwipsRect r = controlRect(suffix);
    // For example, "Notch1Check" at left 120 gets 1320 - 120 = 1200 twips, and "AllPassCheck" at
    // left 1320 gets 2415 - 1320 = 1095. An unlisted suffix has left 0 and so gets 1320.
    return r.left < 1320 ? 1320 - r.left : 2415 - r.left;
}

QFont fittedFont(const Twips& twips) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A condensed face keeps the longest captions at a readable size.
    const QString condensed = QStringLiteral("DejaVu Sans Condensed");
    if (QFontDatabase::hasFamily(condensed)) font.setFamily(condensed);
    // The sizes tried are 9, 8.5, 8, 7.5, 7 and 6.5. The loop stops before 6.0, which is set below
    // without a check.
    for (double points = 9.0; points > 6.0; points -= 0.5) {
        font.setPointSizeF(points);
        if (fits(font, twips)) return font;
    }
    font.setPointSizeF(6.0);
    return font;
}

}  // namespace velkaron::ui
