#include "data/rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

double roundHalfEven(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    // Work on the shortest decimal text of the value, so 2.675 counts as the
    // half it was typed as rather than its binary neighbour.
    const double scale = std::pow(10.0, digits);
    double scaled = value * scale;
    // From 2^52 up a double holds no fraction to round, and its digits would
    // not fit the text below.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0)
        return value;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", 6, scaled);
    double clean = std::strtod(buf, nullptr);
    double fl = std::floor(clean);
    double diff = clean - fl;
    double r;
    if (diff > 0.5)
        r = fl + 1;
    else if (diff < 0.5)
        r = fl;
    else
        r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    return r / scale;
}
