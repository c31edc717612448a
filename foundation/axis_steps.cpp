#include "foundation/axis_steps.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "foundation/spice_value.h"

namespace {

constexpr std::array<float, 12> kLinearLadder{1.0f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f,
                                              4.0f, 5.0f,  6.0f, 8.0f, 9.0f, 10.0f};
constexpr std::array<float, 8> kSmallPhaseLadder{1.0f, 2.0f, 2.5f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f};
constexpr std::array<float, 14> kPhaseLadder{5.0f,   7.5f,   15.0f,  30.0f,  45.0f,
                                             60.0f,  90.0f,  120.0f, 150.0f, 180.0f,
                                             240.0f, 270.0f, 360.0f, 720.0f};
constexpr float kFullTurns = 720.0f;

constexpr float kLadderSlack = 1.0f + 1e-6f;

// Below this a quotient or step is treated as no step at all.
constexpr double kSmallestStep = 1e-36;

// The first ladder value (times the decade of x) that is not below |x|.
float StepFromDecadeLadder(float x, std::span<const float> ladder) {
  if (x == 0.0f || std::isnan(x)) return 1.0f;
  const float magnitude = std::fabs(x);
  const float exponent = std::floor(std::log10(magnitude));
  float decade = static_cast<float>(PowerOfTen(exponent));
  // Decades below the PowerOfTen cut come back as 0; dividing by 1 then
  // keeps the answer a usable non-zero step.
  if (decade == 0.0f) decade = 1.0f;
  const float quotient = magnitude / decade;
  // x, its decade and the quotient each carry a float rounding, so a step
  // that already is a ladder value can come out an ulp above it; the slack
  // keeps such a step instead of moving it a whole rung up.
  for (float value : ladder) {
    if (value * kLadderSlack >= quotient) return std::copysign(decade * value, x);
  }
  // Only when PowerOfTen capped the decade (steps beyond 1e31) or x is
  // infinite: no readable value exists, and a smaller one would not cover
  // the step, so it stays as it is.
  return x;
}

// Bounds that passed the float-range clamp can still lie just beyond
// FLT_MAX (up to 2^128), and differences of bounds twice that; narrowing
// saturates instead of leaving the float range.
float NarrowToFloat(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

using NiceStep = float (*)(float);

double FitRange(double& upper, double& lower, int divisions, NiceStep nice) {
  ClampToFloatRange(upper);
  ClampToFloatRange(lower);
  if (upper != 0.0 && std::fabs((upper - lower) / (2.0 * upper)) < 1e-6) lower = upper / 2.0;
  if (upper == 0.0 && lower == 0.0) {
    upper = 1.0;
    lower = -1.0;
  }
  if (lower >= upper) {
    const double oldUpper = upper;
    upper = lower;
    lower = NarrowToFloat(oldUpper);
  }

  double d = upper - lower;
  if (d == 0.0) return 0.0;
  const int n = divisions == 0 ? 1 : divisions;
  d /= n;
  d = std::fabs(d) < kSmallestStep ? 1.0 : std::fabs(d);

  double step = nice(NarrowToFloat(d));
  if (std::fabs(step) < kSmallestStep) step = 1.0;

  const double oldLower = lower;
  double newLower = step * std::round(lower / step);
  if (newLower > oldLower) newLower -= step;
  lower = newLower;

  // Compared in single precision, as the plot will draw it.
  const double top = lower + n * step;
  if (NarrowToFloat(top) < NarrowToFloat(upper)) return -1.0;
  upper = top;
  return step;
}

double FitRangeRetry(double& upper, double& lower, int divisions, bool enable, NiceStep nice) {
  if (!enable) return -1.0;
  // The first fit only moves lower onto a whole step; from there each
  // further fit sees a slightly wider range and may pick a larger step.
  double result = FitRange(upper, lower, divisions, nice);
  for (int attempt = 0; attempt < 3; ++attempt) {
    result = FitRange(upper, lower, divisions, nice);
    if (result != -1.0) break;
  }
  return result;
}

}  // namespace

double Log10Abs(double x) { return x == 0.0 ? 0.0 : std::log10(std::fabs(x)); }

double LnAbs(double x) { return x == 0.0 ? 0.0 : std::log(std::fabs(x)); }

double PowerOfTen(double x) {
  if (std::isnan(x)) return 1.0;
  if (x > 30.0) return 1e30;
  if (x != 0.0 && std::fabs(x) < 1e-37) return 1.0;
  if (x < -37.0) return 0.0;
  // pow rather than exp(x·ln 10): exp's rounding puts exact decades below
  // 1 just under themselves (10^-2 < 0.01), which pushes decade rounding
  // up a whole decade.
  const double result = std::pow(10.0, x);
  return result < 1e-37 ? 0.0 : result;
}

float NiceAxisStep(float x) { return StepFromDecadeLadder(x, kLinearLadder); }

float NicePhaseStep(float x) {
  const float magnitude = std::fabs(x);
  if (!(magnitude >= 5.0f)) return StepFromDecadeLadder(x, kSmallPhaseLadder);
  for (float angle : kPhaseLadder) {
    if (angle >= magnitude) return std::copysign(angle, x);
  }
  // Whole turns counted in floating point: an int would overflow for
  // large steps.
  const float turns = std::trunc(magnitude / kFullTurns) + 1.0f;
  return std::copysign(turns * kFullTurns, x);
}

double FitAxisRange(double& upper, double& lower, int divisions) {
  return FitRange(upper, lower, divisions, NiceAxisStep);
}

double FitPhaseAxisRange(double& upper, double& lower, int divisions) {
  return FitRange(upper, lower, divisions, NicePhaseStep);
}

double FitAxisRangeRetry(double& upper, double& lower, int divisions, bool enable) {
  return FitRangeRetry(upper, lower, divisions, enable, NiceAxisStep);
}

double FitPhaseAxisRangeRetry(double& upper, double& lower, int divisions, bool enable) {
  return FitRangeRetry(upper, lower, divisions, enable, NicePhaseStep);
}

int DecadeExponent(double x) {
  double logarithm = Log10Abs(x);
  ClampToFloatRange(logarithm);
  const double exponent = std::floor(logarithm);
  // Only an infinite x gets here beyond ±324; saturate instead of
  // converting an out-of-range double.
  if (exponent >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (exponent <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(exponent);
}

double DecadeFloor(double x) { return PowerOfTen(DecadeExponent(x)); }

int DecadesBetween(double& upper, double& lower) {
  // Only the upper bound is rounded up, so it must be the larger one before
  // rounding: bounds handed over the wrong way round would otherwise give
  // an axis that holds neither of them (2 and 350 as 10 to 100).
  if (std::fabs(lower) > std::fabs(upper)) std::swap(upper, lower);
  const double oldUpper = upper;
  upper = DecadeFloor(upper);
  if (upper < oldUpper) upper *= 10.0;
  lower = DecadeFloor(lower);
  if (upper == lower) upper *= 10.0;
  if (lower >= upper) std::swap(upper, lower);
  return DecadeExponent(upper) - DecadeExponent(lower);
}
