#pragma once
// The program's one pseudo-random sequence. Monte Carlo tolerances and the
// expression evaluator's rand draw from it, and their arithmetic assumes the
// 15-bit range of the C library's rand(): every number lies in 0..kRandMax.
// One sequence for everything means that seeding it once makes a whole run
// repeatable; only the clock-seeding callers break that on purpose.

class RandomSource {
 public:
  static constexpr int kRandMax = 32767;

  // Restarts the sequence; the same seed always gives the same numbers.
  static void Seed(unsigned seed);
  // Seeds with the current calendar time in whole seconds.
  static void SeedFromClock();
  // The next number of the sequence, 0..kRandMax.
  static int Next();

  RandomSource() = delete;
};
