// What the plain read services do after every run of a sweep is read:
// run 0's choice of signals (restored from its settings cache) becomes
// every run's when the run count grew, and every header holds the ranges
// over all runs.

#include "results/reader/read_all_runs.h"
#include "tests/results_reader/raw_read_test_base.h"

namespace vel::testing {
namespace {

std::string PostProcessedRun(double value) {
  return RawHeader("Transient Analysis", "real", {"time\ttime", "out\tvoltage"}, "2", "Binary:") +
         Doubles({0.0, value, 1e-3, -value / 2.0});
}

class RunPostProcessingTest : public RawReadTest {};

TEST_F(RunPostProcessingTest, GrownRunsTakeRunZerosChoiceAndCommonRanges) {
  WriteFileBytes(folder.File("amp.out"), PostProcessedRun(10.0));
  WriteFileBytes(folder.File("amp1.out"), PostProcessedRun(30.0));
  WriteFileBytes(folder.File("amp2.out"), PostProcessedRun(20.0));
  TCRawReadServices plain;
  {
    // A first read of run 0 alone, whose cache then keeps "out" shown.
    TCWaveformDataRuns first;
    ASSERT_TRUE(ReadAllRuns(first, folder.File("amp.out"), 1, &owner, &plain, &settings, 0));
    first.GetRun(0)->Records[3].Signals[1].MagnitudeDisplay = 0;
    ASSERT_TRUE(first.SaveRunCaches(folder.File("amp.out"), 0));
  }
  ASSERT_TRUE(ReadAllRuns(runs, folder.File("amp.out"), 3, &owner, &plain, &settings, 0));
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const TCOutputWaveformDataRecord& record = runs.GetRun(r)->Records[3];
    EXPECT_EQ(record.Signals[1].MagnitudeDisplay, 0);
    EXPECT_EQ(record.Header.CommonMagnitudeMax, 30.0);
    EXPECT_EQ(record.Header.CommonMagnitudeMin, -15.0);
  }
}

}  // namespace
}  // namespace vel::testing
