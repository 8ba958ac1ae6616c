/*
 * Turns each curve of a plot model into drawable pieces. curveParts splits one series wherever a
 * wrapped phase jumps or its dashed marks change. chartPieces runs curveParts over a channel's way
 * curves, its sums and its overlay, and orders the result so that every curve's first piece, which
 * carries the legend entry, comes before the further pieces of its group. chartXs supplies the
 * horizontal values both use: times in the step view, grid frequencies otherwise.
 */
#include "plots/chart_curves.h"

#include <algorithm>
#include <cmath>

namespace velkaron {

std::vector<CurvePart> curveParts(const std::vector<double>& xs, const std::vector<double>& values,
                                  const std::vector<char>* marks, double low, double high, bool wrapped) {
    // Starts with one empty part, so parts.front() exists even when every value is NaN; the add
    // lambda in chartPieces relies on that.
    std::vector<CurvePart> out(1);
    const std::size_t points = std::min(xs.size(), values.size());
    out.back().points.reserve(points);
    double previous = NAN;
    for (std::size_t k = 0; k < points; ++k) {
        double v = values[k];
        // A NaN is skipped without updating previous, so the points on either side of it stay
        // joined in the same piece.
        if (std::isnan(v)) continue;
        v = std::clamp(v, low - 1.0, high + 1.0);
        const ChartPoint point{xs[k], v};
        const bool dash = marks && k < marks->size() && (*marks)[k];
        // previous starts as NaN, so the first point never counts as a jump; a phase of 170
        // followed by -175 differs by 345 and starts a new piece.
        if (wrapped && std::abs(v - previous) > 180.0) {
            out.emplace_back();
            out.back().dashed = dash;
        } else if (out.back().points.empty()) {
            out.back().dashed = dash;
        } else if (dash != out.back().dashed) {
            // The step between a measured and an extrapolated point is drawn
            // dashed, on whichever side it lies.
            const ChartPoint last = out.back().points.back();
            // Going from dashed to solid, the solid point also ends the dashed piece so that the
            // step is dashed: marks 1,0 give a dashed [p0,p1], then a solid [p1].
            if (!dash) out.back().points.push_back(point);
            out.emplace_back();
            out.back().dashed = dash;
            // Going from solid to dashed, the new dashed piece begins at the last solid point:
            // marks 0,1 give a solid [p0], then a dashed [p0,p1].
            if (dash) out.back().points.push_back(last);
        }
        out.back().points.push_back(point);
        previous = v;
    }
    return out;
}

std::vector<double> chartXs(const PlotModel& model) {
    if (!model.times.empty()) return model.times;
    const std::vector<float>& grid = PlotFrequencies();
    return {grid.begin(), grid.end()};
}

std::vector<ChartPiece> chartPieces(const PlotModel& model, int side, double bottom, double top) {
    const ChannelPlot& channel = model.channels[static_cast<std::size_t>(side)];
    const std::vector<double> xs = chartXs(model);
    const bool wrapped = model.times.empty() && model.options.view.quantity == PlotQuantity::Phase;
    std::vector<ChartPiece> plan;
    auto add = [&](const std::string& label, CurveKind kind, std::size_t colour, std::vector<CurvePart> parts,
                   std::vector<ChartPiece>& later) {
        // Only the first piece goes straight into the plan, with its legend flag set; the others
        // wait in later.
        plan.push_back({label, kind, colour, parts.front().dashed, true, std::move(parts.front().points)});
        for (std::size_t i = 1; i < parts.size(); ++i)
            later.push_back({label, kind, colour, parts[i].dashed, false, std::move(parts[i].points)});
    };
    std::size_t wayIndex = 0;
    // Ways come before sums, and each pass flushes its later pieces before the next pass starts,
    // so every sum piece draws over every way piece. Only ways advance wayIndex; sums all take
    // colour 0.
    for (bool sums : {false, true}) {
        std::vector<ChartPiece> later;
        for (std::size_t i = 0; i < channel.curves.size(); ++i) {
            const Curve& curve = channel.curves[i];
            if (curve.isSum != sums) continue;
            const std::vector<char>* marks = i < channel.dashed.size() ? &channel.dashed[i] : nullptr;
            add(curve.label, sums ? CurveKind::Sum : CurveKind::Way, sums ? 0 : wayIndex++,
                curveParts(xs, curve.values, marks, bottom, top, wrapped), later);
        }
        for (ChartPiece& piece : later) plan.push_back(std::move(piece));
    }
    std::vector<ChartPiece> later;
    for (std::size_t i = 0; i < channel.overlay.size(); ++i) {
        // Overlay 0 is the measurement and overlay 1 its difference, which is clipped against the
        // difference axis's own range.
        const bool difference = i == 1;
        const double low = difference ? model.difference.bottom : bottom;
        const double high = difference ? model.difference.top : top;
        std::vector<CurvePart> parts = curveParts(xs, channel.overlay[i].values, &channel.overlayDashed, low, high, wrapped);
        // The difference is dotted throughout: where the file has no data
        // its pieces are left out instead of dashed.
        if (difference) {
            std::erase_if(parts, [](const CurvePart& p) { return p.dashed; });
            // When every piece is dropped, the difference gets no piece and no legend entry at
            // all.
            if (parts.empty()) continue;
        }
        add(channel.overlay[i].label, difference ? CurveKind::Difference : CurveKind::Measured, i, std::move(parts),
            later);
    }
    for (ChartPiece& piece : later) plan.push_back(std::move(piece));
    return plan;
}

}  // namespace velkaron
