#pragma once
// Readable steps and limits for plot axes: linear axes step by 1, 1.25,
// 1.5, 2, 2.5, 3, 4, 5, 6, 8 or 9 times a power of ten, phase axes by
// angles such as 15, 30, 45 or 90 degrees, logarithmic axes by decades.
// Stateless; bounds go through the float-range clamp first because the
// plots draw in single precision.

// log10 / ln of |x|; 0 for 0.
double Log10Abs(double x);
double LnAbs(double x);

// 10^x, capped at 1e30 above and cut to 0 below 1e-37.
double PowerOfTen(double x);

// Rounds a step away from zero to the next readable value; 0 gives 1.
float NiceAxisStep(float x);
float NicePhaseStep(float x);

// Fits [lower, upper] to `divisions` whole steps. Returns the step with both
// bounds on multiples of it; or -1 when the steps fall short of upper, with
// lower already moved; or 0 for an empty range. Upper always ends as the
// larger bound.
double FitAxisRange(double& upper, double& lower, int divisions);
double FitPhaseAxisRange(double& upper, double& lower, int divisions);

// One fit, then up to three more until one succeeds (each attempt widens
// the range a little). Disabled: -1 and nothing changes.
double FitAxisRangeRetry(double& upper, double& lower, int divisions, bool enable);
double FitPhaseAxisRangeRetry(double& upper, double& lower, int divisions, bool enable);

// floor(log10 |x|); 0 for 0.
int DecadeExponent(double x);
// 10^DecadeExponent(x).
double DecadeFloor(double x);
// Moves the bounds out to whole decades (upper up, lower down, at least one
// decade apart, upper the larger) and returns how many decades they span.
int DecadesBetween(double& upper, double& lower);
