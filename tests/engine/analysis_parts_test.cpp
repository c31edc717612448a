// Which analyses of a deck run in an engine process of their own, and the
// part file that carries one there.

#include <gtest/gtest.h>

#include "engine/analysis_parts.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

// The split works on whole cards: a card takes its "+" continuation lines with it, and each part
// repeats the title, the circuit lines and ".end" around one analysis. Cards match in either
// letter case, and everything left in place keeps its order.
TEST(AnalysisPartsTest, PoleZeroAndSensitivityCardsEachGetADeckOfTheirOwn) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* why;
    Lines deck;
    Lines main;
    bool main_has_analysis;
    // One deck per card taken out, in deck order. Two .sens cards give two parts, not one shared
    // deck.
    std::vector<Lines> parts;
  };
  // A .sens stays put only when it is the sole analysis. In the third case eight lines become a
  // main deck of four (title, R1, .OP, .end) and three parts. In the last case both analyses
  // leave, so main is just title and ".end" and main_has_analysis turns false.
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

// On a run that takes its points through ngspice's callbacks, the AC
// analysis runs on a deck whose save list names no device quantity.
TEST(AnalysisPartsTest, TheAcAnalysisGetsADeckWithoutDeviceQuantitiesBesideThem) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* why;
    Lines deck;
    Lines main;
    // Decks that run ahead of main, kept apart from split.parts, whose decks run after it.
    std::vector<Lines> leading;
  };
  const Lines circuit = {"t", "V1 1 0 DC 1 AC 1", "D1 1 0 DX"};
  const auto deck = [&](const Lines& tail) {
    Lines lines = circuit;
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  // Two outcomes when device quantities (the @ names) meet an AC card. Beside another analysis,
  // the AC card moves to a leading deck that still carries the full save list. Alone, it stays in
  // main and the @ names are dropped: the v(1) and v(2) that remain join the first .SAVE card, and
  // with nothing remaining the card goes too.
  const std::vector<Case> cases = {
      {"no device quantity saved: nothing moves", deck({".SAVE all", ".op", ".ac dec 10 1 1k", ".end"}),
       deck({".SAVE all", ".op", ".ac dec 10 1 1k", ".end"}), {}},
      {"no AC analysis: nothing moves", deck({".SAVE all", ".SAVE @V1[i] @D1[id]", ".op", ".tran 1n 1u", ".end"}),
       deck({".SAVE all", ".SAVE @V1[i] @D1[id]", ".op", ".tran 1n 1u", ".end"}), {}},
      {"beside other analyses, continuation lines along",
       deck({".SAVE all", ".SAVE @V1[i] v(1)", "+ @D1[id]", ".OP", ".AC DEC 10 1 1k", "+ ", ".tran 1n 1u", ".end"}),
       deck({".SAVE all", ".SAVE @V1[i] v(1)", "+ @D1[id]", ".OP", ".tran 1n 1u", ".end"}),
       {deck({".SAVE all", ".SAVE @V1[i] v(1)", "+ @D1[id]", ".AC DEC 10 1 1k", "+ ", ".end"})}},
      {"alone: the deck loses its device quantities", deck({".save @V1[i] @D1[id]", ".ac dec 10 1 1k", ".end"}),
       deck({".ac dec 10 1 1k", ".end"}), {}},
      {"alone, continuation lines along",
       deck({".SAVE all", ".SAVE @V1[i] v(1)", "+ @D1[id] v(2)", ".AC DEC 10 1 1k", ".end"}),
       deck({".SAVE all v(1) v(2)", ".AC DEC 10 1 1k", ".end"}), {}},
  };
  for (const Case& c : cases) {
    AnalysisSplit split;
    // Filled by hand with the whole deck, so this checks the AC step without relying on
    // SplitIsolatedAnalyses.
    split.main = c.deck;
    split.main_has_analysis = true;
    SeparateAcFromDeviceSaves(&split);
    EXPECT_EQ(split.main, c.main) << c.why;
    EXPECT_EQ(split.leading, c.leading) << c.why;
    EXPECT_TRUE(split.parts.empty()) << c.why;
  }
  // The pole-zero and sensitivity parts stay after the main deck, the AC
  // analysis's part runs ahead of it.
  AnalysisSplit split = SplitIsolatedAnalyses({"t", ".save @D1[id]", ".op", ".ac lin 1 1 1", ".pz 1 0 1 0 vol pz", ".end"});
  // Works on what the first split left in main: .op still stands beside .ac there, so the AC card
  // moves out and main keeps its @D1[id] save.
  SeparateAcFromDeviceSaves(&split);
  EXPECT_EQ(split.main, (Lines{"t", ".save @D1[id]", ".op", ".end"}));
  EXPECT_EQ(split.leading, (std::vector<Lines>{{"t", ".save @D1[id]", ".ac lin 1 1 1", ".end"}}));
  EXPECT_EQ(split.parts, (std::vector<Lines>{{"t", ".save @D1[id]", ".pz 1 0 1 0 vol pz", ".end"}}));
}

TEST(AnalysisPartsTest, PartFileCarriesLinesAndCommands) {
  vel::testing::TempFolder folder;
  // The empty line must survive the round trip, as must the border between deck lines and
  // commands.
  const std::vector<std::string> lines = {"t", "R1 1 0 1k", "", ".sens v(1)", ".end"};
  const std::vector<std::string> commands = {"alter r1 = 2000"};
  vel::testing::WriteFileBytes(folder.File("p"), PartFileText(lines, commands));
  std::vector<std::string> read_lines, read_commands;
  ASSERT_TRUE(ReadPartFile(folder.File("p"), &read_lines, &read_commands));
  EXPECT_EQ(read_lines, lines);
  EXPECT_EQ(read_commands, commands);
  // The text opens with 7 but a single line follows, so the read must report failure rather than
  // return a shortened deck.
  vel::testing::WriteFileBytes(folder.File("bad"), "7\nonly one line\n");
  EXPECT_FALSE(ReadPartFile(folder.File("bad"), &read_lines, &read_commands));
}

}  // namespace
}  // namespace vel::engine
