// The sound-level history shared by the engine, the screen that fills it and the graph that draws
// it: newest level first.
#pragma once

#include <array>

inline constexpr int kDecibelGraphCapacity = 300;
extern std::array<double, kDecibelGraphCapacity> gDecibelGraphValues;
extern std::array<double, kDecibelGraphCapacity> gDecibelGraphX;
extern int gDecibelGraphCount;
extern double gDecibelGraphStep;

// Adds the newest level at x0 and moves every older one a step further left; the oldest falls
// off once the history is full.
void pushDecibelGraphValue(double level, double x0);
