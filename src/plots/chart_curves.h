// The curves of one chart as they are drawn: each curve of the plot model
// in pieces, so that a phase that wraps from +180° to -180° is not joined
// across the chart, the points outside a driver file's range are drawn
// dashed, and a measurement's difference is dotted only where the file has
// data. The chart library draws the pieces; what they are is decided here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plots/plot_model.h"

namespace velkaron {

struct ChartPoint {
    double x, y;
    bool operator==(const ChartPoint&) const = default;
};

// What a piece is drawn as: a way (in the way's colour, `colour` its place
// among the ways), the sum (thicker, in the text colour), a measured
// response or its difference from the sum (dotted, against the difference
// axis).
enum class CurveKind { Way, Sum, Measured, Difference };

struct ChartPiece {
    std::string label;  // the curve's legend label
    CurveKind kind = CurveKind::Way;
    std::size_t colour = 0;
    bool dashed = false;
    bool legend = false;  // the curve's first piece carries its legend entry
    std::vector<ChartPoint> points;
    bool operator==(const ChartPiece&) const = default;
};

// One curve in pieces over `xs`: values outside [low, high] are drawn a
// unit beyond that edge (a notch's -597 dB at the floor), a value that is
// no number is left out, a jump of more than 180 between neighbours starts
// a new piece when `wrapped`, and a change of `marks` (dashed or not) starts
// a new piece that shares the step's point, the step itself dashed.
struct CurvePart {
    std::vector<ChartPoint> points;
    bool dashed = false;
};
std::vector<CurvePart> curveParts(const std::vector<double>& xs, const std::vector<double>& values,
                                  const std::vector<char>* marks, double low, double high, bool wrapped);

// Everything a chart of `side` draws, in drawing order: each way's first
// piece in curve order (so that the legend keeps its order), then the ways'
// further pieces; the sum likewise, on top of the ways; then a measurement
// and its difference, last. `bottom` and `top` are the vertical range
// drawn.
std::vector<ChartPiece> chartPieces(const PlotModel& model, int side, double bottom, double top);

// The horizontal values of the model's points: the plot grid's frequencies,
// or the step view's times.
std::vector<double> chartXs(const PlotModel& model);

}  // namespace velkaron
