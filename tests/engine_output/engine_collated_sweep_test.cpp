// A parametric sweep read from the files the engine program writes: four
// divider runs with R2 = 1k .. 4k, collated into the divider's output
// against R2.

#include <string>
#include <vector>

#include "results/reader/read_all_runs.h"
#include "tests/results_reader/raw_read_test_base.h"
#include "tests/engine/engine_process.h"

namespace vel::testing {
namespace {

constexpr double kEngineSweepVolts = 10.0;
constexpr double kEngineSweepR1 = 1000.0;

std::string EngineDividerDeck(double r2) {
  return "* divider\nV1 in 0 DC 10\nR1 in out 1k\nR2 out 0 " + std::to_string(r2) +
         "\n.tran 0.1m 1m\n.end\n";
}

class EngineCollatedSweepTest : public RawReadTest {
 protected:
  // Runs the four decks through the engine program, run k writing its
  // output under the name the run list gives it (amp.out, amp1.out, ...).
  bool RunSweep() {
    for (int k = 0; k < 4; ++k) {
      const std::string deck = folder.File("div" + std::to_string(k) + ".cir");
      WriteFileBytes(deck, EngineDividerDeck(1000.0 * (k + 1)));
      const std::string raw = folder.File(k == 0 ? "amp.out" : "amp" + std::to_string(k) + ".out");
      if (RunXspice({"-r", raw, "-b", deck}, folder.Path().string()) != 0) return false;
    }
    return true;
  }
  void SetUpSweep(int target) {
    TCParametricSetupData& p = owner.setup.Parametric;
    p.Entries.resize(1);
    p.Entries[0].ParameterName = "R2";
    p.Entries[0].Sweep = TCSweepData(1000.0, 4000.0, 1000.0, TCSweepData::kLinear, 1);
    p.Sweep.SweepTarget = target;
    p.Sweep.Enabled = 1;
    p.CollatedSignal = "out";
    p.CollatedTime = "0.5m";
    p.CollatedEnable = 1;
  }
  std::vector<double> Collated(const std::string& name) {
    for (const TCSignal& s : runs.GetRun(0)->Records[3].Signals) {
      if (s.Name == name) return s.Values.values;
    }
    return {};
  }
};

TEST_F(EngineCollatedSweepTest, EngineRunsCollateIntoValueAgainstParameter) {
  ASSERT_TRUE(RunSweep());
  SetUpSweep(2);
  ASSERT_TRUE(ReadAllRuns(runs, folder.File("amp.out"), 4, &owner, &services, &settings, 0));
  const std::vector<double> x = Collated("R2_ParamX");
  const std::vector<double> y = Collated("out_ValueY");
  ASSERT_EQ(x.size(), 4u);
  ASSERT_EQ(y.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    const double r2 = 1000.0 * double(k + 1);
    EXPECT_DOUBLE_EQ(x[k], r2);
    EXPECT_NEAR(y[k], kEngineSweepVolts * r2 / (kEngineSweepR1 + r2), 1e-6) << r2;
  }

  // The same files read as a list with a base run: run 0 is left out.
  SetUpSweep(3);
  ASSERT_TRUE(ReadAllRuns(runs, folder.File("amp.out"), 4, &owner, &services, &settings, 0));
  const std::vector<double> listed = Collated("out_ValueY");
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_NEAR(listed[0], kEngineSweepVolts * 2000.0 / 3000.0, 1e-6);
  EXPECT_EQ(Collated("R2_ParamX").front(), 1000.0);

  // A test time past the run's end finds no point in any run.
  SetUpSweep(2);
  owner.setup.Parametric.CollatedTime = "5m";
  owner.lines.clear();
  ASSERT_TRUE(ReadAllRuns(runs, folder.File("amp.out"), 4, &owner, &services, &settings, 0));
  EXPECT_TRUE(Collated("out_ValueY").empty());
  EXPECT_EQ(CountTitle("Warning"), 4);
}

}  // namespace
}  // namespace vel::testing
