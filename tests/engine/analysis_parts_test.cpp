// Which analyses of a deck run in an engine process of their own, and the
// part file that carries one there.

#include <gtest/gtest.h>

#include "engine/analysis_parts.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

TEST(AnalysisPartsTest, PoleZeroAndSensitivityCardsEachGetADeckOfTheirOwn) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* why;
    Lines deck;
    Lines main;
    bool main_has_analysis;
    std::vector<Lines> parts;
  };
  const std::vector<Case> cases = {
      {"a lone sensitivity analysis stays", {"t", "R1 1 0 1k", ".sens v(1)", ".end"},
       {"t", "R1 1 0 1k", ".sens v(1)", ".end"}, true, {}},
      {"no pole-zero or sensitivity card: nothing moves", {"t", "R1 1 0 1k", ".op", ".tran 1n 1u", ".end"},
       {"t", "R1 1 0 1k", ".op", ".tran 1n 1u", ".end"}, true, {}},
      {"each beside the others, continuation lines along",
       {"t", "R1 1 0 1k", ".OP", ".PZ 1 0 1 0", "+ vol pz", ".sens v(1)", ".sens v(1) ac lin 3 1k 3k", ".end"},
       {"t", "R1 1 0 1k", ".OP", ".end"},
       true,
       {{"t", "R1 1 0 1k", ".PZ 1 0 1 0", "+ vol pz", ".end"},
        {"t", "R1 1 0 1k", ".sens v(1)", ".end"},
        {"t", "R1 1 0 1k", ".sens v(1) ac lin 3 1k 3k", ".end"}}},
      {"only isolated analyses: the main deck has none", {"t", ".pz 1 0 1 0 vol pz", ".sens v(1)", ".end"},
       {"t", ".end"}, false, {{"t", ".pz 1 0 1 0 vol pz", ".end"}, {"t", ".sens v(1)", ".end"}}},
  };
  for (const Case& c : cases) {
    const AnalysisSplit split = SplitIsolatedAnalyses(c.deck);
    EXPECT_EQ(split.main, c.main) << c.why;
    EXPECT_EQ(split.main_has_analysis, c.main_has_analysis) << c.why;
    EXPECT_EQ(split.parts, c.parts) << c.why;
  }
}

TEST(AnalysisPartsTest, PartFileCarriesLinesAndCommands) {
  vel::testing::TempFolder folder;
  const std::vector<std::string> lines = {"t", "R1 1 0 1k", "", ".sens v(1)", ".end"};
  const std::vector<std::string> commands = {"alter r1 = 2000"};
  vel::testing::WriteFileBytes(folder.File("p"), PartFileText(lines, commands));
  std::vector<std::string> read_lines, read_commands;
  ASSERT_TRUE(ReadPartFile(folder.File("p"), &read_lines, &read_commands));
  EXPECT_EQ(read_lines, lines);
  EXPECT_EQ(read_commands, commands);
  vel::testing::WriteFileBytes(folder.File("bad"), "7\nonly one line\n");
  EXPECT_FALSE(ReadPartFile(folder.File("bad"), &read_lines, &read_commands));
}

}  // namespace
}  // namespace vel::engine
