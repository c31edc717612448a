#pragma once
// The setup-sheet benchmarks' figure: one showing timed at 1,000 and at
// 10,000 names, and the ratio of the two beside its goal.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

// Times `showingMs` at both sizes in turn, `rounds` times each after one
// warm-up, so that a change in the machine's load falls on both sizes
// alike; prints the medians and their ratio beside the goal (each tenfold
// step at most 15 times the cost). False when the goal is not met.
inline bool PrintTenfoldRatio(const char* name, const char* unit, const std::function<double(size_t)>& showingMs,
                              int rounds = 15) {
  constexpr double kGoalRatio = 15.0;
  constexpr size_t kSmall = 1000, kLarge = 10000;
  showingMs(kSmall);
  std::vector<double> small, large;
  for (int round = 0; round < rounds; ++round) {
    small.push_back(showingMs(kSmall));
    large.push_back(showingMs(kLarge));
  }
  const auto median = [](std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  const double smallMs = median(small), largeMs = median(large);
  const double ratio = largeMs / std::max(smallMs, 1e-6);
  const bool met = ratio <= kGoalRatio;
  std::printf("%-14s 1,000 %s %8.2f ms   10,000 %s %8.2f ms   ratio %5.2f (goal <= %.0f) %s\n", name, unit,
              smallMs, unit, largeMs, ratio, kGoalRatio, met ? "met" : "NOT MET");
  return met;
}
