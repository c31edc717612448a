// "Designer Setup..." sits in the schematic's "Si&mulation" menu right
// after "Run Device Designer", with its status prompt.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/menu_tables.h"

namespace {

TEST(DesignerSetupMenuTest, FollowsRunDeviceDesignerInTheSimulationMenuWithItsPrompt) {
  const std::vector<vel::MenuNode> bar = vel::MainMenuBar();
  const auto simulation =
      std::ranges::find_if(bar, [](const vel::MenuNode& menu) { return menu.text == "Si&mulation"; });
  ASSERT_NE(simulation, bar.end());
  const std::vector<vel::MenuNode>& items = simulation->items;
  const auto run = std::ranges::find_if(items, [](const vel::MenuNode& item) { return item.id == 33412; });
  ASSERT_NE(run, items.end());
  ASSERT_NE(run + 1, items.end());
  EXPECT_EQ((run + 1)->id, 33413);
  EXPECT_EQ((run + 1)->text, "Designer Setup...");
  EXPECT_EQ(vel::CommandPrompt(33413), "Setup the operating point designer");
}

}  // namespace
