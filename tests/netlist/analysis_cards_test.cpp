// The control file's analysis cards: their texts from set-ups as the
// setup sheet leaves them, each card run in ngspice (or the program's own
// engine where ngspice alone cannot) against the circuit's analytic
// answer, and the setup texts that would break a card.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <regex>
#include <sstream>

#include "tests/engine/engine_process.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

// Shared steps for the card tests: a test draws a circuit, shapes setup_, calls Netlist() and then
// looks at the control lines and messages or runs an engine on the result.
class AnalysisCardsTest : public DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    // Switched off so that a deck holds just the analyses a test asks for; the decade sweep test
    // turns it on again where it wants one.
    setup_.DC.OperatingPoint = 0;
  }
  // Compares the whole line, so trailing and doubled blanks count: ".DC V1 0 5.0495 100m" without
  // its last blank would not match.
  bool HasCard(const std::string& line) const {
    const auto& lines = netlist_.ControlLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool HasMessage(const std::string& message) const {
    const auto& messages = netlist_.Messages();
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }
  std::string Cards() const { return ::testing::PrintToString(netlist_.ControlLines()); }
  // The index of `name` in the output list the last netlist built.
  int32_t OutputIndex(const std::string& name) const {
    // The list is filled by a netlist run. A test that needs an index therefore calls Netlist()
    // once, sets the index, and calls it again to get the card. A name that is not listed gives
    // -1.
    const auto& entries = netlist_.Setup().OutputNodes.Entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].Name == name) return int32_t(i);
    }
    return -1;
  }
  std::string RunLog() const { return ReadFileBytes(folder_.File("run.log")); }
};

// Card texts of one set-up each: the written stop, the start fixes and
// their warnings, the blanks the engine's reader expects.
struct CardCase {
  const char* name;
  // Changes a fresh copy of the drawn circuit's set-up, so a case states only what differs.
  std::function<void(TCAnalysisSetup&)> shape;
  // Each of these must be among the control lines; further lines are allowed.
  std::vector<std::string> cards;
  // Each of these must have been reported. An empty list does not demand silence, as further
  // messages are not checked.
  std::vector<std::string> messages;
};

TEST_F(AnalysisCardsTest, CardTextsFollowTheSetup) {
  const std::vector<CardCase> cases = {
      {"linear DC to a positive stop",
       [](TCAnalysisSetup& s) {
         // The sweep's values are start, stop, step, kind and enabled. A linear stop is written
         // 0.495 steps further on, 5 + 0.495 * 0.1 = 5.0495, so that rounding in the added steps
         // cannot lose the last point; being under half a step, the margin adds no point.
         s.DC.Sweep1 = TCSweepData{0.0, 5.0, 0.1, TCSweepData::kLinear, 1};
         s.DC.Source1 = "V1";
       },
       {".DC V1 0 5.0495 100m "},
       {}},
      {"linear DC to a negative stop goes past it downwards only for a negative step",
       [](TCAnalysisSetup& s) {
         // The margin follows the sign of the step, not of the stop: -5 + 0.495 * 1 = -4.505.
         s.DC.Sweep1 = TCSweepData{-10.0, -5.0, 1.0, TCSweepData::kLinear, 1};
         s.DC.Source1 = "V1";
       },
       {".DC V1 -10 -4.505 1 "},
       {}},
      {"decade DC from 0",
       [](TCAnalysisSetup& s) {
         // A logarithmic sweep can never leave 0, so the start becomes 1e-6, written 1u, with a
         // warning. The third value is points per decade here, and the stop is written without a
         // margin.
         s.DC.Sweep1 = TCSweepData{0.0, 10.0, 10.0, TCSweepData::kDecade, 1};
         s.DC.Source1 = "V1";
       },
       {".DC V1 1u 10 10 DEC "},
       {"Warning: Start point cannot be zero, set to 1e-6"}},
      {"nested DC sweep",
       [](TCAnalysisSetup& s) {
         // Only the first sweep's stop gets the margin, 1 + 0.495 * 0.5 = 1.2475; the second keeps
         // its stop of 2.
         s.DC.Sweep1 = TCSweepData{0.0, 1.0, 0.5, TCSweepData::kLinear, 1};
         s.DC.Source1 = "V1";
         s.DC.Sweep2 = TCSweepData{1.0, 2.0, 1.0, TCSweepData::kLinear, 1};
         s.DC.Source2 = "V2";
       },
       {".DC V1 0 1.2475 500m V2 1 2 1 "},
       {}},
      {"temperature sweep in place of the DC sweep",
       [](TCAnalysisSetup& s) {
         // Both sweeps are enabled, and the temperature sweep is the one that must come out: 120 +
         // 0.495 * 20 = 129.9.
         s.Temperature.Sweep = TCSweepData{-40.0, 120.0, 20.0, TCSweepData::kLinear, 1, 1};
         s.DC.Sweep1 = TCSweepData{0.0, 5.0, 1.0, TCSweepData::kLinear, 1};
         s.DC.Source1 = "V1";
       },
       {".DC Temp -40 129.9 20 "},
       {}},
      {"AC and noise from a start of 0",
       [](TCAnalysisSetup& s) {
         // The noise card takes its range from the AC sweep, so the start of 0 turns into 1m in
         // both cards. The stop reads 1Meg because SPICE takes a bare M as milli.
         s.AC.Sweep = TCSweepData{0.0, 1e6, 10, TCSweepData::kDecade, 1};
         s.Noise.Enabled = 1;
         s.Noise.OutputNode = "V(out)";
         s.Noise.InputSource = "V1";
         s.Noise.ComponentNoise = 1;
         s.Noise.PointsPerSummary = "5";
       },
       {".AC DEC 10 1m 1Meg", ".NOISE V(out) V1 DEC  10 1m 1Meg 5"},
       {}},
      {"AC by device sweep",
       [](TCAnalysisSetup& s) {
         s.AC.Sweep = TCSweepData{1.0, 1e3, 5, TCSweepData::kLinear, 1};
         s.ReRun.Reserved.Values[42] = 1.0f;
         // These two reserved texts end up at the end of the AC card, as the part and its value on
         // either side of the x.
         s.ReRun.Reserved.Texts[18] = "R1";
         s.ReRun.Reserved.Texts[19] = "4.7k";
       },
       {".AC LIN 5 1 1k R1 x 4.7k"},
       {}},
      {"pole-zero, distortion, sensitivity",
       [](TCAnalysisSetup& s) {
         // Also supplies the range of the distortion card, OCT 3 10 1k.
         s.AC.Sweep = TCSweepData{10.0, 1e3, 3, TCSweepData::kOctave, 1};
         s.PoleZero = TCPoleZeroData{};
         s.PoleZero.Enabled = 1;
         s.PoleZero.Type = TCPoleZeroData::kPoles;
         s.PoleZero.InputPositive = "in";
         s.PoleZero.InputNegative = "0";
         s.PoleZero.OutputPositive = "out";
         s.PoleZero.OutputNegative = "0";
         s.Distortion.Enabled = 1;
         s.Distortion.Type = TCDistortionData::kIntermodulation;
         // Written as the last number of the card, 900m, for intermodulation; the harmonic card in
         // the distortion test ends after its stop.
         s.Distortion.FrequencyFactor = 0.9;
         s.Sensitivity.EnableDC = 1;
         // Lies past the end of the output list, so the netlist succeeds with a warning instead of
         // failing.
         s.Sensitivity.DCOutputIndex = 99;
       },
       {".PZ in  0  out  0  VOL POL ", ".DISTO OCT 3 10 1k 900m"},
       {"Warning: No output node selected for DC sensitivity analysis"}},
      {"transient without a maximum step",
       [](TCAnalysisSetup& s) {
         s.Transient.Sweep = TCSweepData{0.0, 1e-3, 0.0, TCSweepData::kLinear, 1};
         // Without a maximum step the card uses 20u, a fiftieth of the 1 ms span, both as its step
         // and as its maximum step.
         s.Transient.MaxStep = 0.0;
       },
       {".TRAN 20u 1m 0 20u "},
       {"Netlist warning: The transient maximum step is not above 0; 20u is used"}},
      {"Fourier with an index past the outputs",
       [](TCAnalysisSetup& s) {
         s.Transient.Sweep = TCSweepData{0.0, 1e-3, 0.0, TCSweepData::kLinear, 1};
         s.Transient.MaxStep = 10e-6;
         s.Transient.FourierEnabled = 1;
         // No such output exists: the .TRAN card must still be written, and the check at the end
         // of the loop makes sure that no .FOUR card is.
         s.Transient.FourierOutputIndex = 40;
       },
       {".TRAN 10u 1m 0 10u "},
       {"Netlist warning: Invalid node name for Fourier run"}},
      {"worst-case strong corner temperature",
       [](TCAnalysisSetup& s) {
         s.ReRun.Mode = TCReRun::kModeWorstCase;
         s.ReRun.Texts[36] = "S";
       },
       {".OPTIONS TEMP=125 "},
       {}},
      {"worst-case without the corner text",
       [](TCAnalysisSetup& s) {
         s.ReRun.Mode = TCReRun::kModeWorstCase;
         // Leaves indices 0 to 35, so the corner text at 36 is just past the end. The temperature
         // then falls back to 27 with a warning.
         s.ReRun.Texts.resize(36);
       },
       {".OPTIONS TEMP=27.000000 "},
       {"Warning: Problem in setting WC temperture"}},
  };
  DrawDivider();
  // Gives the AC and noise cases a source with an AC value.
  parts_.at("V1")->record.sourceData->dc.acText = "1";
  TCAnalysisSetup plain;
  plain.Copy(setup_);
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from the same set-up; otherwise the sweeps enabled by one case would still
    // write their cards in the next.
    setup_.Copy(plain);
    c.shape(setup_);
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    for (const std::string& card : c.cards) EXPECT_TRUE(HasCard(card)) << card << Cards();
    for (const std::string& message : c.messages) {
      EXPECT_TRUE(HasMessage(message)) << message << ::testing::PrintToString(netlist_.Messages());
    }
    // Finding the prefix at position 0 with rfind means that the line starts with .FOUR.
    const bool fourier = std::any_of(netlist_.ControlLines().begin(),
                                     netlist_.ControlLines().end(),
                                     [](const std::string& l) { return l.rfind(".FOUR", 0) == 0; });
    EXPECT_FALSE(fourier && setup_.Transient.FourierOutputIndex == 40) << Cards();
  }
}

// Each case must fail as a whole: Netlist() returns false, the message names the setting, and no
// circuitModels.lib is left in the folder.
TEST_F(AnalysisCardsTest, BadSettingsFailWithTheirMessageAndNoFile) {
  struct BadCase {
    const char* name;
    std::function<void(TCAnalysisSetup&)> shape;
    std::string message;
  };
  const std::vector<BadCase> cases = {
      {"DC sweep without its source",
       [](TCAnalysisSetup& s) { s.DC.Sweep1.Enabled = 1; s.DC.Source1 = "  "; },
       "Netlist error: No DC source selected for DC Sweep analysis"},
      {"noise at a node that is no net",
       [](TCAnalysisSetup& s) {
         s.AC.Sweep.Enabled = 1;
         s.Noise.Enabled = 1;
         // The input source is valid, so the unknown net is what gets the set-up refused.
         s.Noise.OutputNode = "V(nowhere)";
         s.Noise.InputSource = "V1";
       },
       "Error: Invalid output node for noise analysis. Check the Noise setup"},
      {"pole-zero at a node that is no net",
       [](TCAnalysisSetup& s) {
         s.PoleZero.Enabled = 1;
         s.PoleZero.InputPositive = "in";
         s.PoleZero.InputNegative = "0";
         // The drawn net is called "out"; the upper-case spelling is refused, so node names are
         // matched by case.
         s.PoleZero.OutputPositive = "OUT";
         s.PoleZero.OutputNegative = "0";
       },
       "Error: Invalid Pole-Zero nodes. Check Pole-Zero setup"},
      {"a transient that ends where it starts",
       [](TCAnalysisSetup& s) {
         // Start and stop are both 1 ms, which leaves no time to simulate. The message quotes both
         // times in the card's number format.
         s.Transient.Sweep = TCSweepData{1e-3, 1e-3, 0.0, TCSweepData::kLinear, 1};
         s.Transient.MaxStep = 0.0;
       },
       "Netlist error: The transient stop time (1m) is not after its start time (1m)"},
      {"a line break in the DC source",
       [](TCAnalysisSetup& s) { s.DC.Sweep1.Enabled = 1; s.DC.Source1 = "V1\n.OP"; },
       "Netlist error: The setting DC sweep source holds a line break or another control "
       "character; correct it in the simulation setup"},
      {"a line break in the AC reference",
       [](TCAnalysisSetup& s) {
         s.AC.Sweep.Enabled = 1;
         s.ReRun.Reserved.Values[42] = 1.0f;
         // A line break at the very end is refused too, not trimmed away.
         s.ReRun.Reserved.Texts[18] = "R1\r\n";
       },
       "Netlist error: The setting AC \"Ref Des:\" holds a line break or another control "
       "character; correct it in the simulation setup"},
      {"a line break in an option value",
       [](TCAnalysisSetup& s) {
         auto& flag = s.SpiceOptions.FlagOptions.at(0);
         flag.Name = "METHOD";
         // Written out as it stands, the text after the break would become a line of its own, and
         // .END would close the deck early.
         flag.ValueText = "gear\n.END";
         flag.Include = 1;
       },
       "Netlist error: The option METHOD holds a line break or another control character"},
      {"a line break in the re-run file",
       [](TCAnalysisSetup& s) {
         s.Parametric.Sweep.Enabled = 1;
         // This target makes the sweep use the re-run file name, so the name gets checked.
         s.Parametric.Sweep.SweepTarget = 3;
         s.Parametric.ReRunFileName = "runs\n.rrn";
       },
       "Netlist error: The setting re-run file name holds a line break or another control "
       "character; correct it in the simulation setup"},
  };
  DrawDivider();
  TCAnalysisSetup plain;
  plain.Copy(setup_);
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what an earlier round may have left, so a file found after the run can only come
    // from this case.
    std::filesystem::remove(folder_.File("circuitModels.lib"));
    setup_.Copy(plain);
    c.shape(setup_);
    EXPECT_FALSE(Netlist());
    EXPECT_TRUE(HasMessage(c.message)) << ::testing::PrintToString(netlist_.Messages());
    EXPECT_FALSE(std::filesystem::exists(folder_.File("circuitModels.lib")));
  }
}

TEST_F(AnalysisCardsTest, ReRunFilesAreQuoted) {
  DrawDivider();
  setup_.Parametric.Sweep.Enabled = 1;
  setup_.Parametric.Sweep.SweepTarget = 3;
  // The blank in the folder name is the point: without quotes the path would fall apart into two
  // words on the card.
  setup_.Parametric.ReRunFileName = "/tmp/a folder/runs.rrn";
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(HasCard(".ReRuns \"/tmp/a folder/runs.rrn\"")) << Cards();
}

// ngspice runs: each sweep reaches its last point, each analysis gives the
// divider's or the RC's analytic answer.
TEST_F(AnalysisCardsTest, DcSweepsReachTheirLastPointInNgspice) {
  // GTEST_SKIP leaves the test at once, so nothing below it runs on a machine without ngspice.
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  struct Sweep {
    double start, stop, step;
  };
  // One sweep upwards from 0, one upwards to a negative stop and one downwards, so that the stop's
  // margin is tried in both directions.
  for (const Sweep sweep : {Sweep{0, 10, 1}, Sweep{-10, -5, 1}, Sweep{5, -5, -2.5}}) {
    SCOPED_TRACE(sweep.stop);
    setup_.DC.Sweep1 = TCSweepData{sweep.start, sweep.stop, sweep.step, TCSweepData::kLinear, 1};
    setup_.DC.Source1 = "V1";
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << RunLog();
    const vel::testing::RawPlot* dc = raw.Find("DC");
    ASSERT_NE(dc, nullptr);
    // Counted from the set-up's own stop, not the card's moved one: 11, 6 and 5 points. The
    // quotient is rounded because it may fall just short of a whole number.
    const size_t points = size_t(std::lround((sweep.stop - sweep.start) / sweep.step)) + 1;
    ASSERT_EQ(dc->Points(), points);
    // The divider is 1k over 3k, so V(out) is 3/4 of the source: 7.5 V at 10 V. Looking at the
    // last index proves that the stop itself was reached.
    EXPECT_NEAR(dc->Real("v(out)", points - 1), 0.75 * sweep.stop, 1e-9);
  }
}

TEST_F(AnalysisCardsTest, TemperatureSweepFollowsTheResistorsCoefficient) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  // Must stay equal to the "2m" written to R2's label below, since the expected values are worked
  // out from it.
  constexpr double kTc1 = 2e-3;
  parts_.at("R2")->record.LabelAt(7).value = "2m";
  setup_.Temperature.Sweep = TCSweepData{-25.0, 125.0, 50.0, TCSweepData::kLinear, 1, 1};
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << RunLog();
  const vel::testing::RawPlot* dc = raw.Find("DC");
  ASSERT_NE(dc, nullptr);
  // From -25 to 125 in steps of 50 makes four points; the moved stop must not add a fifth.
  ASSERT_EQ(dc->Points(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const double t = -25.0 + 50.0 * double(i);
    // Resistance is given at 27 degrees, SPICE's nominal temperature. At -25 degrees R2 is 3000 *
    // (1 - 0.002 * 52) = 2688 ohms, which gives about 7.2885 V.
    const double r2 = 3e3 * (1.0 + kTc1 * (t - 27.0));
    EXPECT_NEAR(dc->Real("v(out)", i), 10.0 * r2 / (1e3 + r2), 1e-9) << t;
  }
}

TEST_F(AnalysisCardsTest, TheDividersNoiseAndSensitivityInNgspice) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  parts_.at("V1")->record.sourceData->dc.acText = "1";
  parts_.at("V1")->record.LabelAt(2).text = "DC 10 AC 1";
  // The first run only builds the output list that OutputIndex searches below; the analyses are
  // set afterwards and netlisted by the second run.
  ASSERT_TRUE(Netlist());
  setup_.AC.Sweep = TCSweepData{1.0, 10.0, 1, TCSweepData::kDecade, 1};
  setup_.Noise.Enabled = 1;
  setup_.Noise.OutputNode = "V(out)";
  setup_.Noise.InputSource = "V1";
  setup_.Sensitivity.EnableDC = 1;
  setup_.Sensitivity.DCOutputIndex = OutputIndex("V(out)");
  // Stops here if V(out) is not listed, as the -1 would otherwise surface later as a missing
  // sensitivity plot.
  ASSERT_GE(setup_.Sensitivity.DCOutputIndex, 0);
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << RunLog();
  // Output noise of R1 parallel R2 (750 ohms) at 300.15 K: sqrt(4kTR).
  const vel::testing::RawPlot* noise = raw.Find("Noise Spectral");
  ASSERT_NE(noise, nullptr) << Cards() << RunLog();
  const double kT = 1.380649e-23 * 300.15;
  // The expected value is only about 3.5e-9 V per root hertz, so the ratio is compared with 1; an
  // absolute tolerance would have to be just as tiny to mean anything.
  EXPECT_NEAR(noise->Real("onoise_spectrum", 0) / std::sqrt(4.0 * kT * 750.0), 1.0, 1e-3);
  // dV(out)/dR1 = -V R2 / (R1 + R2)^2.
  const vel::testing::RawPlot* sens = raw.Find("Sensitivity");
  // With 10 V, 1k and 3k the value is -10 * 3000 / 4000^2 = -1.875e-3 V per ohm.
  ASSERT_NE(sens, nullptr);
  // ngspice perturbs the resistor by a millionth to find it.
  EXPECT_NEAR(sens->Real("v(r1)", 0), -1.875e-3, 1e-8);
}

TEST_F(AnalysisCardsTest, ThePoleOfTheRcIsMinusOneOverRc) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawRc();
  setup_.PoleZero.Enabled = 1;
  setup_.PoleZero.Type = TCPoleZeroData::kPoles;
  setup_.PoleZero.InputPositive = "in";
  setup_.PoleZero.InputNegative = "0";
  setup_.PoleZero.OutputPositive = "out";
  setup_.PoleZero.OutputNegative = "0";
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << RunLog();
  const vel::testing::RawPlot* pz = raw.Find("Pole-Zero");
  ASSERT_NE(pz, nullptr);
  // 1k and 1 uF give a time constant of 1 ms, so the pole lies at -1000 rad/s.
  EXPECT_NEAR(pz->Complex("v(pole(1))", 0).real(), -1.0 / (1e3 * 1e-6), 1e-6);
}

TEST_F(AnalysisCardsTest, ATransientWithoutMaximumStepRunsInNgspice) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawRc();
  setup_.Transient.Sweep = TCSweepData{0.0, 1e-3, 0.0, TCSweepData::kLinear, 1};
  // Leaves the choice of step to the netlister, which must write one that ngspice accepts.
  setup_.Transient.MaxStep = 0.0;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << RunLog();
  const vel::testing::RawPlot* tran = raw.Find("Transient");
  ASSERT_NE(tran, nullptr);
  const size_t last = tran->Points() - 1;
  EXPECT_NEAR(tran->Real("time", last), 1e-3, 1e-12);
  // The stop equals one time constant, so the output has reached 1 - 1/e, about 0.632 V. The wide
  // tolerance leaves room for the integration error of finite steps.
  EXPECT_NEAR(tran->Real("v(out)", last), 1.0 - std::exp(-1.0), 2e-3);
}

// ngspice has no decade DC sweep; the program's engine sweeps point by
// point: 1 V to 100 V, ten points a decade, the divider's 3/4 at each.
// Beside it an operating point gives what ngspice gives for the divider.
TEST_F(AnalysisCardsTest, ADecadeDcSweepRunsInTheProgramsEngine) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  // The operating point is run alone in ngspice first, to get the reference value that the
  // program's engine is held to below.
  setup_.DC.OperatingPoint = 1;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile alone = RunEngine();
  ASSERT_TRUE(alone.error.empty()) << alone.error << RunLog();
  ASSERT_FALSE(alone.plots.empty());
  const double ngspiceOut = alone.plots.front().Real("v(out)", 0);
  for (const int32_t operatingPoint : {0, 1}) {
    SCOPED_TRACE(operatingPoint);
    setup_.DC.OperatingPoint = operatingPoint;
    setup_.DC.Sweep1 = TCSweepData{1.0, 100.0, 10.0, TCSweepData::kDecade, 1};
    setup_.DC.Source1 = "V1";
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const vel::testing::RawFile raw = RunXspiceOnCircuit();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.log"));
    const vel::testing::RawPlot* dc = raw.Find("DC");
    ASSERT_NE(dc, nullptr);
    // Two decades of ten points each, plus the starting point.
    ASSERT_EQ(dc->Points(), 21u);
    for (size_t i = 0; i < dc->Points(); ++i) {
      // Point i lies at 10^(i/10) volts: i = 10 is 10 V, where the output must be 7.5 V. The
      // tolerances grow with the voltage, as the sweep spans a factor of 100.
      const double volts = std::pow(10.0, double(i) / 10.0);
      EXPECT_NEAR(dc->Real("v-sweep", i), volts, volts * 1e-9) << i;
      // The program's engine names the vector by its net alone, "out", where ngspice's file has
      // "v(out)".
      EXPECT_NEAR(dc->Real("out", i), 0.75 * volts, volts * 1e-9) << i;
    }
    const vel::testing::RawPlot* op = raw.Find("Operating");
    // The operating point plot must be there when it was asked for and absent when it was not.
    EXPECT_EQ(op != nullptr, operatingPoint != 0);
    if (op != nullptr) {
      EXPECT_NEAR(op->Real("out", 0), ngspiceOut, 1e-9);
    }
  }
}

TEST_F(AnalysisCardsTest, FourierFindsTheSinesFundamentalInTheProgramsEngine) {
  DrawDivider();
  parts_.at("V1")->record.LabelAt(2).text = "SIN(0 1 1k)";
  // Fills the output list, so that V(in) has an index for the Fourier set-up below.
  ASSERT_TRUE(Netlist());
  // Two periods of the 1 kHz sine, with a maximum step that gives at least 100 points a period.
  setup_.Transient.Sweep = TCSweepData{0.0, 2e-3, 0.0, TCSweepData::kLinear, 1};
  setup_.Transient.MaxStep = 10e-6;
  setup_.Transient.FourierEnabled = 1;
  setup_.Transient.FourierFrequency = 1e3;
  setup_.Transient.FourierOutputIndex = OutputIndex("V(in)");
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(HasCard(".FOUR 1k V(in)")) << Cards();
  // ngspice leaves .FOUR out when it writes a raw file; the program's own
  // engine runs it and logs the harmonics.
  const vel::testing::RawFile own = RunXspiceOnCircuit();
  ASSERT_TRUE(own.error.empty()) << own.error;
  const std::string log = ReadFileBytes(folder_.File("circuit.log"));
  const size_t table = log.find("Fourier analysis for v(in)");
  ASSERT_NE(table, std::string::npos) << log;
  std::smatch row;
  // Kept in a named string because the match result points into the text it searched; a temporary
  // would be gone when the groups are read.
  const std::string tail = log.substr(table);
  // Finds the row of harmonic 1 and takes its frequency and magnitude. The leading line break and
  // the blanks after the 1 keep rows such as 10 from matching.
  ASSERT_TRUE(std::regex_search(tail, row, std::regex("\\n1\\s+(\\S+)\\s+(\\S+)"))) << tail;
  EXPECT_NEAR(std::stod(row[1].str()), 1e3, 1e-6);
  // The source drives V(in) directly, so the fundamental is the sine's full amplitude of 1.
  EXPECT_NEAR(std::stod(row[2].str()), 1.0, 1e-3);
}

TEST_F(AnalysisCardsTest, NoisePrintCardsLeaveTheNoiseRunInTheProgramsEngine) {
  DrawDivider();
  parts_.at("V1")->record.sourceData->dc.acText = "1";
  parts_.at("V1")->record.LabelAt(2).text = "DC 10 AC 1";
  setup_.AC.Sweep = TCSweepData{1.0, 10.0, 1, TCSweepData::kDecade, 1};
  setup_.Noise.Enabled = 1;
  setup_.Noise.OutputNode = "V(out)";
  setup_.Noise.InputSource = "V1";
  // Both flags add output cards to the deck; the engine must drop them and still run the noise
  // analysis.
  setup_.Noise.PrintFlag = 1;
  setup_.Noise.PlotFlag = 1;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(HasCard(".PRINT NOISE INOISE ONOISE")) << Cards();
  const vel::testing::RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.log"));
  const vel::testing::RawPlot* noise = raw.Find("Noise Spectral");
  ASSERT_NE(noise, nullptr) << ReadFileBytes(folder_.File("circuit.log"));
  // The program's engine gives the spectrum as a power density (V^2/Hz).
  const double kT = 1.380649e-23 * 300.15;
  // Compared without a square root, unlike the ngspice noise test, because this value is already a
  // density of power.
  EXPECT_NEAR(noise->Real("onoise_spectrum", 0) / (4.0 * kT * 750.0), 1.0, 1e-3);
  EXPECT_NE(ReadFileBytes(folder_.File("circuit.log"))
                .find("The .PRINT and .PLOT cards are left out: the results are in the raw file"),
            std::string::npos);
}

}  // namespace

namespace {

// The RC's corner frequency 1/(2 pi RC): half the power, a quarter turn
// behind.
TEST_F(AnalysisCardsTest, TheRcIsThreeDecibelsDownAndFortyFiveDegreesBehindAtItsCorner) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawRc();
  const double corner = 1.0 / (2.0 * std::numbers::pi * 1e3 * 1e-6);
  // Start and stop are equal with one linear point, so the sweep is the single frequency of about
  // 159.155 Hz.
  setup_.AC.Sweep = TCSweepData{corner, corner, 1, TCSweepData::kLinear, 1};
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << RunLog();
  const vel::testing::RawPlot* ac = raw.Find("AC");
  ASSERT_NE(ac, nullptr) << Cards();
  ASSERT_EQ(ac->Points(), 1u);
  // The card's frequency is written to the formatter's digits.
  const double f = ac->Complex("frequency", 0).real();
  EXPECT_NEAR(f, corner, 1e-3 * corner);
  const std::complex<double> out = ac->Complex("v(out)", 0);
  // The input is 1 V, so the output's magnitude is the gain itself; half the power is -3.0103 dB.
  EXPECT_NEAR(20.0 * std::log10(std::abs(out)), -10.0 * std::log10(2.0), 1e-3);
  EXPECT_NEAR(std::arg(out) * 180.0 / std::numbers::pi, -45.0, 0.05);
}

// The program's engine runs an AC and a DC sensitivity of one deck, each
// into the raw file: dV(out)/dR1 = -V R2 / (R1 + R2)^2 with V 10 (DC) and
// 1 (AC).
TEST_F(AnalysisCardsTest, AnAcAndADcSensitivityTogetherInTheProgramsEngine) {
  DrawDivider();
  parts_.at("V1")->record.sourceData->dc.acText = "1";
  parts_.at("V1")->record.LabelAt(2).text = "DC 10 AC 1";
  ASSERT_TRUE(Netlist());
  setup_.AC.Sweep = TCSweepData{1e3, 1e3, 1, TCSweepData::kLinear, 1};
  // Turns the AC analysis itself off but leaves its range in place, which the AC sensitivity takes
  // its frequency from.
  setup_.AC.Sweep.Enabled = 0;
  setup_.Sensitivity.EnableDC = 1;
  setup_.Sensitivity.DCOutputIndex = OutputIndex("V(out)");
  setup_.Sensitivity.EnableAC = 1;
  setup_.Sensitivity.ACOutputIndex = OutputIndex("V(out)");
  ASSERT_GE(setup_.Sensitivity.DCOutputIndex, 0);
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.log"));
  const vel::testing::RawPlot* dc = nullptr;
  const vel::testing::RawPlot* ac = nullptr;
  for (const vel::testing::RawPlot& plot : raw.plots) {
    // Both sensitivity plots carry that word in their names, so they are told apart by their
    // vectors: only the AC one has a frequency.
    if (plot.plot_name.find("Sensitivity") == std::string::npos) continue;
    (plot.Index("frequency") >= 0 ? ac : dc) = &plot;
  }
  // Lists each plot with its vectors, just to make a failed check below readable.
  std::string seen;
  for (const vel::testing::RawPlot& plot : raw.plots) {
    seen += plot.plot_name + ":";
    for (const std::string& name : plot.names) seen += " " + name;
    seen += "\n";
  }
  ASSERT_NE(dc, nullptr) << Cards() << seen;
  ASSERT_NE(ac, nullptr) << Cards() << seen;
  ASSERT_GE(dc->Index("r1"), 0) << seen;
  ASSERT_GE(ac->Index("r1"), 0) << seen;
  // 10 V gives -10 * 3000 / 4000^2 = -1.875e-3.
  EXPECT_NEAR(dc->Real("r1", 0), -1.875e-3, 1e-8);
  // The AC input is 1 V instead of 10, so the size is a tenth of the DC value. Only the magnitude
  // is compared, not the phase.
  EXPECT_NEAR(std::abs(ac->Complex("r1", 0)), 1.875e-4, 1e-9);
}

}  // namespace

namespace {

// The distortion card of the transistor stage, whose base current carries
// a 1 uA distortion input, gives what the same circuit and card written by
// hand give in ngspice.
TEST_F(AnalysisCardsTest, TheDistortionCardMatchesTheSameCardWrittenByHand) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  vel::testing::TestNpnLibrary library;
  // The netlister now looks models up in the local `library`, so the previous lookup has to be
  // back before that object goes away.
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  parts_.at("Q1")->record.model.identity.name = "QN";
  // This label carries the 1 uA distortion input, written as DISTOF1 1u in the hand-made deck.
  parts_.at("I1")->record.LabelAt(6).value = "1u";
  setup_.AC.Sweep = TCSweepData{1e3, 10e3, 1, TCSweepData::kDecade, 1};
  // As with the AC sensitivity, only the sweep's range is wanted; the distortion card uses it.
  setup_.AC.Sweep.Enabled = 0;
  setup_.Distortion.Enabled = 1;
  setup_.Distortion.Type = TCDistortionData::kHarmonic;
  const bool made = Netlist();
  // Put back before the result is checked, because a failing ASSERT leaves the test and would keep
  // a pointer to the destroyed library.
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_TRUE(HasCard(".DISTO DEC 1 1k 10k")) << Cards();
  const vel::testing::RawFile ours = RunEngine();
  ASSERT_TRUE(ours.error.empty()) << ours.error << RunLog();
  // The same engine options as the netlist's, typed out.
  std::string options;
  // The results are compared to one part in 1e9, so both decks need the same solver options.
  for (const std::string& line : netlist_.ControlLines()) {
    if (line.rfind(".OPTIONS", 0) == 0) options += line + "\n";
  }
  // SPICE takes the first line as a title, so the options can only follow it. The node names must
  // match the drawn nets, since v(col) is read from both runs.
  vel::testing::WriteFileBytes(folder_.File("hand.cir"),
                               "hand-written stage\n" + options +
                               "I1 0 base DC 10u DISTOF1 1u\n"
                               "Q1 col base 0 QN\n"
                               "VCC vcc 0 DC 5\n"
                               "RC vcc col 1k\n"
                               ".MODEL QN NPN(BF=100)\n"
                               ".DISTO DEC 1 1k 10k\n"
                               ".END\n");
  const vel::testing::RawFile hand = vel::testing::RunNetlistInNgspice(folder_, folder_.File("hand.cir"));
  ASSERT_TRUE(hand.error.empty()) << hand.error << RunLog();
  size_t compared = 0;
  // Goes by the plots of the hand-written deck and finds each by name in the other run, so a plot
  // missing from the netlist's run fails.
  for (const vel::testing::RawPlot& plot : hand.plots) {
    const vel::testing::RawPlot* own = ours.Find(plot.plot_name);
    ASSERT_NE(own, nullptr) << plot.plot_name;
    ASSERT_EQ(own->Points(), plot.Points()) << plot.plot_name;
    for (size_t i = 0; i < plot.Points(); ++i) {
      const std::complex<double> expected = plot.Complex("v(col)", i);
      // The tolerance below is relative, so an expected value of 0 would let two empty results
      // pass as equal.
      EXPECT_GT(std::abs(expected), 0.0) << plot.plot_name;
      // The size of the complex difference is checked, which covers magnitude and phase together.
      EXPECT_NEAR(std::abs(own->Complex("v(col)", i) - expected), 0.0, 1e-9 * std::abs(expected))
          << plot.plot_name << " point " << i;
      ++compared;
    }
  }
  // Makes sure that the loop compared something: with no plots it would pass without a single
  // check.
  EXPECT_GE(compared, 4u);  // two harmonics at two frequencies
}

}  // namespace
