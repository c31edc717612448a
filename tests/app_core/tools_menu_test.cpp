// The schematic window's "&Tools" menu comes right after "Si&mulation" and
// holds the design tools, each with its status prompt.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/menu_tables.h"

namespace {

TEST(ToolsMenuTest, FollowsTheSimulationMenuAndHoldsTheDesignTools) {
  const std::vector<vel::MenuNode> bar = vel::MainMenuBar();
  const auto simulation =
      std::ranges::find_if(bar, [](const vel::MenuNode& menu) { return menu.text == "Si&mulation"; });
  ASSERT_NE(simulation, bar.end());
  // Both checks are needed before the next menu is read: the first keeps a missing menu from being
  // stepped past, the second covers it being the last on the bar.
  ASSERT_NE(simulation + 1, bar.end());
  const vel::MenuNode& tools = *(simulation + 1);
  EXPECT_EQ(tools.text, "&Tools");
  struct Entry {
    int32_t id;
    const char* text;
    const char* prompt;
  };
  const Entry entries[] = {
      {33201, "Glorvanic Filter", "Design and place a filter"},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.text);
    // Looked up by id, so the order of the items and further entries in the menu do not matter
    // here.
    const auto found =
        std::ranges::find_if(tools.items, [&](const vel::MenuNode& item) { return item.id == entry.id; });
    ASSERT_NE(found, tools.items.end());
    EXPECT_EQ(found->text, entry.text);
    EXPECT_EQ(vel::CommandPrompt(entry.id), entry.prompt);
  }
}

}  // namespace
