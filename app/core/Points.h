#pragma once

#include <QtGlobal>

// Scores, totals and lesson counts of the roll-call are ints where they are shown and
// written. A value beyond an int's range is held at its limit instead of wrapping: a wrapped
// sum turns the best score into the worst (and overflowing a signed int is undefined
// behaviour). Sums are taken in 64 bits and held at the limits once, at the end.
namespace Points {

int add(int value, qint64 delta);

// Held at an int's limits.
int clamp(qint64 value);

// Held at an int's limits, fraction kept; not a number gives 0.
double withinLimits(double value);

} // namespace Points
