/*
 * Integer and decimal rounding built on trunc and floor, with an integer power by repeated
 * squaring that RoundToDecimals uses for its scale of 10^n.
 */
#include "util/Rounding.h"

#include <climits>
#include <cmath>

int RoundHalfAwayFromZero(double x)
{
    if (std::isnan(x))
        return 0;
    double dTrunc = std::trunc(x);
    // The fraction that trunc leaves decides: 2.5 leaves 0.5 and becomes 3, and -2.5 leaves 0.5
    // and becomes -3.
    if (x > 0 && x - dTrunc >= 0.5)
        dTrunc += 1;
    else if (x <= 0 && dTrunc - x >= 0.5)
        dTrunc -= 1;
    if (dTrunc >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (dTrunc <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(dTrunc);
}

double RoundToDecimals(double x, int n)
{
    const double p = IntegerPower(10, n);
    if (p == 0)
        return 0;
    const double dScaled = x * p;
    if (!std::isfinite(dScaled) || !std::isfinite(p))
        return x;
    return std::floor(dScaled + 0.5) / p;
}

double IntegerPower(double x, int n)
{
    // The magnitude as unsigned, so that INT_MIN has one too.
    unsigned int nBits = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
    double dResult = 1;
    // Each set bit of n multiplies in x raised to that bit's power of two: n = 5 (binary 101)
    // gives x * x^4.
    for (double dSquare = x; nBits; nBits >>= 1, dSquare *= dSquare) {
        if (nBits & 1)
            dResult *= dSquare;
    }
    return n < 0 ? 1 / dResult : dResult;
}
