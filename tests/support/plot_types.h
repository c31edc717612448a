#pragma once
// The plot type numbers a run's records are indexed by.

namespace vel::testing {

constexpr int kDc = 0;
constexpr int kAc = 1;
constexpr int kNoise = 2;
constexpr int kTransient = 3;
constexpr int kFourier = 4;
constexpr int kPoleZero = 9;
constexpr int kCalculator = 12;
constexpr int kOp = 13;
constexpr int kIntegratedNoise = 14;

}  // namespace vel::testing
