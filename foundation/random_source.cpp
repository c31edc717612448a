#include "foundation/random_source.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>

namespace {

// The sequence is fully specified by the standard, so a seed gives the same
// numbers with every compiler and library; its top 15 bits are the draw.
struct SharedGenerator {
  std::mutex mutex;
  std::mt19937 engine{1u};  // as if seeded with 1, like an unseeded rand()
};

SharedGenerator& Shared() {
  static SharedGenerator shared;
  return shared;
}

constexpr int kDiscardedBits = 32 - 15;
static_assert((0xFFFFFFFFu >> kDiscardedBits) == static_cast<unsigned>(RandomSource::kRandMax));

}  // namespace

void RandomSource::Seed(unsigned seed) {
  SharedGenerator& shared = Shared();
  std::lock_guard lock(shared.mutex);
  shared.engine.seed(seed);
}

void RandomSource::SeedFromClock() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Truncation to unsigned is fine: only the variety of seeds matters.
  Seed(static_cast<unsigned>(seconds.count()));
}

int RandomSource::Next() {
  SharedGenerator& shared = Shared();
  std::lock_guard lock(shared.mutex);
  return static_cast<int>(static_cast<std::uint32_t>(shared.engine()) >> kDiscardedBits);
}
