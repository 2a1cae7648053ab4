#include "Points.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Points {

int add(int value, qint64 delta)
{
    // Both within an int's range here, so the 64-bit sum is exact.
    return clamp(static_cast<qint64>(value) + qBound<qint64>(qint64(INT_MIN), delta, qint64(INT_MAX)));
}

int clamp(qint64 value)
{
    return static_cast<int>(qBound<qint64>(qint64(INT_MIN), value, qint64(INT_MAX)));
}

double withinLimits(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
}

} // namespace Points
