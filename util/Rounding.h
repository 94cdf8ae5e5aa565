// Rounding helpers shared by the slide show's fade step and the Math library.
#pragma once

// The nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3). Values beyond the
// int range give its bounds; NaN gives 0. The slide show's cross-fade steps are rounded by it.
int RoundHalfAwayFromZero(double x);
// x rounded to n decimal places, halves upwards: floor(x * 10^n + 0.5) / 10^n (2.5 gives 3 and
// -2.5 gives -2 for n = 0; a negative n rounds to tens, hundreds...). When 10^n is too large for
// the scaled value x is returned as it is; when it underflows to 0 the result is 0.
double RoundToDecimals(double x, int n);
// x to the power n by repeated squaring; the reciprocal for a negative n; 1 for n = 0.
double IntegerPower(double x, int n);
