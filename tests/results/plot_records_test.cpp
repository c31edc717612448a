// Plot names, record preparation, point storage around a read, and the
// queries by plot type.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/named_colour_table.h"
#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/waveform_test_owner.h"

namespace {

using vel::testing::TestWaveformOwner;

// Only the plot name is filled in. No owner is linked, so a test that expects reported lines sets
// `Owner` itself before parsing.
TCOutputWaveformDataHeader HeaderNamed(const std::string& plotName) {
  TCOutputWaveformDataHeader h;
  h.PlotName = plotName;
  return h;
}

// Each row parses a fresh header whose type is preset to 4 and whose x axis is preset to "kept". A
// field the parser skips then shows up as its preset value, which is how the Sensitivity and
// Operating Point rows prove that those plots leave the axis name alone.
TEST(PlotNameTest, EveryPlotNameTheEngineWrites) {
  struct Case {
    const char* plotName;
    int plotType;
    const char* title;
    const char* xAxis;
    std::vector<int32_t> defaults;  // x log, magnitude log, phase log, state
  };
  // Two distortion forms share a type: "2nd harmonic" and "f1-f2" give 5, "3rd harmonic" and
  // "f1+f2" give 6, while "2f1-f2" gives 7. "IFFT AC Analysis" contains both "FFT" and "AC
  // Analysis", and "FFT Transient Analysis" contains "Transient Analysis", so the longer names
  // must not be taken for the shorter ones.
  const Case cases[] = {
      {"AC Analysis", 1, "AC Analysis", "Frequency", {1, 0, 0, 1}},
      {"ac analysis", 1, "AC Analysis", "Frequency", {1, 0, 0, 1}},
      {"DC transfer characteristic", 0, "DC Sweep", "DC Sweep", {0, 0, 0, 0}},
      {"Noise Spectral Density Curves", 2, "Spectral Noise", "Frequency", {1, 1, 0, 0}},
      {"Integrated Noise", 14, "Integrated Noise", "Frequency", {1, 1, 0, 0}},
      {"Pole-Zero Analysis", 9, "Pole-Zero", "Real(S)", {1, 1, 0, 1}},
      {"Sensitivity Analysis", 8, "Sensitivity", "kept", {1, 0, 0, 0}},
      {"DISTORTION - 2nd harmonic", 5, "Distortion", "Frequency", {1, 0, 0, 1}},
      {"DISTORTION - 3rd harmonic", 6, "Distortion", "Frequency", {1, 0, 0, 1}},
      {"DISTORTION - IM: f1+f2", 6, "Distortion", "Frequency", {1, 0, 0, 1}},
      {"DISTORTION - IM: f1-f2", 5, "Distortion", "Frequency", {1, 0, 0, 1}},
      {"DISTORTION - IM: 2f1-f2", 7, "Distortion", "Frequency", {1, 0, 0, 1}},
      // Case matters in the form test: no known form, the general type.
      {"Distortion - 2nd harmonic", 7, "Distortion", "Frequency", {1, 0, 0, 1}},
      {"Transient Analysis", 3, "Transient Analysis", "Time", {0, 0, 0, 0}},
      {"Operating Point", 13, "Operating Point", "kept", {0, 0, 0, -1}},
      {"FFT Transient Analysis", 10, "FFT", "FFT Frequency", {1, 0, 0, 1}},
      {"IFFT AC Analysis", 11, "IFFT", "IFFT Time", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TCOutputWaveformDataHeader h = HeaderNamed(c.plotName);
    h.PlotType = 4;  // never kept from an earlier plot
    h.XAxisName = "kept";
    ASSERT_TRUE(h.ParsePlotName()) << c.plotName;
    EXPECT_EQ(h.PlotType, c.plotType) << c.plotName;
    EXPECT_EQ(h.PlotTitle, c.title) << c.plotName;
    EXPECT_EQ(h.XAxisName, c.xAxis) << c.plotName;
    EXPECT_EQ((std::vector<int32_t>{h.XLogarithmic, h.MagnitudeLogarithmic, h.PhaseLogarithmic,
                                    h.DefaultsState}),
              c.defaults)
        << c.plotName;
    // The pending flag goes with the state of -1: of these rows, Operating Point alone has either.
    EXPECT_EQ(h.DefaultsPending, std::string(c.plotName) == "Operating Point" ? 1 : 0) << c.plotName;
  }
}

// Parsing a noise plot also rewrites `PlotName` in place, adding the units. The owner is linked
// before the parse because the status line is sent during it.
TEST(PlotNameTest, DisplayDefaultsAndRewrittenNoiseNames) {
  TCOutputWaveformDataHeader ac = HeaderNamed("AC Analysis");
  ac.ParsePlotName();
  EXPECT_EQ(ac.DefaultMagnitudeDisplay, 1);
  EXPECT_EQ(ac.DefaultPhaseDisplay, 0);
  TCOutputWaveformDataHeader sens = HeaderNamed("Sensitivity Analysis");
  sens.ParsePlotName();
  EXPECT_EQ(sens.DefaultPhaseDisplay, 1);

  TestWaveformOwner owner;
  TCOutputWaveformDataHeader noise = HeaderNamed("Noise Spectral Density Curves");
  noise.Owner = &owner;
  noise.ParsePlotName();
  EXPECT_EQ(noise.PlotName, "Noise Spectral Density (V/A/sqrt Hz)");
  ASSERT_EQ(owner.lines.size(), 1u);
  EXPECT_EQ(owner.lines[0], std::make_pair(std::string("Status"), std::string("Reading spectral data...")));
  TCOutputWaveformDataHeader integrated = HeaderNamed("Integrated Noise");
  integrated.Owner = &owner;
  integrated.ParsePlotName();
  EXPECT_EQ(integrated.PlotName, "Integrated Noise (V/A)");
  EXPECT_EQ(owner.lines.size(), 1u) << "no status line for integrated noise";
}

// Type 15 is the answer for a name that matches nothing, and "ac" shows that a bare prefix of a
// known name is not enough. Each failed parse reports one line to the shared owner, hence four
// lines after the loop.
TEST(PlotNameTest, UnknownNamesAreReportedAsErrors) {
  TestWaveformOwner owner;
  for (const char* name : {"ac", "Transfer Function", "", "Periodic Steady State Analysis"}) {
    TCOutputWaveformDataHeader h = HeaderNamed(name);
    h.Owner = &owner;
    EXPECT_FALSE(h.ParsePlotName()) << name;
    EXPECT_EQ(h.PlotType, 15) << name;
  }
  ASSERT_EQ(owner.lines.size(), 4u);
  EXPECT_EQ(owner.lines[0], std::make_pair(std::string("Error"), std::string("Invalid spice data header")));
  TCOutputWaveformDataHeader orphan = HeaderNamed("ac");
  EXPECT_FALSE(orphan.ParsePlotName()) << "without an owner nothing is reported, and nothing fails";
}

// The first parse sets x logarithmic to 1 and magnitude to 0. The test then flips both, so
// applying the defaults again would bring back 1 and 0 and fail. `DefaultsState` carries the
// memory: it is 1 after the first AC parse and -1 after the second.
TEST(PlotNameTest, AxisDefaultsApplyOnlyTheFirstTime) {
  TCOutputWaveformDataHeader h = HeaderNamed("AC Analysis");
  h.ParsePlotName();
  h.XLogarithmic = 0;  // the user's choice
  h.MagnitudeLogarithmic = 1;
  h.ParsePlotName();
  EXPECT_EQ(h.XLogarithmic, 0);
  EXPECT_EQ(h.MagnitudeLogarithmic, 1);
  EXPECT_EQ(h.DefaultsState, -1);
}

// The sweep mode is read from spare value 42 and the device name from spare text 18. Resizing to
// 43 values makes index 42 the last one, with the value 0 until the test changes it.
TEST(PlotNameTest, AcSweepOfADeviceNamesTheDevice) {
  TestWaveformOwner owner;
  owner.setup.ReRun.Reserved.Values.resize(43);
  owner.setup.ReRun.Reserved.Texts.resize(21);
  owner.setup.ReRun.Reserved.Texts[18] = "R7";
  TCOutputWaveformDataHeader h = HeaderNamed("AC Analysis");
  h.Owner = &owner;
  h.ParsePlotName();
  EXPECT_EQ(h.XAxisName, "Frequency") << "sweep mode 0: a frequency sweep";
  owner.setup.ReRun.Reserved.Values[42] = 1;
  h.ParsePlotName();
  EXPECT_EQ(h.XAxisName, "Swept Device = R7");

  owner.hasSetup = false;
  // Cleared so that "Frequency" below must come from this parse and not be left from an earlier
  // one.
  h.XAxisName = "";
  h.ParsePlotName();
  EXPECT_EQ(h.XAxisName, "Frequency") << "an owner without a setup";
  owner.hasSetup = true;
  // With 42 values the last index is 41, so the mode slot no longer exists. The parse refuses such
  // a setup with an exception instead of reading past the end.
  owner.setup.ReRun.Reserved.Values.resize(42);
  EXPECT_THROW(h.ParsePlotName(), std::invalid_argument) << "too few spare slots";

  {
    // The inner scope destroys this owner while `h` still links to it. Its slots describe a device
    // sweep, so a parse that still reached it would name the axis after Q1 instead of "Frequency".
    TestWaveformOwner gone;
    gone.setup.ReRun.Reserved.Values.assign(43, 1.0f);
    gone.setup.ReRun.Reserved.Texts.assign(21, "Q1");
    h.Owner = &gone;
  }
  EXPECT_FALSE(h.Owner) << "a link to an owner that is gone reads as absent";
  h.ParsePlotName();
  EXPECT_EQ(h.XAxisName, "Frequency");
}

// Leading spaces, letter case and a missing colon do not matter, but the whole word does: "Value"
// without its s counts as binary. Binary is the fallback, so an empty line gives it too.
TEST(PlotNameTest, ValueSections) {
  const std::pair<const char*, bool> cases[] = {
      {"Values:", false}, {"  values:", false}, {"VALUES", false}, {"Binary:", true}, {"", true}, {"Value", true}};
  for (const auto& [line, binary] : cases) {
    TCOutputWaveformDataHeader h;
    h.SectionLine = line;
    EXPECT_EQ(h.IsBinaryValueSection(), binary) << line;
  }
}

// A run of sixteen linked records whose current plot (slot 15) is `type`,
// with the given variables in record `type`.
struct RunFixture {
  // The plot type doubles as the index of its record, and slot 15 names the type that is current.
  // Methods that take no type, such as `GrowSignalArrays`, find their record through that slot.
  explicit RunFixture(int type, std::vector<std::string> variables, const std::string& points = "4") {
    run.Owner = &owner;
    run.LinkRecordsToRuns(&runs);
    // Clearing resets the plot types, to 15 in every slot but the calculator's, so it has to run
    // before the types are set below.
    run.ClearAllRecords();
    run.RebindRecords();
    run.Records[15].Header.PlotType = type;
    TCOutputWaveformDataRecord& record = run.Records[type];
    record.Header.PlotType = type;
    record.Header.VariableNames = variables;
    // The point count is stored as text, as a header read from a file holds it, so tests can pass
    // counts that are negative, huge or not numbers.
    record.Header.RawTexts[2] = points;
    record.Signals.resize(variables.size());
    for (size_t i = 0; i < variables.size(); ++i) record.Signals[i].ParseVariableName(variables[i]);
  }
  TCOutputWaveformDataRecord& Record(int type) { return run.Records[type]; }

  // Declared before `run`, which links to both `owner` and `runs`. Members are destroyed in
  // reverse order, so `run` goes first, while the objects it links to still exist.
  TestWaveformOwner owner;
  TCWaveformDataRuns runs;
  TCOutputWaveformData run;
};

// The output signal starts with two non-zero values, the wrong form and a used spare field.
// Preparing must replace the values with four zeros, one for each point the header announces, not
// just extend them.
TEST(RecordPreparationTest, SignalsAreSizedZeroedAndFlaggedByPlotType) {
  RunFixture f(1, {"frequency", "out", "@r1[i]"});
  TCOutputWaveformDataRecord& r = f.Record(1);
  r.Signals[1].Values.values = {7, 7};
  r.Signals[1].PolarForm = 0;
  r.Signals[1].Spare2 = 4;
  f.run.PrepareRecordSignals(1);
  EXPECT_EQ(r.Signals[1].Values.values, std::vector<double>(4, 0.0));
  EXPECT_EQ(r.Signals[1].Values2.values, std::vector<double>(4, 0.0)) << "complex in an AC plot";
  EXPECT_EQ(r.Signals[1].PolarForm, 1);
  EXPECT_EQ(r.Signals[1].Spare2, 0);
  EXPECT_TRUE(r.Signals[2].Values2.IsEmpty()) << "a device quantity is real";
  EXPECT_EQ(r.Signals[2].IsComplex, 0);

  // A sensitivity plot can be complex, so the point count helps to decide: with "1" the signals
  // stay real.
  RunFixture sens(8, {"r1", "r2"}, "1");
  sens.run.PrepareRecordSignals(8);
  EXPECT_EQ(sens.Record(8).Signals[1].IsComplex, 0) << "a sensitivity plot of one point is real";
  f.run.PrepareRecordSignals(99);  // no such slot: nothing happens
}

// A display mode of -1 means hidden and 0 or more means shown. The first preparation turns on the
// two noise spectra but not the frequency, and later ones must leave the user's choice alone.
TEST(RecordPreparationTest, NoiseSpectraAreShownTheFirstTime) {
  RunFixture f(2, {"frequency", "onoise_spectrum", "inoise_spectrum"});
  f.run.PrepareRecordSignals(2);
  auto& signals = f.Record(2).Signals;
  EXPECT_EQ(signals[1].MagnitudeDisplay, 0);
  EXPECT_EQ(signals[2].MagnitudeDisplay, 0);
  EXPECT_EQ(signals[0].MagnitudeDisplay, -1);
  signals[1].MagnitudeDisplay = -1;  // the user hides it
  f.run.PrepareRecordSignals(2);
  EXPECT_EQ(signals[1].MagnitudeDisplay, -1) << "only the first time";
}

// The header's count is only a hint for sizing. Two billion is cut to `kMaxPresizedPoints`, and
// the optional second argument lowers the limit further, here to 10.
TEST(RecordPreparationTest, PointCountsFromTheFileSizeNothingByThemselves) {
  RunFixture huge(3, {"time", "out"}, "2000000000");
  huge.run.PrepareRecordSignals(3);
  EXPECT_EQ(huge.Record(3).Signals[1].Values.Size(), size_t(TCOutputWaveformData::kMaxPresizedPoints));
  huge.run.PrepareRecordSignals(3, 10);
  EXPECT_EQ(huge.Record(3).Signals[1].Values.Size(), 10u) << "capped by what the file can hold";
  // A negative count, a word and an empty text all give no points, without an exception.
  for (const char* text : {"-5", "many", ""}) {
    RunFixture odd(3, {"time"}, text);
    odd.run.PrepareRecordSignals(3);
    EXPECT_TRUE(odd.Record(3).Signals[0].Values.IsEmpty()) << text;
  }
}

// Growth starts at 1024 points when there are none, then doubles to 2048. A count of 0 therefore
// cannot stop the reader from storing points.
TEST(RecordPreparationTest, GrowingFromAnEmptyPlotAndKeepingValues) {
  RunFixture f(1, {"frequency", "out", "@r1[i]"}, "0");
  f.run.PrepareRecordSignals(1);
  EXPECT_EQ(f.run.GrowSignalArrays(), 1024u) << "a header that said 0 points can still store points";
  TCSignal& out = f.Record(1).Signals[1];
  EXPECT_EQ(out.Values.Size(), 1024u);
  EXPECT_EQ(out.Values2.Size(), 1024u) << "the second values of a complex signal grow with the first";
  // Index 1023 is the last slot before the next growth. The signal is in polar form, so 3 + 4i is
  // stored with its magnitude, sqrt(9 + 16) = 5, in `Values`.
  out.StoreBinaryPoint(3.0, 4.0, 1023, 1);
  EXPECT_EQ(f.run.GrowSignalArrays(), 2048u);
  EXPECT_EQ(out.Values.values[1023], 5.0) << "growing keeps what was stored";
  EXPECT_EQ(f.Record(1).Signals[2].Values.Size(), 2048u);
  EXPECT_EQ(f.Record(1).Signals[2].Values2.Size(), 0u) << "a real signal has no second values";

  TCOutputWaveformData empty;
  EXPECT_EQ(empty.GrowSignalArrays(), 0u);
  // A current type of -1 names no record, so there is nothing to grow and the returned size is 0.
  f.run.Records[15].Header.PlotType = -1;
  EXPECT_EQ(f.run.GrowSignalArrays(), 0u);
}

// Each interval adds the square of the density at its right end times its width, and the result is
// the square root of the running sum. Output noise: 1 x 1 = 1, then 1 + 1 x 2 = 3. Input noise: 0,
// then 2 x 2 x 2 = 8. Where the sum is still zero, the value is held at sqrt(2e-22), about
// 1.4e-11.
TEST(RecordPreparationTest, IntegratedNoiseOverTheFrequencies) {
  RunFixture f(2, {"frequency", "onoise_spectrum", "inoise_spectrum"}, "3");
  f.run.PrepareRecordSignals(2);
  // This refers to the vector and not to one signal, because `IntegrateNoise` appends two signals,
  // which may move the elements.
  auto& s = f.Record(2).Signals;
  s[0].Values.values = {1, 2, 4};
  s[1].Values.values = {1, 1, 1};
  s[2].Values.values = {0, 0, 2};
  f.run.IntegrateNoise();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[3].Name, "onoise_integrated");
  EXPECT_EQ(s[4].Name, "inoise_integrated");
  EXPECT_DOUBLE_EQ(s[3].Values.values[0], std::sqrt(2e-22)) << "the first point's df is 0: the floor";
  EXPECT_NEAR(s[3].Values.values[1], 1.0, 1e-15);
  EXPECT_NEAR(s[3].Values.values[2], std::sqrt(3.0), 1e-15);
  EXPECT_DOUBLE_EQ(s[4].Values.values[1], std::sqrt(2e-22)) << "the input noise floors too";
  EXPECT_NEAR(s[4].Values.values[2], std::sqrt(8.0), 1e-12);

  f.run.IntegrateNoise();
  EXPECT_EQ(s.size(), 5u) << "a second pass replaces, never appends";

  // Both spectra are needed, so with the input noise absent no output integral is added either.
  RunFixture none(2, {"frequency", "onoise_spectrum", "other"});
  none.run.IntegrateNoise();
  EXPECT_EQ(none.Record(2).Signals.size(), 3u) << "no input noise: nothing";
}

// The first letter of the source, ignoring spaces and case, picks voltage, current or resistance.
// The name itself goes in as typed, so " i2 " leaves two spaces after "Of". An empty source keeps
// the old name, and an enabled temperature sweep wins over any source.
TEST(RecordPreparationTest, DcSweepCaptionsFromTheSetup) {
  struct Case {
    const char* source;
    bool temperature;
    const char* name;
  };
  const Case cases[] = {
      {"V1", false, "DC Voltage Sweep Of V1"},
      {" i2 ", false, "DC Current Sweep Of  i2 "},
      {"R5", false, "DC Resistance Sweep Of R5"},
      {"", false, "v-sweep"},
      {"V1", true, "Temperature Sweep In Degrees Centigrade"},
  };
  for (const Case& c : cases) {
    RunFixture f(0, {"v-sweep", "out"});
    f.owner.setup.DC.Source1 = c.source;
    f.owner.setup.Temperature.Sweep.Enabled = c.temperature ? 1 : 0;
    // The target is the same in every row, so `Enabled` alone decides whether the temperature
    // caption is used.
    f.owner.setup.Temperature.Sweep.SweepTarget = 1;
    f.run.SetDCSweepTitles();
    EXPECT_EQ(f.Record(0).Signals[0].Name, c.name) << c.source;
  }
  // The source is a valid one, but the current plot is a transient, so the signal in record 0 must
  // keep its empty name.
  RunFixture transient(3, {"time"});
  transient.Record(0).Signals.resize(1);
  transient.owner.setup.DC.Source1 = "V1";
  transient.run.SetDCSweepTitles();
  EXPECT_EQ(transient.Record(0).Signals[0].Name, "") << "only after a DC plot";

  TCOutputWaveformData orphan;
  orphan.Records.resize(2);
  orphan.SetDCSweepTitles();  // no owner: nothing, not even the slot check
}

// For the signal at offset k from `first`, the magnitude colour is entry 3 + k and the phase
// colour entry 64 + k. After entry 155 both go back to entry 3: magnitude at k = 153, phase at k =
// 92. The markers at either end are thus never handed out.
TEST(RecordPreparationTest, ColoursComeFromTheNamedTableAndWrap) {
  const auto& table = NamedColourTable();
  ASSERT_EQ(table.size(), 158u);
  EXPECT_EQ(table.front(), kNamedColourMarker);
  EXPECT_EQ(table.back(), kNamedColourMarker);
  EXPECT_EQ(table[1], 0xFFFFFFu);
  EXPECT_EQ(table[124], 0xFFFFFFu) << "white appears twice";

  TCOutputWaveformData run;
  TCOutputWaveformDataRecord record;
  record.Signals.resize(160);
  run.AssignSignalColours(record, 2);
  EXPECT_EQ(record.Signals[0].MagnitudeColour.ref, 0xFF0000u) << "signals before `first` keep theirs";
  EXPECT_EQ(record.Signals[2].MagnitudeColour.ref, table[3]);
  EXPECT_EQ(record.Signals[2].PhaseColour.ref, table[64]);
  EXPECT_EQ(record.Signals[2 + 152].MagnitudeColour.ref, table[155]);
  EXPECT_EQ(record.Signals[2 + 153].MagnitudeColour.ref, table[3]) << "wraps at size - 2, never the marker";
  EXPECT_EQ(record.Signals[2 + 91].PhaseColour.ref, table[155]);
  EXPECT_EQ(record.Signals[2 + 92].PhaseColour.ref, table[3]);
}

// Clearing drops the values and the displayed list but keeps names and display modes, so a new
// read of the same circuit shows the same traces.
TEST(RecordHousekeepingTest, ClearingAndRebindingKeepNamesAndSettings) {
  RunFixture f(3, {"time", "out"});
  f.run.PrepareRecordSignals(3);
  TCOutputWaveformDataRecord& r = f.Record(3);
  r.Signals[1].MagnitudeDisplay = 0;
  r.Header.DisplayedSignals.resize(1);
  // A wrong type is put in the calculator's slot to show that clearing restores 12 there, while
  // the other slots go to 15.
  f.run.Records[12].Header.PlotType = 7;
  f.run.ClearAllRecords();
  for (size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(f.run.Records[k].Header.SlotIndex, int(k));
    EXPECT_EQ(f.run.Records[k].Header.PlotType, k == 12 ? 12 : 15);
  }
  EXPECT_TRUE(r.Header.DisplayedSignals.empty());
  EXPECT_TRUE(r.Signals[1].Values.IsEmpty());
  EXPECT_EQ(r.Signals[1].Name, "out");
  EXPECT_EQ(r.Signals[1].MagnitudeDisplay, 0);

  // Each header holds pointers to its own record's signals, to the owner and to the runs.
  // Rebinding sets all three for every record, and it refuses a run with only three records.
  f.run.RebindRecords();
  for (const auto& record : f.run.Records) {
    EXPECT_EQ(record.Header.Signals, &record.Signals);
    EXPECT_EQ(record.Header.Owner.Get(), &f.owner);
    EXPECT_EQ(record.Header.RunsLink, &f.runs);
  }
  TCOutputWaveformData few;
  few.Records.resize(3);
  EXPECT_THROW(few.RebindRecords(), std::invalid_argument);
}

// After the fixture, slot 15 also holds type 3, yet the search for 3 finds slot 3 and the walk
// does not report 3 twice. `NextRecordType` goes on from where the last call stopped, so
// `FirstRecordType` must start each walk. An answer of 15 marks the end and repeats.
TEST(RecordHousekeepingTest, RecordsFoundByPlotType) {
  RunFixture f(3, {"time", "out"});
  f.run.Records[3].Header.PlotType = 3;
  f.run.Records[1].Header.PlotType = 1;
  EXPECT_EQ(f.run.FindRecord(1), 1);
  EXPECT_EQ(f.run.FindRecord(3), 3);
  EXPECT_EQ(f.run.FindRecord(2), -1);
  EXPECT_EQ(f.run.FindRecord(15), 0) << "the current plot stands for any record";
  EXPECT_TRUE(f.run.HasAnalysisRecord());
  EXPECT_EQ(f.run.FirstRecordType(), 1);
  EXPECT_EQ(f.run.NextRecordType(), 3);
  EXPECT_EQ(f.run.NextRecordType(), 12) << "the calculator's slot keeps its type";
  EXPECT_EQ(f.run.NextRecordType(), 15) << "none further";
  EXPECT_EQ(f.run.NextRecordType(), 15);
  EXPECT_EQ(f.run.FirstRecordType(), 1) << "starts again";
  TCOutputWaveformData calculatorOnly;
  calculatorOnly.Records.resize(16);
  calculatorOnly.ClearAllRecords();
  calculatorOnly.Records[13].Header.PlotType = 13;
  EXPECT_FALSE(calculatorOnly.HasAnalysisRecord()) << "calculator and operating point do not count";

  // No signal is shown yet, so the answer is no. One visible phase is enough to change it, even
  // with the magnitude hidden. Slot numbers out of range, such as -1 and 16, answer yes.
  EXPECT_FALSE(f.run.HasSelectedSignals(3));
  f.Record(3).Signals[1].PhaseDisplay = 0;
  EXPECT_TRUE(f.run.HasSelectedSignals(3));
  EXPECT_TRUE(f.run.HasSelectedSignals(-1));
  EXPECT_TRUE(f.run.HasSelectedSignals(16));
  EXPECT_EQ(f.run.FirstSelectedRecord(), 3);
  // Only record 0 loses its link, yet the question about slot 5 changes its answer.
  f.run.Records[0].Header.RunsLink = nullptr;
  EXPECT_TRUE(f.run.HasSelectedSignals(5)) << "unlinked records answer yes";
}

// Magnitude mode 0 shows the value, 1 shows dB and -1 hides it. The target's modes start at 9,
// which no transfer produces, so a 9 afterwards means the field was not touched. In the
// hidden-magnitude row the magnitude stays 9 while the phase still becomes -1, since a real plot
// has no phase.
TEST(RecordHousekeepingTest, SelectionsMoveBetweenPlotTypes) {
  struct Case {
    int from;
    int to;
    int fromMagnitude;
    int fromPhase;
    int toMagnitude;
    int toPhase;
    const char* why;
  };
  const Case cases[] = {
      {3, 0, 1, 0, 1, -1, "real to real: the magnitude mode"},
      {3, 1, 0, -1, 1, -1, "real to complex: shown in dB"},
      {1, 5, 1, 0, 1, 0, "complex to complex: both modes"},
      {1, 3, 1, 1, 0, -1, "complex to real: shown as a value"},
      {1, 3, -1, 1, 9, -1, "complex to real, magnitude hidden: unchanged"},
      {3, 2, 0, -1, 9, 9, "nothing moves into a noise plot"},
  };
  for (const Case& c : cases) {
    RunFixture f(c.from, {"x", "y"});
    // Both records get two signals, because a transfer pairs them by index and does nothing when
    // the counts differ.
    f.Record(c.to).Signals.resize(2);
    f.Record(c.from).Signals[1].MagnitudeDisplay = c.fromMagnitude;
    f.Record(c.from).Signals[1].PhaseDisplay = c.fromPhase;
    f.Record(c.to).Signals[1].MagnitudeDisplay = 9;
    f.Record(c.to).Signals[1].PhaseDisplay = 9;
    // The target comes first and the source second, the reverse of the order in the table.
    f.run.TransferSignalSelection(c.to, c.from);
    EXPECT_EQ(f.Record(c.to).Signals[1].MagnitudeDisplay, c.toMagnitude) << c.why;
    EXPECT_EQ(f.Record(c.to).Signals[1].PhaseDisplay, c.toPhase) << c.why;
  }
  RunFixture counts(3, {"x", "y"});
  counts.Record(0).Signals.resize(3);
  counts.Record(3).Signals[1].MagnitudeDisplay = 0;
  counts.run.TransferSignalSelection(0, 3);
  EXPECT_EQ(counts.Record(0).Signals[1].MagnitudeDisplay, -1) << "different signal counts: nothing";

  // Type 2 is asked for as the source, but record 3 is the first with a visible signal. Its mode 1
  // is therefore what reaches record 0.
  RunFixture noise(3, {"x", "y"});
  noise.Record(0).Signals.resize(2);
  noise.Record(3).Signals[1].MagnitudeDisplay = 1;
  noise.run.TransferSignalSelection(0, 2);
  EXPECT_EQ(noise.Record(0).Signals[1].MagnitudeDisplay, 1) << "from a noise plot: the first selected record";
}

// A transient plot in slot 3 fills slot 10 and an AC plot in slot 1 fills slot 11. The new name is
// the old one behind "FFT " or "IFFT ", and the type and axis title match what parsing that name
// gives.
TEST(RecordHousekeepingTest, TransientAndAcPlotsPrepareTheirFFTRecords) {
  RunFixture f(3, {"time", "out", "in"});
  TCOutputWaveformDataHeader& h = f.Record(3).Header;
  h.PlotName = "Transient Analysis";
  h.ParsePlotName();
  h.Owner = &f.owner;
  h.FileName = "run.out";
  // One signal exists beforehand, so only indexes 1 and 2 are added. Index 0 keeps its default
  // colour, and colouring starts at index 1 with table entry 3.
  f.Record(10).Signals.resize(1);
  h.PrepareFFTRecord(f.run);
  const TCOutputWaveformDataRecord& fft = f.Record(10);
  EXPECT_EQ(fft.Header.PlotType, 10);
  EXPECT_EQ(fft.Header.PlotName, "FFT Transient Analysis");
  EXPECT_EQ(fft.Header.XAxisName, "FFT Frequency");
  EXPECT_EQ(fft.Header.FileName, "run.out");
  EXPECT_EQ(fft.Header.VariableNames, h.VariableNames);
  EXPECT_EQ(fft.Header.MagnitudeAxisSignal, 0);
  EXPECT_EQ(fft.Header.Owner.Get(), &f.owner);
  ASSERT_EQ(fft.Signals.size(), 3u);
  EXPECT_EQ(fft.Signals[2].Name, "in");
  EXPECT_EQ(fft.Signals[0].MagnitudeColour.ref, 0xFF0000u) << "only the added signals take colours";
  EXPECT_EQ(fft.Signals[1].MagnitudeColour.ref, NamedColourTable()[3]);
  EXPECT_EQ(fft.Header.Signals, &fft.Signals);

  RunFixture ac(1, {"frequency", "out"});
  ac.Record(1).Header.PlotName = "AC Analysis";
  ac.Record(1).Header.ParsePlotName();
  ac.Record(1).Header.PrepareFFTRecord(ac.run);
  EXPECT_EQ(ac.Record(11).Header.PlotType, 11);
  EXPECT_EQ(ac.Record(11).Header.PlotName, "IFFT AC Analysis");

  RunFixture dc(0, {"v"});
  dc.Record(0).Header.PrepareFFTRecord(dc.run);
  EXPECT_EQ(dc.Record(10).Header.PlotType, 15) << "other plots prepare nothing";
}

// A header points at the signals of the record it sits in, so a plain member-by-member copy would
// leave it pointing into the source. Copying, relocation inside a vector and move assignment must
// each point it back at its own record.
TEST(RecordHousekeepingTest, CalculatorRecordAndRecordCopies) {
  RunFixture f(3, {"time", "out"});
  f.run.PrepareRecordSignals(3);
  TCOutputWaveformDataRecord& source = f.Record(3);
  source.Signals[1].MagnitudeDisplay = 1;
  source.Header.DisplayedSignals.resize(2);

  TCOutputWaveformDataRecord& calculator = f.Record(12);
  calculator.Copy(source);
  EXPECT_EQ(calculator.Header.Signals, &calculator.Signals) << "a copy never points at another record's signals";
  EXPECT_EQ(calculator.Signals[1].Values.Size(), 4u);
  // The copy brought over the transient's type, four values per signal and a visible trace. The
  // reset removes these but keeps the signal names.
  calculator.ResetAsCalculator();
  EXPECT_EQ(calculator.Header.PlotType, 12);
  EXPECT_TRUE(calculator.Header.DisplayedSignals.empty());
  EXPECT_TRUE(calculator.Signals[1].Values.IsEmpty());
  EXPECT_EQ(calculator.Signals[1].MagnitudeDisplay, -1);
  EXPECT_EQ(calculator.Signals[1].Name, "out");

  std::vector<TCOutputWaveformDataRecord> moved;
  moved.push_back(source);
  moved.resize(40);  // relocates the first record
  EXPECT_EQ(moved[0].Header.Signals, &moved[0].Signals);
  TCOutputWaveformDataRecord assigned;
  // The record moved from is checked as well: it still exists in the vector, and its header must
  // go on pointing at its own signals.
  assigned = std::move(moved[0]);
  EXPECT_EQ(assigned.Header.Signals, &assigned.Signals);
  EXPECT_EQ(moved[0].Header.Signals, &moved[0].Signals);
}

}  // namespace
