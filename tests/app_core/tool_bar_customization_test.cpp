// The bars' customisation: changes, their text form and what a damaged
// text leaves.

#include "app/core/tool_bar_customization.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/menu_tables.h"

namespace vel {
namespace {

constexpr int32_t kGeneral = 33311;
constexpr int32_t kTubes = 33317;

TEST(ToolBarCustomization, AddRemoveResetAndTheirTextForm) {
  ToolBarCustomization custom;
  const std::vector<int32_t> builtIn = FindToolBar(kGeneral)->buttons;
  EXPECT_EQ(custom.Buttons(kGeneral), builtIn);
  EXPECT_FALSE(custom.Changed(kGeneral));
  // Positions count from 0 and the new button goes in front of the one already there, as the
  // insert at begin() + 1 below mirrors.
  EXPECT_TRUE(custom.AddCommand(kGeneral, 57601, 1));  // "Open" second
  EXPECT_FALSE(custom.AddCommand(kGeneral, 57601)) << "a bar shows a command once";
  EXPECT_FALSE(custom.AddCommand(kGeneral, 99999)) << "no menu knows it";
  EXPECT_FALSE(custom.AddCommand(12345, 57601)) << "no such bar";
  // 0 is refused as a command to add, although the text form accepts it inside a bar's list, as
  // the first damaged-text case shows.
  EXPECT_FALSE(custom.AddCommand(kGeneral, 0));
  std::vector<int32_t> expected = builtIn;
  expected.insert(expected.begin() + 1, 57601);
  EXPECT_EQ(custom.Buttons(kGeneral), expected);
  EXPECT_TRUE(custom.RemoveButton(kGeneral, 0));
  expected.erase(expected.begin());
  // Valid positions end at size - 1, so the size itself is refused and the list stays as it was.
  EXPECT_FALSE(custom.RemoveButton(kGeneral, expected.size()));
  EXPECT_TRUE(custom.AddCommand(kTubes, 57600));  // past the end: appended
  EXPECT_EQ(custom.Buttons(kTubes).back(), 57600);
  ASSERT_EQ(custom.Buttons(kGeneral), expected);

  // Read back from its text, the record is the same; a reset bar is gone.
  ToolBarCustomization read;
  read.Load(custom.Save());
  EXPECT_EQ(read.Buttons(kGeneral), expected);
  EXPECT_EQ(read.Buttons(kTubes), custom.Buttons(kTubes));
  // Resetting drops the bar's record, so Buttons falls back to the built-in list; the other bar's
  // changes must survive it.
  read.ResetBar(kGeneral);
  EXPECT_EQ(read.Buttons(kGeneral), builtIn);
  EXPECT_FALSE(read.Changed(kGeneral));
  EXPECT_TRUE(read.Changed(kTubes));

  // A bar emptied stays empty (it is not the built-in list).
  ToolBarCustomization empty;
  // Removing moves the rest forward, so position 0 is taken once for each built-in button.
  for (size_t i = builtIn.size(); i > 0; --i) ASSERT_TRUE(empty.RemoveButton(kGeneral, 0));
  ToolBarCustomization emptyRead;
  emptyRead.Load(empty.Save());
  // The text must therefore tell an emptied bar from one that was not changed; Changed is the way
  // to see the difference.
  EXPECT_TRUE(emptyRead.Changed(kGeneral));
  EXPECT_TRUE(emptyRead.Buttons(kGeneral).empty());
}

TEST(ToolBarCustomization, DamagedTextKeepsWhatReads) {
  struct Case {
    const char* text;
    bool generalChanged;
  };
  // Semicolons part the bars, a colon follows the bar's id and commas part its commands. One
  // unreadable field drops its whole bar, even with the valid 57601 before it, but damage in one
  // bar does not reach the next.
  const Case cases[] = {
      {"33311:57601,0,57600", true},
      {"33311:57601,x", false},        // a field that is no number
      {"99999:57601;33311:57600", true},  // unknown bar skipped, the rest kept
      {"33311:4242424", false},        // a command no menu knows
      {"33311", false},
      {";;33311:57600;", true},
      {"", false},
  };
  for (const Case& c : cases) {
    ToolBarCustomization custom;
    custom.Load(c.text);
    EXPECT_EQ(custom.Changed(kGeneral), c.generalChanged) << c.text;
    // Also holds for the text that names bar 99999, so an unknown bar leaves no trace.
    EXPECT_FALSE(custom.Changed(99999));
  }
}

TEST(ToolBarCustomization, CategoriesAreTheMenusThenAllCommands) {
  const std::vector<CommandCategory> categories = CommandCategories();
  ASSERT_GE(categories.size(), 3u);
  EXPECT_EQ(categories.front().name, "File");
  EXPECT_EQ(categories.back().name, kAllCommandsCategory);
  const std::vector<int32_t>& all = categories.back().commands;
  for (const CommandCategory& category : categories) {
    // Menu texts mark their access key with '&', which must be gone from a category name.
    EXPECT_EQ(category.name.find('&'), std::string::npos);
    for (int32_t id : category.commands) {
      EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << category.name << " " << id;
    }
  }
  // adjacent_find sees equal neighbours only, hence the sorted copy.
  std::vector<int32_t> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each command once";
  EXPECT_NE(std::find(all.begin(), all.end(), kCustomizeCommand), all.end());
}

}  // namespace
}  // namespace vel
