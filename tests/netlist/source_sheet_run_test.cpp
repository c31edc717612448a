// Sources edited on their value pages as a user edits them, placed,
// netlisted and run in ngspice: the run follows what was typed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/source_value_pages.h"
#include "netlist/source_spice_text.h"
#include "platform/property_sheet.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::RawPlot;
using vel::testing::ReadFileBytes;

constexpr int kSineSourceEntryForSheet = 24;
constexpr int kPwlSourceEntryForSheet = 27;

// v(out) at `time`, linear between the points either side.
double SheetRunValueAt(const RawPlot& plot, double time) {
  // Each pass looks at the segment from point i-1 to point i and stops at the first whose end
  // reaches `time`. A time past the last point, or a plot with fewer than two points, gives NAN,
  // which no EXPECT_NEAR accepts.
  for (size_t i = 1; i < plot.Points(); ++i) {
    const double t0 = plot.Real("time", i - 1), t1 = plot.Real("time", i);
    if (t1 < time) continue;
    const double v0 = plot.Real("v(out)", i - 1), v1 = plot.Real("v(out)", i);
    // Two points at one time would divide by zero, so the later value is taken. Otherwise 1.5 ms
    // between (1 ms, 1) and (2 ms, -0.5) gives 1 + (-1.5) * 0.5 = 0.25.
    return t1 == t0 ? v1 : v0 + (v1 - v0) * (time - t0) / (t1 - t0);
  }
  return NAN;
}

// The times at which v(out) changes sign, linear between the points.
std::vector<double> SheetRunZeroCrossings(const RawPlot& plot) {
  std::vector<double> times;
  for (size_t i = 1; i < plot.Points(); ++i) {
    const double v0 = plot.Real("v(out)", i - 1), v1 = plot.Real("v(out)", i);
    // Zero counts as positive here, so a sample exactly on zero is not counted twice: -1, 0, 1
    // yields one crossing, from the first pair. A sine starting at 0 and rising yields none at
    // time 0.
    if ((v0 < 0) == (v1 < 0) || v1 == v0) continue;
    const double t0 = plot.Real("time", i - 1), t1 = plot.Real("time", i);
    times.push_back(t0 + (t1 - t0) * (0 - v0) / (v1 - v0));
  }
  return times;
}

class SourceSheetRunTest : public vel::testing::DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    InstallSourceSpiceText();
    // Kept so that whatever a sheet run changes in the program-wide remembered settings is put
    // back before the next test.
    savedRemembered_ = GetVelmoranthGlobalData().Remembered;
  }
  void TearDown() override {
    GetVelmoranthGlobalData().Remembered = savedRemembered_;
    SetSourceSpiceTextFunction(nullptr);
    DrawnCircuitFixture::TearDown();
  }

  // The source of `entry` as placing gives it, with its generator settings.
  static TCSchematicObjectData SourceRecord(int entry) {
    TCSchematicObjectData record = vel::testing::PlacedRecord(entry, "V1");
    if (!record.sourceData) {
      record.sourceData = std::make_unique<TCGeneratorData>();
      // Source kinds are numbered two above component kinds, so the kind can be derived when
      // placing gave no generator record.
      record.sourceData->sourceKind = record.componentKind + 2;
    }
    return record;
  }

  // The source V1 into R1 (1k) to ground; net "out" across both.
  void DrawSourceIntoResistor(TCSchematicObjectData source) {
    // The parts go down first because End() reads the pin positions that the wires start from.
    // Both lower pins drop to a shared line at y = 288, which the one ground symbol joins from
    // below.
    PlaceRecord(std::move(source), "V1", {64, 160});
    Place(vel::testing::kResistorEntry, "R1", {320, 160}, "1k", 1);
    Place(vel::testing::kGroundEntry, "G1", {192, 320});
    Wire({End("V1", 0), {End("V1", 0).x, 96}, {End("R1", 0).x, 96}, End("R1", 0)});
    const int32_t bus = 288;
    Wire({End("V1", 1), {End("V1", 1).x, bus}});
    Wire({End("R1", 1), {End("R1", 1).x, bus}});
    Wire({{End("V1", 1).x, bus}, {End("R1", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    FinishDrawing();
    NameNetAt(End("V1", 0), "out");
  }

  // Netlists a 0-2 ms transient and runs it.
  const RawPlot* RunTransient(vel::testing::RawFile& raw) {
    // The returned pointer refers into `raw`, which is why the caller supplies it and must keep it
    // alive while reading the plot. It is null when the run left no transient plot.
    setup_.DC.OperatingPoint = 0;
    setup_.Transient.Sweep.Enabled = 1;
    setup_.Transient.Sweep.Start = 0;
    setup_.Transient.Sweep.Stop = 2e-3;
    setup_.Transient.MaxStep = 1e-6;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void; the
    // run therefore goes on after a failure and the caller checks the pointer.
    EXPECT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    raw = RunEngine();
    EXPECT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
    return raw.Find("Transient");
  }

  TCRememberedSettings savedRemembered_;
};

TEST_F(SourceSheetRunTest, SineFrequencyTypedOnItsPageSetsTheZeroCrossings) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  vel::TCMasterSheet sheet(vel::ComponentSheet::kSourceSine);
  sheet.Record() = SourceRecord(kSineSourceEntryForSheet);
  sheet.PrepareRun();
  vel::InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  ASSERT_TRUE(sheet.SetActivePage(1));
  ASSERT_EQ(sheet.GetActivePage().GetCaption(), "Value");
  vel::InMemoryControls& c = run.Controls(1);
  c.SetText(1169, "1");   // amplitude
  c.SetText(1170, "2k");  // frequency
  c.SetText(1171, "0");   // offset
  ASSERT_TRUE(sheet.PressOk());
  sheet.FinishRun();
  // The record keeps the text as typed, not a converted number.
  ASSERT_EQ(sheet.Record().sourceData->sine.frequencyText, "2k");

  DrawSourceIntoResistor(sheet.Record());
  vel::testing::RawFile raw;
  const RawPlot* tran = RunTransient(raw);
  ASSERT_NE(tran, nullptr) << ReadFileBytes(folder_.File("circuit.cir"));
  const std::vector<double> crossings = SheetRunZeroCrossings(*tran);
  // 2 kHz crosses zero every 0.25 ms, so the 2 ms run holds seven crossings strictly inside it, at
  // 0.25 to 1.75 ms. Six leaves room for one lost at the ends.
  ASSERT_GE(crossings.size(), 6u) << ReadFileBytes(folder_.File("circuit.cir"));
  for (size_t i = 1; i < crossings.size(); ++i) {
    // A frequency of 1k would space them 0.5 ms apart, far outside the 2 us allowed.
    EXPECT_NEAR(crossings[i] - crossings[i - 1], 0.25e-3, 2e-6) << "crossing " << i;
  }
}

TEST_F(SourceSheetRunTest, PwlPointsTypedOnItsPageAreTheTransientsValues) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  vel::TCMasterSheet sheet(vel::ComponentSheet::kSourcePwl);
  sheet.Record() = SourceRecord(kPwlSourceEntryForSheet);
  sheet.PrepareRun();
  vel::InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  ASSERT_TRUE(sheet.SetActivePage(1));
  vel::InMemoryControls& c = run.Controls(1);
  // Empties the list first, so that the row count of 3 below covers just the points typed here.
  sheet.Command(vel::kPwlDeleteAll);
  const std::pair<const char*, const char*> points[] = {{"0", "0"}, {"1m", "1"}, {"2m", "-0.5"}};
  for (const auto& [time, value] : points) {
    c.SetText(vel::kPwlTime, time);
    c.SetText(vel::kPwlValue, value);
    sheet.Command(vel::kPwlInsert);
  }
  ASSERT_EQ(c.GetListRowCount(vel::kPwlList), 3u);
  ASSERT_TRUE(sheet.PressOk());
  sheet.FinishRun();

  DrawSourceIntoResistor(sheet.Record());
  vel::testing::RawFile raw;
  const RawPlot* tran = RunTransient(raw);
  ASSERT_NE(tran, nullptr) << ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NEAR(SheetRunValueAt(*tran, 0.0), 0.0, 1e-6);
  // This tolerance needs an engine time point on the corner itself: with 1 us steps, interpolating
  // across the bend could miss the peak by up to about 0.6 mV.
  EXPECT_NEAR(SheetRunValueAt(*tran, 1e-3), 1.0, 1e-6);
  EXPECT_NEAR(SheetRunValueAt(*tran, 2e-3), -0.5, 1e-6);
  EXPECT_NEAR(SheetRunValueAt(*tran, 1.5e-3), 0.25, 1e-6) << "straight between the points";
}

}  // namespace
