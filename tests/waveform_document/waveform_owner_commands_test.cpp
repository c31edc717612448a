// A waveform window's commands for its schematic: runs, switches and the
// graph windows act on the owner's root; a schematic's save stops at the
// waveform window; Close closes the layout itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "document/document_links.h"
#include "simulation/records/analysis_setup.h"
#include "tests/waveform_document/waveform_document_fixture.h"
#include "waveforms/document/waveform_view_commands.h"

namespace vel::testing {
namespace {

struct OwnerRunnerLog {
  std::vector<std::pair<TCVelmoranthDoc*, TCVelmoranthViewPort*>> runs;
  int stops = 0;
  std::vector<std::pair<TCVelmoranthDoc*, int>> pcbExports;
};

class OwnerRecordingRunner final : public TCDocumentRunner {
 public:
  OwnerRecordingRunner(TCVelmoranthDoc& doc, OwnerRunnerLog& log) : doc_(doc), log_(log) {}
  void Run(TCVelmoranthViewPort* view, bool) override { log_.runs.push_back({&doc_, view}); }
  void RunDebugMode(TCVelmoranthViewPort* view, bool) override { log_.runs.push_back({&doc_, view}); }
  void OnStopSimulation() override { ++log_.stops; }
  void TerminateEngine() override {}
  void OnPauseContinueSimulation() override {}
  void OnCreateNetlist() override {}
  void CreateOtherNetlist(int code) override { log_.pcbExports.push_back({&doc_, code}); }
  bool IsRunActive() const override { return false; }
  bool HasLiveEngine() override { return false; }
  bool IsPaused() const override { return false; }

 private:
  TCVelmoranthDoc& doc_;
  OwnerRunnerLog& log_;
};

class WaveformOwnerCommandsTest : public WaveformDocumentTest {
 protected:
  WaveformOwnerCommandsTest()
      : previousRunner_(InstallRunnerMaker([this](TCVelmoranthDoc& doc) {
          return std::make_unique<OwnerRecordingRunner>(doc, log_);
        })) {}
  ~WaveformOwnerCommandsTest() override { InstallRunnerMaker(previousRunner_); }

  static CommandState StateOf(const TCOutputWaveformViewPort& view, int32_t id) {
    CommandState state;
    EXPECT_TRUE(UpdateWaveformCommand(view, id, state)) << id;
    return state;
  }

  OwnerRunnerLog log_;

 private:
  TCRunnerMaker previousRunner_;
};

// The schematic made last is the one another window would fall back to:
// the run still goes to the owner, through the owner's first view.
TEST_F(WaveformOwnerCommandsTest, RunCommandsReachTheOwnersRunner) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  TCVelmoranthDoc* other = NewDocument();
  ASSERT_NE(other, nullptr);
  TCOutputWaveformViewPort& view = *doc->GetFirstView();
  for (const int32_t id : {32796, 33050, 33132}) {
    EXPECT_TRUE(StateOf(view, id).enabled) << id;
    EXPECT_TRUE(RunWaveformCommand(view, id)) << id;
  }
  ASSERT_EQ(log_.runs.size(), 3u);
  for (const auto& [runDoc, runView] : log_.runs) {
    EXPECT_EQ(runDoc, owner);
    EXPECT_EQ(runView, owner->GetFirstView());
  }
  EXPECT_TRUE(RunWaveformCommand(view, 32798));
  EXPECT_EQ(log_.stops, 1);
  EXPECT_FALSE(StateOf(view, 32798).enabled) << "no engine to stop";
}

TEST_F(WaveformOwnerCommandsTest, PcbNetlistCommandsReachTheOwnerWithTheirFormats) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  TCOutputWaveformViewPort& view = *doc->GetFirstView();
  const std::pair<int32_t, int> commands[] = {{33226, 1}, {33229, 2}, {33234, 4},
                                              {33230, 5}, {33231, 6}, {33232, 9}};
  std::vector<std::pair<TCVelmoranthDoc*, int>> expected;
  for (const auto& [id, code] : commands) {
    EXPECT_TRUE(StateOf(view, id).enabled) << id;
    EXPECT_TRUE(RunWaveformCommand(view, id)) << id;
    expected.push_back({owner, code});
  }
  EXPECT_EQ(log_.pcbExports, expected);
}

TEST_F(WaveformOwnerCommandsTest, AnAnalysisSwitchChangesAndMarksTheOwner) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  owner->SetModifiedFlag(false);
  const int32_t before = owner->GetAnalysisSetup()->AC.Sweep.Enabled;
  EXPECT_TRUE(RunWaveformCommand(*doc->GetFirstView(), 32803));
  EXPECT_NE(owner->GetAnalysisSetup()->AC.Sweep.Enabled, before);
  EXPECT_TRUE(owner->IsModified());
  EXPECT_EQ(StateOf(*doc->GetFirstView(), 32803).checked, before == 0);
}

// Save and Save As are a schematic's: taken and disabled here, so that
// they never save another window's schematic.
TEST_F(WaveformOwnerCommandsTest, SaveStopsHereAndCloseClosesTheLayout) {
  TCVelmoranthDoc* owner = NewDocument();
  TCOutputWaveformDoc* doc = NewGraphDoc(owner);
  owner->SetModifiedFlag(true);
  TCOutputWaveformViewPort& view = *doc->GetFirstView();
  for (const int32_t id : {57603, 57604}) {
    EXPECT_FALSE(StateOf(view, id).enabled) << id;
    EXPECT_TRUE(RunWaveformCommand(view, id)) << id;
  }
  EXPECT_TRUE(owner->IsModified()) << "the owner was not saved";
  EXPECT_TRUE(StateOf(view, 57602).enabled);
  const std::string path = folder.File("closed.qvg");
  doc->SetPathName(path);
  EXPECT_TRUE(RunWaveformCommand(view, 57602));
  EXPECT_TRUE(std::filesystem::exists(path)) << "closing saved the layout";
}

TEST_F(WaveformOwnerCommandsTest, WithoutAnOwnerTheOwnersCommandsAreDisabledAndDoNothing) {
  TCOutputWaveformDoc* doc = NewGraphDoc(nullptr);
  TCOutputWaveformViewPort& view = *doc->GetFirstView();
  for (const int32_t id : {32796, 32803, 32777, 33051, 32974}) {
    EXPECT_FALSE(StateOf(view, id).enabled) << id;
    EXPECT_TRUE(RunWaveformCommand(view, id)) << id;
  }
  EXPECT_TRUE(log_.runs.empty());
}

}  // namespace
}  // namespace vel::testing
