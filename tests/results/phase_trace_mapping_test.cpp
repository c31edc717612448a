// The phase half of rebuilding a graph's traces: an AC plot whose output
// shows its phase, stored in radians, on the y2 axis. Each expected pixel
// row is worked by hand as (phase - axis minimum) / (axis span) x height,
// truncated after adding half a pixel, on the axis range rounded to
// readable phase steps (30, 45, 60, 90 ... degrees; 0.4, 0.5, 0.8 ...
// radians) over the requested divisions.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "tests/results/scoped_quantisation.h"
#include "tests/support/plot_types.h"

namespace {

using vel::testing::kAc;
using std::numbers::pi;
using vel::testing::ScopedQuantisation;

constexpr int16_t kWidth = 400;
constexpr int16_t kHeight = 300;

// An AC record: frequency, and an output of falling magnitude whose
// phases are `phases` (radians), shown on the phase axis only.
void FillAcRecord(TCOutputWaveformDataRecord& record, const std::array<double, 3>& phases,
                  int32_t phaseDisplay) {
  record.Header.PlotType = kAc;
  record.Signals.assign(2, TCSignal());
  record.Signals[0].Values.values = {1.0, 10.0, 100.0};
  TCSignal& out = record.Signals[1];
  out.Values.values = {1.0, 0.7, 0.1};
  out.Values2.values.assign(phases.begin(), phases.end());
  out.PhaseDisplay = phaseDisplay;
  record.Header.PhaseAxisSignal = 1;
}

// The rows the three phases are drawn at, as a graph draws a phase
// trace: degrees through the degree factor, radians as stored.
std::array<int, 3> PhaseRows(const TCSignal& out) {
  const bool degrees = out.PhaseDisplay == 0;
  const double factor = TCSignal::kDegreesPerRadian;
  std::array<int, 3> rows{};
  for (int i = 0; i < 3; ++i) {
    rows[size_t(i)] = degrees ? out.ToPixelLinear(i, TCSignal::kPhaseDegrees, &factor, nullptr)
                              : out.ToPixelLinear(i, TCSignal::kPhaseStored, nullptr, nullptr);
  }
  return rows;
}

TEST(PhaseTraceMappingTest, PhaseRowsAsWorkedByHand) {
  constexpr std::array<double, 3> kLowPass{0.0, -pi / 4, -pi / 2};
  struct Case {
    const char* what;
    int32_t display;  // 0 degrees, 1 radians
    int32_t fixed;
    double max, min;  // the fixed range, in the units shown
    bool quantise;
    double axisMin, axisMax;  // the range the rows are drawn on
    std::array<int, 3> rows;
  };
  const Case cases[] = {
      // 0 .. -90 degrees over 5: 18 -> 30, from -90 up to 60; 2 pixels a
      // degree: 0 -> 180, -45 -> 90, -90 -> 0.
      {"degrees", 0, 0, 0, 0, false, -90.0, 60.0, {180, 90, 0}},
      // 0 .. -1.571 rad over 5: 0.314 -> 0.4, from -1.6 to 0.4; 150 pixels
      // a radian: -0.785 -> 122.7, -1.571 -> 4.9.
      {"radians", 1, 0, 0, 0, false, -1.6, 0.4, {240, 122, 4}},
      // -100 .. 20 as set: 2.5 pixels a degree, 0 at row 250.
      {"fixed degrees kept", 0, 1, 20.0, -100.0, false, -100.0, 20.0, {250, 138, 25}},
      // The same rounded: 24 -> 30 from -120 to 30, 2 pixels a degree.
      {"fixed degrees rounded", 0, 1, 20.0, -100.0, true, -120.0, 30.0, {240, 150, 60}},
  };
  for (const Case& c : cases) {
    const ScopedQuantisation quantisation(c.quantise);
    TCOutputWaveformDataRecord record;
    FillAcRecord(record, kLowPass, c.display);
    TCOutputWaveformDataHeader& header = record.Header;
    record.BindHeader();
    header.PhaseManualScale = c.fixed;
    if (c.fixed != 0) {
      header.PhaseMax = c.max;
      header.PhaseMin = c.min;
    }
    ASSERT_TRUE(header.RebuildTraces(kWidth, kHeight)) << c.what;

    const TCSignal& out = record.Signals[1];
    EXPECT_EQ(PhaseRows(out), c.rows) << c.what;
    // The inverse mapping gives the axis ends back at rows 0 and height.
    const int kind = c.display == 0 ? TCSignal::kPhaseDegrees : TCSignal::kPhaseStored;
    EXPECT_NEAR(out.FromPixelLinear(0, kind), c.axisMin, 1e-6) << c.what;
    EXPECT_NEAR(out.FromPixelLinear(kHeight, kind), c.axisMax, 1e-6) << c.what;
    EXPECT_EQ(out.PhasePixelEnd - out.PhasePixelOrigin, kHeight) << c.what;
  }
}

// Over two runs the phase axis spans both: run 1 falls to -135 degrees,
// so the axis runs from -150 to 0 (27 -> 30 a division) and run 0's trace
// is drawn on it at 2 pixels a degree, 0 at row 300.
TEST(PhaseTraceMappingTest, ThePhaseAxisSpansEveryRun) {
  const ScopedQuantisation quantisation(false);
  TCWaveformDataRuns runs;
  runs.SetRunCount(2);
  const std::array<double, 3> phases[] = {{0.0, -pi / 4, -pi / 2},
                                          {0.0, -pi / 2, -3 * pi / 4}};
  for (int i = 0; i < 2; ++i) {
    TCOutputWaveformData& run = *runs.GetRun(i);
    run.LinkRecordsToRuns(&runs);
    FillAcRecord(run.Records[kAc], phases[i], 0);
  }
  TCOutputWaveformDataHeader& first = runs.GetRun(0)->Records[kAc].Header;
  ASSERT_TRUE(first.RebuildTraces(kWidth, kHeight));
  const TCSignal& out = runs.GetRun(0)->Records[kAc].Signals[1];
  EXPECT_EQ(PhaseRows(out), (std::array<int, 3>{300, 210, 120}));
  EXPECT_NEAR(out.FromPixelLinear(0, TCSignal::kPhaseDegrees), -150.0, 1e-6);
  EXPECT_NEAR(first.CommonPhaseMin, -3 * pi / 4, 1e-12) << "the common range stays in radians";
  EXPECT_NEAR(first.CommonPhaseMax, 0.0, 1e-12);
}

}  // namespace
