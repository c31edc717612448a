// A graph on the page while the runs it shows are away being read: a
// repaint meanwhile draws its traces as they were drawn before the read
// (never in the page's white), and the runs back give them their own
// colours again.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string_view>

#include "platform/recording_draw_context.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "results/reader/raw_read_services.h"
#include "schematic/schematic_object.h"
#include "simulation/run/staged_run_load.h"
#include "tests/support/plot_slot_runs.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

constexpr int kTransientPlot = 3;
constexpr vel::Color kTraceColour{0x00A000};
constexpr vel::Color kWhite{0xFFFFFF};

class QuietOwner final : public TCWaveformOwner {
 public:
  const TCAnalysisSetup* GetAnalysisSetup() const override { return nullptr; }
  void ReportMessage(std::string_view, std::string_view) override {}
};

class StagedReadGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::InstallWaveformGraphs();
    vel::test::MakeRunsWithEveryPlot(runs_, 1);
    runs_.GetRun(0)->LinkRecordsToRuns(&runs_);
    TCOutputWaveformDataRecord& record = runs_.GetRun(0)->Records[size_t(kTransientPlot)];
    record.Signals.resize(2);
    record.Signals[0].Name = "time";
    record.Signals[1].Name = "v(out)";
    for (int i = 0; i < 301; ++i) {
      record.Signals[0].Values.values.push_back(1e-3 * i / 300.0);
      record.Signals[1].Values.values.push_back(1.0 - std::exp(-double(i) / 300.0));
    }
    record.Signals[1].MagnitudeDisplay = 0;
    record.Signals[1].MagnitudeColour = kTraceColour;

    graph_.objectKind = TCSchematicObjectData::kGraphObject;
    graph_.drawingType = TCGraphicObject::kGraph;
    graph_.record.objectKind = TCSchematicObjectData::kGraphObject;
    graph_.record.SetLabelCount(5);
    graph_.record.width = 300;
    graph_.record.height = 150;
    graph_.zoom = 1.0f;
    graph_.record.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    graph_.record.waveformHeader->PlotType = kTransientPlot;
    graph_.AttachGraphRuns(&runs_, &record.Signals, -1, -1);
    graph_.RescaleGraph(graph_.zoom, false);
    ASSERT_EQ(graph_.vectorLines.size(), size_t(graph_.firstTraceLine) + 1) << "the frame and one trace";
    ASSERT_FALSE(graph_.vectorLines.back().points.empty());
  }

  // The colours the trace's own points (those no frame line shares) were
  // painted in, by each of the ways a graph's lines are painted: a repaint,
  // a draw at its place, a print.
  std::set<uint32_t> TraceColoursPainted() {
    std::set<uint32_t> colours;
    std::set<std::pair<int64_t, int64_t>> trace, frame;
    for (size_t i = 0; i < size_t(graph_.firstTraceLine); ++i) {
      for (const TCDrawLineData& p : graph_.vectorLines[i].points) frame.emplace(p.x, p.y);
    }
    for (const TCDrawLineData& p : graph_.vectorLines.back().points) {
      if (frame.count({p.x, p.y}) == 0) trace.emplace(p.x, p.y);
    }
    EXPECT_GT(trace.size(), 100u);
    for (int way = 0; way < 3; ++way) {
      vel::RecordingDrawContext context;
      switch (way) {
        case 0: graph_.RepaintVectorLines(&context); break;
        case 1: graph_.DrawVectorLines(&context, graph_.screenPosition.x, graph_.screenPosition.y, false); break;
        default: graph_.PaintVectorAt(&context, graph_.screenPosition.x, graph_.screenPosition.y); break;
      }
      for (const vel::DrawCall& call : context.CallsOf(vel::DrawCallKind::SetPixel)) {
        if (trace.count({call.ints.at(0), call.ints.at(1)}) != 0) colours.insert(call.color.ref);
      }
    }
    return colours;
  }

  TCWaveformDataRuns runs_;
  TCSchematicObject graph_;
  QuietOwner owner_;
  TCRawReadServices services_;
};

TEST_F(StagedReadGraphTest, TracesKeepTheColoursTheyWereDrawnInWhileTheRunsAreAway) {
  EXPECT_EQ(TraceColoursPainted(), std::set<uint32_t>{kTraceColour.ref});
  vel::StagedRunLoad load(runs_, owner_, services_, vel::StagedRunLoad::Request{});
  ASSERT_EQ(runs_.GetRunCount(), 0) << "the runs are out of the set";
  const std::set<uint32_t> away = TraceColoursPainted();
  EXPECT_EQ(away.count(kWhite.ref), 0u) << "drawn in the page's white";
  EXPECT_EQ(away, std::set<uint32_t>{kTraceColour.ref}) << "drawn as before the read";

  TCWaveformAnalyisisData settings;
  int grew = 0;
  load.TakeBack(runs_, owner_, settings, grew);
  ASSERT_EQ(runs_.GetRunCount(), 1);
  // Back, the traces follow their runs again.
  runs_.GetRun(0)->Records[size_t(kTransientPlot)].Signals[1].MagnitudeColour = vel::Color(0x0000C0);
  EXPECT_EQ(TraceColoursPainted(), std::set<uint32_t>{0x0000C0u});
}

// A graph whose traces were built but never painted has no colours to keep:
// while the runs are away its traces are not drawn at all.
TEST_F(StagedReadGraphTest, TracesNeverDrawnAreNotDrawnWhileTheRunsAreAway) {
  vel::StagedRunLoad load(runs_, owner_, services_, vel::StagedRunLoad::Request{});
  EXPECT_TRUE(TraceColoursPainted().empty());
  TCWaveformAnalyisisData settings;
  int grew = 0;
  load.TakeBack(runs_, owner_, settings, grew);
  EXPECT_EQ(TraceColoursPainted(), std::set<uint32_t>{kTraceColour.ref});
}

}  // namespace
