// Sources a run varies: the element line becomes an instance of a wrapper
// subcircuit of the source's own, the control file holds that wrapper with
// the varied value put in, and ngspice reads the result back as the value
// the run asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "netlist/source_wrappers.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;
using vel::testing::kGroundEntry;
using vel::testing::kResistorEntry;
using vel::testing::kSourceEntry;

class SourceWrapperTest : public DrawnCircuitFixture {
 protected:
  // Source V1 of built-in `entry` from net "in" to ground, R1 (1k) from
  // "in" to ground.
  void DrawSourceIntoLoad(int entry, const std::string& designator = "V1") {
    TCSchematicObject& source = Place(entry, designator, {64, 160});
    source.record.sourceData->sourceKind = entry;
    Place(kResistorEntry, "R1", {320, 160}, "1k", 1);
    Place(kGroundEntry, "G1", {192, 320});
    const int32_t top = 96, bus = 288;
    Wire({End(designator, 0), {End(designator, 0).x, top}, {End("R1", 0).x, top}, End("R1", 0)});
    Wire({End(designator, 1), {End(designator, 1).x, bus}});
    Wire({End("R1", 1), {End("R1", 1).x, bus}});
    Wire({{End(designator, 1).x, bus}, {End("R1", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    FinishDrawing();
    NameNetAt(End(designator, 0), "in");
  }
  // A device sweep of `designator`'s parameter at `value`.
  void SweepDevice(const std::string& designator, const std::string& parameter,
                   const std::string& value) {
    setup_.Parametric.Sweep.Enabled = 1;
    setup_.Parametric.Sweep.SweepTarget = 2;
    setup_.Parametric.ReRunFileName = value;
    TCSelectParameter entry;
    entry.ComponentName = designator;
    entry.ParameterName = parameter;
    entry.Sweep.Enabled = 1;
    setup_.Parametric.Entries = {entry};
  }
  std::vector<std::string> WrapperOf(const std::string& name) const {
    const auto& lines = netlist_.ControlLines();
    const auto at = std::find(lines.begin(), lines.end(), ".SUBCKT " + name + " 1 2 ");
    if (at == lines.end() || lines.end() - at < 3) return {};
    return {at, at + 3};
  }
  std::string LineOf(const std::string& element) const {
    const int index = netlist_.FindComponentLine(element);
    return index > 0 ? netlist_.Lines().at(size_t(index)).Text : std::string();
  }
  std::string Log() const { return ::testing::PrintToString(netlist_.Messages()); }
};

TEST_F(SourceWrapperTest, AWorstCaseRunVariesTheNamedSourceByItsTolerance) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawSourceIntoLoad(kSourceEntry, "VPSWC");
  TCGeneratorData& data = *parts_.at("VPSWC")->record.sourceData;
  data.dc.dcValue = 10.0;
  data.dc.dcText = "10";
  struct Case {
    const char* corner;
    double volts;
    const char* text;
  };
  // A source's strong corner raises its value: the reverse of a resistor's.
  for (const Case& c : {Case{"_XS", 10.5, "10.5"}, Case{"_XW", 9.5, "9.5"}, Case{"", 10.0, "10"}}) {
    SCOPED_TRACE(c.corner);
    setup_.ReRun.Mode = TCReRun::kModeWorstCase;
    setup_.ReRun.SourceTolerance = 5.0;
    setup_.ReRun.Texts.at(2) = c.corner;
    ASSERT_TRUE(Netlist()) << Log();
    EXPECT_EQ(LineOf("VPSWC"), "X_VPSWC in 0 XRR_VPSWC_XN");
    const int index = netlist_.FindComponentLine("VPSWC");
    ASSERT_GT(index, 0);
    EXPECT_EQ(netlist_.Lines().at(size_t(index)).ElementName, "VPSWC");
    const std::vector<std::string> wrapper = WrapperOf("XRR_VPSWC_XN");
    ASSERT_EQ(wrapper.size(), 3u) << ::testing::PrintToString(netlist_.ControlLines());
    EXPECT_EQ(wrapper[1], "V1 1 2 DC " + std::string(c.text) + " DISTOF1 0 DISTOF2 0");
    EXPECT_EQ(wrapper[2], ".ENDS");
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
    ASSERT_FALSE(raw.plots.empty());
    EXPECT_NEAR(raw.plots.front().Real("v(in)", 0), c.volts, 1e-9);
    // The part keeps its own value.
    EXPECT_EQ(data.dc.dcText, "10");
    // The wrapped source's own quantities are not the engine's names any
    // more: none is listed; the resistor's still are.
    const auto& outputs = netlist_.Setup().DeviceOutputs.Entries;
    EXPECT_TRUE(std::none_of(outputs.begin(), outputs.end(), [](const TCOutput& entry) {
      return entry.Name.rfind("VPSWC", 0) == 0;
    }));
    EXPECT_TRUE(std::any_of(outputs.begin(), outputs.end(), [](const TCOutput& entry) {
      return entry.Name.rfind("R1", 0) == 0;
    }));
  }
}

// Every kind, as a voltage and as a current source, swept in its DC value:
// the engine takes each wrapper and its operating point is the run's value.
TEST_F(SourceWrapperTest, EverySourceKindSweptInItsDcValueRunsAsItsWrapper) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  for (int entry = kSourceEntry; entry < kSourceEntry + 12; ++entry) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    page_.DeleteAllObjects();
    parts_.clear();
    DrawSourceIntoLoad(entry);
    TCGeneratorData& data = *parts_.at("V1")->record.sourceData;
    data.pwl.points.pairs = {{0.0, 0.0}, {1e-3, 5.0}};
    const bool current = entry >= kSourceEntry + 6;
    SweepDevice("V1", "DCVALUE", current ? "2m" : "2");
    ASSERT_TRUE(Netlist()) << Log();
    EXPECT_EQ(LineOf("V1"), "X_V1 in 0 XRR_V1_XN");
    const std::vector<std::string> wrapper = WrapperOf("XRR_V1_XN");
    ASSERT_EQ(wrapper.size(), 3u) << ::testing::PrintToString(netlist_.ControlLines());
    EXPECT_EQ(wrapper[1].rfind(std::string(current ? "I1" : "V1") + " 1 2 DC 2", 0), 0u)
        << wrapper[1];
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
    ASSERT_FALSE(raw.plots.empty());
    // A current source drives its current out of its first pin's net.
    EXPECT_NEAR(std::abs(raw.plots.front().Real("v(in)", 0)), 2.0, 1e-9);
  }
}

TEST_F(SourceWrapperTest, TheSweptParameterReplacesOnlyItsOwnValue) {
  struct Case {
    int entry;
    const char* parameter;
    const char* expected;  // the inner source's text after "V1 1 2 "
  };
  const Case cases[] = {
      {kSourceEntry + 1, "AMPLITUDE", "SIN 0 3 1k 0 0"},
      {kSourceEntry + 1, "frequency", "SIN 0 1 3 0 0"},
      {kSourceEntry + 2, "STOP_AMPLITUDE", "PULSE 0 3 0 1n 1n 1u 2u"},
      {kSourceEntry + 2, "PERIOD", "PULSE 0 1 0 1n 1n 1u 3"},
      {kSourceEntry + 3, "TAU2", "EXP 0 1 0 1u 5u 3"},
      {kSourceEntry + 5, "MODULATION_INDEX", "SFFM 0 1 10k 3 1k"},
      {kSourceEntry + 5, "OFFSET", "SFFM 3 1 10k 500m 1k"},
      // A parameter the kind does not have changes nothing.
      {kSourceEntry + 2, "AMPLITUDE", "PULSE 0 1 0 1n 1n 1u 2u"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + " of entry " + std::to_string(c.entry));
    page_.DeleteAllObjects();
    parts_.clear();
    DrawSourceIntoLoad(c.entry);
    TCGeneratorData& data = *parts_.at("V1")->record.sourceData;
    data.dc.dcText = "0";
    data.dc.dcValue = 0.0;
    data.sine.offset = 0.0;
    data.sine.amplitude = 1.0;
    data.sine.frequency = 1e3;
    data.pulse.initialValue = 0.0;
    data.pulse.pulsedValue = 1.0;
    data.pulse.delay = 0.0;
    data.pulse.riseTime = data.pulse.fallTime = 1e-9;
    data.pulse.pulseWidth = 1e-6;
    data.pulse.period = 2e-6;
    data.exponential.initialValue = 0.0;
    data.exponential.pulsedValue = 1.0;
    data.exponential.riseDelay = 0.0;
    data.exponential.riseTimeConstant = 1e-6;
    data.exponential.fallDelay = 5e-6;
    data.exponential.fallTimeConstant = 1e-6;
    data.sffm.offset = 0.0;
    data.sffm.amplitude = 1.0;
    data.sffm.carrierFrequency = 1e4;
    data.sffm.modulationIndex = 0.5;
    data.sffm.signalFrequency = 1e3;
    SweepDevice("V1", c.parameter, "3");
    ASSERT_TRUE(Netlist()) << Log();
    const std::vector<std::string> wrapper = WrapperOf("XRR_V1_XN");
    ASSERT_EQ(wrapper.size(), 3u) << ::testing::PrintToString(netlist_.ControlLines());
    EXPECT_EQ(wrapper[1], "V1 1 2 DC 0 " + std::string(c.expected) + " DISTOF1 0 DISTOF2 0");
  }
}

// While the sweep is on a source that is not swept still has its wrapper
// text, the sweep's value put into the swept parameter when it has one;
// only a swept source's line names its wrapper, so only that wrapper
// reaches the control file.
TEST_F(SourceWrapperTest, WhileTheSweepIsOnEverySourceHasItsWrapperText) {
  DrawSourceIntoLoad(kSourceEntry);
  TCSchematicObjectData& v1 = parts_.at("V1")->record;
  v1.sourceData->dc.dcValue = 10.0;
  v1.sourceData->dc.dcText = "10";
  struct Case {
    const char* parameter;
    const char* inner;
  };
  for (const Case& c : {Case{"R", "V1 1 2 DC 10 DISTOF1 0 DISTOF2 0"},
                        Case{"DCVALUE", "V1 1 2 DC 2k DISTOF1 0 DISTOF2 0"}}) {
    SCOPED_TRACE(c.parameter);
    SweepDevice("R1", c.parameter, "2k");
    ASSERT_FALSE(IsSwept(v1, setup_));
    std::vector<std::string> lines;
    ASSERT_TRUE(PassiveOrSourceModelText(v1, setup_, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{".SUBCKT XRR_V1_XN 1 2 ", c.inner, ".ENDS"}));
    ASSERT_TRUE(Netlist()) << Log();
    EXPECT_TRUE(WrapperOf("XRR_V1_XN").empty());
    EXPECT_EQ(LineOf("V1").rfind("V1 in 0 ", 0), 0u) << LineOf("V1");
  }
  setup_.Parametric.Sweep.Enabled = 0;
  std::vector<std::string> lines{"kept"};
  ASSERT_TRUE(PassiveOrSourceModelText(v1, setup_, lines));
  EXPECT_TRUE(lines.empty());
}

TEST_F(SourceWrapperTest, IsSweptFollowsThePrefixesAndTheSweep) {
  DrawSourceIntoLoad(kSourceEntry);
  TCSchematicObjectData& v1 = parts_.at("V1")->record;
  v1.sourceData->dc.dcText = "{VIN}";
  EXPECT_FALSE(IsSwept(v1, setup_));
  // The program's prefixes mark a source in any letter case, sweep or not.
  v1.LabelAt(3).text = "vpswc";
  EXPECT_TRUE(IsSwept(v1, setup_));
  v1.LabelAt(3).text = "IPSWC";
  EXPECT_TRUE(IsSwept(v1, setup_));
  v1.LabelAt(3).text = "V1";
  SweepDevice("V2", "DCVALUE", "1");
  EXPECT_FALSE(IsSwept(v1, setup_));
  setup_.Parametric.Entries.front().ComponentName = "V1";
  EXPECT_TRUE(IsSwept(v1, setup_));
  // A source whose values name the swept parameter.
  setup_.Parametric.Entries.front().ComponentName = "SchParams";
  setup_.Parametric.Entries.front().ParameterName = "VIN";
  EXPECT_TRUE(IsSwept(v1, setup_));
  setup_.Parametric.Sweep.Enabled = 0;
  EXPECT_FALSE(IsSwept(v1, setup_));
  // A source without its generator record is never varied by a sweep.
  setup_.Parametric.Sweep.Enabled = 1;
  v1.sourceData.reset();
  EXPECT_FALSE(IsSwept(v1, setup_));
}

// A line naming the engine's generator subcircuit would name a subcircuit
// that no part writes: the netlist stops with an error naming the source.
TEST_F(SourceWrapperTest, AGeneratorNamedBySweepOfAnotherRunIsAnError) {
  DrawSourceIntoLoad(kSourceEntry);
  setup_.ReRun.Mode = TCReRun::kModeWorstCase;
  setup_.ReRun.RunEngineOnce = 1.0;
  setup_.Parametric.ComponentName = "V1";
  EXPECT_FALSE(Netlist());
  const std::string log = Log();
  EXPECT_NE(log.find("V1"), std::string::npos) << log;
  EXPECT_NE(log.find(kGeneratorWrapperName), std::string::npos) << log;
  // Run by the list instead, the source is written as it stands.
  setup_.ReRun.RunEngineOnce = 0.0;
  ASSERT_TRUE(Netlist()) << Log();
  EXPECT_EQ(LineOf("V1").rfind("V1 in 0 ", 0), 0u) << LineOf("V1");
}

}  // namespace
