// A waveform window hands "Designer Setup..." to the root of its
// schematic's hierarchy, whose analysis setup keeps the designer's mode.
#include <gtest/gtest.h>

#include <vector>

#include "document/designer_setup_link.h"
#include "document/velmoranth_doc.h"
#include "platform/dialog_results.h"
#include "simulation/records/analysis_setup.h"
#include "waveforms/document/waveform_forwarded_commands.h"

namespace {

// Runs the forwarded command on a child document with a recording opener installed, and checks
// that the mode is read from the root's analysis setup and written back there.
TEST(DesignerSetupForwardTest, TheCommandIsEnabledAndReachesTheRootSchematic) {
  std::vector<int32_t> shown;
  const vel::DesignerSetupOpener previous = vel::InstallDesignerSetupOpener([&shown](int32_t& mode) {
    shown.push_back(mode);
    mode = 1;
    return vel::kIdOk;
  });
  TCVelmoranthDoc root;
  TCVelmoranthDoc child;
  child.SetParent(&root);
  std::vector<float>& values = root.GetAnalysisSetup()->ReRun.Reserved.Values;
  // The mode is kept as a float: 3.0 reaches the opener as 3, and the 1 it sets comes back as 1.0.
  values[33] = 3.0f;

  vel::CommandState state;
  ASSERT_TRUE(vel::UpdateSchematicForwardedCommand(&child, 33413, state, true));
  EXPECT_TRUE(state.enabled);
  ASSERT_TRUE(vel::RunSchematicForwardedCommand(&child, 33413, true));
  EXPECT_EQ(shown, std::vector<int32_t>{3});
  EXPECT_EQ(values[33], 1.0f);
  EXPECT_TRUE(root.IsModified());
  EXPECT_FALSE(vel::UpdateSchematicForwardedCommand(nullptr, 33413, state, false) && state.enabled)
      << "no schematic, nothing to set up";
  // The opener holds a reference to the local vector, so it must be replaced before the test
  // returns.
  vel::InstallDesignerSetupOpener(previous);
}

}  // namespace
