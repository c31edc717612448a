/*
 * Checks the stored byte layout of the single analysis records and what loading makes of it. Store
 * turns a record into bytes that are compared with a hand-built ByteBuilder sequence, and Load
 * reads bytes into a record and answers how many were left unread, so 0 means that the block was
 * consumed exactly. The tests also pin which fields CopySettings carries over and that a block
 * which ends early throws without changing the record. The last test looks the classes up by name
 * in the class registry, which has to be filled first.
 */
#include "simulation/records/analysis_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/records/simulation_record_classes.h"
#include "simulation/records/transient_setup_data.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// The transient block of a default record up to its marker.
ByteBuilder DefaultTransientHead() {
  // Callers append the marker themselves, and after a marker of 2 or -2 also the flags word, which
  // lets them build current, older and cut-off blocks from one head.
  ByteBuilder b;
  b.F64(0.0).F64(0.0010000000474974513).F64(0.000009999999747378752);
  b.U8(0).U8(2).I16(0).I32(0);  // decade kind, format 2, target 0, disabled
  b.Str("");
  b.F64(1000000.0).F64(0.000009999999747378752);  // Fourier frequency, MaxStep
  b.I32(0).I32(0);                                 // Fourier enabled, output index
  b.Str("").Str("");
  b.I32(0).I32(0).I32(0);  // print/plot transient, print Fourier
  return b;
}

// The defaults are 0.001 and 0.00001 rounded to float and then widened to double. The comparisons
// are exact, so a default written as a plain double such as 1e-3 would fail here and change the
// stored bytes.
TEST(TransientSetupTest, DefaultBlockWidensTheSinglePrecisionDefaults) {
  TCTransientSetupData transient;
  EXPECT_EQ(transient.Sweep.Stop, 0.0010000000474974513);
  EXPECT_EQ(transient.Sweep.Step, 0.000009999999747378752);
  EXPECT_EQ(transient.MaxStep, 0.000009999999747378752);
  // The number is a field of the record but has no place in the block: the expected bytes go from
  // the head straight to the marker and the flags.
  EXPECT_EQ(transient.SchemaNumber, 101);
  // Flags: FlagsValid (bit 1) and FullScaleMarching (bit 4).
  const Bytes expected = DefaultTransientHead().I32(-2).I32(0x12).bytes();
  EXPECT_EQ(Store(transient), expected);
}

// Sets the fields away from their defaults, so that one which is dropped or read in the wrong
// order shows up in the comparison at the end.
TEST(TransientSetupTest, FieldsRoundTripAndFlagsBecomeBits) {
  TCTransientSetupData transient;
  transient.Sweep = {1e-6, 2e-3, 5e-7, TCSweepData::kLinear, 1};
  transient.FourierFrequency = 50.0;
  transient.MaxStep = 1e-7;
  transient.FourierEnabled = 1;
  transient.FourierOutputIndex = 3;
  transient.Text1 = "a";
  transient.Text2 = "b";
  transient.PrintTransient = 1;
  transient.PlotTransient = 1;
  transient.PrintFourier = 1;
  transient.PlotFourier = 1;
  // Any nonzero value is stored as one bit, so this 7 comes back as 1.
  transient.UseInitialConditions = 7;
  transient.FlagsValid = 0;
  transient.FullScaleMarching = 0;
  transient.RealTimeChanges = 1;
  const Bytes bytes = Store(transient);
  // Marker 2 for PlotFourier 1; flags bits 0 and 5.
  const Bytes tail = ByteBuilder().I32(2).I32(0x21).bytes();
  ASSERT_GE(bytes.size(), tail.size());
  // The last eight bytes are two 32-bit words, the marker and the flags. 0x21 is 1 for
  // UseInitialConditions plus 32 for RealTimeChanges.
  EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), tail);

  TCTransientSetupData loaded;
  loaded.SchemaNumber = 55;
  EXPECT_EQ(Load(loaded, bytes), 0u);
  EXPECT_EQ(loaded.SchemaNumber, 55) << "never read from a file";
  EXPECT_EQ(loaded.UseInitialConditions, 1);
  EXPECT_EQ(loaded.RealTimeChanges, 1);
  // Evens out the two intended differences, the unstored schema number and the 7 that became 1,
  // before the records are compared as a whole.
  loaded.SchemaNumber = 101;
  transient.UseInitialConditions = 1;
  EXPECT_EQ(loaded, transient);
}

// The marker carries PlotFourier as a sign: 1 is written as 2, and 0 or another value such as 5 as
// -2. Reading -2 gives 0, which replaces the 1 set beforehand.
TEST(TransientSetupTest, PlotFourierSurvivesOnlyAsOne) {
  TCTransientSetupData transient;
  transient.PlotFourier = 5;
  const Bytes bytes = Store(transient);
  EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end() - 4), ByteBuilder().I32(-2).bytes());
  TCTransientSetupData loaded;
  loaded.PlotFourier = 1;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.PlotFourier, 0);
}

// The trailing 0x3F has all six low bits set. Were it taken for the flags word,
// UseInitialConditions would turn to 1 and no bytes would be left; instead its four bytes remain
// for the next reader.
TEST(TransientSetupTest, OlderMarkerHasNoFlagsWord) {
  // A marker of 0: the flags keep their values and the next block starts
  // right after the marker.
  const Bytes bytes = DefaultTransientHead().I32(0).I32(0x3F).bytes();
  TCTransientSetupData loaded;
  // Set to values that differ from the defaults, so that a field left alone can be told from one
  // that was reset.
  loaded.PlotFourier = 1;
  loaded.MarchingWaveforms = 1;
  EXPECT_EQ(Load(loaded, bytes), 4u);
  EXPECT_EQ(loaded.PlotFourier, 1);
  EXPECT_EQ(loaded.MarchingWaveforms, 1);
  EXPECT_EQ(loaded.UseInitialConditions, 0);
}

// The two texts and the Fourier output index belong to one schematic. Text1 keeps the target's own
// value, while Text2 and the index stay at their defaults although the source has others.
TEST(TransientSetupTest, SettingsCopyLeavesTheTextsAndFourierOutput) {
  TCTransientSetupData source;
  source.Text1 = "s1";
  source.Text2 = "s2";
  source.FourierOutputIndex = 4;
  source.MaxStep = 1.0;
  source.MarchingWaveforms = 1;
  TCTransientSetupData target;
  target.Text1 = "t1";
  target.CopySettings(source);
  EXPECT_EQ(target.Text1, "t1");
  EXPECT_EQ(target.Text2, "");
  EXPECT_EQ(target.FourierOutputIndex, 0);
  EXPECT_EQ(target.MaxStep, 1.0);
  EXPECT_EQ(target.MarchingWaveforms, 1);
}

TEST(AnalysisRecordsTest, NoiseBlockOrder) {
  TCNoiseSetupData noise;
  EXPECT_EQ(Store(noise), ByteBuilder()
                              .I32(0)
                              .I32(0)
                              .Str("1")
                              .I32(0)
                              .Str("???")
                              .Str("???")
                              .Str("")
                              .I32(0)
                              .I32(0)
                              .bytes());
  // The numbers after the two switches differ from each other, so an exchange of the output index
  // and the print and plot flags would be noticed.
  const Bytes stored = ByteBuilder()
                           .I32(1)
                           .I32(1)
                           .Str("5")
                           .I32(2)
                           .Str("V1")
                           .Str("out")
                           .Str("x")
                           .I32(3)
                           .I32(4)
                           .bytes();
  EXPECT_EQ(Load(noise, stored), 0u);
  EXPECT_EQ(noise.Enabled, 1);
  EXPECT_EQ(noise.ComponentNoise, 1);
  EXPECT_EQ(noise.PointsPerSummary, "5");
  EXPECT_EQ(noise.OutputIndex, 2);
  EXPECT_EQ(noise.InputSource, "V1");
  EXPECT_EQ(noise.OutputNode, "out");
  EXPECT_EQ(noise.ExtraText, "x");
  EXPECT_EQ(noise.PrintFlag, 3);
  EXPECT_EQ(noise.PlotFlag, 4);
  EXPECT_EQ(Store(noise), stored);

  TCNoiseSetupData target;
  target.CopySettings(noise);
  EXPECT_EQ(target.InputSource, "???") << "names of one schematic stay";
  EXPECT_EQ(target.OutputIndex, 0);
  EXPECT_EQ(target.PointsPerSummary, "5");
  EXPECT_EQ(target.PlotFlag, 4);
}

// The order is not uniform: AC comes before DC for the switches and the output names, but DC
// before AC for the output indexes. The values 1 to 6 are distinct to catch a swap.
TEST(AnalysisRecordsTest, SensitivityBlockOrder) {
  const Bytes stored = ByteBuilder()
                           .I32(1)  // AC
                           .I32(2)  // DC
                           .I32(3)  // DC output index
                           .I32(4)  // AC output index
                           .I32(5)
                           .I32(6)
                           .Str("acout")
                           .Str("dcout")
                           .Str("x")
                           .bytes();
  TCSensitivitySetupData sensitivity;
  EXPECT_EQ(Load(sensitivity, stored), 0u);
  EXPECT_EQ(sensitivity.EnableAC, 1);
  // The switch is kept as the stored integer and not reduced to 0 or 1, so storing again gives the
  // same bytes.
  EXPECT_EQ(sensitivity.EnableDC, 2);
  EXPECT_EQ(sensitivity.DCOutputIndex, 3);
  EXPECT_EQ(sensitivity.ACOutputIndex, 4);
  EXPECT_EQ(sensitivity.SpareA, 5);
  EXPECT_EQ(sensitivity.SpareB, 6);
  EXPECT_EQ(sensitivity.ACOutput, "acout");
  EXPECT_EQ(sensitivity.DCOutput, "dcout");
  EXPECT_EQ(Store(sensitivity), stored);

  TCSensitivitySetupData target;
  target.CopySettings(sensitivity);
  EXPECT_EQ(target.ACOutput, "");
  EXPECT_EQ(target.ACOutputIndex, 0);
  EXPECT_EQ(target.EnableDC, 2);
  EXPECT_EQ(target.SpareB, 6);
}

TEST(AnalysisRecordsTest, TemperatureSweepAlwaysLoadsAsOneEngineRun) {
  TCTemperatureSetupData temperature;
  EXPECT_EQ(Store(temperature),
            ByteBuilder().F64(0).F64(70).F64(10).U8(1).U8(2).I16(1).I32(0).Str("").bytes());
  temperature.Sweep.SweepTarget = 0;
  const Bytes stored = Store(temperature);
  TCTemperatureSetupData loaded;
  // The default target is already 1, so both the stored bytes and the receiving record are set to
  // 0; the 1 found afterwards can come from Load alone.
  loaded.Sweep.SweepTarget = 0;
  Load(loaded, stored);
  EXPECT_EQ(loaded.Sweep.SweepTarget, 1);
  // Starts at a value outside the default sweep of 0 to 70, which shows that First really wrote
  // its answer. It does so although the sweep is disabled.
  double first = -1.0;
  ASSERT_TRUE(loaded.First(first));
  EXPECT_EQ(first, 0.0);
}

// Type precedes Enabled, and the four node names stand between these and the spare numbers.
TEST(AnalysisRecordsTest, PoleZeroBlockOrder) {
  TCPoleZeroData poleZero;
  EXPECT_EQ(Store(poleZero),
            ByteBuilder().I32(2).I32(0).Str("").Str("").Str("").Str("").I32(0).I32(0).bytes());
  const Bytes stored =
      ByteBuilder().I32(1).I32(1).Str("in").Str("0").Str("out").Str("ref").I32(7).I32(8).bytes();
  EXPECT_EQ(Load(poleZero, stored), 0u);
  EXPECT_EQ(poleZero.Type, TCPoleZeroData::kZeros);
  EXPECT_EQ(poleZero.InputPositive, "in");
  EXPECT_EQ(poleZero.InputNegative, "0");
  EXPECT_EQ(poleZero.OutputPositive, "out");
  EXPECT_EQ(poleZero.OutputNegative, "ref");
  EXPECT_EQ(Store(poleZero), stored);

  // Type and Enabled are copied, the node names and SpareA are not. The sensitivity record differs
  // here: its SpareB is copied.
  TCPoleZeroData target;
  target.CopySettings(poleZero);
  EXPECT_EQ(target.Type, 1);
  EXPECT_EQ(target.Enabled, 1);
  EXPECT_EQ(target.InputPositive, "");
  EXPECT_EQ(target.SpareA, 0);
}

// The block has no strings, hence its fixed size: two 32-bit words, one double and two more words,
// 4 + 4 + 8 + 4 + 4 = 24.
TEST(AnalysisRecordsTest, DistortionBlockIsAlways24Bytes) {
  TCDistortionData distortion;
  EXPECT_EQ(Store(distortion), ByteBuilder().I32(0).I32(0).F64(0.9).I32(0).I32(0).bytes());
  distortion.Type = TCDistortionData::kIntermodulation;
  distortion.Enabled = 1;
  distortion.FrequencyFactor = 0.25;
  distortion.SpareA = -1;
  distortion.SpareB = 1 << 30;
  const Bytes stored = Store(distortion);
  EXPECT_EQ(stored.size(), 24u);
  TCDistortionData loaded;
  EXPECT_EQ(Load(loaded, stored), 0u);
  EXPECT_EQ(loaded, distortion);
}

TEST(AnalysisRecordsTest, ShortBlocksLeaveTheRecordsAsTheyWere) {
  TCNoiseSetupData noise;
  noise.OutputNode = "before";
  const TCNoiseSetupData noiseBefore = noise;
  // The bytes end after PointsPerSummary. The two switches were readable and differ from the
  // record's values, yet they must not stick once the output index is found missing.
  EXPECT_THROW(Load(noise, ByteBuilder().I32(1).I32(1).Str("5").bytes()), vel::ArchiveException);
  EXPECT_EQ(noise, noiseBefore);

  TCTransientSetupData transient;
  transient.Text1 = "before";
  const TCTransientSetupData transientBefore = transient;
  // A marker of 2 announces a flags word. The head holds an empty Text1, so "before" survives only
  // if nothing is taken over ahead of the last read.
  EXPECT_THROW(Load(transient, DefaultTransientHead().I32(2).bytes()), vel::ArchiveException)
      << "the flags word is missing";
  EXPECT_EQ(transient, transientBefore);
}

TEST(AnalysisRecordsTest, CreatedByClassNameWithTheirSchemas) {
  // The lookups below depend on this call, which enters the classes in the registry.
  RegisterSimulationRecordClasses();
  struct Case {
    const char* name;
    uint16_t schema;
  };
  for (const Case& c : {Case{"TCTransientSetupData", 101}, Case{"TCNoiseSetupData", 100},
                        Case{"TCSensitivitySetupData", 100}, Case{"TCTemperatureSetupData", 100},
                        Case{"TCPoleZeroData", 100}, Case{"TCDistortionData", 100},
                        Case{"TCAnalysisSetup", 100}, Case{"TCSweepData", 100},
                        Case{"TCReRun", 100}, Case{"TCBerklySpiceOptionsSetupData", 100},
                        Case{"TCProgramOptions", 100}}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->runtimeClass->schema, c.schema) << c.name;
    // Creates an object through the entry as well, so a factory registered under another class's
    // name is noticed.
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, c.name);
  }
}

}  // namespace
