// The waveform view's command table: plot commands enabled only with
// their records, the graph navigation only for plot types above 0, the
// loop-gain check mark, and commands that leave no fault behind.

#include <gtest/gtest.h>

#include <set>

#include "document/result_list_commands.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "waveforms/document/waveform_view_commands.h"

namespace vel::testing {
namespace {

namespace cmd = waveform_command;

class WaveformViewCommandsTest : public WaveformDocumentTest {
 protected:
  static bool Enabled(const TCOutputWaveformViewPort& view, int32_t id) {
    CommandState state;
    EXPECT_TRUE(UpdateWaveformCommand(view, id, state)) << id;
    return state.enabled;
  }
};

TEST_F(WaveformViewCommandsTest, TheTableHoldsEachIdOnce) {
  std::set<int32_t> ids;
  for (const WaveformCommandRow& row : WaveformCommandTable()) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_NE(row.run, nullptr) << row.id;
  }
  EXPECT_EQ(FindWaveformCommand(32796), nullptr) << "F5 is the run road's";
}

TEST_F(WaveformViewCommandsTest, PlotCommandsFollowTheRecordsAndNavigationThePlotType) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {0, 1, 3});
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  TCOutputWaveformViewPort& view = *doc->GetFirstView();
  struct Case {
    int32_t id;
    bool enabled;
  };
  const Case cases[] = {
      {cmd::kSelectDC, true},          {cmd::kSelectAC, true},       {cmd::kSelectTransient, true},
      {cmd::kSelectNoise, false},      {cmd::kSelectFourier, false}, {cmd::kSelectDistortion2, false},
      {cmd::kSelectFFT, false},        {cmd::kSelectInverseFFT, false},
      {cmd::kSelectPoleZero, false},   {cmd::kSelectSensitivity, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Enabled(view, c.id), c.enabled) << c.id;

  EXPECT_TRUE(RunWaveformCommand(view, cmd::kSelectTransient));
  EXPECT_EQ(view.GetPlotType(), 3);
  EXPECT_EQ(view.GetPage()->GetObjectCount(), 1u);
  EXPECT_TRUE(Enabled(view, cmd::kMagnify));
  EXPECT_TRUE(RunWaveformCommand(view, cmd::kSelectDC));
  EXPECT_EQ(view.GetPlotType(), 0);
  for (int32_t id : {cmd::kMagnify, cmd::kReduce, cmd::kScrollWaveLeft, cmd::kScrollWaveRight,
                     cmd::kScrollWaveDown, cmd::kScrollWaveUp}) {
    EXPECT_FALSE(Enabled(view, id)) << id;
  }
  // A disabled command is taken and does nothing.
  EXPECT_TRUE(RunWaveformCommand(view, cmd::kSelectNoise));
  EXPECT_EQ(view.GetPlotType(), 0);
}

// After a transient run the FFT graph is offered at once: asking for it
// works the spectrum out from the transient plot (bins from zero to half
// the sampling rate), so its graph shows it rather than an empty frame.
TEST_F(WaveformViewCommandsTest, TheFFTGraphWorksItsSpectrumOutWhenAskedFor) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {3});
  TCOutputWaveformData& run = *owner->Data().m_runs.GetRun(0);
  TCOutputWaveformDataHeader& transient = run.Records[3].Header;
  transient.VariableNames = {"time", "out"};
  transient.PlotName = "Transient Analysis";
  // As the reader does when it reads a transient plot.
  transient.PrepareFFTRecord(run);
  ASSERT_EQ(run.FindRecord(10), 10);
  ASSERT_TRUE(run.Records[10].Signals.empty() || run.Records[10].Signals[0].Values.IsEmpty());
  TCOutputWaveformViewPort& view = *NewGraphDoc(owner)->GetFirstView();
  EXPECT_TRUE(Enabled(view, cmd::kSelectFFT));
  EXPECT_TRUE(RunWaveformCommand(view, cmd::kSelectFFT));
  EXPECT_EQ(view.GetPlotType(), 10);
  ASSERT_GE(run.Records[10].Signals.size(), 2u);
  EXPECT_EQ(run.Records[10].Signals[0].Values.Size(), 16u / 2 + 1);
  EXPECT_EQ(run.Records[10].Signals[1].Values.Size(), 16u / 2 + 1);
  EXPECT_EQ(view.GetPage()->GetObjectCount(), 1u) << "the graph of the spectrum";
}

TEST_F(WaveformViewCommandsTest, ResultListsFollowTheOwnersFirstRun) {
  TCVelmoranthDoc* owner = NewDocument();
  GiveRuns(*owner, {1, 8});
  TCOutputWaveformViewPort& view = *NewGraphDoc(owner)->GetFirstView();
  EXPECT_TRUE(Enabled(view, cmd::kSelectSensitivity));
  EXPECT_FALSE(Enabled(view, cmd::kSelectPoleZero));
  EXPECT_EQ(Enabled(view, cmd::kSelectSensitivity), CanShowResultList(owner, cmd::kSelectSensitivity))
      << "the schematic and its graph windows answer alike";
  EXPECT_EQ(Enabled(view, cmd::kSelectPoleZero), CanShowResultList(owner, cmd::kSelectPoleZero));
  EXPECT_FALSE(CanShowResultList(nullptr, cmd::kSelectSensitivity));
  EXPECT_FALSE(CanShowResultList(owner, cmd::kSelectAC)) << "not a result list command";
}

TEST_F(WaveformViewCommandsTest, WithoutOwnerPlotCommandsAreOffAndNothingFails) {
  TCOutputWaveformDoc* doc = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort& view = *doc->GetFirstView();
  for (const WaveformCommandRow& row : WaveformCommandTable()) {
    if (row.id == cmd::kPlaceText || row.id == cmd::kNewView) continue;
    EXPECT_TRUE(RunWaveformCommand(view, row.id)) << row.id;
  }
  EXPECT_FALSE(Enabled(view, cmd::kSelectAC));
  EXPECT_FALSE(Enabled(view, cmd::kLoopGainPlot));
  for (const auto& line : ui.logLines) EXPECT_NE(line.title, "System error") << line.text;
}

TEST_F(WaveformViewCommandsTest, LoopGainIsCheckedAtOne) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  TCOutputWaveformViewPort& view = *doc->GetFirstView();
  owner->GetAnalysisSetup()->ReRun.Reserved.Values.at(0) = 0.0f;
  CommandState state;
  ASSERT_TRUE(RunWaveformCommand(view, cmd::kLoopGainPlot));
  ASSERT_TRUE(UpdateWaveformCommand(view, cmd::kLoopGainPlot, state));
  EXPECT_TRUE(state.checked);
  ASSERT_TRUE(RunWaveformCommand(view, cmd::kLoopGainPlot));
  ASSERT_TRUE(UpdateWaveformCommand(view, cmd::kLoopGainPlot, state));
  EXPECT_FALSE(state.checked);
}

}  // namespace
}  // namespace vel::testing
