// A graph on a schematic page bound to a run through the program's own
// waveform code: the page draws its frame and the trace's pixels, and a
// mouse move over the trace fills the cursor read-out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/cursor_readout.h"
#include "schematic/graph_waveform_hooks.h"
#include "schematic/records/graph_trace_source.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/page_drawing_support.h"
#include "tests/support/scripted_ui_services.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

// The number does two jobs: it is the plot type put in the graph's and the record's headers, and
// the index of that record in the run's Records, so changing it moves all of them together.
constexpr int kPageTransient = 3;

class PageReadoutRecorder : public vel::CursorReadout {
 public:
  // Keeps a copy of each cursor, because the argument is only a reference and the test reads the
  // last one after the mouse move has returned.
  void UpdateCursorReadout(const TCFloatingCursorData& cursor) override { shown.push_back(cursor); }
  std::vector<TCFloatingCursorData> shown;
};

class GraphPageWaveformsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 1200, 900);
    view_.Show(page_);
    // Each install call hands back what was installed before, and TearDown puts it back. The
    // installed objects are members of this fixture, so their pointers must not stay installed
    // after it is destroyed.
    previousHooks_ = vel::InstallGraphWaveformHooks(&hooks_);
    previousSource_ = vel::InstallGraphTraceSource(&source_);
    previousReadout_ = vel::InstallCursorReadout(&readout_);
  }
  void TearDown() override {
    vel::InstallGraphWaveformHooks(previousHooks_);
    vel::InstallGraphTraceSource(previousSource_);
    vel::InstallCursorReadout(previousReadout_);
    // Takes the runs from the page while both still exist.
    page_.SetRunData(nullptr);
  }

  // One transient run: time 0 to 1 ms and the RC step response "out".
  void MakeStepRun() {
    runs_.SetRunCount(1);
    TCOutputWaveformData& run = *runs_.GetRun(0);
    run.LinkRecordsToRuns(&runs_);
    TCOutputWaveformDataRecord& record = run.Records.at(size_t(kPageTransient));
    record.Header.PlotType = kPageTransient;
    record.Header.PlotName = "Transient Analysis";
    TCSignal time, out;
    time.Name = "time";
    out.Name = "out";
    for (int i = 0; i <= 1000; ++i) {
      // 1001 samples in steps of 1 us: t runs from 0 to 1e-3, where "out" reaches 1 - exp(-1),
      // about 0.632.
      const double t = 1e-6 * i;
      time.Values.values.push_back(t);
      out.Values.values.push_back(1.0 - std::exp(-t / 1e-3));
    }
    // The order matters: "time" is signal 0 and "out" is signal 1, the index the test displays and
    // takes the trace colour from.
    record.Signals = {time, out};
    record.BindHeader();
    page_.SetRunData(&runs_);
  }

  // Members are destroyed from the last to the first, so the scoped helpers and the runs declared
  // above page_ outlive it.
  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings graphics_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  TCWaveformDataRuns runs_;
  TCSchematicManager page_;
  vel::WaveformGraphHooks hooks_;
  vel::WaveformTraceSource source_;
  PageReadoutRecorder readout_;
  const vel::GraphWaveformHooks* previousHooks_ = nullptr;
  const vel::GraphTraceSource* previousSource_ = nullptr;
  vel::CursorReadout* previousReadout_ = nullptr;
};

TEST_F(GraphPageWaveformsTest, BoundGraphDrawsItsTraceAndFillsTheReadout) {
  TCOutputWaveformDataHeader plot;
  plot.PlotType = kPageTransient;
  // The graph is added before any run exists; it is then found through the active graph name and
  // told which signal to show by index alone.
  ASSERT_TRUE(page_.AddOrUpdateGraph(&plot));
  TCSchematicObject* graph = page_.FindGraphByName(page_.GetActiveGraphName());
  ASSERT_NE(graph, nullptr);
  TCDisplayedSignals shown;
  shown.SignalIndex = 1;
  shown.MagnitudeDisplay = 0;
  graph->record.waveformHeader->DisplayedSignals = {shown};
  MakeStepRun();

  // Drops the drawing done while the graph was added, so the pixels counted below come from
  // attaching the run.
  view_.surface.ClearCalls();
  ASSERT_TRUE(page_.AttachRunsToGraphs(runs_.GetRun(0), {}));
  ASSERT_GT(graph->firstTraceLine, 0);
  // Exactly one line follows the frame's lines, so back() is the trace of "out".
  ASSERT_EQ(graph->vectorLines.size(), size_t(graph->firstTraceLine) + 1);
  const TCLineData& trace = graph->vectorLines.back();
  ASSERT_FALSE(trace.points.empty());

  // The page painted the trace in the signal's colour.
  const vel::Color blue = runs_.GetRun(0)->Records[kPageTransient].Signals[1].MagnitudeColour;
  size_t tracePixels = 0;
  for (const vel::DrawCall& call : view_.surface.CallsOf(vel::DrawCallKind::SetPixel)) {
    if (call.color == blue) ++tracePixels;
  }
  // Half is enough, as neighbouring points need not each leave a pixel of their own: 301 points
  // ask for 150.
  EXPECT_GE(tracePixels, trace.points.size() / 2);
  bool captioned = false;
  // Skips labels 0 to 4 and looks for the name of signal 0 among the rest.
  for (size_t i = 5; i < graph->record.LabelCount(); ++i) {
    captioned = captioned || graph->record.LabelAt(i).text == "time";
  }
  EXPECT_TRUE(captioned) << "the x axis is captioned";

  // A mouse move onto a trace pixel fills the read-out.
  const TCDrawLineData& middle = trace.points[trace.points.size() / 2];
  readout_.shown.clear();
  EXPECT_TRUE(page_.UpdateGraphReadout(*graph, middle.x, middle.y));
  ASSERT_FALSE(readout_.shown.empty());
  EXPECT_EQ(readout_.shown.back().signalText, "out");
  // The step response is 0 only at t = 0, so a point in the middle of the trace must read above
  // it.
  EXPECT_GT(readout_.shown.back().y1, 0.0);
}

}  // namespace
