#pragma once
// The values a run's loop-gain margins hold when the loop never crosses
// unity gain (phase) or -180 degrees (gain): shown as "Undefined" and left
// out of every comparison over the runs.

inline constexpr double kUndefinedPhaseMargin = -1000.0;
inline constexpr double kUndefinedGainMargin = -100.0;
