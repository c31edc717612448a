// The "Files" pane lists only the files that are there: a run that has
// just written its netlist, output and log asks the pane to list them.

#include <gtest/gtest.h>

#include <string>

#include "foundation/workspace_file_tree.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

class CountingFileTree : public WorkspaceFileTree {
 public:
  bool RefreshFileTree() override {
    ++refreshes;
    return true;
  }
  bool AddFileToSchematic(TCVelmoranthDoc*, const std::string&) override { return false; }
  bool RemoveSchematic(TCVelmoranthDoc*) override { return false; }
  int refreshes = 0;
};

class RunRoadFilesPaneTest : public vel::testing::RunRoadFixture {
 protected:
  void SetUp() override {
    vel::testing::RunRoadFixture::SetUp();
    previous_ = RegisterWorkspaceFileTree(&files_);
  }
  void TearDown() override {
    RegisterWorkspaceFileTree(previous_);
    vel::testing::RunRoadFixture::TearDown();
  }
  CountingFileTree files_;
  WorkspaceFileTree* previous_ = nullptr;
};

TEST_F(RunRoadFilesPaneTest, TheEndOfARunListsTheFilesItWrote) {
  Road().Run(view_, true);
  platform_.TickAll();
  EXPECT_EQ(files_.refreshes, 0) << "nothing new is there while the engine runs";
  EngineEnds(0);
  platform_.TickAll();
  ASSERT_FALSE(Road().IsRunActive());
  EXPECT_EQ(files_.refreshes, 1);
}

}  // namespace
