// Progress of a streamed run: ngspice's status reports placed on the
// deck's own sweep ranges.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_deck.h"
#include "engine/protocol/engine_frame.h"
#include "engine/status_progress.h"

namespace vel::engine {
namespace {

TEST(StatusProgressTest, PercentagesBecomeTheValuesReached) {
  const EngineDeck deck = TranslateDeck(
      "sweeps\nV1 in 0 DC 1 AC 1\nR1 in out 1k\nC1 out 0 1u\n.dc V1 -5 5 0.01\n.ac dec 10 10 100k\n"
      ".tran 1u 2m\n.end\n",
      ".");
  const struct {
    const char* status;
    bool placed;
    uint32_t code;
    double value;
  } cases[] = {
      {"dc: 25.0%", true, kReplyDCValue, -2.5},
      {"dc: 100.0%", true, kReplyDCValue, 5.0},
      {"ac: 50.0%", true, kReplyACFrequency, 1000.0},  // halfway along 10 Hz..100 kHz in decades
      {"ac: 0.0%", true, kReplyACFrequency, 10.0},
      {"tran: 12.5%", true, kReplyTranTime, 0.25e-3},
      {"--ready--", false, 0, 0},
      {"Source Deck", false, 0, 0},
      {"dc: lots", false, 0, 0},
  };
  for (const auto& c : cases) {
    uint32_t code = 0;
    double value = 0;
    ASSERT_EQ(ProgressFromStatus(c.status, deck, &code, &value), c.placed) << c.status;
    if (!c.placed) continue;
    EXPECT_EQ(code, c.code) << c.status;
    EXPECT_NEAR(value, c.value, 1e-9 * std::fabs(c.value) + 1e-12) << c.status;
  }
}

TEST(StatusProgressTest, ALinearAcSweepAdvancesLinearlyAndNoRangeMeansNoValue) {
  uint32_t code = 0;
  double value = 0;
  const EngineDeck linear = TranslateDeck("lin\nV1 in 0 AC 1\nR1 in 0 1k\n.ac lin 11 0 1k\n.end\n", ".");
  ASSERT_TRUE(ProgressFromStatus("ac: 40.0%", linear, &code, &value));
  EXPECT_NEAR(value, 400.0, 1e-9);
  // Without a .dc card a dc report has nothing to place it on.
  EXPECT_FALSE(ProgressFromStatus("dc: 40.0%", linear, &code, &value));
}

}  // namespace
}  // namespace vel::engine
