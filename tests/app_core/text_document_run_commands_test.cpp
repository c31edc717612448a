// A text window's run commands reach the run road of its root schematic,
// and Simulation Setup is offered for the schematic the text belongs to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/velmoranth_text_doc.h"
#include "document/document_links.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

// Records what a run road is asked to do.
class RecordingTextRunner final : public TCDocumentRunner {
 public:
  // Holds a reference rather than a copy, so what is recorded lands in the fixture's vector and
  // can be read after the runner has been handed over.
  explicit RecordingTextRunner(std::vector<std::string>& calls) : calls_(calls) {}
  void Run(TCVelmoranthViewPort* view, bool regenerate) override {
    // Both arguments show in one string: regenerate picks "run" or "run current", and a non-null
    // view adds " in a view".
    calls_.push_back(std::string(regenerate ? "run" : "run current") + (view != nullptr ? " in a view" : ""));
  }
  void RunDebugMode(TCVelmoranthViewPort*, bool) override { calls_.push_back("debug"); }
  void OnStopSimulation() override { calls_.push_back("stop"); }
  void TerminateEngine() override { calls_.push_back("terminate"); }
  void OnPauseContinueSimulation() override { calls_.push_back("pause"); }
  void OnCreateNetlist() override { calls_.push_back("netlist"); }
  void CreateOtherNetlist(int code) override { calls_.push_back("pcb " + std::to_string(code)); }
  // These three answers stay false whatever was recorded. That is the state in which the first
  // test expects 32798 and 33378 to be disabled.
  bool IsRunActive() const override { return false; }
  bool HasLiveEngine() override { return false; }
  bool IsPaused() const override { return false; }

 private:
  std::vector<std::string>& calls_;
};

class TextDocumentRunCommandsTest : public DocumentTest {
 protected:
  // InstallRunnerMaker hands back the maker it replaces, kept for the destructor. The vector is
  // declared ahead of previousMaker_, so it is built before the lambda that uses it is installed.
  TextDocumentRunCommandsTest()
      : previousMaker_(InstallRunnerMaker([this](TCVelmoranthDoc&) {
          return std::make_unique<RecordingTextRunner>(calls);
        })) {}
  // The installed lambda captures this fixture; left in place, it would point at a destroyed
  // object in the next test.
  ~TextDocumentRunCommandsTest() override { InstallRunnerMaker(previousMaker_); }

  std::vector<std::string> calls;

 private:
  TCRunnerMaker previousMaker_;
};

TEST_F(TextDocumentRunCommandsTest, RunCommandsReachTheSchematicsRunRoad) {
  TCVelmoranthDoc* schematic = NewDocument();
  ASSERT_NE(schematic, nullptr);
  TCVelmoranthTextDoc text;
  text.SetLinkedSchematic(schematic);
  const struct {
    int32_t id;
    const char* call;
  } cases[] = {
      {32796, "run in a view"}, {33050, "run current in a view"}, {33132, "debug"},
      {32798, "stop"},          {33378, "terminate"},             {32975, "netlist"},
      // The PCB netlist commands with their format codes.
      {33226, "pcb 1"},         {33229, "pcb 2"},                 {33234, "pcb 4"},
      {33230, "pcb 5"},         {33231, "pcb 6"},                 {33232, "pcb 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    vel::CommandState state;
    ASSERT_TRUE(text.OnUpdateCommand(c.id, state));
    EXPECT_EQ(state.enabled, c.id != 32798 && c.id != 33378) << "stop and terminate need an engine";
    calls.clear();
    // A disabled state does not block the command itself: 32798 and 33378 must still arrive as
    // "stop" and "terminate". Clearing first makes the comparison demand exactly one call per
    // command.
    ASSERT_TRUE(text.OnCommand(c.id));
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
  }
}

TEST_F(TextDocumentRunCommandsTest, SimulationSetupIsTheLinkedSchematicsCommand) {
  TCVelmoranthDoc* schematic = NewDocument();
  ASSERT_NE(schematic, nullptr);
  TCVelmoranthTextDoc text;
  vel::CommandState state;
  ASSERT_TRUE(text.OnUpdateCommand(32974, state));
  EXPECT_FALSE(state.enabled);
  text.SetLinkedSchematic(schematic);
  // The state still holds false from the unlinked check, so true here must come from this second
  // update.
  ASSERT_TRUE(text.OnUpdateCommand(32974, state));
  EXPECT_TRUE(state.enabled);
}

}  // namespace
}  // namespace vel::testing
