// The settings sheet: one page a builder files with the loudspeaker. Here is
// what it says, as plain data (no toolkit): the general configuration, every
// way shown with its type, its values with their units, notches, polarity,
// all-pass, gain and driver, and the curves of the plots. sheet_pdf.h draws
// it.
#pragma once

#include <string>
#include <vector>

#include "model/controls.h"
#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "plots/response.h"

namespace velkaron {

// One line of a block: "2 Poles Low Pass Freq." and "1006 Hz".
struct SheetRow {
    std::string label;
    std::string value;
    bool operator==(const SheetRow&) const = default;
};

// A titled block of lines: the general configuration, or one way as its
// panel names it ("Way A Left", "Way A+B", "(Linked to A Left)").
struct SheetBlock {
    std::string title;
    std::vector<SheetRow> rows;
    // The letter (0 A, 1 B, 2 C) of the way that heads the block's chain, so
    // that a block and its curve share a colour; -1 for none.
    int letter = -1;
};

// One chart: a view of one channel, its curves over the plot grid's
// frequencies (or over the times of the step response), with its vertical
// range worked out.
struct SheetChart {
    std::string title;       // "Left channel: level", "Both channels, acoustic: step response"
    std::string unit;        // of the values: "dB", "°", "ms", or none (a step response)
    std::vector<double> ms;  // empty: over frequency; else the time of each value
    double low = 0, high = 1;
    bool wraps = false;  // a phase: a jump of more than 180 degrees is a wrap, not a line
    std::vector<Curve> curves;
    std::vector<int> letters;               // per curve, the letter heading its chain; -1 for a sum
    std::vector<std::vector<char>> dashed;  // per curve, 1 where outside its driver file (may be empty)
};

struct SheetContent {
    std::string title;     // "Settings sheet"
    std::string subtitle;  // the configuration file, or "noname.vkd"
    SheetBlock general;
    std::vector<SheetBlock> left, right;  // the right ways only while the channels are not linked
    // Per channel shown: level and phase; with one channel shown (linked)
    // also its group delay and step response.
    std::vector<SheetChart> charts;
    std::vector<std::string> notes;  // one line each, below the ways
    std::string footer;              // who printed it, and when: set by the caller
};

// The sheet of a window with its drivers (`loaded`: their files on the plot
// grid; a way without one is drawn electrical). The plots are acoustic when
// any way has a driver, electrical otherwise, each channel with its sum.
// Levels are drawn over 80 dB below a round level above the loudest curve,
// phases from -180 to 180 degrees, group delays and step responses over the
// round range that holds them (and 0).
SheetContent sheetContent(const Window& w, const DriverAssignments& assignments, const LoadedDrivers& loaded);

// A box's text with the unit its label names: "1 Pole Low Pass Freq. (Hz)"
// and "300" read "1 Pole Low Pass Freq." and "300 Hz".
SheetRow valueRow(const std::string& caption, const std::string& text);

}  // namespace velkaron
