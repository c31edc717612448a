// Graphs of real runs: an RC low-pass (1 k, 1 uF) run by ngspice in batch
// mode, its raw file read into a run, a graph bound to it, and the floating
// cursor read at known points: the step response at one time constant and
// the corner of the frequency response.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "results/model/floating_cursor_data.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/ngspice_raw_records.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/plot_slot_runs.h"
#include "tests/support/temp_folder.h"
#include "waveforms/floating_cursor.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

// Each test writes a small ngspice deck, has its output read into one plot slot of run 0, and then
// binds a graph to that same record. Attaching and rescaling the graph set the pixel scales on the
// record's signals, so the tests read those scales only afterwards. Expected values come from the
// closed-form RC formulas, and the tolerances from how much time or frequency one pixel column
// covers.
constexpr int kRcAcPlot = 1;
constexpr int kRcTranPlot = 3;

class RcGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    vel::InstallWaveformGraphs();
    vel::test::MakeRunsWithEveryPlot(runs_, 1);
    runs_.GetRun(0)->LinkRecordsToRuns(&runs_);
  }

  // Runs the RC deck with `analysis` and reads its raw file into plot
  // `plotType` of the run.
  TCOutputWaveformDataRecord& Run(const std::string& stem, const std::string& source,
                                  const std::string& analysis, int plotType) {
    const std::string raw = folder_.File(stem + ".raw");
    // With 1k and 1u the time constant is 1 ms. The ascii setting has to come before the write,
    // because the reader below takes ASCII raw files. Writing v(out) also stores the sweep
    // variable, which becomes signal 0, with the output as signal 1.
    const std::string deck = "rc\nv1 in 0 " + source + "\nr1 in out 1k\nc1 out 0 1u\n" + analysis +
                             "\n.control\nset filetype=ascii\nrun\nwrite " + raw +
                             " v(out)\n.endc\n.end\n";
    const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder_, stem, deck);
    // ASSERT macros need a void function, so a failed run or read is only recorded here; the
    // callers' check on the signal count is what stops the test.
    EXPECT_TRUE(run.ran) << run.output;
    TCOutputWaveformDataRecord& record = runs_.GetRun(0)->Records[size_t(plotType)];
    EXPECT_TRUE(vel::testing::ReadAsciiRawPlot(raw, record, plotType)) << run.output;
    record.BindHeader();
    runs_.GetRun(0)->LinkRecordsToRuns(&runs_);
    return record;
  }

  TCSchematicObject& Graph(int plotType, TCOutputWaveformDataRecord& record) {
    graph_ = std::make_unique<TCSchematicObject>();
    graph_->objectKind = TCSchematicObjectData::kGraphObject;
    graph_->record.objectKind = TCSchematicObjectData::kGraphObject;
    graph_->record.SetLabelCount(5);
    graph_->record.width = 500;
    graph_->record.height = 200;
    graph_->zoom = 1.0f;
    auto header = std::make_unique<TCOutputWaveformDataHeader>();
    // The graph gets its own copy of the header, so settings such as a logarithmic x axis must be
    // made on the record before this call.
    header->Copy(record.Header);
    header->PlotType = plotType;
    header->Signals = record.Header.Signals;
    header->RunsLink = &runs_;
    graph_->record.waveformHeader = std::move(header);
    return *graph_;
  }

  vel::testing::TempFolder folder_;
  TCWaveformDataRuns runs_;
  // Declared after the runs so that it is destroyed first, while the runs its header points to
  // still exist.
  std::unique_ptr<TCSchematicObject> graph_;
};

TEST_F(RcGraphTest, StepResponseReadsOneMinusOneOverEAtOneTimeConstant) {
  TCOutputWaveformDataRecord& record =
      Run("rc_tran", "pulse(0 1 0 1n 1n 10m 20m)", ".tran 1u 5m", kRcTranPlot);
  ASSERT_GE(record.Signals.size(), 2u);
  record.Signals[1].MagnitudeDisplay = 0;
  TCSchematicObject& graph = Graph(kRcTranPlot, record);
  graph.AttachGraphRuns(&runs_, &record.Signals, -1, -1);
  graph.RescaleGraph(1.0f, false);
  ASSERT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine) + 1);
  const TCLineData& trace = graph.vectorLines.back();

  const TCSignal& time = record.Signals[0];
  const TCSignal& out = record.Signals[1];
  // Adding 0.5 rounds to the nearest column: if the axis spans 0 to 5 ms over 500 pixels, 1 ms
  // falls in column 100.
  const int32_t column = int32_t(1e-3 * time.MagnitudePixelScale + time.MagnitudePixelOrigin + 0.5);
  const int32_t hs = graph.record.height;
  // Pixel rows grow downwards, so the scaled value is taken from the height: on a 0 to 1 V axis
  // over 200 pixels, 0.632 V gives 200 - 126 = row 74.
  const int32_t row = hs - int32_t((1.0 - std::exp(-1.0)) * out.MagnitudePixelScale +
                                   out.MagnitudePixelOrigin + 0.5);
  bool covered = false;
  for (const TCDrawLineData& p : trace.points) covered = covered || (p.x == column && std::abs(p.y - row) <= 1);
  EXPECT_TRUE(covered) << "the trace passes the row of 0.6321 V in the column of 1 ms";

  TCFloatingCursorData cursor;
  ASSERT_TRUE(graph.UpdateFloatingCursors(cursor, column, row, true));
  EXPECT_EQ(cursor.signalText, "out");
  const double columnTime = 1.0 / time.MagnitudePixelScale;
  // The cursor can be off by a column in time, which the slope turns into volts: with 10 us
  // columns, 368 V/s times 11 us plus 1 mV allows about 5 mV.
  const double slope = std::exp(-1.0) / 1e-3;  // V/s at one time constant
  EXPECT_NEAR(cursor.x1, 1e-3, columnTime + 1e-6);
  EXPECT_NEAR(cursor.y1, 1.0 - std::exp(-1.0), slope * (columnTime + 1e-6) + 1e-3);
}

TEST_F(RcGraphTest, FrequencyResponseCornerOnADecadeAxis) {
  TCOutputWaveformDataRecord& record =
      Run("rc_ac", "ac 1", ".ac dec 1000 10 100k", kRcAcPlot);
  ASSERT_GE(record.Signals.size(), 2u);
  record.Signals[1].MagnitudeDisplay = 1;  // dB
  record.Signals[1].PhaseDisplay = 0;      // degrees
  // Decades on x, as the run's plot settings say (the graph's copy too).
  record.Header.XLogarithmic = 1;
  TCSchematicObject& graph = Graph(kRcAcPlot, record);
  graph.AttachGraphRuns(&runs_, &record.Signals, -1, -1);
  graph.RescaleGraph(1.0f, false);
  ASSERT_EQ(graph.vectorLines.size(), size_t(graph.firstTraceLine) + 2) << "magnitude and phase";

  const TCSignal& frequency = record.Signals[0];
  const double corner = 1.0 / (2.0 * M_PI * 1e3 * 1e-6);  // 159.15 Hz
  // On a decade axis the scale is pixels per decade, so the logarithm is mapped. The result is
  // truncated, not rounded, hence the two-column tolerance below.
  const int32_t column =
      int32_t(std::log10(corner) * frequency.MagnitudePixelScale + frequency.MagnitudePixelOrigin);
  const double decadesPerColumn = 1.0 / frequency.MagnitudePixelScale;
  ASSERT_LT(decadesPerColumn, 0.05) << "a decade axis of 500 pixels";

  TCFloatingCursorData cursor;
  cursor.runIndex = 0;
  cursor.plotType = kRcAcPlot;
  cursor.signalIndex = 1;
  cursor.xAxisSignalIndex = 0;
  cursor.cursorColumn = column;
  cursor.displayKind = 1;
  ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor));
  EXPECT_NEAR(std::log10(cursor.x1), std::log10(corner), 2 * decadesPerColumn);
  // About 10 dB a decade at the corner, 66 degrees a decade.
  EXPECT_NEAR(cursor.y1, -3.01, 10.0 * 2 * decadesPerColumn + 0.01);
  EXPECT_EQ(cursor.readoutLabel, "Magnitude (DB) of ");
  // Only the display kind changes, so the phase is read at the same column as the magnitude.
  cursor.displayKind = 2;
  ASSERT_TRUE(runs_.GetFloatingCursorReadout(cursor));
  EXPECT_NEAR(cursor.y1, -45.0, 66.0 * 2 * decadesPerColumn + 0.1);
  EXPECT_EQ(cursor.readoutLabel, "Phase (Degs.) of ");
}

}  // namespace
