/*
 * Derives a transient run's step and, from it, a capped estimate of its points.
 */
#include "simulation/records/transient_steps.h"

#include <algorithm>
#include <cmath>

double TransientCardStep(const TCTransientSetupData& tran) {
  if (tran.MaxStep > 0.0) return tran.MaxStep;
  return (tran.Sweep.Stop - tran.Sweep.Start) / 50.0;
}

int64_t TransientPlannedPoints(const TCTransientSetupData& tran, int64_t most) {
  const double step = TransientCardStep(tran);
  const double span = tran.Sweep.Stop - tran.Sweep.Start;
  // The negated comparisons also catch NaN, which fails every ordering test.
  if (!(step > 0.0) || !(span > 0.0) || most <= 0) return 0;
  const double steps = std::ceil(span / step);
  if (!std::isfinite(steps)) return most;
  // ngspice adds points at source breakpoints and where it shortens its step.
  const double planned = steps + steps / 64.0 + 1024.0;
  // Compared as doubles first, since casting a value beyond the int64_t range is undefined. A span
  // of 64 with step 1 plans 64 + 1 + 1024 = 1089.
  return planned >= double(most) ? most : int64_t(planned);
}
