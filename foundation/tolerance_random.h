#pragma once
// Monte Carlo draws for toleranced parameters and two small numeric services
// that sit beside them. The tolerance is an absolute deviation scale in the
// nominal's unit; both real distributions stay within 2.97 tolerances of the
// (adjusted) nominal. All draws come from RandomSource.

#include <string>

// Uniform over nominal ± 2.97 × tolerance after AdjustToleranceRange.
double RandomUniformTolerance(double nominal, double tolerance);
// Box-Muller Gaussian, sigma 0.6513 × tolerance, clipped at ±4.56 sigma.
double RandomGaussianTolerance(double nominal, double tolerance);
// The "none" distribution: the run stores 0 as the value.
double RandomNoTolerance();

// When three tolerances reach the nominal's magnitude, makes the spread
// symmetric on a log scale (nominal ± tolerance = n/d and n·d with
// d = 1 + t/n). Pairs the formula cannot carry (nominal 0, d <= 0, or a
// result that would not be finite) are left as they are. Always true.
bool AdjustToleranceRange(double& nominal, double& tolerance);

// Percentage by which a root-sum-square total shrinks when `contribution`
// is taken out of it: 0 for non-positive inputs, 100 when it is the whole.
double NoiseContributionPercent(double contribution, double total);

// Reseeds RandomSource from the clock (whole seconds) and returns its next
// number, so two calls within the same second give the same number.
int RandomIntegerFromClock();
std::string MakeRandomNumberText();
