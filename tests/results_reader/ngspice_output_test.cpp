// Files that ngspice itself writes, in both value forms, checked against
// each other and against the RC low-pass's textbook response.

#include <cmath>
#include <map>
#include <numbers>

#include "tests/results_reader/raw_read_test_base.h"
#include "tests/support/ngspice_batch.h"

namespace vel::testing {
namespace {

// One ngspice batch run writes the same three plots as binary and as text; both files are read and
// compared value by value, then the binary read is held against the formulas for a time constant
// of 1e3 * 1e-6 = 1 ms. The test is skipped where ngspice is not installed.
constexpr double kRC = 1e3 * 1e-6;

// The pulse stays high for 1 s, far beyond the 5 ms simulated, so the transient is a plain step.
// The AC amplitude of 1 makes the output equal to the transfer function.
const char* kDeck = R"(* rc low-pass
V1 in 0 DC 1 AC 1 PULSE(0 1 0 1n 1n 1 2)
R1 in out 1k
C1 out 0 1u
.control
set filetype=binary
op
tran 10u 5m
ac dec 10 10 100k
write rc_bin.raw op1.all tran1.all ac1.all
set filetype=ascii
write rc_asc.raw op1.all tran1.all ac1.all
.endc
.end
)";

TEST_F(RawReadTest, NgspiceFilesOfBothFormsReadAlike) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const NgspiceRun ran = RunNgspiceBatch(folder, "rc", kDeck);
  ASSERT_TRUE(ran.ran) << ran.output;

  ASSERT_TRUE(Read(ReadFileBytes(folder.File("rc_asc.raw")), "ascii.out"));
  // Copied because the binary read below refills the same records.
  std::map<int, std::vector<TCSignal>> textSignals;
  for (int type : {13, 3, 1}) textSignals[type] = Record(type).Signals;

  ASSERT_TRUE(Read(ReadFileBytes(folder.File("rc_bin.raw")), "binary.out"));
  EXPECT_EQ(Values(13, 1), std::vector<double>{1.0});
  for (int type : {13, 3, 1}) {
    const auto& text = textSignals[type];
    ASSERT_EQ(Record(type).Signals.size(), text.size()) << type;
    for (size_t s = 0; s < text.size(); ++s) {
      const auto& a = Record(type).Signals[s];
      ASSERT_EQ(a.Values.values.size(), text[s].Values.values.size()) << type << " " << s;
      for (size_t k = 0; k < a.Values.values.size(); ++k) {
        // The tolerance is absolute near zero and relative for large values.
        EXPECT_NEAR(a.Values.values[k], text[s].Values.values[k], 1e-12 * (1.0 + std::fabs(a.Values.values[k])));
      }
      EXPECT_EQ(a.Values2.values.size(), text[s].Values2.values.size());
    }
  }

  // Transient: the step response 1 - exp(-t / RC).
  const auto& t = Values(3, 0);
  const auto& out = Values(3, 2);
  ASSERT_GT(t.size(), 100u);
  for (size_t k = 0; k < t.size(); k += 25) EXPECT_NEAR(out[k], 1.0 - std::exp(-t[k] / kRC), 2e-3) << t[k];

  // AC: |H| = 1 / sqrt(1 + (w RC)^2), phase -atan(w RC), in magnitude and
  // radians.
  const auto& f = Values(1, 0);
  // Four decades of ten points each, plus the end point.
  ASSERT_EQ(f.size(), 41u);
  for (size_t k = 0; k < f.size(); ++k) {
    // Already multiplied by RC: at 1 kHz it is 6.283, giving a magnitude of 0.157.
    const double w = 2.0 * std::numbers::pi * f[k] * kRC;
    EXPECT_NEAR(Values(1, 2)[k], 1.0 / std::sqrt(1.0 + w * w), 1e-6) << f[k];
    EXPECT_NEAR(Values2(1, 2)[k], -std::atan(w), 1e-6) << f[k];
  }
}

}  // namespace
}  // namespace vel::testing
