// What a chart shows, said in a few sentences: for a screen reader, which
// cannot see the curves (the chart's accessible description).
#pragma once

#include <string>

#include "plots/plot_model.h"

namespace velkaron {

// The chart's quantity over its axis and range; in the level view the
// crossover points of adjacent ways and how far the sum strays from flat
// between an octave below the lowest crossover and an octave above the
// highest; the curves it draws otherwise. `side` 0 is the left chart.
std::string chartSummary(const PlotModel& model, int side);

}  // namespace velkaron
