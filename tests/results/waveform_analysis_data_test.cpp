/*
 * Checks the waveform measurement settings and the calculator rows. The settings have no stored
 * bytes of their own: they are written into, and read back from, the spare values and texts of a
 * TCReRun, so most tests fill those lists by hand, load them and compare fields. Slot numbers, the
 * order of reading and the truncation of floats to ints are therefore part of what is pinned here.
 * Copying is tested separately, because the copy constructor and Copy treat the run names
 * differently. A calculator row, by contrast, is stored directly as a fixed sequence of ints.
 */
#include "results/model/waveform_analysis_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "simulation/records/rerun.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Load;
using vel::testing::Store;

TEST(WaveformAnalysisDataTest, Defaults) {
  const TCWaveformAnalyisisData d;
  EXPECT_EQ(d.PhaseMargin, 1000.0);
  EXPECT_EQ(d.GainMargin, 1000.0);
  EXPECT_EQ(d.LoopGainPhaseReference, -180.0);
  EXPECT_EQ(d.FirstCrossing, 2);
  EXPECT_EQ(d.LastCrossing, 3);
  EXPECT_EQ(d.FrequencyEdge, 1);
  EXPECT_EQ(d.FirstCrossingTime, -1.0);
  EXPECT_EQ((std::vector<double>{d.PulseMaxLevel, d.PulseMidLevel, d.PulseMinLevel}),
            (std::vector<double>{1.0, 0.0, -1.0}));
  EXPECT_EQ(d.PulseRun, "Single Run");
  EXPECT_EQ(d.PowerRun, "Single Run");
  EXPECT_EQ(d.AveragesRun, "Single Run");
  EXPECT_EQ(d.PowerMouseProbing, 1);
  EXPECT_EQ(d.ExtraSetting, "1");
  // Store is given a non-const reference, hence the cast on the const record. An empty result
  // means the class writes no bytes at all.
  EXPECT_TRUE(Store(const_cast<TCWaveformAnalyisisData&>(d)).empty()) << "never part of a file";
}

TEST(WaveformAnalysisDataTest, CopiesLeaveTheChosenRunsBehind) {
  TCWaveformAnalyisisData source;
  source.PulseRun = "Run 3";
  source.PowerRun = "Run 4";
  source.AveragesRun = "Run 5";
  source.PulseWidth = 2e-6;
  source.FrequencySignal = "out";

  const TCWaveformAnalyisisData constructed(source);
  // The name is empty here, not "Single Run": copy construction neither takes the source's run nor
  // falls back to the default. AveragesRun is not among the names left behind.
  EXPECT_EQ(constructed.PulseRun, "") << "a copy-constructed record starts without them";
  EXPECT_EQ(constructed.PowerRun, "");
  EXPECT_EQ(constructed.AveragesRun, "Run 5");
  EXPECT_EQ(constructed.PulseWidth, 2e-6);

  TCWaveformAnalyisisData target;
  target.PulseRun = "mine";
  target.Copy(source);
  EXPECT_EQ(target.PulseRun, "mine") << "Copy keeps the target's own";
  EXPECT_EQ(target.PowerRun, "Single Run");
  EXPECT_EQ(target.FrequencySignal, "out");
  // Declared first and assigned on the next line on purpose: an initialisation with = would call
  // the copy constructor and leave PulseRun empty.
  TCWaveformAnalyisisData assigned;
  assigned = source;
  EXPECT_EQ(assigned.PulseRun, "Single Run") << "assignment is Copy";
}

TEST(WaveformAnalysisDataTest, CalculatorRowsAreNineInts) {
  TCMathFunctionData row;
  ByteBuilder b;
  for (int32_t v : {0, 0, 1, 1, -1, -1, 0, 0, 0}) b.I32(v);
  EXPECT_EQ(Store(row), b.bytes());
  ByteBuilder other;
  // Nine different values, so two fields swapped in the loader show up in the comparison below,
  // even if the writer swaps them back.
  for (int32_t v : {5, 4, 3, 2, 1, 0, -1, -2, -3}) other.I32(v);
  TCMathFunctionData loaded;
  EXPECT_EQ(Load(loaded, other.bytes()), 0u);
  EXPECT_EQ((std::vector<int32_t>{loaded.FunctionCode, loaded.OperatorCode, loaded.SignalA,
                                  loaded.SignalB, loaded.MagnitudeDisplay, loaded.PhaseDisplay,
                                  loaded.CalculatorEnabled, loaded.SourcePlotType, loaded.Spare}),
            (std::vector<int32_t>{5, 4, 3, 2, 1, 0, -1, -2, -3}));
  EXPECT_EQ(Store(loaded), other.bytes());
}

TEST(WaveformAnalysisDataTest, SettingsLoadFromTheSpareSlots) {
  TCReRun reRun;
  reRun.Reserved.Values.assign(43, 0.0f);
  reRun.Reserved.Texts.assign(21, "");
  // Each slot holds its own index plus a half, so a loaded number tells where it came from:
  // PulseWidth 20.5 is slot 20, and the int ShowPulseData turns 8.5 into 8.
  for (size_t i = 8; i < 32; ++i) reRun.Reserved.Values[i] = float(i) + 0.5f;
  // Chosen to tell truncation from the alternatives: rounding would make 2.9 a 3, and both
  // rounding and flooring would make -1.7 a -2.
  reRun.Reserved.Values[12] = 2.9f;
  reRun.Reserved.Values[18] = -1.7f;
  for (size_t i = 2; i <= 10; ++i) reRun.Reserved.Texts[i] = "text " + std::to_string(i);
  reRun.Reserved.Texts[20] = "extra";

  TCWaveformAnalyisisData d;
  d.LoadFromSetupValues(reRun);
  EXPECT_EQ(d.PulseCount, 2) << "2.9 truncates to 2";
  EXPECT_EQ(d.PulsePolarity, -1) << "truncation toward zero";
  EXPECT_EQ(d.ShowPulseData, 8);
  EXPECT_EQ(d.PulseMaxLevel, 9.5);
  EXPECT_EQ(d.PulseCentreTime, 19.5);
  EXPECT_EQ(d.PulseWidth, 20.5);
  EXPECT_EQ(d.PeriodStartTime, 23.5);
  EXPECT_EQ(d.PowerMouseProbing, 26);
  EXPECT_EQ(d.AveragesEndTime, 31.5);
  EXPECT_EQ(d.ShowAverages, 29);
  EXPECT_EQ(d.PulseSignal, "text 2");
  EXPECT_EQ(d.PulseReferenceSignal, "text 3");
  EXPECT_EQ(d.PulseRun, "text 4");
  EXPECT_EQ(d.PowerComponent, "text 7");
  EXPECT_EQ(d.PowerRun, "text 8");
  EXPECT_EQ(d.AveragesSignal, "text 9");
  EXPECT_EQ(d.AveragesRun, "text 10");
  EXPECT_EQ(d.ExtraSetting, "extra");
}

TEST(WaveformAnalysisDataTest, ShortSpareListsStopAtTheMissingSlot) {
  TCReRun reRun;
  // Thirty-two values reach index 31, the highest the settings read, so only the text list is
  // short.
  reRun.Reserved.Values.assign(32, 1.0f);
  reRun.Reserved.Texts.assign(20, "t");  // text 20 is missing
  TCWaveformAnalyisisData d;
  EXPECT_THROW(d.LoadFromSetupValues(reRun), std::invalid_argument);
  EXPECT_EQ(d.ShowAverages, 1) << "every slot before the missing one was taken";
  EXPECT_EQ(d.ExtraSetting, "1");

  // Twenty values end at index 19, so slots 18 and 19 still load before the exception. The record
  // keeps what it took, and a caller that catches the exception holds a partly loaded one.
  reRun.Reserved.Values.assign(20, 3.0f);
  reRun.Reserved.Texts.assign(21, "t");
  TCWaveformAnalyisisData e;
  EXPECT_THROW(e.LoadFromSetupValues(reRun), std::invalid_argument);
  EXPECT_EQ(e.PulseCentreTime, 3.0) << "value 19 comes before 18";
  EXPECT_EQ(e.PulsePolarity, 3);
  EXPECT_EQ(e.PulseDelay, 0.0) << "value 22 is the first one missing";
}

TEST(WaveformAnalysisDataTest, SettingsRoundTripThroughTheSetupSlots) {
  TCWaveformAnalyisisData d;
  d.ShowPulseData = 1;
  d.PulseMaxLevel = 5.0;
  d.PulseCount = 3;
  // The slots are floats and the fields doubles, so the fractions used here are exact in binary. A
  // value such as 0.1 would come back slightly changed and fail the equality at the end.
  d.RiseTime = 0.25;
  d.PulsePolarity = -1;
  d.PulseWidth = 0.5;
  d.PeriodStartTime = 0.125;
  d.PowerMouseProbing = 0;
  d.PowerEndTime = 2.0;
  d.ShowAverages = 1;
  d.AveragesStartTime = 1.5;
  d.PulseSignal = "out";
  d.PulseReferenceSignal = "in";
  d.PulseRun = "Run 2";
  d.PowerVoltageSignal = "v";
  d.PowerCurrentSignal = "i";
  d.PowerComponent = "R1";
  d.PowerRun = "Run 3";
  d.AveragesSignal = "a";
  d.AveragesRun = "Run 4";
  d.ExtraSetting = "7";

  TCReRun reRun;
  reRun.Reserved.Values.assign(43, 0.0f);
  reRun.Reserved.Texts.assign(21, "");
  reRun.StoreSignalAnalysisSettings(d.MakeSignalAnalysisSlots());
  TCWaveformAnalyisisData back;
  back.LoadFromSetupValues(reRun);
  EXPECT_EQ(back, d) << "every setting the slots keep comes back";
}

}  // namespace
